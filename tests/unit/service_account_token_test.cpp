// The remote fetch test: Base64url, the signed assertion (header and claims
// in their order, an RS256 signature that the key store's public key
// verifies), and the whole test against token and file servers on this
// machine: the two downloads, the token only to the configured hosts, and a
// failing token endpoint that stops the test.
#include <gtest/gtest.h>

#include <openssl/evp.h>
#include <openssl/pkcs12.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <cctype>
#include <chrono>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <random>
#include <thread>

#include "engine/image.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/sprite.h"
#include "engine/text.h"
#include "engine/web.h"
#include "services/http_test.h"
#include "services/http_test_builder.h"
#include "services/service_account_token.h"
#include "support/local_http_server.h"
#include "support/temp_folder.h"
#include "support/ui_scene.h"

namespace tw {
namespace {

using Token = ServiceAccountToken;

// Inverse of the encoder under test, built on OpenSSL so that the encoder is not checked against
// itself. For "YWI" it pads to "YWI=", decodes 3 bytes and drops 1 for the added sign, which
// leaves "ab".
std::string Base64UrlDecode(std::string_view text) {
    std::string b64(text);
    // Puts the two URL characters back to those of plain Base64, the only alphabet the block
    // decoder knows.
    for (char& c : b64) c = c == '-' ? '+' : c == '_' ? '/' : c;
    while (b64.size() % 4) b64.push_back('=');
    // Every 4 characters decode to 3 bytes, so this is the full size the decoder writes, padding
    // included.
    std::string out(b64.size() / 4 * 3, '\0');
    const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                  reinterpret_cast<const unsigned char*>(b64.data()), static_cast<int>(b64.size()));
    // The block decoder counts the padding it was given as bytes.
    out.resize(static_cast<size_t>(n) - (b64.size() - text.size()));
    return out;
}

// A throwaway key store made for the test, with a password drawn now.
struct KeyStore {
    // Owned by this struct and freed in its destructor, so tests copy only store and never the
    // whole struct.
    EVP_PKEY* key = nullptr;
    Token::KeyStore store;

    // A PKCS#12 store pairs the private key with a certificate, so a small self-signed one is made
    // for it. Everything created here except the key is freed before the constructor ends.
    KeyStore() {
        std::random_device random;
        // Ten letters from a to z, drawn anew for each store, so a log search for the password
        // cannot match fixed text.
        for (int i = 0; i < 10; ++i) store.password.push_back(static_cast<char>('a' + random() % 26));
        key = EVP_RSA_gen(2048);
        X509* cert = X509_new();
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        X509_gmtime_adj(X509_getm_notBefore(cert), 0);
        // The certificate is valid for one hour from now.
        X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
        X509_set_pubkey(cert, key);
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("test"), -1, -1, 0);
        // Issuer equals subject, which makes the certificate self-signed. Names, dates and key
        // must all be set before X509_sign, because the signature covers them.
        X509_set_issuer_name(cert, name);
        X509_sign(cert, key, EVP_sha256());
        // The zeros leave the encryption and iteration choices to the library's defaults; the null
        // means no further certificates.
        PKCS12* p12 = PKCS12_create(store.password.c_str(), "key", key, cert, nullptr, 0, 0, 0, 0, 0);
        // Starting from null makes i2d_PKCS12 allocate the buffer itself, so it is released with
        // OPENSSL_free once its bytes are copied into the store.
        unsigned char* der = nullptr;
        const int length = i2d_PKCS12(p12, &der);
        store.bytes.assign(reinterpret_cast<char*>(der), static_cast<size_t>(length));
        OPENSSL_free(der);
        PKCS12_free(p12);
        X509_free(cert);
    }
    ~KeyStore() { EVP_PKEY_free(key); }

