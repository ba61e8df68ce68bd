// PlayScreen: the flow of a bout: the time bar and its low-time warning, the
// step change, the hit, the time-out, the continue offer, the fever bout,
// the skip by video and the controls.
#include "bout/action_num_text.h"
#include "bout/bout_popups.h"
#include "bout/bucket.h"
#include "bout/dropped_gold_text.h"
#include "bout/enemy.h"
#include "bout/ingame_links.h"
#include "bout/ingame_screen.h"
#include "bout/level_progress_indicator.h"
#include "bout/play_screen.h"
#include "bout/player.h"
#include "core/game_manager.h"
#include "core/gold_info_receiver.h"
#include "core/object_pool.h"
#include "core/routine_utils.h"
#include "core/sound_manager.h"
#include "engine/image.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/random.h"
#include "engine/time.h"

namespace tw {
namespace {

// A fever hit with more than this many seconds left is worth a continue.
constexpr float kFeverContinueSeconds = 5;
constexpr float kTimeOutAnimDelay = 1;
constexpr float kFeverCoinLife = 0.8f;
// A coin and its label share one x drawn between -30 and 30 around the middle of their parent.
constexpr float kFeverCoinSpread = 30;

// A missing node counts as hidden, so callers need no null check of their own.
bool Shown(const Node* node) { return node && node->ActiveInHierarchy(); }

}  // namespace

// ---- Time bar ---------------------------------------------------------------------------

Routine PlayScreen::TimeBarRoutine(float start) {
    // The first pass takes no time off, so a fresh bar is drawn at its start value for one frame.
    // With start and maxTime at 10 and timeSpeed 1, the first fill is 1; after a 0.5 second frame
    // it is 0.95.
    curTime = start;
    timeBarBlinking = false;
    bool first = true;
    while (true) {
        if (!first) {
            // Scaled time drains the bar, so it stands still while a step change or a hit holds
            // the time scale at 0.
            curTime -= Time::deltaTime * timeSpeed;
            // Without the flag the warning would start over on every frame below the ratio, and
            // the blink would never get past its first colour.
            if (BarFill() < settings.startBlinkRatio && !timeBarBlinking) StartLowTimeWarning();
        }
        first = false;
        // The routine ends here whether or not the bout is in play. It leaves curTime at or below
        // 0, which is how ContinueOfferRoutine later tells a time-out from a hit.
        if (curTime <= 0) {
            if (IngameScreen::Play()) IngameScreen::instance->TimeOut();
            co_return;
        }
        SetBarFill(curTime / settings.maxTime);
        co_await Wait::NextFrame();
    }
}

void PlayScreen::StartLowTimeWarning() {
    if (FeverMode) return;
    SoundManager::PlayLoop(0, SoundId::Countdown);
    timeBarBlinking = true;
    RoutineUtils::RestartRoutine(*this, timeBarBlinkSlot, TimeBarBlinkRoutine());
}

// The colour swings as a triangle wave: t climbs from 0 to half a cycle and falls back. With a
// blinkCycle of 1, half is 0.5, so t = 0.25 paints the colour midway between the original and
// blinkColor.
Routine PlayScreen::TimeBarBlinkRoutine() {
    Image* effect = settings.timeBarEffect;
    const Color c0 = effect ? effect->color : Color::White();
    const float half = settings.blinkCycle * 0.5f;
    float t = 0;
    bool rising = true;
    auto paint = [&] {
        // A cycle of zero length would divide by zero; it shows the plain blink colour instead.
        if (effect) effect->color = Mathf::Lerp(c0, settings.blinkColor, half > 0 ? t / half : 1);
    };
    paint();
    while (true) {
        co_await Wait::NextFrame();
        if (rising) {
            t += Time::deltaTime;
            if (t >= half) rising = false;
        } else {
            t -= Time::deltaTime;
            if (t <= 0) rising = true;
        }
        // The blink ends itself once something refills the bar, such as a new step. A fill exactly
        // at the ratio neither starts nor ends the warning, since both tests are strict.
        if (BarFill() > settings.startBlinkRatio) {
            SoundManager::StopLoop();
            if (effect) effect->color = c0;
            timeBarBlinking = false;
            co_return;
        }
        paint();
    }
}

// ---- Step change ----------------------------------------------------------------------

Routine PlayScreen::StepChangeRoutine(float duration, float delay) {
    if (IngameScreen* screen = IngameScreen::instance) {
        screen->pause = true;
        screen->play = false;
    }
    // From here on scaled time stands still, so the wait and the slide below count real time. With
    // deltaTime the loop would never end.
    Time::timeScale = 0;
    SetFloatingTextsRealTime(true);
    Node* characters = settings.characters;
    const Vector2 p0 = characters ? characters->Transform().anchoredPosition : Vector2{0, 0};

    co_await Wait::Realtime(delay);

    // The figures leave to the left and the next step enters from the right. With p0.x 0, a
    // duration of 1 and no curve, x is -500 at 0.25 seconds, 1000 at 0.5 and 500 at 0.75.
    constexpr float kOffstage = 1000;
    float elapsed = 0;
    bool swapped = false;
    const AnimationCurve& curve = settings.stepAnimCurve;
    auto eased = [&curve](float t) { return curve.Empty() ? t : curve.Evaluate(t); };
    while (elapsed < duration) {
        const float half = duration * 0.5f;
        float x = 0;
        if (elapsed < half) {
            x = Mathf::Lerp(p0.x, -kOffstage, eased(elapsed / half));
        } else {
            // The step is swapped on the first frame of the second half, while the figures are out
            // at the edge, and the flag keeps it to one swap.
            if (!swapped) {
                swapped = true;
                BeginNextStep();
            }
            x = Mathf::Lerp(kOffstage, p0.x, eased((elapsed - half) / half));
        }
        if (characters) characters->Transform().anchoredPosition = {x, p0.y};
        co_await Wait::NextFrame();
        elapsed += Time::unscaledDeltaTime;
    }
    // A change shorter than a frame still has to bring the next step in.
    if (!swapped) BeginNextStep();

    // Undo in full what the start of the routine set. The position is put back exactly, because
    // the last frame of the slide can stop short of p0.
    Time::timeScale = 1;
    SetFloatingTextsRealTime(false);
    if (characters) characters->Transform().anchoredPosition = p0;
    if (IngameScreen* screen = IngameScreen::instance) {
        screen->pause = false;
        screen->play = true;
    }
}

// Sets the board for the step curStepIndex already points to, so the index must be moved on, and
// be valid for stepScores, before the change reaches its middle. The costume is picked before
// Player::Init, which reads the dress and weapon ids from GameManager.
void PlayScreen::BeginNextStep() {
    GameManager::SetRandomCostume();
    if (settings.player) settings.player->Init();
    if (settings.enemy) settings.enemy->StartAnimateStagePattern();
    if (settings.bucket) settings.bucket->Init(false);
    ClearComboText();
    RoutineUtils::StopRoutine(*this, comboSlot);
    RoutineUtils::StopRoutine(*this, perfectSlot);
    RoutineUtils::StopRoutine(*this, strikeBlinkSlot);
    // The bar is stopped and drawn full, but curTime keeps its old value until a new
    // TimeBarRoutine is started.
    RoutineUtils::StopRoutine(*this, timeBarSlot);
    SetBarFill(1);
    comboNum = 0;
    comboTiming = perfectTiming = false;
    remainStepScore = stepScores[static_cast<size_t>(curStepIndex)];
    if (settings.actionNumText) settings.actionNumText->UpdateText(remainStepScore, false, false);
    if (settings.levelProgressIndicator) settings.levelProgressIndicator->SetCurNum(curStepIndex);
}

// ---- Hit, time-out, game over ---------------------------------------------------------

void PlayScreen::HitEnemy() {
    // Player::JudgeStrike comes here when a strike meets the enemy's attack frame. The bout is
    // frozen first, so nothing on scaled time moves on while the hit is shown.
    Time::timeScale = 0;
    if (IngameScreen* screen = IngameScreen::instance) {
        screen->pause = true;
        screen->play = false;
    }
    if (settings.player && settings.player->hitEffect) settings.player->hitEffect->SetActive(true);
    // Running sounds are silenced before the hit sound starts, or it would be cut off with them.
    SoundManager::Stop();
    SoundManager::PlayOneShot(SoundId::Defence, 0.5f);
    const float w = settings.gameOverWaitTime;
    const float r = settings.enemyGameOverAnimRatio;
    if (Enemy* enemy = settings.enemy) {
        // The enemy's own routines are stopped before its hit effect and sound are requested, so
        // the stop cannot catch those. With a wait of 2 and a ratio of 0.25, both are given 0.5
        // seconds.
        enemy->StopAllRoutines();
        enemy->ShowHitEffect(w * r, w);
        enemy->PlayHitSound(w * r);
    }
    const bool worthContinue = FeverMode ? remainFeverTime > kFeverContinueSeconds
                                         : curStepIndex >= settings.continueShowStepIndex;
    // A bout that was already continued gets no second offer. In a fever bout exactly 5 seconds
    // left is not enough; in other bouts the step index may equal the threshold.
    if (!continued && worthContinue) {
        StartRoutine(ContinueOfferRoutine(w));
        return;
    }
    // A fever bout is not lost by a hit: it ends as a clear, as it does when its timer runs out.
    if (FeverMode)
        ClearBout(false, true);
    else
        FinishGameOver(w);
}

void PlayScreen::TimeOut() {
    if (FeverMode) return;
    SoundManager::StopLoop();
    if (settings.player) settings.player->TimeOut(kTimeOutAnimDelay);
    if (settings.enemy) settings.enemy->TimeOut(kTimeOutAnimDelay);
    // The mirror of the test in HitEnemy. With a threshold of 3, a time-out on step index 2 ends
    // the bout, while index 3 brings the offer unless the bout was already continued.
    if (curStepIndex < settings.continueShowStepIndex || continued)
        StartRoutine(DelayedGameOverRoutine());
    else
        StartRoutine(ContinueOfferRoutine(kTimeOutAnimDelay));
}

Routine PlayScreen::DelayedGameOverRoutine() {
    // Real time, so a time scale of 0 cannot hold the game over back.
    co_await Wait::Realtime(kTimeOutAnimDelay);
    FinishGameOver(kTimeOutAnimDelay);
}

void PlayScreen::FinishGameOver(float delay) {
    // FinishGameOver and ClearBout share this flag, so whichever end comes first wins and the
    // other does nothing.
    if (boutEnded) return;
    boutEnded = true;
    // This also stops the routine that may be calling, so routines here call FinishGameOver and
    // ClearBout as their last step.
    StopAllRoutines();
    if (settings.player) settings.player->GameOver(delay);
    if (settings.enemy) settings.enemy->GameOver(delay);
    if (IngameScreen* screen = IngameScreen::instance) screen->GameOver(delay);
}

// ---- Continue -------------------------------------------------------------------------

Routine PlayScreen::ContinueOfferRoutine(float wait) {
    IngameScreen* screen = IngameScreen::instance;
    if (screen) screen->pause = true;
    co_await Wait::Realtime(wait);

    // After a time-out the time scale may still be running during the wait, so the freeze is set
    // here as well as in HitEnemy.
    Time::timeScale = 0;
    // Opened before the popup is shown and closed right after it is gone: OnClickContinue accepts
    // an answer only in between.
    offeringContinue = true;
    // A fever offer shows whole seconds, so 7.9 left reads as 7; other bouts show the step index.
    if (BoutPopups::continueScreen)
        BoutPopups::continueScreen->Show(FeverMode, FeverMode ? static_cast<int>(remainFeverTime) : curStepIndex);
    else
        Log::Warning("PlayScreen: no continue popup; the offer lapses");
    while (BoutPopups::ContinueShown()) co_await Wait::NextFrame();
    offeringContinue = false;

    Time::timeScale = 1;
    if (screen) screen->pause = false;
    // The popup's answer arrives only through this flag, set by OnClickContinue while the loop
    // above was waiting.
    if (continued) {
        if (screen) screen->play = true;
        if (settings.player && settings.player->hitEffect) settings.player->hitEffect->SetActive(false);
        if (settings.enemy && settings.enemy->hitEffect) settings.enemy->hitEffect->SetActive(false);
        // Player::Init drops any strike the hit broke into; a strike left marked as playing would
        // block later taps.
        if (settings.player) settings.player->Init();
        if (settings.enemy) settings.enemy->GameStart();
        // After a time-out the bar drains again from full; after a hit it goes on where it stood.
        if (curTime <= 0) RoutineUtils::RestartRoutine(*this, timeBarSlot, TimeBarRoutine(settings.maxTime));
    } else if (FeverMode) {
        // Turning the offer down ends a fever bout as a clear. Other bouts go to game over with no
        // further delay, as the wait was served above.
        ClearBout(false, true);
    } else {
        FinishGameOver(0);
    }
}

void PlayScreen::OnClickContinue() {
    // Only an answer to the offer on screen counts; a late or repeated
    // reward of the video changes nothing.
    if (!offeringContinue) {
        Log::Info("PlayScreen: a continue arrived with no offer open; ignored");
        return;
    }
    // Only the flag is set here; ContinueOfferRoutine resumes the bout once the popup has closed.
    continued = true;
}

void PlayScreen::Continue() {
    if (settings.player) settings.player->Continue();
    if (settings.enemy) settings.enemy->Continue();
    if (settings.bucket) settings.bucket->Init();
    if (settings.timeBarEffect) settings.timeBarEffect->color = settings.timeBarEffectInitColor;
    if (Shown(settings.speedDownIcon) && settings.enemy) settings.enemy->TurnOnSpeedDownEffect();
    perfectTiming = false;
    SetActiveIf(settings.defenceEffect, false);
    // The bar starts again from full whatever was left, unlike in ContinueOfferRoutine, which
    // refills it only after a time-out.
    RoutineUtils::RestartRoutine(*this, timeBarSlot, TimeBarRoutine(settings.maxTime));
}

// Changes only the drawn fill; curTime is left alone.
void PlayScreen::ReadyToContinue() { SetBarFill(0.5f); }

// ---- Ends -------------------------------------------------------------------------------

void PlayScreen::ClearBout(bool skipped, bool fever) {
    if (boutEnded) return;
    boutEnded = true;
    SoundManager::StopLoop();
    StopAllRoutines();
    // The StopAllRoutines above covers this screen's routines only; the enemy runs its own.
    if (settings.enemy) settings.enemy->StopAllRoutines();
    if (IngameScreen* screen = IngameScreen::instance) screen->StageClear(skipped, fever, continued);
}

// ---- Fever bout -------------------------------------------------------------------------

Routine PlayScreen::FeverTimerRoutine(float time) {
    // HitEnemy and the continue offer read this same field to see how much of the fever bout is
    // left.
    remainFeverTime = time;
    while (remainFeverTime > 0) {
        // Both parts are cut, not rounded: 12.5 seconds shows as 12 and 50.
        const int seconds = static_cast<int>(remainFeverTime);
        const int hundredths = static_cast<int>((remainFeverTime - static_cast<float>(seconds)) * 100);
        if (settings.actionNumText) settings.actionNumText->SetFeverCounter(seconds, hundredths);
        co_await Wait::NextFrame();
        remainFeverTime -= Time::deltaTime;
    }
    // The last value drawn in the loop was still above zero, so the counter is set to 0 by hand.
    if (settings.actionNumText) settings.actionNumText->SetFeverCounter(0, 0);
    ClearBout(false, true);
}

void PlayScreen::CollectFeverGold() {
    SoundManager::PlayOneShot(SoundId::DropGold, 0.5f);
    // The gold is booked before any coin is drawn, so a missing parent or prefab costs only the
    // show.
    GameManager::TakeGold(1);
    if (settings.goldInfo) settings.goldInfo->SetGoldInfoNumber(GameManager::Gold());
    feverGold += 1;
    Node* parent = settings.droppedGoldTextParent;
    if (!parent) return;
    const float x = Random::Range(-kFeverCoinSpread, kFeverCoinSpread);
    if (settings.feverGoldPrefab)
        if (Node* coin = ObjectPool::Pull(*settings.feverGoldPrefab)) {
            coin->SetParent(*parent);
            // A pooled coin can still carry the scale and place of its last use, so both are set
            // again before it is shown.
            coin->Transform().localScale = {1, 1, 1};
            coin->Transform().anchoredPosition = {x, 0};
            coin->SetActive(true);
            // The coin goes back to the pool by itself after 0.8 seconds.
            ObjectPool::ReservePush(*coin, kFeverCoinLife, false);
        }
    if (settings.droppedGoldTextPrefab)
        if (Node* text = ObjectPool::Pull(*settings.droppedGoldTextPrefab))
            if (DroppedGoldText* label = text->GetComponent<DroppedGoldText>()) label->Init(*parent, 1, x, 0);
}

// ---- Skip by video ----------------------------------------------------------------------

void PlayScreen::OnClickSkipButton() {
    IngameLinks::Blind(IngameLinks::kBlindTime);
    IngameLinks::ShowRewardedVideo(
        [this] {
            // A reward that comes after the bout ended, or a second one, skips nothing.
            if (boutEnded) return;
            // The ad is counted only when its reward arrives while the bout is still open, and the
            // bout then ends as skipped, not as a fever clear.
            GameManager::SetShowedAdNumForFever(GameManager::ShowedAdNumForFever() + 1);
            ClearBout(true, false);
        },
        [this] { waitingForAd = false; }, waitingForAd);
}

// ---- Controls ---------------------------------------------------------------------------

bool PlayScreen::ContinueOfferOpen() const { return offeringContinue || BoutPopups::ContinueShown(); }

void PlayScreen::OnClickPauseButton() {
    // Play is off during a step change and after a hit, so the pause button cannot interfere while
    // those hold the time scale at 0.
    if (!IngameScreen::Play() || ContinueOfferOpen()) return;
    IngameScreen::instance->Pause();
    if (BoutPopups::pauseScreen) BoutPopups::pauseScreen->Show();
}

void PlayScreen::OnClickResumeButton() {
    if (IngameScreen* screen = IngameScreen::instance) screen->Resume();
    if (BoutPopups::pauseScreen) BoutPopups::pauseScreen->Hide();
}

void PlayScreen::OnClickBackButton() {
    // The continue offer, and the video it asked for, keep the bout where
    // it stands: the key neither pauses it nor starts it again.
    if (!IngameScreen::Play() || ContinueOfferOpen()) return;
    // One key does both jobs. Resuming by it needs Play() to stay true while the pause popup is
    // up.
    if (BoutPopups::PauseShown())
        OnClickResumeButton();
    else
        OnClickPauseButton();
}

void PlayScreen::OnClickHomeButton() {
    ClearComboText();
    ClearDroppedGoldAndText();
    // Leaving by this button takes an ordinary bout back out of the play count; a fever bout
    // leaves the count as it is.
    if (!FeverMode) GameManager::UncountPlay();
    if (IngameScreen* screen = IngameScreen::instance) screen->ExitIngame();
}

}  // namespace tw
