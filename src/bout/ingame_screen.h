#pragma once
// IngameScreen: the top screen of play. Shown by the shell, it sets up a bout
// on its play screen, waits for the first tap and starts it. When the bout
// ends it gives the reward and decides what follows: an ad before the
// result, a fever bout on every third counted ad, or the score screen, from
// which the player restarts, goes on or leaves. It owns the play and pause
// flags that the figures and the play screen read.
#include "bout/bout_hooks.h"
#include "engine/component.h"
#include "engine/routine.h"
#include "engine/single_instance.h"

namespace tw {

class Node;
class PlayScreen;

class IngameScreen : public CloneableComponent<IngameScreen>, public BoutScreen, public SingleInstance<IngameScreen> {
public:
    struct Settings {
        PlayScreen* playScreen = nullptr;
        // The score screen is the one registered in BoutPopups.
        // Real seconds between a level clear and the results.
        float clearWaitTime = 1.2f;
        // Real seconds after entering a bout before a tap counts.
        float screenChangeAnimationTime = 0.6f;
    };
    Settings settings;

    static bool Play() { return instance && instance->play; }
    static bool Active() { return instance && instance->HasNode() && instance->GetNode().ActiveInHierarchy(); }

    IngameScreen() = default;
    IngameScreen(const IngameScreen& other)
        : CloneableComponent<IngameScreen>(other), BoutScreen(other), SingleInstance<IngameScreen>(other),
          settings(other.settings) {}
    ~IngameScreen() override;

    // BoutScreen.
    bool IsPlaying() const override { return play; }
    bool IsPaused() const override { return pause; }

    // Overridden by the developer test screen.
    virtual void GameOver(float delay);
    virtual void GameStart();
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    void Restart();
    void MoveNextLevel();
    void MoveNextStage();
    void StartFeverBout();
    void ExitIngame();
    void StageClear(bool skipped, bool fever, bool continuedBout);
    // A cleared challenge stage's result, by the share of the time bar left:
    // 3 (the check mark) from two thirds, 2 from one third, else 1.
    static int StageResult(float barLeft);
    void TimeOut();
    void Pause();
    void Resume();
    void Continue();
    void OnClickBackButton();

    bool play = false;
    bool pause = false;
    int gameMode = 0;
    bool continued = false;
    bool cleared = false;
    bool adShownBeforeResult = false;
    bool boutStarted = false;
    int failCount = 0;

private:
    void InitBout(bool animateCharacters, bool animateText, bool restart, bool fever);
    void EnterBout(bool animateCharacters, bool animateText, bool restart, bool fever);
    void ShowAdBeforeResult(bool skippable);
    void ShowResultOrFeverBout();
    bool ScoreScreenShown() const;
    void HideScoreScreen();

    Routine WaitFirstTouchRoutine(float wait);
    Routine GameOverRoutine(float delay);
    Routine StageClearRoutine(float wait, bool skipped, bool fever, bool continuedBout);
    int ClearedNumber() const;
    Routine ContinueRoutine();

    // Counts the results asked for, so a close reported twice by an ad shows one.
    int resultRequest = 0;
    // The level or stage the last clear was of, for its offer and its ad.
    int clearedNumber = 0;
};

}  // namespace tw
