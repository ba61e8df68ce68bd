/*
 * Signs an assertion with a key store, trades it for an access token and fetches two files with
 * that token. Enabling the component starts the token routine; the first click starts the text and
 * image routines, which wait for the token routine to end, read the file's record, take the
 * download address out of it and fetch that. The flags requestingToken and tokenFailed and the
 * token itself link the two sides. Download results travel through shared pointers to optionals,
 * where an empty optional means failure.
 */
#include "services/http_test.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "core/game_manager.h"
#include "engine/files.h"
#include "engine/image.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/sprite_atlas.h"
#include "engine/text.h"
#include "engine/web_request.h"
#include "services/service_account_token.h"

namespace tw {
namespace {

// 8 shifted left by 20 is 8,388,608 bytes, the limit for the token reply, a file's record and the
// file itself alike.
constexpr std::size_t kMaxDownloadBytes = 8u << 20;

// Writes one code point in one to four bytes: 0x41 gives 41, 0x20AC gives E2 82 AC. It does not
// check its input; Utf16LeToUtf8 has already replaced lone surrogates, and a pair yields 0x10FFFF
// at most, which fits the four-byte form.
void AppendUtf8(std::string& out, uint32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// An address that starts on https stays there (the web layer holds that rule).
std::shared_ptr<WebRequest> Capped(std::shared_ptr<WebRequest> request) {
    request->SetMaxResponseBytes(kMaxDownloadBytes);
    return request;
}

}  // namespace

// ---- Configuration -----------------------------------------------------------------

std::optional<FetchTestConfig> FetchTestConfig::Parse(std::string_view text) {
    // The member being read, for the log: the reader's own messages quote
    // what they read (a password among it), so they are never logged.
    const char* member = nullptr;
    try {
        const nlohmann::json j = nlohmann::json::parse(text);
        // Both readers note the member's name before they touch the JSON, so when a read throws,
        // the handler below can say which member it was. The names are string literals and stay
        // valid there.
        auto at = [&](const char* name) -> const nlohmann::json& {
            member = name;
            return j.at(name);
        };
        // A missing member gives the fallback, but one that is present with the wrong type still
        // throws, as does a document that is not an object.
        auto optional = [&](const char* name, auto fallback) {
            member = name;
            return j.value(name, fallback);
        };
        FetchTestConfig c;
        c.serviceAccountEmail = at("serviceAccountEmail").get<std::string>();
        c.keyFile = at("keyFile").get<std::string>();
        c.keyPassword = optional("keyPassword", std::string());
        c.scope = at("scope").get<std::string>();
        c.tokenEndpoint = at("tokenEndpoint").get<std::string>();
        c.requestPreFix = at("requestPrefix").get<std::string>();
        c.downloadHosts = optional("downloadHosts", std::vector<std::string>{});
        c.textFileId = at("textFileId").get<std::string>();
        c.imageFileId = at("imageFileId").get<std::string>();
        return c;
    } catch (const nlohmann::json::parse_error& e) {
        // parse_error derives from nlohmann's exception, so this handler has to come before the
        // general one. No member has been read at this point, hence the byte position instead of a
        // name.
        Log::Error("Fetch test: the configuration is not JSON (error ", e.id, " at byte ", e.byte, ")");
    } catch (const nlohmann::json::exception& e) {
        Log::Error("Fetch test: the configuration's \"", member ? member : "?", "\" is missing or of the wrong kind (error ",
                   e.id, ")");
    }
    return std::nullopt;
}

std::optional<FetchTestConfig> FetchTestConfig::FromEnvironment() {
    const char* path = std::getenv("TW_FETCH_TEST_CONFIG");
    if (!path || !*path) {
        Log::Warning("Fetch test: TW_FETCH_TEST_CONFIG names no configuration file");
        return std::nullopt;
    }
    const std::optional<std::string> text = Files::ReadAll(path);
    if (!text) {
        Log::Error("Fetch test: the configuration file ", path, " cannot be read");
        return std::nullopt;
    }
    // Parse has logged its own failure, so an empty result is passed on without another message.
    std::optional<FetchTestConfig> c = Parse(*text);
    // An unset or empty variable keeps the password from the file; the test of c avoids writing
    // into a configuration that failed to parse.
    if (const char* password = std::getenv("TW_FETCH_TEST_KEY_PASSWORD"); c && password && *password)
        c->keyPassword = password;
    return c;
}

// ---- Helpers ------------------------------------------------------------------------

std::optional<std::string> HttpTest::ParseDownloadUrl(std::string_view reply) {
    static constexpr std::string_view kKey = "downloadUrl\": \"";
    const size_t at = reply.find(kKey);
    if (at == std::string_view::npos) return std::nullopt;
    const size_t start = at + kKey.size();
    const size_t end = reply.find('"', start);
    if (end == std::string_view::npos || end == start) return std::nullopt;
    return std::string(reply.substr(start, end - start));
}

std::string HttpTest::Utf16LeToUtf8(std::string_view bytes) {
    std::string out;
    size_t i = 0;
    // Reads the low byte first: FF FE gives 0xFEFF. The casts to unsigned char keep bytes from
    // 0x80 up from being sign-extended. The caller must make sure that k + 1 is in range.
    auto unit = [&](size_t k) {
        return static_cast<uint32_t>(static_cast<unsigned char>(bytes[k]) |
                                     (static_cast<unsigned char>(bytes[k + 1]) << 8));
    };
    if (bytes.size() >= 2 && unit(0) == 0xFEFF) i = 2;
    // Stops before an odd last byte, which is dropped because it makes no whole unit.
    for (; i + 1 < bytes.size(); i += 2) {
        uint32_t c = unit(i);
        // A high half counts as a pair only if a whole low half follows within the input. D83D
        // DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, and the extra step of 2 skips the
        // second unit.
        if (c >= 0xD800 && c <= 0xDBFF && i + 3 < bytes.size() && unit(i + 2) >= 0xDC00 && unit(i + 2) <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (unit(i + 2) - 0xDC00);
            i += 2;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;  // a lone half of a pair
        }
        AppendUtf8(out, c);
    }
    return out;
}

std::string HttpTest::Origin(std::string_view url) {
    const size_t scheme = url.find("://");
    if (scheme == std::string_view::npos) return {};
    const size_t end = url.find_first_of("/?#", scheme + 3);
    std::string origin(url.substr(0, end));
    // An empty host or a user part before the host gives no origin, so in name@host the text
    // before the @ cannot pass for the host.
    if (origin.size() == scheme + 3 || origin.find('@') != std::string::npos) return {};
    std::transform(origin.begin(), origin.end(), origin.begin(), [](unsigned char c) { return std::tolower(c); });
    return origin;
}

bool HttpTest::MayCarryToken(std::string_view url) const {
    if (!settings.config || !GameManager::IsAllowedRemoteUrl(url)) return false;
    const std::string origin = Origin(url);
    // This has to come before the comparisons: a configured entry without an origin also yields an
    // empty string, and two empty strings would match.
    if (origin.empty()) return false;
    if (origin == Origin(settings.config->requestPreFix)) return true;
    return std::any_of(settings.config->downloadHosts.begin(), settings.config->downloadHosts.end(),
                       [&](const std::string& host) { return Origin(host) == origin; });
}

// ---- The component -----------------------------------------------------------------------

HttpTest::HttpTest() = default;
HttpTest::HttpTest(Settings s) : settings(std::move(s)) {}
// Written out because the unique_ptr member rules out a generated copy. The token, flags and image
// start from their defaults, while the widget pointers are copied as they stand.
HttpTest::HttpTest(const HttpTest& other) : CloneableComponent(other), settings(other.settings) {}
// Defined here, where SpriteAtlas is a complete type; the header only declares it, and the
// unique_ptr needs the full type to delete it.
HttpTest::~HttpTest() = default;

void HttpTest::Awake() {
    // With the results hidden, the first click takes the showing branch of OnClick and may start
    // the downloads.
    downloadStarted = false;
    for (Node* n : {settings.rawImage ? &settings.rawImage->GetNode() : nullptr, settings.movie,
                    settings.testText ? &settings.testText->GetNode() : nullptr})
        if (n) n->SetActive(false);
}

void HttpTest::OnEnable() {
    // Enabling again while a request runs, or once a token is held, starts nothing; after a
    // failure it tries again.
    if (accessToken.empty() && !requestingToken) StartRoutine(ObtainTokenRoutine());
}

Routine HttpTest::ObtainTokenRoutine() {
    requestingToken = true;
    tokenFailed = false;
    // The common end of a failed attempt. Clearing requestingToken releases the downloads in
    // WaitForToken, which then find no token, and tokenFailed tells DownloadTextRoutine to leave
    // the reason on show.
    auto stop = [this](std::string why) {
        Log::Error("Fetch test stopped: ", why);
        if (settings.testText) settings.testText->text = "Stopped: " + why;
        tokenFailed = true;
        requestingToken = false;
    };
    if (!settings.config) {
        stop("no configuration");
        co_return;
    }
    const FetchTestConfig& c = *settings.config;
    if (!GameManager::IsAllowedRemoteUrl(c.tokenEndpoint)) {
        stop("the token endpoint is not an https address");
        co_return;
    }
    const std::optional<std::string> keyStore = Files::ReadAll(c.keyFile);
    if (!keyStore) {
        stop("the key store cannot be read");
        co_return;
    }
    const auto [now, expiry] = ServiceAccountToken::GetIssuedAndExpiry();
    (void)expiry;
    const std::optional<std::string> assertion = ServiceAccountToken::CreateSignedAssertion(
        c.serviceAccountEmail, {*keyStore, c.keyPassword}, c.scope, c.tokenEndpoint, now);
    if (!assertion) {
        stop("no signed assertion");
        co_return;
    }
    std::shared_ptr<WebRequest> request = Capped(ServiceAccountToken::CreateTokenRequest(c.tokenEndpoint, *assertion));
    // The assertion is for the token endpoint alone: no hop to another server.
    request->SetAddressCheck([endpoint = Origin(c.tokenEndpoint)](const std::string& url) {
        // The endpoint's origin must not be empty, or an address that has no origin either would
        // compare equal to it.
        return GameManager::IsAllowedRemoteUrl(url) && !endpoint.empty() && Origin(url) == endpoint;
    });
    request->Send();
    // The condition holds its own shared pointer, so the request lives as long as the wait may ask
    // about it.
    WaitAwaiter done = Wait::Until([request] { return request->IsDone(); });  // named: see game_manager_remote.cpp
    co_await done;
    if (!request->Succeeded()) {
        Log::Error("ERROR: ", request->Text().empty() ? request->Error() : request->Text());
        stop("the token request failed");
        co_return;
    }
    try {
        const nlohmann::json reply = nlohmann::json::parse(request->Text());
        // A reply that is not a JSON object, or whose access_token is not a string, throws; a
        // missing member gives an empty string. Both end in the empty-token check below.
        accessToken = reply.value("access_token", std::string());
    } catch (const nlohmann::json::exception&) {
        accessToken.clear();
    }
    requestingToken = false;
    if (accessToken.empty()) {
        stop("the token reply holds no access_token");
        co_return;
    }
    Log::Info("Fetch test: access token obtained");
}

void HttpTest::OnClick() {
    Node* text = settings.testText ? &settings.testText->GetNode() : nullptr;
    Node* picture = settings.rawImage ? &settings.rawImage->GetNode() : nullptr;
    // The movie node's active state is the toggle for all three results. Without a movie node each
    // click shows them and none hides them.
    if (settings.movie && settings.movie->ActiveSelf()) {
        for (Node* n : {settings.movie, picture, text})
            if (n) n->SetActive(false);
        return;
    }
    for (Node* n : {settings.movie, picture, text})
        if (n) n->SetActive(true);
    // Checked after the nodes are shown, so a page without configuration still displays why it
    // stopped. The flag is not lowered when a download fails; Awake resets it.
    if (downloadStarted || !settings.config) return;
    downloadStarted = true;
    // The two routines run independently and wait for the token themselves, so the click may come
    // before the token does, and one file can fail without the other.
    StartRoutine(DownloadTextRoutine(settings.config->textFileId));
    StartRoutine(DownloadImageRoutine(settings.config->imageFileId));
}

// Ends without waiting if no request is running; ready then tells whether a token is held.
Routine HttpTest::WaitForToken(std::shared_ptr<bool> ready) {
    while (requestingToken) co_await Wait::NextFrame();
    *ready = !accessToken.empty();
}

// Takes the address by value, since the routine outlives the caller's expression. On any failure
// body stays as it was, so callers pass an empty optional and test it afterwards.
Routine HttpTest::AuthorizedGet(std::string url, std::shared_ptr<std::optional<std::string>> body) {
    if (!MayCarryToken(url)) {
        Log::Error("Fetch test: ", Origin(url).empty() ? WebRequest::AddressForLog(url) : Origin(url),
                   " is not a configured https host; the token is not sent there");
        co_return;
    }
    std::shared_ptr<WebRequest> request = Capped(WebRequest::Get(url));
    request->SetHeader("Authorization", "Bearer " + accessToken);
    request->Send();
    WaitAwaiter done = Wait::Until([request] { return request->IsDone(); });
    co_await done;
    if (!request->Succeeded()) {
        Log::Error("Fetch test: ", WebRequest::AddressForLog(url), " failed: ", request->Error());
        co_return;
    }
    *body = request->Text();
}

// Two requests in a row: the prefix plus the id fetches the record, and the address in the record
// fetches the contents. The second address comes from a server's reply, so AuthorizedGet checks
// its origin again.
Routine HttpTest::DownloadFileRoutine(std::string fileId, std::shared_ptr<std::optional<std::string>> bytes) {
    auto ready = std::make_shared<bool>(false);
    co_await WaitForToken(ready);
    if (!*ready) {
        Log::Error("Fetch test: no access token; file ", fileId, " is not asked for");
        co_return;
    }
    auto record = std::make_shared<std::optional<std::string>>();
    co_await AuthorizedGet(settings.config->requestPreFix + fileId, record);
    // AuthorizedGet has already logged the reason.
    if (!*record) co_return;
    const std::optional<std::string> url = ParseDownloadUrl(**record);
    if (!url) {
        Log::Error("Fetch test: the record of file ", fileId, " holds no downloadUrl");
        co_return;
    }
    co_await AuthorizedGet(*url, bytes);
}

Routine HttpTest::DownloadTextRoutine(std::string fileId) {
    auto bytes = std::make_shared<std::optional<std::string>>();
    co_await DownloadFileRoutine(std::move(fileId), bytes);
    if (!settings.testText) co_return;
    // After a token failure the label already says "Stopped: " and why, so the general message is
    // written only for other failures.
    if (*bytes)
        settings.testText->text = Utf16LeToUtf8(**bytes);
    else if (!tokenFailed)
        settings.testText->text = "The text could not be fetched";
}

Routine HttpTest::DownloadImageRoutine(std::string fileId) {
    auto bytes = std::make_shared<std::optional<std::string>>();
    co_await DownloadFileRoutine(std::move(fileId), bytes);
    if (!*bytes) co_return;
    // The member keeps the atlas alive, because the widget below holds a bare pointer to a sprite
    // inside it.
    image = SpriteAtlas::FromImageBytes("FetchTestImage", **bytes);
    if (settings.rawImage && image && !image->Sprites().empty()) {
        settings.rawImage->sprite = &image->Sprites().front();
        // Replaces the widget's earlier tint, which the page builder sets fully transparent.
        settings.rawImage->color = Color::White();
        settings.rawImage->preserveAspect = true;
    }
}

}  // namespace tw