    // Checks an RSA signature over SHA-256, which is what RS256 names. OpenSSL reports a bad
    // signature as 0 and other errors possibly as negative values, so only exactly 1 counts as
    // verified.
    bool Verifies(std::string_view data, std::string_view signature) const {
        EVP_MD_CTX* ctx = EVP_MD_CTX_new();
        const bool ok = EVP_DigestVerifyInit(ctx, nullptr, EVP_sha256(), nullptr, key) == 1 &&
                        EVP_DigestVerify(ctx, reinterpret_cast<const unsigned char*>(signature.data()), signature.size(),
                                         reinterpret_cast<const unsigned char*>(data.data()), data.size()) == 1;
        EVP_MD_CTX_free(ctx);
        return ok;
    }
};

// The lengths cover all three padding cases. The bytes fb ff bf split into the six-bit values 62,
// 63, 62, 63, which gives "-_-_", the two characters where the URL alphabet differs from plain
// Base64.
TEST(ServiceAccountToken, Base64UrlDropsThePaddingAndUsesTheUrlAlphabet) {
    const std::pair<std::string, std::string> cases[] = {
        {"abc", "YWJj"}, {"ab", "YWI"}, {"a", "YQ"}, {"", ""},
        {"\xfb\xff\xbf", "-_-_"}, {"\xfb\xef", "--8"}, {"Thumpwell!", "VGh1bXB3ZWxsIQ"},
    };
    for (const auto& [bytes, text] : cases) EXPECT_EQ(Token::Base64UrlEncode(bytes), text) << text;
}

TEST(ServiceAccountToken, TheAssertionHoldsHeaderAndClaimsInOrderAndASignatureTheKeyVerifies) {
    KeyStore keys;
    // A fixed time lets iat and exp be compared as exact text; exp is expected 3300 seconds after
    // it.
    const int64_t now = 1717200000;
    const auto assertion = Token::CreateSignedAssertion("svc@example.iam", keys.store, "https://scope/read",
                                                        "https://oauth.example/token", now);
    ASSERT_TRUE(assertion);
    const size_t dot1 = assertion->find('.'), dot2 = assertion->rfind('.');
    // With no dot or just one, both searches give the same position, and the substrings below
    // would make no sense.
    ASSERT_NE(dot1, dot2);
    // Compared as text and not as parsed JSON, so the order of the members and the lack of blanks
    // count too.
    EXPECT_EQ(Base64UrlDecode(assertion->substr(0, dot1)), R"({"typ":"JWT","alg":"RS256"})");
    EXPECT_EQ(Base64UrlDecode(assertion->substr(dot1 + 1, dot2 - dot1 - 1)),
              R"({"iss":"svc@example.iam","scope":"https://scope/read","aud":"https://oauth.example/token",)"
              R"("iat":1717200000,"exp":1717203300})");
    EXPECT_EQ(assertion->find('='), std::string::npos);
    // The signature covers the encoded header and claims with the dot between them, not the
    // decoded JSON.
    EXPECT_TRUE(keys.Verifies(assertion->substr(0, dot2), Base64UrlDecode(assertion->substr(dot2 + 1))));
    // One added character must break the signature, which shows that Verifies can also say no.
    EXPECT_FALSE(keys.Verifies(assertion->substr(0, dot2) + "x", Base64UrlDecode(assertion->substr(dot2 + 1))));
}

TEST(ServiceAccountToken, AWrongPasswordOrABrokenStoreGivesNoAssertionAndLogsNoSecret) {
    KeyStore keys;
    // Capture starts before the calls, so whatever they log on failure is searched below.
    Log::Capture log;
    Token::KeyStore wrong = keys.store;
    wrong.password = "zzzzzzzzzz";
    EXPECT_FALSE(Token::CreateSignedAssertion("svc@x", wrong, "s", "https://a/token", 0));
    // Here the password is right and the bytes are not a key store, so this failure comes from
    // reading the store.
    EXPECT_FALSE(Token::CreateSignedAssertion("svc@x", {"not a key store", keys.store.password}, "s", "https://a", 0));
    EXPECT_FALSE(log.Contains(keys.store.password));
    EXPECT_FALSE(log.Contains("zzzzzzzzzz"));
}

