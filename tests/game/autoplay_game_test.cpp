// The stand-in player plays the real game headless, from the title through
// level 10, and what it earned is in the saved store.
#include <gtest/gtest.h>


#include <map>
#include <string>

#include "app/autoplay_bot.h"
#include "bout/ingame_screen.h"
#include "core/data_manager.h"
#include "core/game_manager.h"
#include "screens/gacha_screen.h"
#include "screens/internet_caution_screen.h"
#include "screens/score_screen.h"
#include "engine/node.h"
#include "engine/player_prefs.h"
#include "support/game_harness.h"
#include "support/saved_ints.h"

namespace tw {
namespace {

using test::SavedInts;

TEST(AutoplayGame, ClearsLevelsOneToTenAndTheSaveShowsIt) {
    test::GameHarness game;
    game.Frame();
    auto& bot = game.Canvas().CreateChild("AutoplayBot").AddComponent<AutoplayBot>();
    // Twenty minutes of play is far more than ten levels need.
    ASSERT_TRUE(game.RunUntil([] { return GameManager::BestLevel() > 10; }, 20 * 60))
        << "stuck at level " << GameManager::BestLevel() << " after " << bot.Taps() << " taps";

    game.RunUntil([&] { return game.Shows("ScoreScreen"); }, 30);
    PlayerPrefs::Save();
    const auto saved = SavedInts(PlayerPrefs::Path());
    ASSERT_TRUE(saved.count("BestLevel"));
    EXPECT_GE(saved.at("BestLevel"), 11);
    // Gold comes from every clear and the random box and goes on capsule
    // draws, so the file is checked against the game's own count.
    EXPECT_EQ(saved.at("Gold"), GameManager::Gold());
    EXPECT_GT(saved.at("TouchTimes"), 100);
    EXPECT_LE(saved.at("TouchTimes"), bot.Taps());
}

TEST(AutoplayGame, WearsTheNewestCostumesFromTheWardrobeThenPlaysOn) {
    test::GameHarness game;
    game.Seconds(1);
    GameManager::TakeWeapon(5);
    GameManager::TakeWeapon(2);
    GameManager::TakeDress(3);
    GameManager::SetWeaponId(0);  // worn before: the starters
    GameManager::SetDressId(0);
    Node* title = game.Find("TitleScreen");
    title->SetActive(false);  // back on the title after the draws: its NEW badge shows
    title->SetActive(true);
    game.Seconds(1);
    ASSERT_TRUE(game.Shows("NewCostume"));
    game.Canvas().CreateChild("AutoplayBot").AddComponent<AutoplayBot>();
    ASSERT_TRUE(game.RunUntil([&] { return game.Shows("CostumeScreen"); }, 5)) << "it opens the wardrobe";
    ASSERT_TRUE(game.RunUntil([&] { return game.Shows("IngameScreen"); }, 30)) << "then goes on to play";
    EXPECT_EQ(GameManager::WeaponId(), 2) << "the newest weapon";
    EXPECT_EQ(GameManager::DressId(), 3);
    EXPECT_FALSE(GameManager::RandomWeapon());
    EXPECT_EQ(GameManager::GetWeaponState(5), 2) << "seen in the wardrobe";
    EXPECT_FALSE(GameManager::UnlockedNewWeapon());
}

// Bouts that end while the condition runs: each score screen is one.
struct BoutCounter {
    int ended = 0;
    bool shown = false;
    void Frame() {
        if (ScoreScreen::Active() && !shown) ++ended;
        shown = ScoreScreen::Active();
    }
};

// Normal levels draw only a strike that comes straight out of the rest pose,
// with no tell: the bot sees the rest pose come before the strike and learns
// it as a tell, and the next bout's enemy waits in that pose for its first tap.
TEST(AutoplayGame, TapsToStartABoutAfterTakingTheRestPoseForATell) {
    test::GameHarness game;
    game.Frame();
    auto patterns = std::make_shared<PatternDataMap>(*DataManager::PatternDataList());
    (*patterns)[90].ImageTimes = SharedArray<float>{0.8f, 0, 0.4f, 0.3f};
    DataManager::SetPatternDataList(patterns);
    InfiniteNormalData normal = DataManager::InfiniteNormalData();
    normal.AttackRatio = 100;
    normal.WaitRatio = 0;
    normal.AttackPattern = "P90,P90,P90";
    DataManager::SetInfiniteNormalData(normal);
    auto& bot = game.Canvas().CreateChild("AutoplayBot").AddComponent<AutoplayBot>();
    bot.settings.stuckTime = 1e9f;  // no way out by the back key: the bot itself must start the bout
    BoutCounter bouts;
    ASSERT_TRUE(game.RunUntil([&] { return bot.KnownTells() > 0; }, 5 * 60)) << "the strike was never seen";
    EXPECT_TRUE(game.RunUntil(
        [&] {
            bouts.Frame();
            return bouts.ended >= 3;
        },
        5 * 60))
        << "only " << bouts.ended << " bouts ended after " << bot.Taps() << " taps";
}

TEST(AutoplayGame, ClosesTheNoInternetCautionOverTheCapsuleScreen) {
    test::GameHarness game;
    game.Frame();
    GameManager::TakeGold(1000);
    ASSERT_TRUE(GachaScreen::Show(GachaScreen::kPaidMode, [] {}));
    game.Seconds(1);
    InternetCautionScreen::SetActive(true);
    game.Frame();
    ASSERT_TRUE(game.Shows("InternetCautionScreen"));
    ASSERT_TRUE(GachaScreen::Active());
    game.Canvas().CreateChild("AutoplayBot").AddComponent<AutoplayBot>();
    EXPECT_TRUE(game.RunUntil([&] { return !game.Shows("InternetCautionScreen"); }, 30));
}

// Over the title the settings panel shows, which the bot has no button for:
// it presses START under the panel for ever, unless it finds a way out.
TEST(AutoplayGame, FindsAWayOutWhenNothingStartsOrEnds) {
    test::GameHarness game;
    game.Seconds(2);
    ASSERT_TRUE(game.Click("SettingsButton"));
    game.Seconds(1);
    ASSERT_TRUE(game.Shows("SettingsScreen"));
    ASSERT_FALSE(IngameScreen::Active());
    auto& bot = game.Canvas().CreateChild("AutoplayBot").AddComponent<AutoplayBot>();
    bot.settings.stuckTime = 60;
    EXPECT_TRUE(game.RunUntil([] { return IngameScreen::Play(); }, 10 * 60))
        << "still stuck after " << bot.WaysOut() << " ways out";
    EXPECT_GE(bot.WaysOut(), 1);
}

}  // namespace
}  // namespace tw
