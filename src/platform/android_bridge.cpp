/*
 * Answers the game's system calls from one static configuration and writes some of the requests to
 * a call record. Where connectivity, language or packages are left unset, the answer comes from
 * the engine or the environment instead. Reset drops the configuration and the record, including
 * package names already read from the environment.
 */
#include "platform/android_bridge.h"

#include <cctype>
#include <cstdlib>
#include <vector>

#include "engine/log.h"
#include "engine/web.h"

namespace tw {
namespace {

AndroidBridge::Config& TheConfig() {
    static AndroidBridge::Config config;
    return config;
}

CallRecord& Record() {
    static CallRecord record("Android bridge");
    return record;
}

// Splits at commas, trims spaces and drops empty names: "a.b, c.d,," gives "a.b" and "c.d". The
// views point into text, so its buffer must outlive the result.
std::vector<std::string_view> SplitNames(std::string_view text) {
    std::vector<std::string_view> names;
    while (!text.empty()) {
        const size_t comma = text.find(',');
        std::string_view name = text.substr(0, comma);
        while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
        while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
        if (!name.empty()) names.push_back(name);
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    return names;
}

}  // namespace

void AndroidBridge::Configure(Config config) { TheConfig() = std::move(config); }

const AndroidBridge::Config& AndroidBridge::Configuration() { return TheConfig(); }

void AndroidBridge::SetOnline(std::optional<bool> online) { TheConfig().online = online; }

bool AndroidBridge::InternetReachable() {
    const Config& c = TheConfig();
    // A set value wins even when it is false; only an unset one asks the engine.
    return c.online ? *c.online : Web::InternetReachable();
}

void AndroidBridge::SetWifiEnabled(bool enabled) { Record().Add(Concat("SetWifiEnabled ", enabled ? 1 : 0)); }

std::string AndroidBridge::OperatingSystem() { return TheConfig().osDescription; }

std::string AndroidBridge::SystemLanguage() {
    if (!TheConfig().language.empty()) return TheConfig().language;
    // The first variable that is set and not empty decides, even if it holds "C", which gives "en"
    // without a look at the next one.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* v = std::getenv(name); v && *v) return LanguageFromLocale(v);
    return "en";
}

std::string AndroidBridge::LanguageFromLocale(std::string_view locale) {
    // Without a "." or "@" the search gives npos and substr keeps the whole text, so "pt_BR"
    // passes unchanged here and is cut to "pt" next.
    locale = locale.substr(0, locale.find_first_of(".@"));
    const std::string_view language = locale.substr(0, locale.find_first_of("_-"));
    if (language.empty() || language == "C" || language == "POSIX") return "en";
    std::string tag;
    for (char c : language) tag.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    if (tag == "zh") {
        // Only Chinese looks at the region, which selects the script: "zh_HK.UTF-8" has become
        // "zh_HK", the region is "HK" and the tag "zh-Hant". A bare "zh" has no region and gives
        // "zh-Hans".
        const std::string_view region = language.size() < locale.size() ? locale.substr(language.size() + 1) : "";
        const bool traditional = region == "TW" || region == "HK" || region == "MO" || region == "Hant";
        return traditional ? "zh-Hant" : "zh-Hans";
    }
    return tag;
}

void AndroidBridge::SetOperatingSystem(std::string description) { TheConfig().osDescription = std::move(description); }

void AndroidBridge::Vibrate(int64_t milliseconds) { Record().Add(Concat("Vibrate ", milliseconds)); }

bool AndroidBridge::IsPackageName(std::string_view name) {
    if (name.empty() || name.size() > 255) return false;
    // True while the next character must open a part. That refuses a leading or double dot in the
    // loop and a trailing dot at the end; "game" fails with one part, "com.game" passes with two.
    bool partStart = true;
    int parts = 1;
    for (char c : name) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (c == '.') {
            if (partStart) return false;
            partStart = true;
            ++parts;
        } else if (partStart ? !letter : !(letter || (c >= '0' && c <= '9') || c == '_')) {
            return false;
        } else {
            partStart = false;
        }
    }
    return !partStart && parts >= 2;
}

bool AndroidBridge::IsPackageInstalled(std::string_view packageName) {
    if (!IsPackageName(packageName)) {
        Log::Warning("Package query refused: \"", packageName, "\" is not a package name");
        return false;
    }
    Record().Add(Concat("IsPackageInstalled ", packageName));
    Config& c = TheConfig();
    // Configured names keep the variable from being read. Once a valid name from it is stored,
    // later queries skip it too.
    if (c.installedPackages.empty()) {
        if (const char* env = std::getenv("TW_INSTALLED_PACKAGES"); env && *env) {
            for (std::string_view name : SplitNames(env)) {
                if (IsPackageName(name))
                    c.installedPackages.emplace(name);
                else
                    Log::Warning("TW_INSTALLED_PACKAGES: \"", name, "\" is not a package name; left out");
            }
        }
    }
    return c.installedPackages.contains(packageName);
}

const CallRecord& AndroidBridge::Calls() { return Record(); }

void AndroidBridge::Reset() {
    TheConfig() = Config{};
    Record().Clear();
}

}  // namespace tw
