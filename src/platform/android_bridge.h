#pragma once
// The few Android system calls the game makes: internet reachability, the
// Wi-Fi switch, the operating-system text, the vibrator and the installed-
// package query. On the desktop they are answered from a small configuration
// and recorded; the Wi-Fi switch and the vibrator change nothing here.
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "platform/call_record.h"

namespace tw {

class AndroidBridge {
public:
    struct Config {
        // Empty: the engine's own reachability guess; tests and the offline
        // ad script set it.
        std::optional<bool> online;
        // What "Build.VERSION" would describe; the API level follows the first "-".
        std::string osDescription = "Android OS 10 / API-29 (desktop)";
        // Packages the package manager knows of. Empty: the comma-separated
        // names of TW_INSTALLED_PACKAGES, read on the first query.
        std::set<std::string, std::less<>> installedPackages;
        // The device's language as a tag ("en", "ko", "zh-Hans", "zh-Hant");
        // empty: read from the desktop's locale (LC_ALL, LC_MESSAGES, LANG).
        std::string language;
    };

    static void Configure(Config config);
    static const Config& Configuration();
    static void SetOnline(std::optional<bool> online);

    // Mobile data or a local network is reachable.
    static bool InternetReachable();
    // The activity's "wifi" service, "setWifiEnabled"; failures are ignored.
    static void SetWifiEnabled(bool enabled);
    static std::string OperatingSystem();
    // The device's language tag (see Config::language); "en" when unknown.
    static std::string SystemLanguage();
    // "de_DE.UTF-8" -> "de", "zh_TW" -> "zh-Hant", "zh_CN" -> "zh-Hans"; "C" and "POSIX" -> "en".
    static std::string LanguageFromLocale(std::string_view locale);
    static void SetOperatingSystem(std::string description);
    // The "vibrator" service vibrates for that many milliseconds.
    static void Vibrate(int64_t milliseconds);
    // The package manager's "getPackageInfo" answered: the package is
    // installed. Only a well-formed package name is looked up (letters,
    // digits and "_" in dot-separated parts, each starting with a letter);
    // anything else answers no with a log line. Nothing runs a command.
    static bool IsPackageInstalled(std::string_view packageName);
    static bool IsPackageName(std::string_view name);

    static const CallRecord& Calls();
    // Default configuration and an empty record.
    static void Reset();
};

}  // namespace tw
