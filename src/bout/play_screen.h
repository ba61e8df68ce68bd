#pragma once
// PlayScreen: the bout controller of the in-game screen. It sets a bout up
// from the level tuning, starts it at the first tap, judges every scored
// strike (combo, perfect window, score, time refill, steps, level clear) and
// runs the rest of the bout: the draining time bar and its low-time warning,
// the step change, the hit, the time-out, the continue offer, the fever
// bout's timer and gold, the skip by video and the pause controls. The end
// of a bout is handed to the in-game screen.
#include <array>
#include <vector>

#include "bout/bout_hooks.h"
#include "engine/animation_curve.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/routine.h"
#include "engine/single_instance.h"

namespace tw {

class ActionNumText;
class Bucket;
class Button;
class GoldInfoReceiver;
class Image;
class LevelProgressIndicator;
class Node;
struct Sprite;

class PlayScreen : public CloneableComponent<PlayScreen>, public BoutController, public SingleInstance<PlayScreen> {
public:
    struct Settings {
        float maxTime = 30;            // bar units of a full time bar
        float feverMaxTime = 10;       // seconds of a fever bout
        float normalIncreaseTime = 0.5f;
        float perfectIncreaseTime = 1;
        float comboTimingTime = 0.6f;  // seconds a combo waits for the next strike
        float perfectTimingTime = 0.3f;  // seconds after an attack frame that score a perfect
        int continueShowStepIndex = 3;
        float gameOverWaitTime = 1.5f;
        float enemyGameOverAnimRatio = 0.3f;
        float stepAnimTime = 1.0f;
        float stepAnimDelayTime = 0.5f;
        AnimationCurve stepAnimCurve = AnimationCurve::EaseInOut();
        float startBlinkRatio = 0.3f;
        float blinkCycle = 0.5f;
        Color blinkColor = Color(1, 0.15f, 0.1f, 0.85f);
        float timeBarHitEffectInterval = 0.15f;
        Color timeBarInitColor = Color::Hex(0x6cc24a);
        Color timeBarEffectInitColor = Color(1, 1, 1, 0);
        Color backgroundNormalColor = Color::Hex(0x2b1d3a);
        Color backgroundFeverColor = Color::Hex(0x7a2a10);

        // Scene objects. The pause panel and the continue offer are those
        // registered in BoutPopups.
        ActionNumText* actionNumText = nullptr;
        Node* timeBar = nullptr;
        Image* timeBarSlider = nullptr;
        Image* timeBarGaugeUpSlider = nullptr;
        Image* timeBarEffect = nullptr;
        Node* characters = nullptr;
        Player* player = nullptr;
        Enemy* enemy = nullptr;
        Bucket* bucket = nullptr;
        Image* background = nullptr;
        GoldInfoReceiver* goldInfo = nullptr;
        std::array<Node*, 3> newCostumeEffects{};
        Button* skipButton = nullptr;
        LevelProgressIndicator* levelProgressIndicator = nullptr;
        Node* comboTextParent = nullptr;
        Node* comboTextPrefab = nullptr;
        Node* perfectTextParent = nullptr;
        Node* droppedGoldTextParent = nullptr;
        Node* droppedGoldTextPrefab = nullptr;
        Node* feverGoldPrefab = nullptr;
        Node* speedDownIcon = nullptr;
        Node* defenceEffect = nullptr;
        // Given to nothing in the bout.
        std::vector<int> checkScores;
    };
    Settings settings;

    // Strikes scored in this bout; the score screen adds them to the record.
    static inline int TouchTimes = 0;
    static inline bool FeverMode = false;
    static int CurScore();
    static int ComboNum();
    static void ShowEnemyHitEffect(float time);
    // The frames the next bout's figures open with (the enemy of the mode
    // played, the player's dress and weapon; not a fever bout's), so they
    // can be asked for ahead.
    static std::vector<const Sprite*> NextBoutSprites();

    PlayScreen() = default;
    PlayScreen(const PlayScreen& other);
    ~PlayScreen() override;

    void Awake() override;
    void OnDestroy() override;
    // Overridden by the developer test screen.
    virtual void Tick() {}
    void Update() override { Tick(); }

    // ---- Set-up and scoring ---------------------------------------------------------
    void Init(int gameMode, bool animateText, bool restart, bool fever);
    void Animate(bool animateCharacters, bool animateText);
    void GameStart();
    void IncreaseActionNum(bool& perfect) override;
    void StartCountPerfectTiming() override;
    void StartCountComboTiming();
    void ResetCombo() { comboNum = 0; }
    void ClearComboText();
    void TestGameStart();

    // ---- Flow -------------------------------------------------------------------------
    void HitEnemy() override;
    void TimeOut();
    void ClearBout(bool skipped, bool fever);
    void OnClickContinue();
    void OnClickNoThanks() {}
    void Continue();
    void ReadyToContinue();
    void OnClickSkipButton();
    void OnClickPauseButton();
    void OnClickResumeButton();
    void OnClickBackButton();
    void OnClickHomeButton();
    void ClearDroppedGoldAndText();
    // The continue offer shows, or the video it asked for does.
    bool ContinueOfferOpen() const;

    // BoutController.
    Player* GetPlayer() const override { return settings.player; }
    Enemy* GetEnemy() const override { return settings.enemy; }
    bool IsFeverMode() const override { return FeverMode; }

    const std::vector<int>& CheckScores() const { return settings.checkScores; }
    int FeverGold() const { return feverGold; }
    void SetFeverGold(int v) { feverGold = v; }

    // Bout state, read by the in-game screen and tests.
    float curTime = 0;
    float timeSpeed = 1;
    float enemyAnimSpeed = 1;
    int curScore = 0;
    int maxScore = 0;
    std::vector<int> stepScores;
    int totalStepScore = 0;
    int curStepIndex = 0;
    int remainStepScore = 0;
    int comboNum = 0;
    bool comboTiming = false;
    bool perfectTiming = false;
    int gameMode = 0;
    bool continued = false;
    int enemyImageNum = 0;
    float remainFeverTime = 0;
    bool timeBarBlinking = false;
    bool waitingForAd = false;
    // The continue popup is up and waits for the player's answer.
    bool offeringContinue = false;
    // This bout has ended (clear, game over): late callbacks end nothing twice.
    bool boutEnded = false;
    // A challenge stage with its table row: reaching maxScore clears it.
    bool stageBout = false;

private:
    static bool IsBossLevel(int level);
    void SetBarFill(float fill);
    float BarFill() const;
    void SetFloatingTextsRealTime(bool value);
    void CollectFeverGold();
    void ScoreStep(int points);
    void ScoreStage();
    void StartLowTimeWarning();
    void FinishGameOver(float delay);
    void ResumeAfterStepChange();
    void BeginNextStep();

    Routine TimeBarRoutine(float start);
    Routine TimeBarBlinkRoutine();
    Routine ComboTimingRoutine();
    Routine PerfectTimingRoutine();
    Routine StepChangeRoutine(float duration, float delay);
    Routine ContinueOfferRoutine(float wait);
    Routine DelayedGameOverRoutine();
    Routine FeverTimerRoutine(float time);

    int feverGold = 0;
    RoutineSlot timeBarSlot;
    // Set up but not started: the first tap starts it.
    Routine preparedTimeBar;
    RoutineSlot strikeBlinkSlot;
    RoutineSlot comboSlot;
    RoutineSlot perfectSlot;
    RoutineSlot timeBarBlinkSlot;
};

}  // namespace tw