// The reader looks for the member with a blank after its colon, so valid JSON without that blank
// gives no URL. The last row ends right after the opening quote and gives none either.
TEST(ServiceAccountToken, DownloadUrlIsReadAsTheFileRecordWritesIt) {
    const std::pair<std::string, std::optional<std::string>> cases[] = {
        {R"({"id": "1", "downloadUrl": "https://files.example/a?b=1", "x": 2})", "https://files.example/a?b=1"},
        {R"({"downloadUrl":"https://files.example/a"})", std::nullopt},  // no blank
        {R"({"title": "x"})", std::nullopt},
        {R"({"downloadUrl": ")", std::nullopt},
    };
    for (const auto& [reply, url] : cases) EXPECT_EQ(HttpTest::ParseDownloadUrl(reply), url) << reply;
    // The length 14 is passed because the text holds zero bytes that would end a C string. After
    // the byte order mark, ac 20 is U+20AC, and 3d d8 00 de is the surrogate pair D83D DE00, which
    // joins to U+1F600.
    EXPECT_EQ(HttpTest::Utf16LeToUtf8(std::string("\xff\xfeH\0i\0 \0\xac\x20\x3d\xd8\x00\xde", 14)),
              "Hi \u20ac\U0001F600");
}

// A configuration the reader refuses is logged by the error's kind and
// place only: the reader's own text quotes what it read.
TEST(FetchTestConfigText, AMalformedFileLogsWhereNotWhat) {
    // Nearly every value carries a marker such as "secret", "SECRET" or "qwerty", so a few
    // searches show whether any of them leaked into the log.
    const std::string good = R"({"serviceAccountEmail": "svc@secret-project.iam", "keyFile": "/keys/secret.p12",)"
                             R"( "keyPassword": "qwertyuiop", "scope": "https://scope/secret",)"
                             R"( "tokenEndpoint": "https://token.test/secret", "requestPrefix": "https://files.test/s/",)"
                             R"( "textFileId": "TEXTSECRET", "imageFileId": "IMAGESECRET"})";
    // The unchanged text must parse; otherwise the refusals below would prove nothing about the
    // typos.
    ASSERT_TRUE(FetchTestConfig::Parse(good));
    // Changes the first match in a copy, so each typo starts from the good text and holds a single
    // error.
    auto replaced = [&](std::string_view from, std::string_view to) {
        std::string text = good;
        return text.replace(text.find(from), from.size(), to);
    };
    // The cut text ends after "qwerty", inside the password's quotes, where a reader that quotes
    // its last token would give the password away.
    const std::string typos[] = {
        replaced(R"("qwertyuiop",)", R"("qwertyuiop,)"),  // the closing quote missing
        replaced(R"("qwertyuiop",)", R"("qwertyuiop")"),  // the comma missing
        good.substr(0, good.find("qwertyuiop") + 6),      // the file cut short
        replaced(R"("textFileId")", R"("textFileID")"),    // a member misnamed
        replaced(R"("TEXTSECRET")", "12345"),               // a member of the wrong kind
    };
    for (const std::string& text : typos) {
        SCOPED_TRACE(text);
        // A new capture per typo, so that a line logged for an earlier one cannot satisfy the
        // check.
        Log::Capture log;
        EXPECT_FALSE(FetchTestConfig::Parse(text));
        EXPECT_TRUE(log.Contains("Fetch test: the configuration")) << log.Text();
        // "last read" is wording from the JSON library's own parse errors, so finding it would
        // mean the library's message was passed on. "12345" is the value from the last typo.
        for (const char* secret : {"qwerty", "secret", "SECRET", "12345", "last read"})
            EXPECT_FALSE(log.Contains(secret)) << log.Text();
    }
}

// ---- The whole test against servers on this machine ------------------------------------

std::string TinyPng() {
    // 8 by 4 pixels; the fetch test recognises the picture by its width of 8.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 4, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 30, 30, 255));
    // The picture goes through a file because IMG_SavePNG writes to a path; its bytes are read
    // back before the folder goes out of scope.
    test::TempFolder folder;
    const std::string path = folder / "tiny.png";
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Three servers: one gives tokens, one holds the files, and a third stands for a place the token
// and assertion must not reach. The handlers run outside the test's thread, so each takes the
// mutex before it touches the shared fields that steer replies and record requests.
class FetchServers {
public:
    FetchServers() {
        token_.Routes().Post("/token", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            ++tokenRequests;
            grant = req.get_param_value("grant_type");
            assertion = req.get_param_value("assertion");
            contentType = req.get_header_value("Content-Type");
            // Checked after the request is recorded, so a refused request still counts and its
            // form values can still be read.
            if (failToken) {
                res.status = 400;
                res.set_content(R"({"error": "invalid_grant"})", "application/json");
                return;
            }
            res.set_content(R"({"access_token": "tok-123", "expires_in": 3600, "token_type": "Bearer"})",
                            "application/json");
        });
        // Status and target are read at each request, so a test can change them between runs
        // without new routes.
        token_.Routes().Post("/moved", [this](const httplib::Request&, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            res.status = movedStatus;
            res.set_header("Location", movedTo);
        });
        files_.Routes().Get(R"(/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            // Written before the path is looked at, and even when the header is missing. An empty
            // map therefore means that no request at all reached this server.
            authorizations[req.path] = req.get_header_value("Authorization");
            if (req.path == "/files/TEXT") {
                // Keeps the blank after the colon, without which ParseDownloadUrl finds nothing.
                res.set_content(Concat(R"({"downloadUrl": ")", files_.Url("/content/text"), R"("})"), "application/json");
            } else if (req.path == "/files/IMAGE") {
                res.set_content(Concat(R"({"downloadUrl": ")", downloadElsewhere ? other_.Url("/content/image")
                                                                                 : files_.Url("/content/image"),
                                       R"("})"),
                                "application/json");
            } else if (req.path == "/content/text") {
                // "OK" in UTF-16LE with its byte order mark: 2 + 4 = 6 bytes, with the length
                // given because of the zero bytes.
                res.set_content(std::string("\xff\xfeO\0K\0", 6), "application/octet-stream");
            } else if (req.path == "/content/image") {
                res.set_content(TinyPng(), "image/png");
            } else {
                res.status = 404;
            }
        });
        // Answers with a working token on purpose: a client that followed a redirect here would
        // end up with an access token, and the test would see it.
        other_.Routes().Post("/token", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            otherAssertion = req.get_param_value("assertion");
            res.set_content(R"({"access_token": "tok-elsewhere"})", "application/json");
        });
        other_.Routes().Get(R"(/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            otherAuthorization = req.get_header_value("Authorization");
            res.set_content(TinyPng(), "image/png");
        });
        token_.Start();
        files_.Start();
        other_.Start();
    }

    // Reads tokenPath at the time of the call, so a test has to set it before Open. A file id
    // follows the prefix directly, which gives "/files/TEXT".
    FetchTestConfig Config(const std::string& keyFile, const std::string& password) const {
        FetchTestConfig c;
        c.serviceAccountEmail = "svc@example.iam";
        c.keyFile = keyFile;
        c.keyPassword = password;
        c.scope = "https://scope/read";
        c.tokenEndpoint = token_.Url(tokenPath);
        c.requestPreFix = files_.Url("/files/");
        c.textFileId = "TEXT";
        c.imageFileId = "IMAGE";
        return c;
    }

    std::string TokenUrl(const char* path) const { return token_.Url(path); }
    std::string OtherUrl(const char* path) const { return other_.Url(path); }

    std::mutex mutex_;
    bool failToken = false;
    std::string tokenPath = "/token";  // "/moved" answers movedStatus to movedTo
    // 307 and 308 both tell the client to repeat the POST with its body, so following one would
    // resend the assertion.
    int movedStatus = 307;
    std::string movedTo, otherAssertion;
    bool downloadElsewhere = false;
    int tokenRequests = 0;
    std::string grant, assertion, contentType, otherAuthorization;
    std::map<std::string, std::string> authorizations;

