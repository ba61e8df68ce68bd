// Game state: the remote version and ad-pacing files, the ad-pacing answers,
// and the web and cache loaders other parts of the game use.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <limits>
#include <system_error>
#include <utility>

#include "core/game_manager.h"
#include "core/game_manager_store.h"
#include "core/number_text.h"
#include "core/system_popups.h"
#include "core/text_split.h"
#include "engine/device.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/sprite_atlas.h"
#include "engine/web_request.h"

namespace tw {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr float kFirstRetryDelay = 1;
constexpr float kLongestRetryDelay = 60;

std::string UnixLines(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        out.push_back(text[i]);
    }
    return out;
}

std::string_view FirstLine(std::string_view text) { return text.substr(0, text.find('\n')); }

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

// The host of an http address, lower-cased; empty when there is none.
std::string HttpHost(std::string_view url) {
    std::string_view rest = url.substr(std::string_view("http://").size());
    rest = rest.substr(0, rest.find_first_of("/?#"));
    if (rest.empty() || rest.find('@') != std::string_view::npos) return {};  // no credentials
    const size_t end = rest.front() == '[' ? rest.find(']') + 1 : rest.find(':');
    std::string host(rest.substr(0, end));
    std::transform(host.begin(), host.end(), host.begin(), [](unsigned char c) { return std::tolower(c); });
    return host;
}

// Each part a plain decimal number.
std::optional<std::vector<long>> VersionParts(std::string_view text) {
    text = NumberText::Trim(text);
    if (text.empty()) return std::nullopt;
    std::vector<long> parts;
    for (std::string_view part : SplitText(text, '.')) {
        if (part.empty() || part.size() > 9 ||
            !std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return std::nullopt;
        parts.push_back(std::stol(std::string(part)));
    }
    return parts;
}

bool InsideDataFolder(const std::string& path) {
    std::error_code ec;
    const fs::path root = fs::weakly_canonical(Files::DataFolder(), ec);
    if (ec) return false;
    const fs::path target = fs::weakly_canonical(path, ec);
    if (ec) return false;
    auto r = root.begin(), t = target.begin();
    for (; r != root.end(); ++r, ++t)
        if (t == target.end() || *r != *t) return false;
    return t != target.end();
}

std::shared_ptr<WebRequest> MakeGet(const std::string& url, std::size_t cap) {
    auto request = WebRequest::Get(url);
    request->SetMaxResponseBytes(cap);
    // Plain http only ever reaches this machine, through every redirect too;
    // a redirect must not leave https.
    if (StartsWithNoCase(url, "https://")) request->SetHttpsOnly();
    request->SetAddressCheck([](const std::string& address) { return GameManager::IsAllowedRemoteUrl(address); });
    return request;
}

// Fetches url until it succeeds and puts the body in *body. Ends at once,
// leaving *body empty, for an address that may not be fetched.
Routine FetchUntilDone(std::string url, std::size_t cap, bool waitForConnection,
                       std::shared_ptr<std::optional<std::string>> body) {
    if (!GameManager::IsAllowedRemoteUrl(url)) {
        Log::Error("Remote file not fetched: only https addresses are allowed (", WebRequest::AddressForLog(url), ")");
        co_return;
    }
    while (waitForConnection && !GameManager::InternetEnabled()) co_await Wait::Realtime(1);
    for (int failures = 0;; ++failures) {
        std::shared_ptr<WebRequest> request = MakeGet(url, cap);
        request->Send();
        // A named awaiter: g++ 12 destroys a capturing lambda twice when it
        // is a temporary of the co_await expression.
        WaitAwaiter done = Wait::Until([request] { return request->IsDone(); });
        co_await done;
        if (request->Succeeded()) {
            *body = request->Text();
            co_return;
        }
        const float delay = GameManager::RetryDelay(failures);
        Log::Warning("Remote file ", WebRequest::AddressForLog(url), " failed: ", request->Error(), "; trying again in ",
                     delay, " s");
        co_await Wait::Realtime(delay);
    }
}

// The file at path when it exists and passes the check, else the download
// (retried until it passes), written to path. refused, when given, hears of
// the first download that does not pass.
Routine LoadCachedWebFile(std::string path, std::string url, std::size_t cap, bool waitForConnection,
                          std::function<bool(std::string_view)> accept, std::shared_ptr<std::string> out,
                          std::function<void()> refused = {}) {
    if (!InsideDataFolder(path)) {
        Log::Error("Cache file refused: ", path, " is outside the data folder");
        co_return;
    }
    if (auto cached = Files::ReadAll(path)) {
        if (accept(*cached)) {
            *out = std::move(*cached);
            co_return;
        }
        Log::Warning("Cache file ", path, " is not what was asked for; it is fetched again");
        std::error_code ec;
        fs::remove(path, ec);
    }
    for (int failures = 0;; ++failures) {
        auto body = std::make_shared<std::optional<std::string>>();
        co_await FetchUntilDone(url, cap, waitForConnection, body);
        if (!*body) co_return;  // not an address we fetch
        if (accept(**body)) {
            GameManager::FindAndCreateFolder(path);
            Files::WriteAllAtomic(path, **body);
            *out = std::move(**body);
            co_return;
        }
        // A body that is not what was asked for waits like a failed download.
        if (failures == 0 && refused) refused();
        co_await Wait::Realtime(GameManager::RetryDelay(failures));
    }
}

}  // namespace

