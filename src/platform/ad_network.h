#pragma once
// The entry point of the first ad network's client library: initialise once
// with the app's id. The network publishes sample units that always serve
// test ads; a development build uses them instead of the app's own units.
#include <functional>
#include <string>

#include "platform/call_record.h"

namespace tw {

class AdNetwork {
public:
    static constexpr const char* kSampleBannerUnit = "sample/banner";
    static constexpr const char* kSampleInterstitialUnit = "sample/interstitial";
    static constexpr const char* kSampleRewardedUnit = "sample/rewarded";

    // The answer comes through the callback queue.
    static void Initialize(const std::string& appId, std::function<void()> onInitialized = {});
    static bool Initialized();
    static bool IsSampleUnit(const std::string& unitId);
};

}  // namespace tw
