// Bouts in the whole game: the shell switches to the in-game screen, taps
// strike, and the bout ends in the real result panel and popups.
#include <gtest/gtest.h>

#include "bout/enemy.h"
#include "bout/ingame_screen.h"
#include "bout/many_gold_effect.h"
#include "bout/play_screen.h"
#include "bout/player.h"
#include "core/data_manager.h"
#include "core/game_manager.h"
#include "engine/node.h"
#include "engine/text.h"
#include "engine/time.h"
#include "screens/main_scene.h"
#include "platform/ad_simulator.h"
#include "support/game_harness.h"

namespace tw {
namespace {

using test::GameHarness;

// Plays bouts through a whole simulated game and checks where they end: the score screen, a popup,
// or a fever bout after an ad. The tests enter the bout by switching screens directly, then tap
// the canvas and read the outcome from static state such as GameManager, Time and PlayScreen. The
// first strike starts the bout, so the enemy is calmed or forced into an attack after it. Game
// time moves forward just as far as the harness runs frames.
class BoutGame : public ::testing::Test {
protected:
    GameHarness game;

    void SetUp() override { game.Frame(); }
    PlayScreen& Play() { return *PlayScreen::instance; }
    void EnterBout() {
        MainScene::instance->SwitchScreen(ScreenKind::Title, ScreenKind::Ingame);
        // The extra 0.1 s carries the run past the end of the screen change, so the first tap
        // lands on a settled screen.
        game.Seconds(IngameScreen::instance->settings.screenChangeAnimationTime + 0.1f);
    }
    // Waits up to one second for the strike animation to finish, so that a following tap is a
    // strike of its own. The wait's result is ignored; the tests check the score or state instead.
    void Strike() {
        game.TapCanvas({540, 960});
        game.RunUntil([this] { return !Play().settings.player->actionAnimation; }, 1);
    }
    // Stopping the routines comes first, so that none of them can raise the interrupting flag
    // again after it is cleared. A later tap then scores instead of being a hit.
    void CalmEnemy() {
        Enemy& enemy = *Play().settings.enemy;
        enemy.StopAllRoutines();
        enemy.SetCurImageNum(0);
        enemy.isInterrupting = false;
    }
};

TEST_F(BoutGame, TapsStrikeAndScoreInTheRealScene) {
    EnterBout();
    ASSERT_TRUE(game.Shows("IngameScreen"));
    EXPECT_TRUE(game.Shows("IngameScreen/PlayScreen/Stage/TimeBar"));
    Strike();
    ASSERT_TRUE(IngameScreen::instance->boutStarted);
    CalmEnemy();
    Strike();
    Strike();
    EXPECT_EQ(PlayScreen::TouchTimes, 3);
    // Strikes in quick succession build a combo, adding 1, 2 and 3 for a total of 6.
    EXPECT_EQ(Play().curScore, 1 + 2 + 3);
}

TEST_F(BoutGame, ClearedLevelPaysTenGoldAndOpensTheResultOfThatLevel) {
    InfiniteData d = DataManager::InfiniteData();
    // The single step needs 3 points and is set before the bout is entered.
    d.StepScores = SharedArray<int>(1);
    d.StepScores[0] = 3;
    DataManager::SetInfiniteData(d);
    GameManager::SetBestLevel(5);
    EnterBout();
    Strike();
    CalmEnemy();
    game.Frames(60);  // the first combo lapses
    Strike();
    Strike();  // 1 + 1 + 2 clears the one step
    EXPECT_EQ(GameManager::BestLevel(), 6);
    // Level 5 offers the video multiplier; declined, the popup adds nothing.
    ASSERT_TRUE(game.RunUntil([] { return ManyGoldEffect::Active() && ManyGoldEffect::instance->OfferOpen(); }, 5));
    EXPECT_EQ(ManyGoldEffect::instance->Amount(), 10);
    ASSERT_TRUE(game.Click("NoThanksButton"));
    EXPECT_EQ(GameManager::Gold(), 10);
    ASSERT_TRUE(game.RunUntil([&] { return game.Shows("ScoreScreen"); }, 10));
    Node* level = game.Find("ScoreScreen")->FindDeep("LevelText");
    ASSERT_NE(level, nullptr);
    // The best level has already moved to 6, but the result names the level just cleared.
    EXPECT_EQ(level->GetComponent<Text>()->text, "LEVEL 5");
    EXPECT_EQ(Time::timeScale, 1);
}

TEST_F(BoutGame, HitOnAnAttackFrameEndsTheBoutInTheGameOverResult) {
    EnterBout();
    Strike();
    Enemy& enemy = *Play().settings.enemy;
    enemy.StopAllRoutines();
    // With the routines stopped, the flag stays up until the tap, which makes the hit certain.
    enemy.isInterrupting = true;
    game.TapCanvas({540, 960});
    ASSERT_TRUE(game.RunUntil([] { return !IngameScreen::Play(); }, 1));
    EXPECT_EQ(Time::timeScale, 0);
    // The result has to appear while the time scale is 0, so its path cannot depend on scaled
    // time.
    ASSERT_TRUE(game.RunUntil([&] { return game.Shows("ScoreScreen"); }, 5));
    EXPECT_FALSE(game.Shows("ContinueScreen"));
    EXPECT_EQ(GameManager::BestLevel(), 1);
}

TEST_F(BoutGame, ContinueOfferDeclinedInThePopupEndsTheBout) {
    EnterBout();
    Strike();
    // Setting the step index directly stands in for clearing three steps. The same hit in the
    // first step brings no continue offer.
    Play().curStepIndex = 3;
    Enemy& enemy = *Play().settings.enemy;
    enemy.StopAllRoutines();
    enemy.isInterrupting = true;
    game.TapCanvas({540, 960});
    ASSERT_TRUE(game.RunUntil([&] { return game.Shows("ContinueScreen"); }, 3));
    EXPECT_EQ(Time::timeScale, 0);
    ASSERT_TRUE(game.Click("NoThanksButton"));
    ASSERT_TRUE(game.RunUntil([&] { return game.Shows("ScoreScreen"); }, 3));
    EXPECT_FALSE(Play().continued);
}

TEST_F(BoutGame, PauseButtonFreezesTheBoutAndTheBackKeyResumesIt) {
    EnterBout();
    Strike();
    CalmEnemy();
    ASSERT_TRUE(game.Click("PauseButton"));
    EXPECT_TRUE(game.Shows("PauseScreen"));
    EXPECT_EQ(Time::timeScale, 0);
    const float bar = Play().curTime;
    game.Seconds(1);
    EXPECT_FLOAT_EQ(Play().curTime, bar);
    game.PressBack();
    EXPECT_FALSE(game.Shows("PauseScreen"));
    EXPECT_EQ(Time::timeScale, 1);
    game.PressBack();
    EXPECT_TRUE(game.Shows("PauseScreen"));
}

TEST_F(BoutGame, TimeOutWithoutStrikesEndsTheBout) {
    EnterBout();
    Strike();
    CalmEnemy();
    // The bar holds the time left, so 0.2 runs out well within the two seconds allowed.
    Play().curTime = 0.2f;
    ASSERT_TRUE(game.RunUntil([] { return !IngameScreen::Play(); }, 2));
    ASSERT_TRUE(game.RunUntil([&] { return game.Shows("ScoreScreen"); }, 4));
}

// One short step, so a test clears a level with a few strikes.
void OneShortStep() {
    InfiniteData d = DataManager::InfiniteData();
    d.StepScores = SharedArray<int>(1);
    d.StepScores[0] = 3;
    DataManager::SetInfiniteData(d);
}

// Builds its own harness because the ad options must be given at construction.
TEST(BoutGameAds, ThirdCountedAdTurnsTheResultIntoAFeverBout) {
    for (bool useAdMob : {true, false}) {
        SCOPED_TRACE(useAdMob ? "first network" : "second network");
        GameHarness::Options o;
        o.gameState.adShowNumPerLevel = 1;  // an ad after every cleared level
        o.gameState.showFullAd = false;     // and always the interstitial
        o.ads.autoCloseAfter = 1;
        o.useAdMob = useAdMob;
        GameHarness game(o);
        game.Frame();
        OneShortStep();
        GameManager::SetBestLevel(3);
        // With two ads already counted, the one after this clear is the third, and the counter
        // returns to 0.
        GameManager::SetShowedAdNumForFever(2);
        MainScene::instance->SwitchScreen(ScreenKind::Title, ScreenKind::Ingame);
        game.Seconds(IngameScreen::instance->settings.screenChangeAnimationTime + 0.1f);
        PlayScreen& play = *PlayScreen::instance;
        // Three strikes suffice whether or not the combo holds: 1 + 2 reaches 3, and so does 1 + 1
        // + 1.
        for (int i = 0; i < 3 && !play.boutEnded; ++i) {
            game.TapCanvas({540, 960});
            game.RunUntil([&] { return !play.settings.player->actionAnimation; }, 1);
            play.settings.enemy->StopAllRoutines();
            play.settings.enemy->isInterrupting = false;
        }
        ASSERT_TRUE(play.boutEnded);
        ASSERT_TRUE(game.RunUntil([] { return PlayScreen::FeverMode; }, 8));
        EXPECT_EQ(GameManager::ShowedAdNumForFever(), 0);
        EXPECT_EQ(AdSimulator::ShowingFormat(), AdFormat::Interstitial);
        EXPECT_FALSE(game.Shows("ScoreScreen"));
        // The clear still raises the best level from 3 to 4, although the score screen is not
        // showing.
        EXPECT_EQ(GameManager::BestLevel(), 4);
    }
}

}  // namespace
}  // namespace tw
