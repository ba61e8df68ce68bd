#include "platform/android_bridge.h"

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

}  // namespace

void AndroidBridge::Configure(Config config) { TheConfig() = std::move(config); }

const AndroidBridge::Config& AndroidBridge::Configuration() { return TheConfig(); }

void AndroidBridge::SetOnline(std::optional<bool> online) { TheConfig().online = online; }

bool AndroidBridge::InternetReachable() {
    const Config& c = TheConfig();
    return c.online ? *c.online : Web::InternetReachable();
}

void AndroidBridge::SetWifiEnabled(bool enabled) { Record().Add(Concat("SetWifiEnabled ", enabled ? 1 : 0)); }

std::string AndroidBridge::OperatingSystem() { return TheConfig().osDescription; }

void AndroidBridge::SetOperatingSystem(std::string description) { TheConfig().osDescription = std::move(description); }

void AndroidBridge::Vibrate(int64_t milliseconds) { Record().Add(Concat("Vibrate ", milliseconds)); }

bool AndroidBridge::IsPackageInstalled(std::string_view packageName) {
    Record().Add(Concat("IsPackageInstalled ", packageName));
    return TheConfig().installedPackages.contains(packageName);
}

const CallRecord& AndroidBridge::Calls() { return Record(); }

void AndroidBridge::Reset() {
    TheConfig() = Config{};
    Record().Clear();
}

}  // namespace tw
