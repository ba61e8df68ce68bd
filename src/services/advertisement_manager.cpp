/*
 * Routes each ad request to one of two network adapters. Start turns the unused adapter's node off
 * and initializes the chosen one; after that each static call asks FirstNetwork and SecondNetwork
 * where to go, and does without an ad when neither answers. A player's video request adds a busy
 * flag and a time limit of its own on top of the adapter's flow.
 */
#include "services/advertisement_manager.h"

#include "core/game_manager.h"
#include "core/routine_utils.h"
#include "core/service_hooks.h"
#include "engine/log.h"
#include "engine/node.h"
#include "services/ad_mob_manager.h"
#include "services/iron_source_manager.h"

namespace tw {

AdvertisementManager::~AdvertisementManager() = default;

void AdvertisementManager::Awake() {
    if (!ClaimInstance("advertisement manager")) return;
    // Turning the ads-off flag on hides both banners through here.
    ServiceHooks::SetBannerHider([](BannerSlot slot) { HideBannerAd(slot); });
}

void AdvertisementManager::OnDestroy() {
    // A duplicate that did not claim the instance must not remove the hider the real one
    // registered.
    if (instance != this) return;
    ServiceHooks::SetBannerHider(nullptr);
    ReleaseInstance();
}

void AdvertisementManager::Start() {
    if (instance != this) return;
    if (settings.useAdMob) {
        // The idle adapter is optional, so only the chosen one's absence is reported as an error.
        if (ironSourceManager) ironSourceManager->GetNode().SetActive(false);
        if (!adMobManager) {
            Log::Error("The first ad network is chosen but its adapter is missing; no ads this run");
            return;
        }
        adMobManager->GetNode().SetActive(true);
        adMobManager->Init();
    } else {
        if (adMobManager) adMobManager->GetNode().SetActive(false);
        if (!ironSourceManager) {
            Log::Error("The second ad network is chosen but its adapter is missing; no ads this run");
            return;
        }
        ironSourceManager->GetNode().SetActive(true);
        ironSourceManager->Init();
    }
}

bool AdvertisementManager::FirstNetwork() {
    // Needs the setting and a live adapter. The two checks test opposite values of the setting, so
    // they cannot both be true.
    return instance && instance->settings.useAdMob && AdMobManager::Instance();
}

bool AdvertisementManager::SecondNetwork() {
    return instance && !instance->settings.useAdMob && IronSourceManager::Instance();
}

// The second network has one bottom banner: slot, rect and anchor do not matter.
void AdvertisementManager::ShowBannerAd(BannerSlot slot, Node& rect, BannerAnchor anchor) {
    if (FirstNetwork()) AdMobManager::ShowBannerAd(slot, rect, anchor);
    else if (SecondNetwork()) IronSourceManager::ShowBannerAd();
}

void AdvertisementManager::HideBannerAd(BannerSlot slot) {
    if (FirstNetwork()) AdMobManager::HideBannerAd(slot);
    else if (SecondNetwork()) IronSourceManager::HideBannerAd();
}

// The second network shows only a ready interstitial, at once: no wait.
void AdvertisementManager::ShowInterstitialAd(InterstitialAdSlot slot, float waitTime) {
    if (FirstNetwork()) AdMobManager::ShowInterstitialAd(slot, waitTime);
    else if (SecondNetwork()) IronSourceManager::ShowInterstitialAd(slot);
}

void AdvertisementManager::ShowRewardedVideoAd(RewardedAdSlot slot, std::function<void()> onFinish,
                                               std::function<void()> onClose, bool& waitingForAd) {
    // The first network serves every player's request from its Click unit.
    if (!GameManager::InternetEnabled()) {
        GameManager::SetInternetEnabled(true);
        if (instance && instance->settings.showInternetCaution)
            instance->settings.showInternetCaution();
        else
            Log::Warning("Offline video request, and no internet caution to show");
        return;
    }
    // The flag belongs to the caller and is set here but not cleared here; onClose has to clear
    // it, or later requests are ignored.
    if (waitingForAd) return;
    waitingForAd = true;
    if (FirstNetwork()) {
        // onFinish is moved because only the adapter grants the reward. onClose is copied because
        // the wait below needs it as well.
        AdMobManager::ShowRewardedAd(RewardedAdSlot::Click, std::move(onFinish), onClose, kPlayerRequestWait);
    } else if (SecondNetwork()) {
        IronSourceManager::ShowRewarededVideoAd(slot, std::move(onFinish), onClose);
    } else {
        // No network serves: no video, the flow is over.
        if (onClose) onClose();
        // Returns before the wait below, which dereferences the instance; it may be null on this
        // path.
        return;
    }
    auto close = [onClose] {
        if (onClose) onClose();
    };
    // Runs close when the reward is earned or after 3 seconds, whichever comes first, besides the
    // adapter's own onClose. With a reward at 2 seconds and the video closed at 10, the caller
    // hears it twice. On the first network, ShowRewardedAd has already cleared the finish flag, so
    // an old reward does not end this wait.
    RoutineUtils::WaitUntilOrTimeout(*instance, close, IsFinishRewardedVideoAd, close, kPlayerRequestWait);
}

void AdvertisementManager::ShowRewardedVideoAd(RewardedAdSlot slot, std::function<void()> onFinish,
                                               std::function<void()> onClose, float waitTime) {
    if (FirstNetwork()) {
        AdMobManager::ShowRewardedAd(slot, std::move(onFinish), std::move(onClose), waitTime);
    } else if (SecondNetwork()) {
        // The second network does not wait for a video: none available closes at once.
        IronSourceManager::ShowRewarededVideoAd(slot, std::move(onFinish), std::move(onClose));
    } else if (onClose) {
        // Without a network the flow ends within the call itself, so callers must be ready for
        // onClose before this returns.
        onClose();
    }
}

bool AdvertisementManager::IsFinishRewardedVideoAd() {
    if (FirstNetwork()) return AdMobManager::IsFinishRewardedVideoAd();
    return SecondNetwork() && IronSourceManager::IsFinishRewardedVideoAd();
}

// Without a serving network this is false, as is the rewarded check above, so a caller polling for
// the end needs a limit of its own.
bool AdvertisementManager::IsFinishInterstitialAd() {
    if (FirstNetwork()) return AdMobManager::IsFinishInterstitialAd();
    return SecondNetwork() && IronSourceManager::IsFinishInterstitialAd();
}

bool AdvertisementManager::IsShowingRewardedVideoAd() {
    if (FirstNetwork()) return AdMobManager::IsShowingRewardedVideoAd();
    return SecondNetwork() && IronSourceManager::IsShowingRewardedVideoAd();
}

bool AdvertisementManager::IsLoadedBannerAd() {
    if (FirstNetwork()) return AdMobManager::IsLoadedBannerAd();
    return SecondNetwork() && IronSourceManager::IsLoadedBannerAd();
}

}  // namespace tw