// ---- Settings -----------------------------------------------------------------------

std::string GameManager::Domain() { return CurrentSettings().domain; }
std::string GameManager::GameFolder() { return CurrentSettings().gameFolder; }

std::string GameManager::WebFolderUrl(std::string_view name) {
    return Concat(Domain(), "/", GameFolder(), "/", name);
}

bool GameManager::SetWebFolder(Settings& s, std::string_view url) {
    if (url.empty()) {
        s.domain.clear();
        return true;
    }
    while (url.ends_with('/')) url.remove_suffix(1);
    const size_t scheme = url.find("://");
    const size_t slash = scheme == std::string_view::npos ? scheme : url.rfind('/');
    if (!IsAllowedRemoteUrl(url) || slash == std::string_view::npos || slash < scheme + 3 ||
        url.find_first_of("?#") != std::string_view::npos || slash + 1 >= url.size()) {
        Log::Error("Web folder \"", WebRequest::AddressForLog(std::string(url)),
                   "\" refused: it must be https://host/folder (http only to this machine)");
        return false;
    }
    s.domain = std::string(url.substr(0, slash));
    s.gameFolder = std::string(url.substr(slash + 1));
    return true;
}

// ---- Fetch policy -------------------------------------------------------------------

bool GameManager::IsAllowedRemoteUrl(std::string_view url) {
    if (StartsWithNoCase(url, "https://")) return url.size() > 8;
    if (!StartsWithNoCase(url, "http://")) return false;
    const std::string host = HttpHost(url);
    return host == "127.0.0.1" || host == "localhost" || host == "[::1]";
}

float GameManager::RetryDelay(int failures) {
    float delay = kFirstRetryDelay;
    for (int i = 0; i < failures && delay < kLongestRetryDelay; ++i) delay *= 2;
    return std::min(delay, kLongestRetryDelay);
}

// ---- Version file --------------------------------------------------------------------

std::optional<int> GameManager::CompareVersions(std::string_view a, std::string_view b) {
    auto pa = VersionParts(a), pb = VersionParts(b);
    if (!pa || !pb) return std::nullopt;
    const size_t n = std::max(pa->size(), pb->size());
    pa->resize(n, 0);
    pb->resize(n, 0);
    for (size_t i = 0; i < n; ++i)
        if ((*pa)[i] != (*pb)[i]) return (*pa)[i] < (*pb)[i] ? -1 : 1;
    return 0;
}

bool GameManager::UpdateRequired(std::string_view versionFileText, std::string_view appVersion) {
    std::string text = UnixLines(versionFileText);
    std::string_view line = FirstLine(text);
    if (line.starts_with(kByteOrderMark)) line.remove_prefix(kByteOrderMark.size());
    const std::vector<std::string_view> fields = SplitText(line, '\t');
    if (fields.size() < 2 || (fields[0] != "y" && fields[0] != "Y")) return false;
    const std::optional<int> order = CompareVersions(appVersion, fields[1]);
    if (!order) {
        Log::Warning("Version file: '", fields[1], "' or the app's '", appVersion,
                     "' is not a version; no update is asked for");
        return false;
    }
    return *order < 0;
}

