// PlayScreen: set-up of a bout from the level tuning, its start, and the
// judging of every scored strike. The rest of the bout is in play_screen_flow.cpp.
#include "bout/play_screen.h"

#include <numeric>
#include <optional>

#include "bout/action_num_text.h"
#include "bout/bout_popups.h"
#include "bout/bucket.h"
#include "bout/combo_text.h"
#include "bout/costume_frames.h"
#include "bout/enemy.h"
#include "bout/ingame_screen.h"
#include "bout/level_progress_indicator.h"
#include "bout/player.h"
#include "core/data_manager.h"
#include "core/game_manager.h"
#include "core/object_pool.h"
#include "core/routine_utils.h"
#include "core/sound_manager.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/layout_rebuilder.h"
#include "engine/log.h"
#include "engine/node.h"
#include "ui/ui_animation.h"

namespace tw {
namespace {

// This also caps the points of an ordinary strike, which scores its combo number. A full combo is
// therefore worth as much as a perfect strike.
constexpr int kMaxCombo = 10;
constexpr int kPerfectPoints = 10;
// Boss levels are the multiples of 5 from 10 on; level 5 is still a normal one.
constexpr int kBossLevelStep = 5;
// The enemy image number of a fever bout, whatever the level or challenge.
constexpr int kFeverLook = 4;
constexpr int kLastStage = 10;  // a challenge's stages

// A stage bout shows its challenge's enemy, a level bout the level's.
int EnemyLookOf(bool stageBout) {
    return stageBout ? GameManager::ChallengeNum() : GameManager::BestLevelEnemyImageNum();
}

}  // namespace

// Only the settings and the bases are copied. The bout state and the routine slots start from
// their defaults, and with totalStepScore at 0 the copy reads the step scores itself on its first
// Init.
PlayScreen::PlayScreen(const PlayScreen& other)
    : CloneableComponent<PlayScreen>(other), BoutController(other), SingleInstance<PlayScreen>(other),
      settings(other.settings) {}

PlayScreen::~PlayScreen() {
    ReleaseInstance();
    // The hook is cleared only if it still points here, so a controller that has since taken over
    // stays registered. OnDestroy keeps the same rule.
    if (BoutHooks::controller == this) BoutHooks::controller = nullptr;
}

int PlayScreen::CurScore() { return instance ? instance->curScore : 0; }
int PlayScreen::ComboNum() { return instance ? instance->comboNum : 0; }

void PlayScreen::ShowEnemyHitEffect(float time) {
    if (instance && instance->settings.enemy) instance->settings.enemy->ShowHitEffect(0, time);
}

bool PlayScreen::IsBossLevel(int level) { return level % kBossLevelStep == 0 && level != kBossLevelStep; }

void PlayScreen::Awake() {
    if (!ClaimInstance("PlayScreen")) return;
    BoutHooks::controller = this;
    // The caption prepares itself when it first wakes.
    if (settings.actionNumText) {
        settings.actionNumText->GetNode().SetActive(true);
        settings.actionNumText->GetNode().SetActive(false);
    }
    if (settings.skipButton) settings.skipButton->onClick = [this] { OnClickSkipButton(); };
}

void PlayScreen::OnDestroy() {
    ReleaseInstance();
    if (BoutHooks::controller == this) BoutHooks::controller = nullptr;
}

// ---- Set-up ---------------------------------------------------------------------------

void PlayScreen::Animate(bool animateCharacters, bool animateText) {
    // The node is switched off before its tween is changed and on afterwards, so the tween starts
    // anew with the new setting.
    if (Node* characters = settings.characters) {
        characters->SetActive(false);
        if (UIAnimation* tween = characters->GetComponent<UIAnimation>()) {
            tween->SetDoNotAnimate(!animateCharacters);
            if (animateCharacters) tween->InitPosAndScale();
        }
        characters->SetActive(true);
    }
    if (settings.timeBar) {
        settings.timeBar->SetActive(false);
        settings.timeBar->SetActive(true);
    }
    if (settings.actionNumText) {
        Node& caption = settings.actionNumText->GetNode();
        if (UIAnimation* tween = caption.GetComponent<UIAnimation>()) tween->SetDoNotAnimate(animateText);
        caption.SetActive(false);
        caption.SetActive(true);
    }
}

std::vector<const Sprite*> PlayScreen::NextBoutSprites() {
    std::vector<const Sprite*> sprites;
    if (!DataManager::HasInstance()) return sprites;
    // The same rule as in Init: a mode other than Infinite counts as a stage bout only if the
    // tables have a row for the stage. Otherwise the level's enemy is the one to load.
    const bool stageBout = GameManager::CurGameMode() != GameMode::Infinite &&
                           DataManager::GetStageData(GameManager::ChallengeNum(), GameManager::StageNum()).has_value();
    if (const std::optional<CharacterImageInfo> look = Enemy::LookRecord(EnemyLookOf(stageBout)))
        sprites = Unit::LookSprites(*look);
    if (const std::optional<CostumeFrames> dress = CostumeFrames::Dress(GameManager::DressId())) {
        sprites.insert(sprites.end(), dress->sprites.begin(), dress->sprites.end());
        // The weapon is looked up with the dress's frame count, so without a dress record no
        // weapon frames are listed either.
        if (const std::optional<CostumeFrames> weapon = CostumeFrames::Weapon(GameManager::WeaponId(), dress->count))
            sprites.insert(sprites.end(), weapon->sprites.begin(), weapon->sprites.end());
    }
    return sprites;
}

void PlayScreen::Init(int mode, bool animateText, bool restart, bool fever) {
    SoundManager::PlayOneShot(SoundId::Bounce, 0.5f);
    gameMode = mode;
    // Routines left from the previous bout must end before the state below is reset, or they could
    // go on changing it.
    StopAllRoutines();
    GetNode().SetActive(true);
    LayoutRebuilder::ForceRebuild(GetNode());

    curScore = 0;
    TouchTimes = 0;
    continued = false;
    offeringContinue = false;
    boutEnded = false;
    SetActiveIf(settings.levelProgressIndicator, false);

    const int level = GameManager::BestLevel();
    const InfiniteData d = DataManager::InfiniteData();
    // The interpolation runs on the reciprocals of the speeds, so animation time shrinks evenly
    // with the level. With speeds from 1 to 2, level 500 gives 1 / 0.75, about 1.33, and not 1.5.
    // The test for positive speeds keeps zero out of the divisions, and boss levels start at 1.
    if (!IsBossLevel(level) && d.MinSpeed > 0 && d.MaxSpeed > 0)
        enemyAnimSpeed = 1 / Mathf::Lerp(1 / d.MinSpeed, 1 / d.MaxSpeed, static_cast<float>(level) / 1000);
    else
        enemyAnimSpeed = 1;
    // Seconds that a full bar lasts, going from MaxTime towards MinTime as the level nears
    // MaxLevel. With 30 s, 10 s and a MaxLevel of 100, level 50 gets 20 s, and a bar of 30 units
    // then drains at 1.5 units per second.
    const float barSeconds =
        d.MaxLevel > 0 ? Mathf::Lerp(static_cast<float>(d.MaxTime), static_cast<float>(d.MinTime),
                                     static_cast<float>(level) / static_cast<float>(d.MaxLevel))
                       : static_cast<float>(d.MaxTime);
    if (barSeconds > 0) {
        timeSpeed = settings.maxTime / barSeconds;
    } else {
        Log::Warning("PlayScreen: the level tuning gives no bar time; a full bar lasts 20 s");
        timeSpeed = settings.maxTime / 20;
    }

    // The step scores are read on the first Init and kept for later bouts. The fallback keeps the
    // list from being empty, which the call to front() below relies on.
    if (totalStepScore == 0) {
        stepScores.assign(d.StepScores.begin(), d.StepScores.end());
        if (stepScores.empty()) {
            Log::Warning("PlayScreen: the level tuning has no step scores; one step of 100 is played");
            stepScores = {100};
        }
        totalStepScore = std::accumulate(stepScores.begin(), stepScores.end(), 0);
    }
    maxScore = totalStepScore;
    curStepIndex = 0;
    remainStepScore = stepScores.front();

    // A challenge stage plays its own row: bar time, target score, enemy speed and patterns.
    std::optional<StageData> stage;
    if (mode != static_cast<int>(GameMode::Infinite) && !fever) {
        stage = DataManager::GetStageData(GameManager::ChallengeNum(), GameManager::StageNum());
        if (stage) {
            // Replaces the level's values set above: a row of 15 s drains the 30 units at 2 per
            // second. An enemy speed of 0 or less in the row leaves the level's speed in force.
            timeSpeed = settings.maxTime / stage->maxTime;
            maxScore = stage->maxScore;
            if (stage->enemyAnimSpeed > 0) enemyAnimSpeed = stage->enemyAnimSpeed;
        } else {
            Log::Warning("PlayScreen: no stage ", GameManager::StageNum(), " of challenge ", GameManager::ChallengeNum(),
                         " in the tables; the level's tuning plays and the bout cannot be cleared");
        }
    }
    stageBout = stage.has_value();

    // On the first play a fever request still gives a normal bout. The stage row was skipped for
    // it, so the level's enemy and tuning are used. From here on FeverMode, and not the fever
    // argument, tells which kind of bout is played.
    if (GameManager::FirstPlay() || !fever) {
        FeverMode = false;
        if (settings.background) settings.background->color = settings.backgroundNormalColor;
        enemyImageNum = EnemyLookOf(stage.has_value());
        if (settings.actionNumText) settings.actionNumText->Init(maxScore, animateText, remainStepScore);
        if (LevelProgressIndicator* steps = settings.levelProgressIndicator) {
            steps->GetNode().SetActive(true);
            if (stage) {
                const int m = GameManager::StageNum();
                // The last stage has no successor and passes 0: stage 9 gives 9 and 10, stage 10
                // gives 10 and 0.
                steps->Init(m, m < kLastStage ? m + 1 : 0);
            } else {
                steps->Init(level, level + 1);
            }
        }
    } else {
        FeverMode = true;
        if (settings.background) settings.background->color = settings.backgroundFeverColor;
        feverGold = 0;
        enemyImageNum = kFeverLook;
        enemyAnimSpeed = 1;
        // Makes the bar empty together with the fever timer: 30 units over 10 s is 3 units per
        // second. It overrides the speed worked out from the level.
        timeSpeed = settings.maxTime / settings.feverMaxTime;
        if (settings.actionNumText) settings.actionNumText->InitFeverTime(settings.feverMaxTime);
    }

    waitingForAd = false;
    if (settings.skipButton) settings.skipButton->GetNode().SetActive(restart && !FeverMode);

    if (settings.player) settings.player->Init();
    if (settings.enemy) {
        settings.enemy->Init(enemyImageNum, enemyAnimSpeed);
        if (stage && !FeverMode) {
            settings.enemy->useInfinitePatterns = false;
            settings.enemy->SetStagePattern(stage->stagePattern);
        }
    }
    if (settings.bucket) settings.bucket->Init(FeverMode);

    if (settings.timeBarSlider) settings.timeBarSlider->GetNode().SetActive(true);
    SetBarFill(1);
    if (settings.timeBarEffect) settings.timeBarEffect->color = settings.timeBarEffectInitColor;
    // The routines that would have closed these windows were stopped at the top of Init, so the
    // flags are cleared by hand. Otherwise the first strike could count as perfect or as part of
    // an old combo.
    perfectTiming = comboTiming = false;
    comboNum = 0;
    if (BoutPopups::pauseScreen) BoutPopups::pauseScreen->Hide();
    if (settings.timeBarSlider) settings.timeBarSlider->color = settings.timeBarInitColor;
    ClearComboText();
    ClearDroppedGoldAndText();
    RoutineUtils::StopRoutine(*this, comboSlot);
    for (Node* effect : settings.newCostumeEffects) SetActiveIf(effect, false);

    // The old handle is dropped because IncreaseActionNum tests this slot to see whether a bar is
    // running. The new routine is only prepared, so the bar does not drain until GameStart.
    timeBarSlot.handle = {};
    preparedTimeBar = TimeBarRoutine(settings.maxTime);
}

void PlayScreen::GameStart() {
    if (settings.enemy) settings.enemy->GameStart();
    // Hands the prepared routine over to the slot, through which the bar can later be restarted or
    // stopped.
    if (preparedTimeBar.Valid()) timeBarSlot.handle = StartRoutine(std::move(preparedTimeBar));
    if (FeverMode) {
        SoundManager::PlayLoop(0, SoundId::Countdown);
        StartRoutine(FeverTimerRoutine(settings.feverMaxTime));
    }
}

void PlayScreen::TestGameStart() {
    if (settings.actionNumText) settings.actionNumText->UpdateText(0, false, false);
    RoutineUtils::RestartRoutine(*this, timeBarSlot, TimeBarRoutine(settings.maxTime));
}

// ---- Scoring --------------------------------------------------------------------------

void PlayScreen::IncreaseActionNum(bool& perfect) {
    // Starts a bar only if none is running and none is prepared. A bar that waits for GameStart is
    // left alone, so a strike cannot start it early.
    if (!timeBarSlot && !preparedTimeBar.Valid())
        RoutineUtils::RestartRoutine(*this, timeBarSlot, TimeBarRoutine(settings.maxTime));

    TouchTimes += 1;
    if (settings.timeBarEffect)
        RoutineUtils::RestartRoutine(*this, strikeBlinkSlot,
                                     GameManager::BlinkRoutine(*settings.timeBarEffect, settings.timeBarHitEffectInterval));

    // The first strike counts 1, and each further one inside the combo window adds 1, up to 10.
    // Three quick ordinary strikes score 1 + 2 + 3 = 6. Once the window has run out the count is
    // back at 0 and the next strike starts at 1 again.
    if (comboNum == 0) comboNum = 1;
    if (comboTiming) comboNum += 1;
    comboNum = std::min(comboNum, kMaxCombo);

    int points = 0;
    Node* textParent = nullptr;
    float refill = 0;
    // A perfect strike scores a flat 10 whatever the combo, but it still raises the combo for the
    // strikes after it. Its refill is larger too, by default 1 bar unit against 0.5.
    if (perfectTiming) {
        perfect = true;
        SoundManager::PlayOneShot(SoundId::PlayerPerfectShout, 0.5f);
        points = kPerfectPoints;
        textParent = settings.perfectTextParent;
        refill = settings.perfectIncreaseTime;
    } else {
        perfect = false;
        SoundManager::PlayOneShot(SoundId::PlayerShout, 0.5f);
        points = comboNum;
        textParent = settings.comboTextParent;
        refill = settings.normalIncreaseTime;
    }

    // Strikes in a fever bout bring gold in place of points, so the score and the combo texts stay
    // untouched.
    if (!FeverMode) {
        curScore += points;
        if (settings.comboTextPrefab && textParent)
            if (Node* text = ObjectPool::Pull(*settings.comboTextPrefab))
                if (ComboText* combo = text->GetComponent<ComboText>()) combo->Init(*textParent, comboNum, perfect, false);
    }

    // The window is used up by this strike, so one attack frame cannot give two perfects.
    perfectTiming = false;
    // A refill cannot lift the bar above full: 29.8 + 0.5 becomes 30.
    curTime = std::min(curTime + refill, settings.maxTime);
    SoundManager::PlayOneShot(SoundId::Pancake, 1.0f);

    if (FeverMode) CollectFeverGold();

    if (!FeverMode) {
        if (gameMode == static_cast<int>(GameMode::Infinite))
            ScoreStep(points);
        else
            ScoreStage();
    }

    // Comes after comboTiming was read above, since the routine sets that flag. Each strike gives
    // the next one the full window again.
    RoutineUtils::RestartRoutine(*this, comboSlot, ComboTimingRoutine());
}

void PlayScreen::ScoreStep(int points) {
    bool stepCleared = false;
    bool levelCleared = false;
    // The points are already in curScore, and this counts down the same points for the current
    // step. With steps of 100 and 150, a strike of 10 at score 95 takes the need from 5 to -5,
    // which is set to 0, and the score falls back from 105 to 100.
    remainStepScore -= points;
    if (remainStepScore <= 0) {
        if (settings.levelProgressIndicator) settings.levelProgressIndicator->SetCheckNum(curStepIndex + 1);
        remainStepScore = 0;
        const int lastStep = static_cast<int>(stepScores.size()) - 1;
        if (curStepIndex >= lastStep) {
            // The last step ends at exactly the total, which makes the test against maxScore below
            // clear the level.
            curScore = totalStepScore;
        } else {
            curStepIndex += 1;
            // Points beyond a step's need are dropped.
            curScore = std::accumulate(stepScores.begin(), stepScores.begin() + curStepIndex, 0);
            const InfiniteData d = DataManager::InfiniteData();
            if (IsBossLevel(GameManager::BestLevel())) {
                // The increase compounds with each step cleared: a ratio of 0.1 gives 1.1, then
                // 1.21. The enemy got its speed in Init, so the new one has to be written to it
                // here.
                enemyAnimSpeed *= 1 + d.SpeedIncreseRatio;
                if (settings.enemy) settings.enemy->animationSpeed = enemyAnimSpeed;
            }
            // The drain compounds as well, on boss levels and others alike. At a ratio of 0.1 a
            // bar of 20 s lasts about 18.2 s in the next step.
            timeSpeed *= 1 + d.TimeDecreaseRatio;
            StartRoutine(StepChangeRoutine(settings.stepAnimTime, settings.stepAnimDelayTime));
            stepCleared = true;
        }
    }
    if (curScore >= maxScore) {
        curScore = maxScore;
        SetFloatingTextsRealTime(true);
        ClearBout(false, false);
        levelCleared = true;
    }
    if (settings.actionNumText) settings.actionNumText->UpdateText(remainStepScore, stepCleared, levelCleared);
}

// Challenge bouts have no steps; the caption counts the score against the
// stage's target, and reaching it clears the stage.
void PlayScreen::ScoreStage() {
    bool stageCleared = false;
    if (stageBout && settings.levelProgressIndicator) settings.levelProgressIndicator->SetShare(curScore, maxScore);
    // Without a table row the score goes on counting but clears nothing. With one, the surplus is
    // cut: 48 plus 10 against a target of 50 ends at 50.
    if (stageBout && curScore >= maxScore) {
        curScore = maxScore;
        SetFloatingTextsRealTime(true);
        ClearBout(false, false);
        stageCleared = true;
    }
    if (settings.actionNumText) settings.actionNumText->UpdateText(curScore, false, stageCleared);
}

// Opens the combo window without a strike; a window already running starts over.
void PlayScreen::StartCountComboTiming() { RoutineUtils::RestartRoutine(*this, comboSlot, ComboTimingRoutine()); }

Routine PlayScreen::ComboTimingRoutine() {
    comboTiming = true;
    // A strike during this wait restarts the routine, so the lines below run only when the window
    // passes without one, and the combo is then lost.
    co_await Wait::Seconds(settings.comboTimingTime);
    comboNum = 0;
    comboTiming = false;
}

void PlayScreen::StartCountPerfectTiming() {
    RoutineUtils::RestartRoutine(*this, perfectSlot, PerfectTimingRoutine());
}

Routine PlayScreen::PerfectTimingRoutine() {
    // Restarting through perfectSlot stops the earlier wait, which could otherwise close a newly
    // opened window too soon.
    perfectTiming = true;
    co_await Wait::Seconds(settings.perfectTimingTime);
    perfectTiming = false;
}

// ---- Floating texts -------------------------------------------------------------------

namespace {

template <class Fn>
void ForEachChildLastFirst(Node* parent, Fn fn) {
    if (!parent) return;
    // Works on a copy of the child list, because the callback may take a child away from the
    // parent, as handing it to the pool can. Going through the live list would then skip children
    // or break the iteration. A null parent is simply passed over.
    std::vector<Node*> children;
    for (const auto& child : parent->Children()) children.push_back(child.get());
    for (auto it = children.rbegin(); it != children.rend(); ++it) fn(**it);
}

}  // namespace

void PlayScreen::ClearComboText() {
    ForEachChildLastFirst(settings.comboTextParent, [](Node& n) { ObjectPool::Push(n); });
    ForEachChildLastFirst(settings.perfectTextParent, [](Node& n) { ObjectPool::Push(n); });
}

void PlayScreen::SetFloatingTextsRealTime(bool value) {
    auto set = [value](Node& n) {
        // Texts that carry no tween are left as they are. On a clear this runs before ClearBout,
        // so the texts still on screen no longer depend on game time.
        if (UIAnimation* tween = n.GetComponent<UIAnimation>()) tween->settings.useRealTime = value;
    };
    ForEachChildLastFirst(settings.comboTextParent, set);
    ForEachChildLastFirst(settings.perfectTextParent, set);
}

void PlayScreen::ClearDroppedGoldAndText() {
    ForEachChildLastFirst(settings.droppedGoldTextParent, [](Node& n) { ObjectPool::Push(n); });
}

// ---- Time bar fill --------------------------------------------------------------------

void PlayScreen::SetBarFill(float fill) {
    // Both images get the same fill, so the gauge-up image does not stay behind when the bar is
    // set directly.
    if (settings.timeBarSlider) settings.timeBarSlider->fillAmount = fill;
    if (settings.timeBarGaugeUpSlider) settings.timeBarGaugeUpSlider->fillAmount = fill;
}

// Without a slider the bar reads as full, so a caller does not take the missing image for an empty
// bar.
float PlayScreen::BarFill() const { return settings.timeBarSlider ? settings.timeBarSlider->fillAmount : 1; }

}  // namespace tw
