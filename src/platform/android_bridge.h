#pragma once
// The few Android system calls the game makes (vibrator, Wi-Fi switch,
// installed-package query, the operating-system text). On the desktop there
// is no Android: every call is recorded and answered from values that a test,
// or the developer, configures here.
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

class AndroidBridge {
public:
    // The text the device describes its system with; the game reads the API
    // level from the two characters after the first "-".
    static const std::string& OperatingSystem();
    static void SetOperatingSystem(std::string text);

    // The vibrator service: vibrates for that many milliseconds.
    static void Vibrate(int64_t milliseconds);
    // The Wi-Fi service's switch; a failure would be ignored by the caller.
    static void SetWifiEnabled(bool enabled);
    // The package manager's answer: true when a package of that name is installed.
    static bool IsPackageInstalled(std::string_view packageName);
    static void SetInstalledPackages(std::set<std::string, std::less<>> names);

    // One line per call, such as "Vibrate 40" or "SetWifiEnabled 1".
    static const std::vector<std::string>& Calls();
    // Back to the desktop defaults, with no calls recorded.
    static void Reset();
};

}  // namespace tw