Routine GameManager::VersionCheckRoutine() {
    if (Domain().empty()) co_return;
    auto body = std::make_shared<std::optional<std::string>>();
    co_await FetchUntilDone(WebFolderUrl(settings.gameVersionTextFile), kMaxRemoteTextBytes, true, body);
    if (*body && UpdateRequired(**body, Device::AppVersion()))
        SystemPopups::SetActive(SystemPopup::ForceUpdate, true);
}

// ---- Ad-pacing file -------------------------------------------------------------------

int GameManager::ApplyAdPacing(std::string_view text, Settings& s) {
    const std::string unix = UnixLines(text);
    const std::vector<std::string_view> lines = SplitText(unix, '\n');
    auto value = [&](size_t lineNumber) -> std::optional<int> {
        if (lineNumber > lines.size()) return std::nullopt;
        const std::vector<std::string_view> fields = SplitText(lines[lineNumber - 1], '\t');
        return fields.size() < 2 ? std::nullopt : NumberText::ParseInt(fields[1]);
    };
    // Line 4 is never read; a flag is on only for the value 1. A count is an
    // interval (0: never), so a negative one is refused like a non-number.
    constexpr int kAnyValue = std::numeric_limits<int>::min();
    struct Step {
        size_t line;
        int lowest;
        std::function<void(int)> store;
    };
    const Step steps[] = {
        {1, 0, [&](int v) { s.adShowNumPerLevel = v; }},
        {2, kAnyValue, [&](int v) { s.showFullAd = v == 1; }},
        {3, kAnyValue, [&](int v) { s.showSkipAd = v == 1; }},
        {5, 0, [&](int v) { s.adShowNumPerFail = v; }},
        {6, kAnyValue, [&](int v) { s.showFullAdAtFail = v == 1; }},
        {7, kAnyValue, [&](int v) { s.showSkipAdAtFail = v == 1; }},
    };
    int applied = 0;
    for (const auto& [lineNumber, lowest, store] : steps) {
        const std::optional<int> v = value(lineNumber);
        if (!v) {
            Log::Warning("Ad-pacing file: line ", lineNumber, " is missing or not a number; the rest stays");
            break;
        }
        if (*v < lowest) {
            Log::Warning("Ad-pacing file: line ", lineNumber, " holds ", *v, ", below ", lowest, "; the rest stays");
            break;
        }
        store(*v);
        ++applied;
    }
    return applied;
}

Routine GameManager::AdPacingRoutine() {
    if (Domain().empty()) co_return;
    auto buffer = std::make_shared<std::string>();
    StartRoutine(LoadWebTextRoutine(buffer, WebFolderUrl(settings.adContorllerTextFileAndroid)));
    // An empty answer leaves the buffer empty: the scene values stay.
    WaitAwaiter filled = Wait::Until([buffer] { return !buffer->empty(); });  // named, as above
    co_await filled;
    ApplyAdPacing(*buffer, settings);
}

// ---- Ad-pacing answers ------------------------------------------------------------------

namespace {
// A count below 0 can only be a scene value set wrong: it asks for no ad
// (and INT_MIN % -1 would be undefined).
bool EveryNth(int n, int every) { return every > 0 && n % every == 0; }
}  // namespace

bool GameManager::GetShowAdTiming(int n) { return EveryNth(n, CurrentSettings().adShowNumPerLevel); }

bool GameManager::GetFailAdTiming(int n) { return EveryNth(n, CurrentSettings().adShowNumPerFail); }

namespace {
bool AlternateSkip(bool showFull, bool showSkip, bool& showedSkip) {
    if (!showFull) return true;
    if (!showSkip) return false;
    showedSkip = !showedSkip;
    return showedSkip;
}
}  // namespace

bool GameManager::SkipAdTiming() {
    const Settings& s = CurrentSettings();
    return AlternateSkip(s.showFullAd, s.showSkipAd, game_store::Run().showedSkipAd);
}

