// The game services in the whole game: the sign-in after the logo reports
// the saved records, the title's ranking button opens the platform's view
// (signing in again when the first sign-in did not succeed), and the view
// closes back to the title.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/game_manager.h"
#include "platform/game_services.h"
#include "screens/exit_screen.h"
#include "engine/scene.h"
#include "support/game_harness.h"

namespace tw {
namespace {

using test::GameHarness;
using GS = GameServices;

int Count(const std::string& line) {
    const auto& lines = GS::Calls().Lines();
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

GameHarness::Options WithSavedRecords(GS::SignIn answer) {
    GameHarness::Options o;
    o.beforeBoot = [answer] {
        GameServices::Configure({answer, 0.2});
        GameManager::SetBestLevel(12);
        GameManager::SetTouchTimes(150);
        // The free gift is not due, so its capsule screen does not cover the title.
        GameManager::SetTakeFreeGiftTime(GameManager::Now());
    };
    return o;
}

TEST(GameServicesGame, FirstStartSignsInAndReportsTheSavedRecordsOnce) {
    GameHarness game(WithSavedRecords(GS::SignIn::Accept));
    game.Seconds(0.5f);
    EXPECT_TRUE(GS::IsAuthenticated());
    EXPECT_EQ(Count("Authenticate"), 1);
    EXPECT_EQ(GS::Progress().count("thumpwell.achievement.level.2"), 1u);
    EXPECT_EQ(GS::Progress().count("thumpwell.achievement.level.3"), 0u);
    EXPECT_EQ(GS::Progress().count("thumpwell.achievement.taps.1"), 1u);
    EXPECT_EQ(GS::Scores().at("thumpwell.leaderboard.infinite_level"), 12);
    EXPECT_EQ(GS::Scores().at("thumpwell.leaderboard.touch_times"), 150);

    // Signed in: the ranking button opens the view without asking again.
    ASSERT_TRUE(game.Click("RankingButton"));
    EXPECT_EQ(GS::ShowingView(), GS::View::Leaderboards);
    EXPECT_EQ(Count("Authenticate"), 1);
    game.Frame();
    ASSERT_TRUE(game.Click("GameServicesCloseButton"));
    EXPECT_EQ(GS::ShowingView(), GS::View::None);
    EXPECT_TRUE(game.Shows("TitleScreen"));

    game.Restart();  // the automatic sign-in is once per installation
    game.Seconds(0.5f);
    EXPECT_EQ(Count("Authenticate"), 0);
}

TEST(GameServicesGame, TheViewIsAnActivityOverTheGameThatTheBackKeyCloses) {
    GameHarness game(WithSavedRecords(GS::SignIn::Accept));
    game.Seconds(0.5f);
    ASSERT_TRUE(game.Click("RankingButton"));
    game.Frame();
    EXPECT_TRUE(game.GetScene().GameCovered()) << "the game pauses under the platform's view";
    // A press on the page is the view's, not the title's.
    game.TapCanvas({540, 960});
    EXPECT_EQ(GS::ShowingView(), GS::View::Leaderboards);
    game.PressBack();
    EXPECT_EQ(GS::ShowingView(), GS::View::None);
    game.Frames(2);
    EXPECT_FALSE(ExitScreen::Active()) << "the back key closed the view and went no further";
    EXPECT_FALSE(game.GetScene().GameCovered());
    EXPECT_TRUE(game.Shows("TitleScreen"));
    // The next back key is the game's again.
    game.PressBack();
    EXPECT_TRUE(ExitScreen::Active());
}

TEST(GameServicesGame, AfterARefusedOrFailedSignInTheViewSignsInAgainAndOpensAtOnce) {
    for (GS::SignIn answer : {GS::SignIn::Refuse, GS::SignIn::Fail}) {
        SCOPED_TRACE(answer == GS::SignIn::Refuse ? "refused" : "failing");
        GameHarness game(WithSavedRecords(answer));
        game.Seconds(0.5f);
        EXPECT_FALSE(GS::IsAuthenticated());
        EXPECT_TRUE(GS::Progress().empty()) << "nothing is reported after a sign-in that did not succeed";
        ASSERT_TRUE(game.Click("RankingButton"));
        EXPECT_EQ(Count("Authenticate"), 2);
        EXPECT_EQ(GS::ShowingView(), GS::View::Leaderboards);
    }
}

}  // namespace
}  // namespace tw
