/*
 * Shows gold that was just given and, if asked, offers to multiply it. Init stores the amount and
 * takes one of two paths: ShowAndClose runs the coins and the label and then hides the popup,
 * while ShowWithRewardOffer runs the same show but leaves it open for the buttons. A granted
 * reward books the extra gold, raises the amount and joins the first path. The routines share
 * coins and allCoinsShown, and OnDisable closes the offer and brings back the banner that Init
 * hid.
 */
#include "bout/many_gold_effect.h"

#include "bout/gold_effect.h"
#include "bout/ingame_links.h"
#include "core/banner_holder.h"
#include "core/game_manager.h"
#include "core/routine_utils.h"
#include "core/sound_manager.h"
#include "engine/button.h"
#include "engine/layout_rebuilder.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/random.h"
#include "engine/text.h"
#include "ui/ui_animation.h"

namespace tw {

void ManyGoldEffect::Awake() {
    // A copy that fails to claim the instance leaves here, with no coins gathered and no click
    // handlers set.
    if (!ClaimInstance("gold effect")) return;
    if (goldParent) coins = goldParent->GetComponentsInChildren<GoldEffect>(true);
    // The label's pop is held back by the same time as the coins' bounce, so the two start
    // together.
    if (goldInfo) goldInfo->settings.animWaitTime = settings.goldInfoWaitTime;
    if (rewardButton) rewardButton->onClick = [this] { OnClickReward(); };
    if (noThanksButton) noThanksButton->onClick = [this] { OnClickNoThanks(); };
}

void ManyGoldEffect::OnDestroy() { ReleaseInstance(); }

float ManyGoldEffect::GetTotalAnimTime() const {
    // With the defaults this is 0.6 + 0.8 + 1.4 = 2.8 s. ShowAndClose hides the popup sooner,
    // after 2.3 s, because there the coins appear during the 0.8 s wait and not before it.
    return settings.animTime + settings.goldInfoWaitTime + settings.goldInfoShowTime;
}

void ManyGoldEffect::Init(int amountGiven, bool offerMultiplier, bool hideBannerGiven, BannerHolder* bannerGiven) {
    banner = bannerGiven;
    hideBanner = hideBannerGiven;
    amount = amountGiven;
    GetNode().SetActive(true);
    HideCoins();
    if (hideBanner) {
        if (banner) {
            banner->HideAd(true);
        } else {
            for (BannerHolder* own : GetNode().GetComponentsInChildren<BannerHolder>(true)) own->HideAd(true);
        }
    }
    if (offerMultiplier)
        ShowWithRewardOffer();
    else
        ShowAndClose();
}

void ManyGoldEffect::ShowGoldLabel() {
    if (!goldInfo || !goldText) {
        Log::Warning("The gold popup has no amount label");
        return;
    }
    Node& label = goldInfo->GetNode();
    label.SetActive(false);
    goldText->text = Concat("+", amount);
    label.SetActive(true);
    LayoutRebuilder::ForceRebuild(label);
}

void ManyGoldEffect::ShowAndClose() {
    offerOpen = false;
    ShowGoldLabel();
    SoundManager::PlayOneShot(SoundId::GoldGet, 0.5f);
    const float shown = settings.goldInfoWaitTime + settings.goldInfoShowTime;
    StartRoutine(SpawnCoinsRoutine());
    StartRoutine(BounceCoinsRoutine(settings.goldInfoWaitTime));
    StartRoutine(HideCoinsRoutine(shown));
    // Held in a slot, so a popup opened again while this one is closing is
    // not closed early by it.
    Node* popup = &GetNode();
    RoutineUtils::RestartRoutine(
        *this, closeRoutine,
        RoutineUtils::DelayedAction(shown + kCloseAfterCoins, [popup] { popup->SetActive(false); }, true));
    SetOfferButtons(false);
}

void ManyGoldEffect::ShowWithRewardOffer() {
    // A close still pending from an earlier showing would hide the offer before the player could
    // answer.
    RoutineUtils::StopRoutine(*this, closeRoutine);
    ShowGoldLabel();
    SoundManager::PlayOneShot(SoundId::GoldGet, 0.5f);
    StartRoutine(SpawnCoinsRoutine());
    StartRoutine(BounceCoinsRoutine(settings.goldInfoWaitTime));
    takeAdditionalGold = false;
    waitingForAd = false;
    offerOpen = true;
    SetOfferButtons(true);
}

void ManyGoldEffect::SetOfferButtons(bool shown) {
    if (rewardButton) rewardButton->GetNode().SetActive(shown);
    if (noThanksButton) noThanksButton->GetNode().SetActive(shown);
}

void ManyGoldEffect::OnClickReward() {
    IngameLinks::ShowRewardedVideo([this] { OnRewardGranted(); }, [this] { ClearWaitingForAd(); }, waitingForAd);
}

void ManyGoldEffect::OnRewardGranted() {
    if (!offerOpen || !GetNode().ActiveInHierarchy()) {
        Log::Info("A video reward came for a gold offer that is over; nothing booked");
        return;
    }
    offerOpen = false;
    takeAdditionalGold = true;
    HideCoins();
    // The caller gave the base amount already.
    GameManager::BookGold(GameManager::kVideoGoldBooking, amount * (settings.rewarededMultiple - 1));
    // Raised only after the booking, which needs the base amount: with 20 gold and a multiple of
    // 5, 80 are booked and the label then shows +100.
    amount *= settings.rewarededMultiple;
    ShowAndClose();
    GameManager::UpdateGoldInfo(settings.goldInfoWaitTime);
}

void ManyGoldEffect::OnClickNoThanks() {
    offerOpen = false;
    HideCoins();
    GetNode().SetActive(false);
    GameManager::UpdateGoldInfo();
}

void ManyGoldEffect::OnDisable() {
    offerOpen = false;
    if (hideBanner && banner) banner->ShowAd();
}

void ManyGoldEffect::HideCoins() {
    for (GoldEffect* coin : coins) coin->GetNode().SetActive(false);
}

Routine ManyGoldEffect::SpawnCoinsRoutine() {
    allCoinsShown = false;
    const int n = static_cast<int>(coins.size());
    for (int i = 0; i < n; ++i) {
        // The time is shared out evenly: 18 coins in 0.6 s come about 0.033 s apart. With no coins
        // the loop is skipped, so nothing is divided by zero and allCoinsShown is set straight
        // away.
        co_await Wait::Realtime(settings.animTime / n);
        GoldEffect& coin = *coins[i];
        const float s = Random::Range(settings.goldEffectMinScale, settings.goldEffectMaxScale);
        coin.Transform().localScale = {s, s, s};
        UIAnimation* tween = coin.GetComponent<UIAnimation>();
        // The pop grows the coin to the scale stored in the tween, so the random size must go to
        // the tween as well as to the transform.
        if (tween) tween->SetInitScale(s);
        Node& node = coin.GetNode();
        node.SetActive(true);
        // Placed after it shows: its tween puts it back where it was when it starts.
        const Vector2 at{Random::Range(-300.f, 300.f), Random::Range(-500.f, 500.f)};
        node.Transform().anchoredPosition = at;
        if (tween) tween->SetInitPos(at);
    }
    allCoinsShown = true;
}

Routine ManyGoldEffect::BounceCoinsRoutine(float delay) {
    // Waits for the delay and then for the last coin, so a spawn slower than the delay leaves no
    // late coin without its bounce.
    co_await Wait::Realtime(delay);
    while (!allCoinsShown) co_await Wait::NextFrame();
    for (GoldEffect* coin : coins)
        if (coin->GetNode().ActiveInHierarchy()) coin->StartBounce();
}

Routine ManyGoldEffect::HideCoinsRoutine(float delay) {
    if (delay != 0) co_await Wait::Realtime(delay);
    HideCoins();
}

}  // namespace tw
