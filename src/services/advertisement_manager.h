#pragma once
// The single door through which the game asks for ads: banners in two
// places, one interstitial unit and two rewarded-video units. One setting
// picks the network adapter that serves every request for the whole run.
// The facade keeps no pacing and does not read the ads-off flag: its callers
// decide when an ad is due.
//
// Rewarded videos: onFinish is the only signal that the reward is due and
// runs at most once per show; onClose runs when the flow is over (the video
// closed, or none could be shown). A player's request may run onClose more
// than once and in either order with onFinish, so callers use it only to
// clear their busy flag.
#include <functional>

#include "engine/component.h"
#include "engine/single_instance.h"
#include "services/ad_slots.h"

namespace tw {

class AdMobManager;
class IronSourceManager;
class Node;

class AdvertisementManager : public CloneableComponent<AdvertisementManager>,
                             public SingleInstance<AdvertisementManager> {
public:
    // A player's request waits this long for the video before it lets the
    // caller go on.
    static constexpr float kPlayerRequestWait = 3;

    struct Settings {
        // True: the first ad network serves; false: the second.
        bool useAdMob = true;
        // Opens the no-internet caution popup; the shell fills it in.
        std::function<void()> showInternetCaution;
    };

    AdvertisementManager() = default;
    explicit AdvertisementManager(Settings s) : settings(std::move(s)) {}
    AdvertisementManager(const AdvertisementManager&) = default;
    ~AdvertisementManager() override;

    static AdvertisementManager* Instance() { return instance; }

    static void ShowBannerAd(BannerSlot slot, Node& rect, BannerAnchor anchor);
    static void HideBannerAd(BannerSlot slot);
    static void ShowInterstitialAd(InterstitialAdSlot slot, float waitTime);
    // The player asked (a video button). Offline: Wi-Fi is switched on and
    // the no-internet caution opens; nothing else happens. While the busy
    // flag is set a request does nothing; otherwise it sets the flag, and
    // the caller's onClose (which clears it) runs at the latest after
    // kPlayerRequestWait seconds of real time.
    static void ShowRewardedVideoAd(RewardedAdSlot slot, std::function<void()> onFinish,
                                    std::function<void()> onClose, bool& waitingForAd);
    // Without the player asking (before a result, the shop's videos): shows
    // once loaded within waitTime seconds of real time; onClose always ends
    // the flow, also when no video could be shown.
    static void ShowRewardedVideoAd(RewardedAdSlot slot, std::function<void()> onFinish,
                                    std::function<void()> onClose, float waitTime);
    static bool IsFinishRewardedVideoAd();
    static bool IsFinishInterstitialAd();
    // A rewarded video covers the game now. A player's request lets its
    // caller go on after a while even if the video is still up; a countdown
    // under the video asks this before it counts.
    static bool IsShowingRewardedVideoAd();
    static bool IsLoadedBannerAd();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    Settings settings;
    // The adapters' objects (scene references).
    AdMobManager* adMobManager = nullptr;
    IronSourceManager* ironSourceManager = nullptr;

private:
    // The first or the second network serves this run.
    static bool FirstNetwork();
    static bool SecondNetwork();

};

}  // namespace tw
