/*
 * Plays the versus test scene inside the whole game and checks its clock, the two sides' action
 * counts and how a game ends. The fixture boots with developer controls, switches scene through
 * the dev panel and keeps the scene's TestPlayScreen, through which the helpers read the shown
 * texts and reach both fighters. Tests press keys or buttons and then advance the frames
 * themselves, so what they check depends on how far they have run the game. The time scale is
 * shared by the whole process, so the fixture sets it back after each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "bout/enemy.h"
#include "bout/ingame_screen.h"
#include "bout/player.h"
#include "bout/test_play_screen.h"
#include "core/scene_names.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/scene_loader.h"
#include "engine/text.h"
#include "engine/time.h"
#include "support/game_harness.h"

namespace tw {
namespace {

using test::GameHarness;

// The game with its developer controls, switched to the versus test the way
// a developer does it.
class VersusTestScene : public ::testing::Test {
protected:
    GameHarness game{GameHarness::Options::WithDevControls()};

    void SetUp() override {
        game.Frame();
        // The click only asks for the scene; the frame after it lets the load happen, and one more
        // runs before the screen is looked up. A failed ASSERT here keeps the test body from
        // running, so the helpers below can rely on versus being set.
        ASSERT_TRUE(game.ClickOnDevPanel("DevVersusTestButton"));
        game.Frame();
        ASSERT_EQ(SceneLoader::LoadedName(), SceneNames::VersusTest);
        game.Frame();
        versus = game.GetScene().Root().GetComponentInChildren<TestPlayScreen>();
        ASSERT_NE(versus, nullptr);
        ASSERT_TRUE(IngameScreen::Play()) << "the versus plays at once";
    }
    // Static state that outlives the game: tests here leave it at 2 or at 0, which would carry
    // over into whichever test runs next.
    void TearDown() override { Time::timeScale = 1; }

    Player& player() { return *versus->settings.player; }
    Enemy& enemy() { return *versus->settings.enemy; }
    std::string PlayerText() const { return versus->playerRemainAction->text; }
    std::string EnemyText() const { return versus->enemyRemainAction->text; }
    std::string Clock() const { return versus->remainSec->text + ":" + versus->remainCentiSec->text; }

    // One action of a side from its key, played out.
    void PlayerAction() {
        game.PressKey(TestPlayScreen::kPlayerKey);
        // The flag is already up when the press returns, so this wait can't end before the action
        // has begun. A refused press leaves it down.
        game.RunUntil([&] { return !player().actionAnimation; }, 2);
    }
    void EnemyAction() {
        game.PressKey(TestPlayScreen::kEnemyKey);
        game.RunUntil([&] { return !enemy().animatingUnitPattern; }, 5);
    }

    // Belongs to the loaded scene; a test that starts the scene over must look it up again before
    // using any helper.
    TestPlayScreen* versus = nullptr;
};

TEST_F(VersusTestScene, OpensWithItsClockAndCountsInPlaceOfTheBoutsBarAndGoesBack) {
    EXPECT_TRUE(game.Shows("VersusPlayerButton"));
    EXPECT_TRUE(game.Shows("VersusEnemyButton"));
    EXPECT_FALSE(game.Shows("TimeBar"));
    EXPECT_FALSE(game.Shows("ActionNumText"));
    EXPECT_FALSE(game.Shows("PauseButton")) << "no pause panel here to resume from";
    EXPECT_EQ(PlayerText(), "10");
    EXPECT_EQ(EnemyText(), "10");
    EXPECT_EQ(versus->remainSec->text, "59");
    // The hundredths move with every frame, so only their width is checked.
    EXPECT_EQ(versus->remainCentiSec->text.size(), 2u);

    // AGAIN starts over with full counts.
    PlayerAction();
    EXPECT_EQ(PlayerText(), "9");
    ASSERT_TRUE(game.Click("AgainButton"));
    game.Frames(2);
    versus = game.GetScene().Root().GetComponentInChildren<TestPlayScreen>();
    ASSERT_NE(versus, nullptr);
    EXPECT_EQ(PlayerText(), "10");

    // Ends the game directly instead of playing ten enemy actions, so that going back is tried
    // from a finished game.
    versus->ShowEnemyWin();
    ASSERT_TRUE(game.Click("BackButton"));
    game.Frames(2);
    EXPECT_EQ(SceneLoader::LoadedName(), SceneNames::Main);
    EXPECT_EQ(Time::timeScale, 1) << "the game is not left stopped";
    EXPECT_TRUE(game.RunUntil([&] { return game.Shows("TitleScreen"); }, 3));
}

TEST_F(VersusTestScene, EndsAfterFiftyNineSecondsOfScaledTime) {
    Time::timeScale = 2;  // the clock counts game time, not real time
    // At scale 2, 29.25 real seconds make 58.5 of game time; the 0.6 further down add 1.2,
    // reaching about 59.7.
    game.Seconds(58.5f / 2);
    EXPECT_TRUE(IngameScreen::Play());
    EXPECT_EQ(versus->remainSec->text, "01");
    game.Seconds(0.6f);
    EXPECT_FALSE(IngameScreen::Play());
    EXPECT_EQ(Clock(), "00:00");
    // Over: neither side acts any more.
    game.PressKey(TestPlayScreen::kPlayerKey);
    game.PressKey(TestPlayScreen::kEnemyKey);
    game.Frames(10);
    EXPECT_FALSE(player().actionAnimation);
    EXPECT_EQ(PlayerText(), "10");
    EXPECT_EQ(EnemyText(), "10");
}

TEST_F(VersusTestScene, APlayersActionCountsWhenItsStrikeLandsAndTheTenthIsTheLast) {
    game.PressKey(TestPlayScreen::kPlayerKey);
    EXPECT_TRUE(player().actionAnimation);
    int windUp = 0;
    for (; !player().doAction && windUp < 60; ++windUp) {
        EXPECT_EQ(PlayerText(), "10") << "counted on the strike frame, not on the press";
        game.Frame();
    }
    ASSERT_TRUE(player().doAction);
    // Leaving the loop at 60 frames without a strike fails the check above, so windUp here is the
    // real length of the wind-up.
    ASSERT_GT(windUp, 1) << "the strike winds up over frames";
    ASSERT_TRUE(game.RunUntil([&] { return PlayerText() == "9"; }, 0.05f));
    game.RunUntil([&] { return !player().actionAnimation; }, 2);

    // The button is the same action as the key.
    ASSERT_TRUE(game.Click("VersusPlayerButton"));
    game.RunUntil([&] { return !player().actionAnimation; }, 2);
    EXPECT_EQ(PlayerText(), "8");

    // Two actions are spent above, one by key and one by button: 10 - 2 - 8 = 0.
    for (int i = 0; i < 8; ++i) PlayerAction();
    EXPECT_EQ(PlayerText(), "0");
    game.PressKey(TestPlayScreen::kPlayerKey);
    EXPECT_FALSE(player().actionAnimation) << "no eleventh action";
    EXPECT_TRUE(IngameScreen::Play()) << "the player running out ends nothing";

    // Strikes score nothing and no tap elsewhere strikes.
    EXPECT_EQ(versus->curScore, 0);
    EXPECT_EQ(versus->curStepIndex, 0);
    EXPECT_FALSE(game.Shows("ActionNumText"));
    game.TapCanvas({540, 960});
    EXPECT_FALSE(player().actionAnimation);
}

TEST_F(VersusTestScene, TheEnemysTenthActionEndsItAtOnceWithLoseAndWin) {
    for (int i = 0; i < 9; ++i) EnemyAction();
    ASSERT_EQ(EnemyText(), "1");
    ASSERT_TRUE(IngameScreen::Play());

    game.PressKey(TestPlayScreen::kEnemyKey);
    // Waits for the attack frame, not for the end of the animation, because that frame is what
    // ends the game.
    ASSERT_TRUE(game.RunUntil([&] { return enemy().isInterrupting; }, 5));
    game.Frame();  // the watch sees the attack frame
    EXPECT_EQ(PlayerText(), "LOSE");
    EXPECT_EQ(EnemyText(), "WIN");
    EXPECT_FALSE(IngameScreen::Play());
    EXPECT_EQ(Time::timeScale, 0);
    const std::string stopped = Clock();
    game.Seconds(2);
    EXPECT_EQ(Clock(), stopped) << "the clock stops with the game";
}

TEST_F(VersusTestScene, AStrikeIntoTheEnemysAttackIsTheEnemysWin) {
    // Stopped first, so that no running pattern can lower the flag set next before the player's
    // strike lands.
    enemy().StopAllRoutines();
    enemy().isInterrupting = true;  // held on an attack frame
    PlayerAction();
    game.Seconds(3);  // well past the bout's game-over wait: no results follow
    EXPECT_EQ(PlayerText(), "LOSE");
    EXPECT_EQ(EnemyText(), "WIN");
    EXPECT_FALSE(IngameScreen::Play());
    EXPECT_TRUE(game.Shows("VersusPlayerButton"));
    EXPECT_EQ(SceneLoader::LoadedName(), SceneNames::VersusTest);
}

TEST(VersusClock, ShowsTwoDigitsWhateverItsValue) {
    TestPlayScreen screen;
    const std::pair<float, const char*> cases[] = {
        {0, "00"}, {7.9f, "07"}, {59, "59"}, {99.99f, "99"}, {100, "99"}, {-3, "00"}};
    // Fractions are cut, not rounded (7.9 gives 07), and values are held between 0 and 99, so 100
    // gives 99 and -3 gives 00.
    for (const auto& [value, shown] : cases) EXPECT_EQ(screen.Format(value), shown) << value;
}

}  // namespace
}  // namespace tw
