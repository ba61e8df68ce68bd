// The parts of the game that only the developer controls reach: the top
// notification banner and the costume achievements. A player never sees
// them; a developer can watch them work.
#include <gtest/gtest.h>

#include "core/game_manager.h"
#include "engine/node.h"
#include "engine/player_prefs.h"
#include "engine/time.h"
#include "screens/achievement_manager.h"
#include "screens/new_challenge_screen.h"
#include "support/game_harness.h"
#include "ui/top_notification.h"

namespace tw {
namespace {

using test::GameHarness;

// Runs the real scene with the developer controls on or off and checks when the banner appears and
// what earns a costume. Dev sets the options and Banner fetches the banner's component; the tests
// then click developer buttons and read the banner, GameManager and the stored preferences. The
// banner exists in a player's game too, hidden, which is why the first test can ask whether it
// runs.
GameHarness::Options Dev(bool on) {
    GameHarness::Options o;
    o.devControls = on;
    return o;
}

TopNotification& Banner(GameHarness& game) {
    Node* node = game.Find("TopNotification");
    EXPECT_NE(node, nullptr);
    return *node->GetComponent<TopNotification>();
}

TEST(DevOnlyParts, APlayersChallengeUnlockShowsNoBanner) {
    GameHarness game(Dev(false));
    game.Frame();
    EXPECT_EQ(game.Find("DevButton"), nullptr);
    GameManager::UnlockChallenge(2);
    game.Seconds(1);
    EXPECT_FALSE(game.Shows("TopNotification"));
    EXPECT_FALSE(Banner(game).Running());
}

TEST(DevOnlyParts, TheNoticeButtonRunsTheBannerThroughItsQueueAndAway) {
    GameHarness game(Dev(true));
    game.Frame();
    ASSERT_TRUE(game.Click("DevButton"));
    ASSERT_TRUE(game.Click("DevNoticeButton"));
    TopNotification& banner = Banner(game);
    EXPECT_TRUE(game.Shows("TopNotification"));
    EXPECT_TRUE(banner.Running());
    // The comparison is exact: the slide has to land on endPosY itself within two seconds, not
    // just come near it. The way back is held to startPosY in the same manner.
    EXPECT_TRUE(game.RunUntil([&] { return banner.PosY() == banner.settings.endPosY; }, 2));
    EXPECT_TRUE(game.Shows("TopNotification/Face/Unlock"));
    EXPECT_TRUE(game.RunUntil([&] { return !banner.Running(); }, 30));
    EXPECT_EQ(banner.PosY(), banner.settings.startPosY);
    EXPECT_EQ(banner.Queued(), 0u);
}

TEST(DevOnlyParts, TheScoreButtonAwardsTheFirstScoreCostumeAndTellsTheBanner) {
    GameHarness game(Dev(true));
    game.Frame();
    // Weapon 60 must start at state 0, or the later check that it is no longer 0 would prove
    // nothing.
    ASSERT_EQ(GameManager::GetWeaponState(60), 0);
    ASSERT_TRUE(game.Click("DevButton"));
    ASSERT_TRUE(game.Click("DevAchieveButton"));
    EXPECT_EQ(GameManager::AchieveScore(), 5000);
    EXPECT_NE(GameManager::GetWeaponState(60), 0);
    // One click gives 5000 points, which is enough for weapon 60 but must not award 61 along with
    // it.
    EXPECT_EQ(GameManager::GetWeaponState(61), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("AchieveScore", 0), 5000);
    TopNotification& banner = Banner(game);
    EXPECT_TRUE(banner.Running());
    EXPECT_TRUE(game.RunUntil([&] { return banner.ProgressShowing(); }, 2));
    EXPECT_TRUE(game.Shows("TopNotification/Face/Progress"));
    EXPECT_TRUE(game.RunUntil([&] { return !banner.Running(); }, 30));
}

TEST(DevOnlyParts, RewardIconsComeFromTheChallengePagesAndTheIconAtlas) {
    GameHarness game;
    game.Frame();
    const Sprite* preview = AchievementManager::GetSprite(CostumeType::Challenge, 3);
    EXPECT_NE(preview, nullptr);
    EXPECT_EQ(preview, NewChallengeScreen::GetChallengePreview(3));
    EXPECT_NE(AchievementManager::GetSprite(CostumeType::Weapon, 60), nullptr);
    EXPECT_NE(AchievementManager::GetSprite(CostumeType::Dress, 71), nullptr);
    // The cast makes a type value of 3, for which GetSprite must answer null rather than some
    // other type's icon.
    EXPECT_EQ(AchievementManager::GetSprite(static_cast<CostumeType>(3), 1), nullptr);
}

}  // namespace
}  // namespace tw