private:
    // Declared after the mutex and the fields the handlers use, so the servers are destroyed
    // before them.
    test::LocalHttpServer token_, files_, other_;
};

class FetchTest : public ::testing::Test {
protected:
    KeyStore keys;
    test::TempFolder folder;
    FetchServers servers;
    test::UiScene ui{1080, 1920};
    // Null until Open, and then the component built last; the fixture does not delete it.
    HttpTest* test = nullptr;

    // Writes the key file first, as the configuration names its path, and then activates the node,
    // which sets off the token request. Called again, it builds another component and points test
    // at that one.
    void Open() {
        folder.Write("key.p12", keys.store.bytes);
        test = &BuildHttpTest(*ui.canvasNode, servers.Config(folder / "key.p12", keys.store.password));
        test->GetNode().SetActive(true);
    }
    // Frames until the condition holds, letting the servers answer.
    bool RunUntil(const std::function<bool()>& done) {
        // At most 600 rounds with 2 ms of sleep each, so a condition that never holds fails after
        // somewhat more than 1.2 seconds instead of hanging.
        for (int i = 0; i < 600; ++i) {
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            ui.Frame();
        }
        // Catches a condition that came true in the very last frame.
        return done();
    }
};

TEST_F(FetchTest, GetsATokenThenBothFilesWithItAndShowsThem) {
    Log::Capture log;
    Open();
    ASSERT_TRUE(RunUntil([&] { return test->HasAccessToken(); }));
    EXPECT_EQ(servers.grant, "urn:ietf:params:oauth:grant-type:jwt-bearer");
    EXPECT_EQ(servers.contentType, "application/x-www-form-urlencoded");
    // The last dot parts the signature from the text it signs; the check runs on what the server
    // received after form decoding.
    const size_t dot = servers.assertion.rfind('.');
    EXPECT_TRUE(keys.Verifies(servers.assertion.substr(0, dot), Base64UrlDecode(servers.assertion.substr(dot + 1))));

    test->GetNode().SetActive(false);
    test->GetNode().SetActive(true);  // enabled again: no second token request
    // Leaves time for a wrong second token request to arrive before the count is read.
    for (int i = 0; i < 10; ++i) ui.Frame();
    EXPECT_EQ(servers.tokenRequests, 1);
    test->OnClick();
    Text* text = test->settings.testText;
    // Text and picture come from separate downloads, so the wait is for both, in whichever order
    // they end.
    ASSERT_TRUE(RunUntil([&] { return text->text == "OK" && test->settings.rawImage->sprite; }));
    EXPECT_EQ(test->settings.rawImage->sprite->Width(), 8);
    EXPECT_TRUE(text->GetNode().ActiveInHierarchy());
    // Both steps need the token: the file records and the contents they point to. All four lie on
    // the configured file server.
    for (const char* path : {"/files/TEXT", "/files/IMAGE", "/content/text", "/content/image"})
        EXPECT_EQ(servers.authorizations[path], "Bearer tok-123") << path;

    test->OnClick();  // hides; a third press shows again without fetching
    EXPECT_FALSE(text->GetNode().ActiveSelf());
    // Emptied so that any entry found after the third press would have to come from a new fetch.
    servers.authorizations.clear();
    test->OnClick();
    ui.Frame();
    EXPECT_TRUE(text->GetNode().ActiveSelf());
    EXPECT_TRUE(servers.authorizations.empty());
    EXPECT_FALSE(log.Contains("tok-123")) << "the token is never logged";
    EXPECT_FALSE(log.Contains(keys.store.password));
}

