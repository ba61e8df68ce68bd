/*
 * Runs a two-sided test bout in which player and enemy each have a stock of actions and a clock
 * counts down. A button or key starts a test action, and a watch routine takes one off the stock
 * only when the figure reaches its telling frame. The in-game screen sets up the ordinary bout
 * first, then wakes the play screen, whose OnEnable starts the clock. Both sides share the
 * screen's play flag: once it is off, new actions are refused.
 */
#include "bout/test_play_screen.h"

#include <algorithm>
#include <cmath>

#include "bout/action_num_text.h"
#include "bout/enemy.h"
#include "bout/player.h"
#include "core/data_manager.h"
#include "core/game_types.h"
#include "core/routine_utils.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/text.h"
#include "engine/time.h"

namespace tw {

// ---- The versus -------------------------------------------------------------------------

bool TestPlayScreen::Playing() { return IngameScreen::Play(); }

void TestPlayScreen::OnEnable() {
    if (settings.timeBar) settings.timeBar->SetActive(false);
    // The clock opens at 59 with the hundredths running down from 100, so it reads 59 99 and lasts
    // 59 seconds.
    secondsLeft = 59;
    centiSecondsLeft = 0;
    RoutineUtils::RestartRoutine(*this, clockSlot, TestClockRoutine());
    playerActionsLeft = enemyActionsLeft = kActions;
    ShowActions();
}

std::string TestPlayScreen::Format(float value) const {
    // Whole units, as a clock counts down; 100 at the top of a second is still 99.
    const int shown = std::clamp(static_cast<int>(std::floor(value)), 0, 99);
    std::string digits = std::to_string(shown);
    // Only the length of timeFormat matters: with two characters, 7 becomes "07".
    if (digits.size() < timeFormat.size()) digits.insert(0, timeFormat.size() - digits.size(), '0');
    return digits;
}

void TestPlayScreen::ShowClock() {
    if (remainSec) remainSec->text = Format(secondsLeft);
    if (remainCentiSec) remainCentiSec->text = Format(centiSecondsLeft);
}

void TestPlayScreen::ShowActions() {
    if (playerRemainAction) playerRemainAction->text = std::to_string(playerActionsLeft);
    if (enemyRemainAction) enemyRemainAction->text = std::to_string(enemyActionsLeft);
}

Routine TestPlayScreen::TestClockRoutine() {
    while (secondsLeft > 0) {
        // The hundredths start afresh with each second, so the two counts cannot drift apart.
        RoutineUtils::RestartRoutine(*this, centiSecondSlot, CentiSecondRoutine());
        co_await Wait::Seconds(1);
        secondsLeft -= 1;
    }
    secondsLeft = 0;
    centiSecondsLeft = 0;
    // Play goes off before the last drawing, and Tick then stops redrawing the clock, hence the
    // direct call below.
    if (IngameScreen* screen = IngameScreen::instance) screen->play = false;
    ShowClock();  // the clock stops at 00 00, not at its last second
}

Routine TestPlayScreen::CentiSecondRoutine() {
    centiSecondsLeft = 100;
    float elapsed = 0;
    while (elapsed < 1) {
        co_await Wait::NextFrame();
        elapsed += Time::deltaTime;
        // A frame of 0.02 seconds takes off 2 hundredths; the floor at 0 catches a long last
        // frame.
        centiSecondsLeft = std::max(0.f, centiSecondsLeft - 100 * Time::deltaTime);
    }
}

void TestPlayScreen::Tick() {
    PlayScreen::Tick();
    // Done before the play check, so the counter stays hidden after the versus has ended too.
    if (settings.actionNumText) settings.actionNumText->GetNode().SetActive(false);
    if (!Playing()) return;
    ShowClock();
    if (Input::KeyDown(kPlayerKey)) OnClickPlayerButton();
    if (Input::KeyDown(kEnemyKey)) OnClickEnemyButton();
}

void TestPlayScreen::OnClickPlayerButton() {
    if (!Playing() || playerActionsLeft <= 0 || !settings.player) return;
    settings.player->StartTestAction();
    // A second press before the strike frame replaces the old watch along with the old action, so
    // the pair costs one action, not two.
    RoutineUtils::RestartRoutine(*this, playerWatchSlot, PlayerActionWatchRoutine());
}

Routine TestPlayScreen::PlayerActionWatchRoutine() {
    while (!settings.player || !settings.player->doAction) co_await Wait::NextFrame();
    playerActionsLeft -= 1;
    // An action that lands after the end is still taken off but not drawn, or it would write over
    // the WIN and LOSE texts.
    if (Playing()) ShowActions();
}

void TestPlayScreen::OnClickEnemyButton() {
    if (!Playing() || !settings.enemy) return;
    settings.enemy->StartTestAction();
    RoutineUtils::RestartRoutine(*this, enemyWatchSlot, EnemyActionWatchRoutine());
}

Routine TestPlayScreen::EnemyActionWatchRoutine() {
    while (!settings.enemy || !settings.enemy->isInterrupting) co_await Wait::NextFrame();
    // Unlike the player's watch, this one counts nothing once play is over.
    if (!Playing()) co_return;
    enemyActionsLeft -= 1;
    ShowActions();
    // The enemy wins by using up its actions. That turns play off, which is why its button needs
    // no check for an empty stock.
    if (enemyActionsLeft <= 0) ShowEnemyWin();
}

void TestPlayScreen::ShowEnemyWin() {
    // The scale stays at 0 until something sets it again, as TestIngameScreen::OnEnable does for
    // the next versus.
    Time::timeScale = 0;
    if (IngameScreen* screen = IngameScreen::instance) screen->play = false;
    if (playerRemainAction) playerRemainAction->text = "LOSE";
    if (enemyRemainAction) enemyRemainAction->text = "WIN";
}

// ---- Its in-game screen ------------------------------------------------------------------

void TestIngameScreen::OnEnable() {
    // Only the screen registered as the instance may start the versus, and only once the data
    // manager exists.
    if (instance != this || !DataManager::HasInstance()) return;
    PlayScreen* playScreen = settings.playScreen;
    if (!playScreen) {
        Log::Error("TestIngameScreen: no play screen; the versus cannot start");
        return;
    }
    Time::timeScale = 1;
    gameMode = static_cast<int>(GameMode::Infinite);
    // The bout's set-up first: the play screen wakes after it (Init shows
    // it), so the versus clock and the hidden time bar are the last word.
    playScreen->GetNode().SetActive(false);
    playScreen->Animate(false, false);
    playScreen->Init(gameMode, false, false, false);
    GiveEnemyFrameTimes();
    GameStart();
}

void TestIngameScreen::GiveEnemyFrameTimes() {
    // The play screen is used unchecked here; OnEnable has already turned back if there is none.
    Enemy* enemy = settings.playScreen->settings.enemy;
    if (!enemy) return;
    // The first token of its patterns with a time on every frame, so each
    // frame of a test action shows long enough to be seen.
    if (enemy->patterns)
        for (const std::string& token : *enemy->patterns) {
            SharedArray<float> times = DataManager::GetImageTimesByPattern(token);
            // Times of 0.1, 0, 0.2 and 0.1 are passed over because of the zero, and so is a list
            // of fewer than four.
            if (times && times.size() >= 4 && std::all_of(times.begin(), times.end(), [](float t) { return t > 0; })) {
                enemy->imageTimes = times;
                return;
            }
        }
    // With no fitting pattern, all four frames get the same fallback time.
    enemy->imageTimes = SharedArray<float>(4);
    for (float& t : enemy->imageTimes) t = fallbackEnemyFrameTime;
}

void TestIngameScreen::GameStart() {
    boutStarted = true;
    play = true;
    pause = false;
}

void TestIngameScreen::GameOver(float /*delay*/) {
    // The end shows at once, without the delay. With a play screen of another type nothing
    // happens.
    if (auto* versus = dynamic_cast<TestPlayScreen*>(settings.playScreen)) versus->ShowEnemyWin();
}

}  // namespace tw
