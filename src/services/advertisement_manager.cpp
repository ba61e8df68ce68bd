#include "services/advertisement_manager.h"

#include "core/game_manager.h"
#include "core/routine_utils.h"
#include "core/service_hooks.h"
#include "engine/log.h"
#include "engine/node.h"
#include "services/ad_mob_manager.h"

namespace tw {

AdvertisementManager::~AdvertisementManager() = default;

void AdvertisementManager::Awake() {
    if (!ClaimInstance("advertisement manager")) return;
    // Turning the ads-off flag on hides both banners through here.
    ServiceHooks::SetBannerHider([](BannerSlot slot) { HideBannerAd(slot); });
}

void AdvertisementManager::OnDestroy() {
    if (instance != this) return;
    ServiceHooks::SetBannerHider(nullptr);
    ReleaseInstance();
}

void AdvertisementManager::Start() {
    if (instance != this) return;
    if (settings.useAdMob) {
        if (ironSourceManager) ironSourceManager->SetActive(false);
        if (!adMobManager) {
            Log::Error("The first ad network is chosen but its adapter is missing; no ads this run");
            return;
        }
        adMobManager->GetNode().SetActive(true);
        adMobManager->Init();
    } else {
        if (adMobManager) adMobManager->GetNode().SetActive(false);
        if (ironSourceManager) ironSourceManager->SetActive(true);
        // The second network's adapter is not part of this build.
        Log::Warning("The second ad network is chosen but not available; no ads this run");
    }
}

bool AdvertisementManager::FirstNetwork() {
    return instance && instance->settings.useAdMob && AdMobManager::Instance();
}

void AdvertisementManager::ShowBannerAd(BannerSlot slot, Node& rect, BannerAnchor anchor) {
    if (FirstNetwork()) AdMobManager::ShowBannerAd(slot, rect, anchor);
}

void AdvertisementManager::HideBannerAd(BannerSlot slot) {
    if (FirstNetwork()) AdMobManager::HideBannerAd(slot);
}

void AdvertisementManager::ShowInterstitialAd(InterstitialAdSlot slot, float waitTime) {
    if (FirstNetwork()) AdMobManager::ShowInterstitialAd(slot, waitTime);
}

void AdvertisementManager::ShowRewardedVideoAd(RewardedAdSlot slot, std::function<void()> onFinish,
                                               std::function<void()> onClose, bool& waitingForAd) {
    // This network serves every player's request from its Click unit.
    (void)slot;
    if (!GameManager::InternetEnabled()) {
        GameManager::SetInternetEnabled(true);
        if (instance && instance->settings.showInternetCaution)
            instance->settings.showInternetCaution();
        else
            Log::Warning("Offline video request, and no internet caution to show");
        return;
    }
    if (waitingForAd) return;
    waitingForAd = true;
    if (!FirstNetwork()) {
        // No network serves: no video, the flow is over.
        if (onClose) onClose();
        return;
    }
    AdMobManager::ShowRewardedAd(RewardedAdSlot::Click, std::move(onFinish), onClose, kPlayerRequestWait);
    auto close = [onClose] {
        if (onClose) onClose();
    };
    RoutineUtils::WaitUntilOrTimeout(*instance, close, IsFinishRewardedVideoAd, close, kPlayerRequestWait);
}

void AdvertisementManager::ShowRewardedVideoAd(RewardedAdSlot slot, std::function<void()> onFinish,
                                               std::function<void()> onClose, float waitTime) {
    if (!FirstNetwork()) {
        if (onClose) onClose();
        return;
    }
    AdMobManager::ShowRewardedAd(slot, std::move(onFinish), std::move(onClose), waitTime);
}

bool AdvertisementManager::IsFinishRewardedVideoAd() { return FirstNetwork() && AdMobManager::IsFinishRewardedVideoAd(); }

bool AdvertisementManager::IsFinishInterstitialAd() { return FirstNetwork() && AdMobManager::IsFinishInterstitialAd(); }

bool AdvertisementManager::IsShowingRewardedVideoAd() {
    return FirstNetwork() && AdMobManager::IsShowingRewardedVideoAd();
}

bool AdvertisementManager::IsLoadedBannerAd() { return FirstNetwork() && AdMobManager::IsLoadedBannerAd(); }

}  // namespace tw
