#pragma once
// The second ad network's mediation layer: one bottom banner of the adaptive
// size, one interstitial that the app asks to load, and rewarded videos that
// the layer loads by itself and reports through availability events. Ads are
// shown by placement name. Every event reaches the game through the callback
// queue, between frames.
//
// On the desktop the layer's servers and screens are the ad simulator's
// (ad_simulator.h): the same script of fill, latency, length and reward
// reports (TW_ADS and the other TW_AD_ variables), the same banner panels and
// full-screen page.
#include <functional>
#include <string>

#include "platform/ad_types.h"
#include "platform/call_record.h"

namespace tw {

class MediationLayer {
public:
    struct Events {
        std::function<void()> bannerLoaded;
        std::function<void(const AdError&)> bannerLoadFailed;
        std::function<void()> interstitialReady;
        std::function<void(const AdError&)> interstitialLoadFailed;
        std::function<void(const AdError&)> interstitialShowFailed;
        std::function<void()> interstitialClosed;
        std::function<void(bool available)> rewardedVideoAvailabilityChanged;
        std::function<void()> rewardedVideoRewarded;
        std::function<void()> rewardedVideoClosed;
        std::function<void(const AdError&)> rewardedVideoShowFailed;
    };

    // A rewarded video that failed to load is asked for again this long after.
    static constexpr double kRewardedRetrySeconds = 5;

    // Starts the layer with the app's key; it begins loading rewarded videos.
    static void Init(const std::string& appKey);
    static bool Initialized();
    // The subscribers; set before Init or any load.
    static Events& Subscribers();

    static void LoadBanner(const std::string& placement);
    static void DisplayBanner();
    static void HideBanner();
    static void DestroyBanner();

    static void LoadInterstitial();
    static bool IsInterstitialReady();
    static void ShowInterstitial(const std::string& placement);

    static bool IsRewardedVideoAvailable();
    static void ShowRewardedVideo(const std::string& placement);

    static void OnApplicationPause(bool paused);

    // The banner's size as the layer picks it for this screen, in dp.
    static AdSize AdaptiveBannerSize();

    static const CallRecord& Calls();
    // Uninitialised, no ads, no subscribers, an empty record.
    static void Reset();
};

}  // namespace tw