bool GameManager::SkipAdTimingAtFail() {
    const Settings& s = CurrentSettings();
    return AlternateSkip(s.showFullAdAtFail, s.showSkipAdAtFail, game_store::Run().showedSkipAdAtFail);
}

int GameManager::NoSkipAdTimingPlayNum() { return CurrentSettings().noSkipAdTimingPlayNum; }
int GameManager::AdTimingPlayNum() { return CurrentSettings().adTimingPlayNum; }

// ---- Web and cache loaders ------------------------------------------------------------------

Routine GameManager::LoadWebTextRoutine(TextBuffer buffer, std::string url) {
    auto body = std::make_shared<std::optional<std::string>>();
    co_await FetchUntilDone(std::move(url), kMaxRemoteTextBytes, true, body);
    if (*body) buffer->append(**body);
}

Routine GameManager::LoadCachedWebTextRoutine(TextBuffer buffer, std::string path, std::string url) {
    buffer->clear();
    auto text = std::make_shared<std::string>();
    co_await LoadCachedWebFile(std::move(path), std::move(url), kMaxRemoteTextBytes, true,
                               [](std::string_view t) { return !t.empty(); }, text);
    buffer->append(*text);
}

Routine GameManager::LoadCachedWebImageRoutine(std::string path, std::string url,
                                               std::function<void(const std::string&)> done,
                                               std::function<void()> refused) {
    auto bytes = std::make_shared<std::string>();
    co_await LoadCachedWebFile(
        std::move(path), std::move(url), kMaxRemoteImageBytes, false,
        [](std::string_view b) {
            if (!CheckPngFile(b)) return false;
            if (SpriteAtlas::ImageBytesDecode(b)) return true;
            Log::Warning("Texture cannot be loaded: the image does not decode");
            return false;
        },
        bytes, std::move(refused));
    if (!bytes->empty() && done) done(*bytes);
}

Routine GameManager::LoadCachedWebVideoRoutine(std::string path, std::string url,
                                               std::function<void(const std::string&)> done) {
    auto bytes = std::make_shared<std::string>();
    co_await LoadCachedWebFile(path, std::move(url), kMaxRemoteVideoBytes, false,
                               [](std::string_view b) { return !b.empty(); }, bytes);
    if (!bytes->empty() && done) done(path);
}

bool GameManager::CheckPngFile(std::string_view bytes) {
    static constexpr std::string_view kPng = "\x89PNG\r\n\x1a\n";
    static constexpr std::string_view kJfif{"\xFF\xD8\xFF\xE0\x00\x10JFIF", 10};
    if (bytes.starts_with(kPng) || bytes.starts_with(kJfif)) return true;
    Log::Warning("Texture cannot be loaded");
    return false;
}

void GameManager::FindAndCreateFolder(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return;
    std::error_code ec;
    fs::create_directories(path.substr(0, slash + 1), ec);
    if (ec) Log::Error("Could not create the folder of ", path, ": ", ec.message());
}

std::string GameManager::GetFileNameFromUrl(std::string_view url) {
    const size_t slash = url.rfind('/');
    return std::string(slash == std::string_view::npos ? url : url.substr(slash + 1));
}

std::optional<DateTime> GameManager::GetDateTime(std::string_view text) {
    const std::string unix = UnixLines(text);
    const std::string_view cell = SplitText(FirstLine(unix), '\t')[0];
    const std::vector<std::string_view> parts = SplitText(cell, '.');
    if (parts.size() != 3 && parts.size() != 4) return std::nullopt;
    int values[4] = {0, 0, 0, 0};
    for (size_t i = 0; i < parts.size(); ++i) {
        const std::string_view p = parts[i];
        if (p.size() != 2 || !std::isdigit(static_cast<unsigned char>(p[0])) ||
            !std::isdigit(static_cast<unsigned char>(p[1])))
            return std::nullopt;
        values[i] = (p[0] - '0') * 10 + (p[1] - '0');
    }
    const DateTime date{2000 + values[0], values[1], values[2], values[3], 0, 0};
    if (!date.IsValid()) return std::nullopt;
    return date;
}

}  // namespace tw
