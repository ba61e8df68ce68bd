#pragma once
// The developers' timed versus test of the play screen: the player and the
// enemy each get 10 actions, started from the scene's two buttons or the
// keys A and apostrophe, against a 59-second clock. The enemy wins when its
// tenth action starts, or when a strike of the player meets its attack.
// TestIngameScreen is the in-game screen of that scene: it sets the figures
// up and plays at once, with none of a bout's time bar, patterns or results.
#include <memory>
#include <string>

#include "bout/ingame_screen.h"
#include "bout/play_screen.h"

namespace tw {

class Text;

class TestPlayScreen : public PlayScreen {
public:
    static constexpr int kActions = 10;
    static constexpr int kPlayerKey = 'a';
    static constexpr int kEnemyKey = '\'';

    // Scene texts.
    Text* remainSec = nullptr;
    Text* remainCentiSec = nullptr;
    Text* playerRemainAction = nullptr;
    Text* enemyRemainAction = nullptr;

    float secondsLeft = 60;
    float centiSecondsLeft = 0;
    std::string timeFormat = "00";
    int playerActionsLeft = 0;
    int enemyActionsLeft = 0;

    TestPlayScreen() = default;
    TestPlayScreen(const TestPlayScreen&) = default;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<TestPlayScreen>(*this); }

    void OnEnable() override;
    void Tick() override;
    void OnClickPlayerButton();
    void OnClickEnemyButton();
    void ShowEnemyWin();

    // The versus counts actions, not points: a landed strike fills no bar
    // and clears no step.
    void IncreaseActionNum(bool& perfect) override { perfect = false; }

    // A value as the clock shows it: two digits, never more.
    std::string Format(float value) const;

private:
    static bool Playing();
    void ShowClock();
    void ShowActions();
    Routine TestClockRoutine();
    Routine CentiSecondRoutine();
    Routine PlayerActionWatchRoutine();
    Routine EnemyActionWatchRoutine();

    RoutineSlot clockSlot;
    RoutineSlot centiSecondSlot;
    RoutineSlot playerWatchSlot;
    RoutineSlot enemyWatchSlot;
};

class TestIngameScreen : public IngameScreen {
public:
    TestIngameScreen() = default;
    TestIngameScreen(const TestIngameScreen&) = default;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<TestIngameScreen>(*this); }

    // Frame times the enemy's test action holds when its pattern gives none.
    float fallbackEnemyFrameTime = 0.25f;

    void OnEnable() override;
    // Plays at once: no first tap, time bar, enemy patterns or costume use.
    void GameStart() override;
    // A strike of the player met the enemy's attack: the enemy wins.
    void GameOver(float delay) override;

private:
    void GiveEnemyFrameTimes();
};

}  // namespace tw
