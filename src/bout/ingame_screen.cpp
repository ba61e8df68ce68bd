/*
 * Carries a bout from entry to result. Entering prepares the play screen through InitBout, then
 * WaitFirstTouchRoutine polls for the tap that leads to GameStart. GameOver and StageClear stop
 * game time and hand over to routines that wait in real time, then go through an optional ad to
 * the score screen or a fever bout. The flags set along the way decide which of these steps are
 * taken, so InitBout must reset them before each new bout, while Continue deliberately goes around
 * it.
 */
#include "bout/ingame_screen.h"

#include <memory>

#include "bout/bout_popups.h"
#include "bout/ingame_links.h"
#include "bout/many_gold_effect.h"
#include "bout/play_screen.h"
#include "bout/player.h"
#include "core/data_manager.h"
#include "core/game_manager.h"
#include "core/sound_manager.h"
#include "engine/event_system.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/time.h"

namespace tw {
namespace {

constexpr int kClearGold = 10;
constexpr int kFeverEveryAds = 3;
constexpr float kAdWaitTime = 0.5f;
constexpr int kLastStage = 10;

// True for 5, 10, 15, 20 and so on: 15 leaves 5 and 20 leaves 0, while 12 leaves 2 and gets no
// offer.
bool ShowsMultiplierOffer(int level) { return level % 10 == 5 || level % 10 == 0; }

// The shell's gold popup takes the arguments as they stand; the bout never hides a banner.
void ShowManyGoldEffect(int amount, bool offerMultiplier) {
    if (ManyGoldEffect::instance)
        ManyGoldEffect::instance->Init(amount, offerMultiplier, false, nullptr);
    else
        Log::Info("IngameScreen: no gold reward popup for ", amount, " gold");
}

}  // namespace

IngameScreen::~IngameScreen() {
    ReleaseInstance();
    // Cleared only if it still points here, so destroying a duplicate does not unregister the
    // screen in use.
    if (BoutHooks::screen == this) BoutHooks::screen = nullptr;
}

void IngameScreen::Awake() {
    // A duplicate that fails the claim must not take over BoutHooks::screen; OnEnable turns it
    // away as well.
    if (!ClaimInstance("IngameScreen")) return;
    BoutHooks::screen = this;
    // Both wake once so that each registers and prepares itself.
    Node* scoreScreen = BoutPopups::scoreScreen ? &BoutPopups::scoreScreen->PanelNode() : nullptr;
    for (Node* screen : {settings.playScreen ? &settings.playScreen->GetNode() : nullptr, scoreScreen}) {
        if (!screen) continue;
        screen->SetActive(true);
        screen->SetActive(false);
    }
}

void IngameScreen::OnDestroy() {
    ReleaseInstance();
    if (BoutHooks::screen == this) BoutHooks::screen = nullptr;
}

void IngameScreen::OnEnable() {
    if (instance != this) return;
    if (!DataManager::HasInstance() || IngameLinks::LogoActive()) return;
    if (!settings.playScreen) {
        Log::Error("IngameScreen: no play screen; no bout can start");
        return;
    }
    settings.playScreen->GetNode().SetActive(true);
    bool animateCharacters = true;
    bool animateText = true;
    // Coming from the title, the figures are not animated, and the text is animated only outside
    // Infinite mode. From any other screen both are.
    if (IngameLinks::PreScreen() == ScreenKind::Title) {
        animateCharacters = false;
        animateText = GameManager::CurGameMode() != GameMode::Infinite;
    }
    InitBout(animateCharacters, animateText, false, false);
    // From the title the figures stand in place at once and the title's own
    // leave has played: the bout takes its first tap as soon as it shows.
    StartRoutine(WaitFirstTouchRoutine(animateCharacters ? settings.screenChangeAnimationTime : 0));
    // ExitIngame reads this: leaving before the first tap draws no new costume.
    boutStarted = false;
}

void IngameScreen::InitBout(bool animateCharacters, bool animateText, bool restart, bool fever) {
    if (GameManager::CurGameMode() != GameMode::Infinite) {
        GameManager::SetLastPlayedChallengeNum(GameManager::ChallengeNum());
        GameManager::SetLastPlayedStageNum(GameManager::StageNum());
    }
    // Restarts and fever bouts keep the flag, so an ad already shown still spares their clear
    // another one.
    if (!restart && !fever) adShownBeforeResult = false;
    // Undoes the 0 left by a pause or by the end of the previous bout.
    Time::timeScale = 1;
    gameMode = static_cast<int>(GameManager::CurGameMode());
    continued = false;
    cleared = false;
    HideScoreScreen();
    if (PlayScreen* playScreen = settings.playScreen) {
        playScreen->Animate(animateCharacters, animateText);
        playScreen->Init(gameMode, animateText, restart, fever);
    }
}

void IngameScreen::EnterBout(bool animateCharacters, bool animateText, bool restart, bool fever) {
    GameManager::SetRandomCostume();
    InitBout(animateCharacters, animateText, restart, fever);
    StartRoutine(WaitFirstTouchRoutine(settings.screenChangeAnimationTime));
}

void IngameScreen::Restart() { EnterBout(true, false, true, false); }

void IngameScreen::MoveNextLevel() { EnterBout(true, false, false, false); }

void IngameScreen::MoveNextStage() {
    // Stage 10 of challenge 3 leads to stage 1 of challenge 4. The numbers must change before
    // EnterBout, because InitBout records them as last played.
    if (GameManager::StageNum() >= kLastStage) {
        GameManager::SetStageNum(1);
        GameManager::SetChallengeNum(GameManager::ChallengeNum() + 1);
    } else {
        GameManager::SetStageNum(GameManager::StageNum() + 1);
    }
    EnterBout(true, true, false, false);
}

void IngameScreen::StartFeverBout() { EnterBout(true, false, false, true); }

Routine IngameScreen::WaitFirstTouchRoutine(float wait) {
    // While play is false Pause does nothing, so the entry wait cannot be paused.
    play = false;
    co_await Wait::Realtime(wait);
    play = true;
    pause = false;
    GameManager::CountPlay();
    while (true) {
        const Player* player = settings.playScreen ? settings.playScreen->settings.player : nullptr;
        EventSystem* events = EventSystem::Current();
        const bool nothingSelected = !events || !events->CurrentSelected();
        // A press that selects a UI element does not start the bout. A finger already held down
        // when the wait ends does, provided the player's actionAnimation is set.
        if ((Input::PointerDown() || Input::PointerHeld()) && nothingSelected && player && player->actionAnimation) {
            GameManager::SetFirstPlay(false);
            GameStart();
            co_return;
        }
        co_await Wait::NextFrame();
    }
}

void IngameScreen::GameStart() {
    // Ends any other touch wait still running, so one tap cannot start the bout twice.
    // WaitFirstTouchRoutine, which calls this, returns straight afterwards.
    StopAllRoutines();
    GameManager::SetPlayGame(true);
    boutStarted = true;
    play = true;
    pause = false;
    if (settings.playScreen) settings.playScreen->GameStart();
    GameManager::UseCostume();
}

void IngameScreen::Pause() {
    // After an end the clock is already stopped for the result; a pause accepted there would let
    // Resume set it running again.
    if (!play) return;
    Time::timeScale = 0;
    pause = true;
}

void IngameScreen::Resume() {
    Time::timeScale = 1;
    pause = false;
}

void IngameScreen::TimeOut() {
    play = false;
    if (settings.playScreen) settings.playScreen->TimeOut();
}

// ---- Ends -------------------------------------------------------------------------------

void IngameScreen::GameOver(float delay) {
    Time::timeScale = 0;
    play = false;
    // Counts fails across bouts; it returns to 0 when a fail ad falls due or when a level or stage
    // clear is booked.
    failCount += 1;
    StartRoutine(GameOverRoutine(delay));
}

Routine IngameScreen::GameOverRoutine(float delay) {
    co_await Wait::Realtime(delay);
    if (GameManager::GetFailAdTiming(failCount)) {
        failCount = 0;
        ShowAdBeforeResult(GameManager::SkipAdTimingAtFail());
    } else {
        ShowResultOrFeverBout();
    }
}

void IngameScreen::StageClear(bool skipped, bool fever, bool continuedBout) {
    // Reset before the popup opens, so that StageClearRoutine later reads the answer given for
    // this clear.
    ManyGoldEffect::SetTakeAdditionalGold(false);
    // Taken before the clear is booked, so the offer and the ad timing use the same number even if
    // booking moves the best level on.
    clearedNumber = ClearedNumber();
    PlayScreen* playScreen = settings.playScreen;
    // ShowResultOrFeverBout passes curScore to the score screen, so even a skipped bout shows a
    // full score.
    if (playScreen) playScreen->curScore = playScreen->maxScore;
    if (fever) {
        ShowManyGoldEffect(playScreen ? playScreen->FeverGold() : 0, false);
    } else {
        if (!skipped) {
            ShowManyGoldEffect(kClearGold, ShowsMultiplierOffer(clearedNumber));
            // Started outside this component's own routines, so the StopAllRoutines in GameStart
            // does not cancel it.
            GameManager::StartStaticCoroutine(GameManager::DelayExecuteCoroutine(1, [] { GameManager::UpdateGoldInfo(); }));
        }
        cleared = true;
    }
    Time::timeScale = 0;
    play = false;
    SoundManager::StopLoop();
    // The clear's gold is booked with what the clear records.
    const int gold = !fever && !skipped ? kClearGold : 0;
    if (gameMode == static_cast<int>(GameMode::Infinite) && !fever) {
        GameManager::BookLevelClear(gold);
        failCount = 0;
    } else if (gameMode != static_cast<int>(GameMode::Infinite) && !fever && playScreen && playScreen->stageBout) {
        // The share of the time bar left; a maxTime of 0 counts as an empty bar. A skipped stage
        // is booked with result 1 whatever the bar shows.
        const float barLeft = playScreen->settings.maxTime > 0 ? playScreen->curTime / playScreen->settings.maxTime : 0;
        GameManager::BookStageClear(gold, skipped ? 1 : StageResult(barLeft));
        failCount = 0;
    } else if (gold != 0) {
        GameManager::TakeGold(gold);
    }
    StartRoutine(StageClearRoutine(settings.clearWaitTime, skipped, fever, continuedBout));
}

// The offer and the ad pacing follow the level just cleared, or in challenge
// mode the stage: a stage is no level of the climb.
int IngameScreen::ClearedNumber() const {
    return gameMode == static_cast<int>(GameMode::Infinite) ? GameManager::BestLevel() : GameManager::StageNum();
}

int IngameScreen::StageResult(float barLeft) {
    // With a bar of 60, 45 left is 0.75 and gives 3, 30 left is 0.5 and gives 2, and 15 left is
    // 0.25 and gives 1.
    if (barLeft >= 2.f / 3.f) return 3;
    return barLeft >= 1.f / 3.f ? 2 : 1;
}

Routine IngameScreen::StageClearRoutine(float wait, bool skipped, bool fever, bool continuedBout) {
    // StageClear has set the time scale to 0, so the wait must use real time. Game time resumes
    // only after the gold popup has closed.
    if (!skipped) co_await Wait::Realtime(wait);
    while (ManyGoldEffect::Active()) co_await Wait::NextFrame();
    Time::timeScale = 1;
    if (PlayScreen* playScreen = settings.playScreen) {
        playScreen->ClearComboText();
        playScreen->ClearDroppedGoldAndText();
    }
    // Any one of these conditions skips the ad: the kind of bout, an ad already shown, a number
    // with no ad due, or additional gold taken.
    if (skipped || fever || continuedBout || adShownBeforeResult ||
        !GameManager::GetShowAdTiming(clearedNumber) ||
        ManyGoldEffect::TakeAdditionalGold())
        ShowResultOrFeverBout();
    else
        ShowAdBeforeResult(GameManager::SkipAdTiming());
}

void IngameScreen::ShowAdBeforeResult(bool skippable) {
    // VIP players and players without internet go straight to the result, and nothing is added to
    // the fever count.
    if (!GameManager::VIPState() && GameManager::InternetEnabled()) {
        adShownBeforeResult = true;
        IngameLinks::Blind(IngameLinks::kBlindTime);
        // Must be counted before the ad is requested, since the close can come back during the
        // call and ShowResultOrFeverBout reads the count.
        GameManager::SetShowedAdNumForFever(GameManager::ShowedAdNumForFever() + 1);
        if (!skippable) {
            // The close may be reported more than once; only the first shows the result.
            const int request = ++resultRequest;
            IngameLinks::ShowForcedRewardedVideo(
                [this, request] {
                    // If request is 4, the first close finds 4 and raises resultRequest to 5; a
                    // second close still carries 4 and is dropped.
                    if (request != resultRequest) return;
                    ++resultRequest;
                    ShowResultOrFeverBout();
                },
                kAdWaitTime);
            return;
        }
        // The interstitial reports no close, so the result is prepared right away without waiting
        // for it.
        IngameLinks::ShowInterstitial(kAdWaitTime);
    }
    ShowResultOrFeverBout();
}

void IngameScreen::ShowResultOrFeverBout() {
    // After the first and second counted ads the result appears as usual; the third resets the
    // count to 0 and starts a fever bout in its place.
    if (GameManager::ShowedAdNumForFever() == kFeverEveryAds) {
        GameManager::SetShowedAdNumForFever(0);
        StartFeverBout();
        return;
    }
    const PlayScreen* playScreen = settings.playScreen;
    if (!BoutPopups::scoreScreen) {
        Log::Warning("IngameScreen: no score screen for the result");
        return;
    }
    BoutPopups::scoreScreen->Init(static_cast<int>(GameManager::CurGameMode()), playScreen ? playScreen->curScore : 0,
                                  playScreen ? playScreen->maxScore : 0, continued, cleared);
}

// ---- Continue, exit, back ---------------------------------------------------------------

void IngameScreen::Continue() {
    SoundManager::Stop();
    // InitBout is not run here, so the flag lasts until the score screen receives it.
    continued = true;
    HideScoreScreen();
    Time::timeScale = 1;
    play = true;
    StartRoutine(ContinueRoutine());
}

Routine IngameScreen::ContinueRoutine() {
    // Counts game time, so Continue has to restore the time scale before starting this routine.
    co_await Wait::Seconds(0.05f);
    if (settings.playScreen) settings.playScreen->Continue();
}

bool IngameScreen::ScoreScreenShown() const {
    return BoutPopups::scoreScreen && BoutPopups::scoreScreen->PanelNode().ActiveInHierarchy();
}

void IngameScreen::HideScoreScreen() {
    if (BoutPopups::scoreScreen) BoutPopups::scoreScreen->PanelNode().SetActive(false);
}

void IngameScreen::ExitIngame() {
    SoundManager::Stop();
    // Read before ExitToTitle, which swaps the screen out. A costume is drawn only if a bout was
    // started or its result is showing.
    const bool playShown = settings.playScreen && settings.playScreen->GetNode().ActiveInHierarchy();
    if ((playShown && boutStarted) || ScoreScreenShown()) GameManager::SetRandomCostume();
    IngameLinks::ExitToTitle();
}

void IngameScreen::OnClickBackButton() {
    // The score screen is asked first because the play screen can still be active beneath it.
    if (ScoreScreenShown())
        BoutPopups::scoreScreen->OnClickBackButton();
    else if (settings.playScreen && settings.playScreen->GetNode().ActiveInHierarchy())
        settings.playScreen->OnClickBackButton();
}

}  // namespace tw
