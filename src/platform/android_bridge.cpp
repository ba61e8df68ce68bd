#include "platform/android_bridge.h"

#include "engine/log.h"

namespace tw {
namespace {

// Shaped like a recent device's description, so the game takes the desktop
// for a current API level.
constexpr const char* kDesktopSystem = "Android OS 13 / API-33 (desktop stand-in)";

struct BridgeState {
    std::string operatingSystem = kDesktopSystem;
    std::set<std::string, std::less<>> installed;
    std::vector<std::string> calls;
};

BridgeState& State() {
    static BridgeState state;
    return state;
}

void Record(std::string line) {
    Log::Debug("Android bridge: ", line);
    // A long session keeps only the recent calls.
    constexpr size_t kKeep = 256;
    auto& calls = State().calls;
    if (calls.size() >= kKeep) calls.erase(calls.begin(), calls.begin() + kKeep / 2);
    calls.push_back(std::move(line));
}

}  // namespace

const std::string& AndroidBridge::OperatingSystem() { return State().operatingSystem; }
void AndroidBridge::SetOperatingSystem(std::string text) { State().operatingSystem = std::move(text); }

void AndroidBridge::Vibrate(int64_t milliseconds) { Record(Concat("Vibrate ", milliseconds)); }

void AndroidBridge::SetWifiEnabled(bool enabled) { Record(Concat("SetWifiEnabled ", enabled ? 1 : 0)); }

bool AndroidBridge::IsPackageInstalled(std::string_view packageName) {
    Record(Concat("IsPackageInstalled ", packageName));
    return State().installed.contains(packageName);
}

void AndroidBridge::SetInstalledPackages(std::set<std::string, std::less<>> names) {
    State().installed = std::move(names);
}

const std::vector<std::string>& AndroidBridge::Calls() { return State().calls; }

void AndroidBridge::Reset() { State() = BridgeState{}; }

}  // namespace tw
