#include "screens/continue_screen.h"

#include <cmath>

#include "bout/play_screen.h"
#include "core/game_types.h"
#include "core/routine_utils.h"
#include "core/sound_manager.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/text.h"
#include "engine/time.h"
#include "services/advertisement_manager.h"

namespace tw {

ContinueScreen::~ContinueScreen() {
    if (BoutPopups::continueScreen == this) BoutPopups::continueScreen = nullptr;
}

void ContinueScreen::Awake() {
    if (continueButton) continueButton->onClick = [this] { RequestContinueVideo(); };
    if (noThanksButton) noThanksButton->onClick = [this] { OnNoThanks(); };
}

bool ContinueScreen::IsShown() const { return HasNode() && GetNode().ActiveInHierarchy(); }

void ContinueScreen::Show(bool feverMode, int progress) {
    GetNode().SetActive(true);
    ++offerId;
    offerOpen = true;
    waitingForAd = false;
    countdownStarted = false;
    tickHeld = false;
    remaining = settings.waitTime;
    if (count) count->text = Concat(static_cast<int>(settings.waitTime));
    if (gauge) gauge->fillAmount = 1;
    RoutineUtils::RestartRoutine(*this, countdownRoutine, ContinueCountdownRoutine(settings.countDelayTime));
    if (info) info->text = feverMode ? Concat(progress, " SEC  REMAINING") : Concat(progress * 20, "% COMPLETED");
}

Routine ContinueScreen::ContinueCountdownRoutine(float delay) {
    // Real time: the bout is frozen at time scale 0.
    co_await Wait::Realtime(delay);
    remaining = settings.waitTime;
    countdownStarted = true;
    if (VideoInTheWay())
        HoldTick();
    else
        StartTick();
    ShowRemaining();
    for (;;) {
        co_await Wait::NextFrame();
        // The video covers the offer: the countdown and its tick wait, and
        // the player gets the time back after it.
        const bool hold = VideoInTheWay();
        if (hold && !tickHeld) HoldTick();
        if (!hold && tickHeld) StartTick();
        if (hold) continue;
        remaining -= Time::unscaledDeltaTime;
        if (remaining <= 0) {
            OnNoThanks();
            co_return;
        }
        ShowRemaining();
    }
}

bool ContinueScreen::VideoInTheWay() const {
    return waitingForAd || AdvertisementManager::IsShowingRewardedVideoAd();
}

void ContinueScreen::ShowRemaining() {
    if (count) count->text = Concat(static_cast<int>(remaining + 0.99f));
    if (gauge) gauge->fillAmount = settings.waitTime > 0 ? remaining / settings.waitTime : 0;
}

void ContinueScreen::StartTick() {
    SoundManager::PlayLoop(remaining, SoundId::Countdown);
    SoundManager::DelayStopLoop(remaining);
    tickHeld = false;
}

void ContinueScreen::HoldTick() {
    SoundManager::StopLoop();
    SoundManager::CancelDelayStopLoop();
    tickHeld = true;
}

void ContinueScreen::RequestContinueVideo() {
    if (!offerOpen) return;
    const bool wasWaiting = waitingForAd;
    // Callbacks of an earlier offer find a newer id, and callbacks after the
    // popup is gone find no token: both do nothing.
    const int id = offerId;
    auto alive = life.Watch();
    AdvertisementManager::ShowRewardedVideoAd(
        RewardedAdSlot::Click,
        [this, id, alive] {
            if (!alive.expired() && id == offerId) OnContinueVideoDone();
        },
        [this, id, alive] {
            if (!alive.expired() && id == offerId) ClearWaitingForAd();
        },
        waitingForAd);
    if (!wasWaiting && waitingForAd && countdownStarted) HoldTick();
}

void ContinueScreen::OnContinueVideoDone() {
    if (!CloseOffer()) {
        Log::Info("ContinueScreen: a reward for a closed offer is ignored");
        return;
    }
    if (PlayScreen::instance) PlayScreen::instance->OnClickContinue();
}

void ContinueScreen::OnNoThanks() {
    if (!CloseOffer()) return;
    if (PlayScreen::instance) PlayScreen::instance->OnClickNoThanks();
}

void ContinueScreen::ClearWaitingForAd() { waitingForAd = false; }

bool ContinueScreen::CloseOffer() {
    if (!offerOpen) return false;
    GetNode().SetActive(false);
    offerOpen = false;  // OnDisable has cleared it already when the node was shown
    return true;
}

void ContinueScreen::OnDisable() {
    // Every way out of the offer ends here: the tick and every other sound
    // stop, and a stop still armed for the tick must not cut a later loop.
    offerOpen = false;
    countdownStarted = false;
    tickHeld = false;
    SoundManager::Stop();
    SoundManager::CancelDelayStopLoop();
}

}  // namespace tw
