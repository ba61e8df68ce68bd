// The stand-in player plays the real game headless, from the title through
// level 10, and what it earned is in the saved store.
#include <gtest/gtest.h>


#include <map>
#include <string>

#include "app/autoplay_bot.h"
#include "core/game_manager.h"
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

}  // namespace
}  // namespace tw