TEST_F(FetchTest, TheTokenGoesOnlyToTheConfiguredHosts) {
    // Only the picture's record now points to the other server; the text still comes from the
    // configured one and shows that the fetch itself works.
    servers.downloadElsewhere = true;
    Log::Capture log;
    Open();
    ASSERT_TRUE(RunUntil([&] { return test->HasAccessToken(); }));
    test->OnClick();
    ASSERT_TRUE(RunUntil([&] { return test->settings.testText->text == "OK"; }));
    // The text may be done first, so these frames give the picture's request time to go wrong.
    for (int i = 0; i < 30; ++i) ui.Frame();
    EXPECT_TRUE(servers.otherAuthorization.empty());
    // The other server would answer with a good picture, so a missing sprite means the download
    // was not made, not merely that it went without the token.
    EXPECT_EQ(test->settings.rawImage->sprite, nullptr);
    EXPECT_TRUE(log.Contains("is not a configured https host")) << log.Text();
}

TEST_F(FetchTest, TheTokenRequestNeverTakesTheAssertionToAnotherServer) {
    // Another loopback address stands in for another host.
    httplib::Server far;
    // Atomic because the server's thread raises it while the test reads it.
    std::atomic<int> farReached{0};
    far.Post("/token", [&](const httplib::Request&, httplib::Response& res) {
        ++farReached;
        res.set_content(R"({"access_token": "tok-far"})", "application/json");
    });
    const int farPort = far.bind_to_any_port("127.0.0.2");
    ASSERT_GT(farPort, 0);
    // listen_after_bind blocks until stop is called, so it needs a thread of its own; the port is
    // already known from the bind, and the cases below use it.
    std::thread serving([&] { far.listen_after_bind(); });
    while (!far.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

    struct Case {
        int status;
        std::string to;
    };
    const Case cases[] = {
        {307, servers.OtherUrl("/token")},
        {308, servers.OtherUrl("/token")},
        {307, Concat("http://127.0.0.2:", farPort, "/token")},
    };
    // Set before the first Open, because the configuration takes the path when it is built.
    servers.tokenPath = "/moved";
    for (const Case& c : cases) {
        SCOPED_TRACE(Concat(c.status, " to ", c.to));
        servers.movedStatus = c.status;
        servers.movedTo = c.to;
        Log::Capture log;
        Open();
        ASSERT_TRUE(RunUntil([&] { return test->TokenFailed(); }));
        // Both targets hand out a token, so having none also shows that no redirect was followed.
        EXPECT_FALSE(test->HasAccessToken());
        EXPECT_TRUE(servers.otherAssertion.empty()) << "the assertion went to another server";
        EXPECT_EQ(farReached.load(), 0);
        EXPECT_TRUE(log.Contains("redirect refused")) << log.Text();
        // Puts this case's component to rest before the next Open builds another on the same
        // canvas.
        test->GetNode().SetActive(false);
    }
    // A hop on the same server, its scheme and host in capitals, is followed.
    servers.movedTo = servers.TokenUrl("/token");
    for (const char* lower : {"http://", "127.0.0.1"}) {
        const size_t at = servers.movedTo.find(lower);
        for (size_t i = at; i < at + std::strlen(lower); ++i) servers.movedTo[i] = static_cast<char>(std::toupper(servers.movedTo[i]));
    }
    Open();
    ASSERT_TRUE(RunUntil([&] { return test->HasAccessToken(); }));
    // The three refused redirects never reached "/token", so this followed hop is the first
    // request counted there.
    EXPECT_EQ(servers.tokenRequests, 1);
    // Stopping comes first: the thread's listen call returns only then, and join would otherwise
    // wait for ever.
    far.stop();
    serving.join();
}

TEST_F(FetchTest, AFailingTokenEndpointStopsTheTestWithALogLine) {
    servers.failToken = true;
    Log::Capture log;
    Open();
    ASSERT_TRUE(RunUntil([&] { return test->TokenFailed(); }));
    // A failed reply keeps no body, so the error is the reply's status.
    EXPECT_TRUE(log.Contains("ERROR: HTTP 400")) << log.Text();
    // A press after the failure must not start the downloads; the frames give a wrong request time
    // to reach the file server, which would record it.
    test->OnClick();
    for (int i = 0; i < 30; ++i) ui.Frame();
    EXPECT_TRUE(servers.authorizations.empty()) << "nothing is asked for with an empty token";
    EXPECT_TRUE(log.Contains("no access token"));
}

}  // namespace
}  // namespace tw
