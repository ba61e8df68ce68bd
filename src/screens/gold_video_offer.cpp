/*
 * Carries a rewarded-video request from the click to the booked gold. Request gives each request a
 * number that the ad callbacks carry, and OnVideoRewarded books only while that number is current
 * and nothing has been booked for it.
 */
#include "screens/gold_video_offer.h"

#include "core/game_manager.h"
#include "core/routine_utils.h"
#include "core/service_hooks.h"
#include "engine/log.h"
#include "screens/internet_caution_screen.h"
#include "screens/main_scene.h"
#include "services/advertisement_manager.h"

namespace tw {

void GoldVideoOffer::Request(Component& owner, const Settings& settings) {
    if (!GameManager::InternetEnabled()) {
        GameManager::SetInternetEnabled(true);
        InternetCautionScreen::SetActive(true);
        return;
    }
    if (waitingForAd) return;
    waitingForAd = true;
    if (settings.clickEvent) ServiceHooks::LogAnalyticsEvent(settings.clickEvent);
    rewardGold = settings.rewardGold;
    const int request = ++request_;
    booked_ = false;
    // The ad callbacks may outlive this object, so they test this watch on life_ before they touch
    // any member.
    auto alive = life_.Watch();
    const float goldInfoDelay = settings.goldInfoDelay;
    AdvertisementManager::ShowRewardedVideoAd(
        RewardedAdSlot::Click,
        [this, alive, request, goldInfoDelay] {
            if (!alive.expired()) OnVideoRewarded(request, goldInfoDelay);
        },
        [this, alive, request] {
            if (!alive.expired() && request == request_) ClearWaitingForAd();
        },
        settings.waitTime);
    RoutineUtils::WaitUntilOrTimeout(
        owner, [this] { ClearWaitingForAd(); }, [] { return AdvertisementManager::IsFinishRewardedVideoAd(); },
        [this] { ClearWaitingForAd(); }, settings.waitTime);
}

void GoldVideoOffer::Close() {
    // With request 4 outstanding this moves request_ to 5, so a reward that still carries 4 fails
    // the comparison in OnVideoRewarded.
    ++request_;
    waitingForAd = false;
}

void GoldVideoOffer::OnVideoRewarded(int request, float goldInfoDelay) {
    if (request != request_ || booked_) {
        Log::Info("Gold video: a reward for a closed panel or one already given is ignored");
        return;
    }
    // A second finish of the same request has a matching number, so only this flag stops it from
    // paying twice.
    booked_ = true;
    MainScene::ShowManyGoldEffect(rewardGold, false, false, nullptr);
    GameManager::BookGold(GameManager::kVideoGoldBooking, rewardGold);
    GameManager::UpdateGoldInfo(goldInfoDelay);
    waitingForAd = false;
}

}  // namespace tw
