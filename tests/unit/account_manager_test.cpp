// The game services from the game's side: the three achievement families'
// thresholds and order, the sign-in's reports, the views that sign in on
// demand, and the records reaching their boards through the game state.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/node.h"
#include "engine/scene.h"
#include "platform/callback_queue.h"
#include "platform/game_services.h"
#include "services/account_manager.h"
#include "support/game_state_fixture.h"

namespace tw {
namespace {

using GS = GameServices;

// Tests run against a manager living in a scene of its own, which lets a test destroy it halfway
// and see what the game state does alone. Calls to the services are recorded as text lines, and
// most tests compare those lines.
class AccountManagerTest : public test::GameStateTest {
protected:
    // The services are emptied and scripted to accept a sign-in before the manager exists, so
    // nothing left by an earlier test can reach it. The base fixture goes first, as the tests rely
    // on its game state.
    void SetUp() override {
        GameStateTest::SetUp();
        CallbackQueue::Clear();
        GameServices::Reset();
        GameServices::Configure({GS::SignIn::Accept, 0});
        scene = std::make_unique<Scene>();
        scene->Root().CreateChild("AccountManager").AddComponent<AccountManager>();
        ASSERT_NE(AccountManager::Instance(), nullptr);
    }
    // The reverse of the setup: the manager goes while the services and the game state are still
    // there, and answers still queued are dropped so that they can't run in the next test.
    void TearDown() override {
        scene.reset();
        CallbackQueue::Clear();
        GameServices::Reset();
        GameStateTest::TearDown();
    }

    // The platform's calls since the last look, then forgotten.
    static std::vector<std::string> TakeCalls() {
        // The lines are copied before the record is cleared, so the returned list stays valid.
        // Calls() hands out a const reference, hence the cast.
        std::vector<std::string> lines = GS::Calls().Lines();
        const_cast<CallRecord&>(GS::Calls()).Clear();
        return lines;
    }
    // A sign-in's answer waits in the queue until it is pumped, so a test chooses the moment it
    // arrives and can look at the state before it.
    static void Answer() { CallbackQueue::Pump(); }

    std::unique_ptr<Scene> scene;
};

// Both ends are included: Reached("level", 1, 7) gives seven lines, from level.1 to level.7, each
// at 100 percent.
std::vector<std::string> Reached(const char* family, int from, int to) {
    std::vector<std::string> lines;
    for (int i = from; i <= to; ++i) lines.push_back(Concat("ReportProgress thumpwell.achievement.", family, ".", i, " 100"));
    return lines;
}

TEST_F(AccountManagerTest, FamiliesReportEveryReachedThresholdInOrderAndStopAtTheFirstMissed) {
    struct Case {
        const char* name;
        void (*set)(int);
        int value;
        std::vector<std::string> reports;
    };
    // The level cases fit one achievement for every five levels: 4 reaches none, 37 reaches seven
    // and 100 all twenty, so 500 adds nothing. The pairs 99 and 100 taps, and 99,999 and 100,000
    // points, show that a threshold counts as reached when the value equals it.
    const Case cases[] = {
        {"level 4", AccountManager::SetInfiniteLevelCompleteAchievement, 4, {}},
        {"level 37", AccountManager::SetInfiniteLevelCompleteAchievement, 37, Reached("level", 1, 7)},
        {"level 100", AccountManager::SetInfiniteLevelCompleteAchievement, 100, Reached("level", 1, 20)},
        {"level 500", AccountManager::SetInfiniteLevelCompleteAchievement, 500, Reached("level", 1, 20)},
        {"taps 99", AccountManager::SetTouchTimesAcheivement, 99, {}},
        {"taps 100", AccountManager::SetTouchTimesAcheivement, 100, Reached("taps", 1, 1)},
        {"taps 9,999,999", AccountManager::SetTouchTimesAcheivement, 9999999, Reached("taps", 1, 5)},
        {"taps 10,000,000", AccountManager::SetTouchTimesAcheivement, 10000000, Reached("taps", 1, 6)},
        {"score 99,999", AccountManager::SetInfinityScoreAcheivement, 99999, Reached("score", 1, 3)},
        {"score 100,000", AccountManager::SetInfinityScoreAcheivement, 100000, Reached("score", 1, 4)},
        {"negative score", AccountManager::SetInfinityScoreAcheivement, -5, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TakeCalls();
        c.set(c.value);
        EXPECT_EQ(TakeCalls(), c.reports);
        // Every call reports the reached ones again.
        c.set(c.value);
        EXPECT_EQ(TakeCalls(), c.reports);
    }
}

TEST_F(AccountManagerTest, SignInReportsAchievementsThenBoardsOnlyWhenItSucceeds) {
    // With the manager present these setters can report to the boards at once. The Reset in the
    // loop clears such lines and also signs out, so each answer starts from the same state.
    GameManager::SetAchieveScore(1500);
    GameManager::SetTouchTimes(120);
    GameManager::SetBestLevel(11);
    for (GS::SignIn answer : {GS::SignIn::Accept, GS::SignIn::Refuse, GS::SignIn::Fail}) {
        SCOPED_TRACE(static_cast<int>(answer));
        GameServices::Reset();
        GameServices::Configure({answer, 0});
        AccountManager::SignIn();
        EXPECT_EQ(TakeCalls(), std::vector<std::string>{"Authenticate"});
        EXPECT_FALSE(AccountManager::Authenticated()) << "the answer comes between frames";
        Answer();
        std::vector<std::string> expected;
        if (answer == GS::SignIn::Accept) {
            // A score of 1500 reaches two achievements, 120 taps one and level 11 two. They come
            // in the order score, taps, level, and the two boards follow with the raw values.
            expected = {"SignedIn",
                        "ReportProgress thumpwell.achievement.score.1 100",
                        "ReportProgress thumpwell.achievement.score.2 100",
                        "ReportProgress thumpwell.achievement.taps.1 100",
                        "ReportProgress thumpwell.achievement.level.1 100",
                        "ReportProgress thumpwell.achievement.level.2 100",
                        "ReportScore thumpwell.leaderboard.infinite_level 11",
                        "ReportScore thumpwell.leaderboard.touch_times 120"};
        } else {
            expected = {answer == GS::SignIn::Refuse ? "SignInRefused" : "SignInFailed"};
        }
        EXPECT_EQ(TakeCalls(), expected);
        EXPECT_EQ(AccountManager::Authenticated(), answer == GS::SignIn::Accept);
    }
}

TEST_F(AccountManagerTest, ViewsOpenAtOnceAndSignInFirstOnlyWhenSignedOut) {
    GameManager::SetBestLevel(5);
    GameServices::Configure({GS::SignIn::Refuse, 0});
    // Drops the board report that storing level 5 has just caused.
    TakeCalls();
    AccountManager::ShowLeaderboard();
    // The view opens without waiting: the sign-in has been asked for, but its answer is still
    // queued.
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"Authenticate", "ShowLeaderboardUI"}));
    EXPECT_EQ(GS::ShowingView(), GS::View::Leaderboards);
    Answer();  // refused: the next view tries again
    AccountManager::ShowAchivementUI();
    // The refusal was recorded by the pump above, so it leads this list. Opening the achievements
    // view also reports what the stored level 5 has reached, signed in or not.
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"SignInRefused", "Authenticate",
                                                     "ReportProgress thumpwell.achievement.level.1 100",
                                                     "ShowAchievementsUI"}));
    EXPECT_EQ(GS::ShowingView(), GS::View::Achievements);

    GameServices::Configure({GS::SignIn::Accept, 0});
    AccountManager::SignIn();
    Answer();
    TakeCalls();
    AccountManager::ShowLeaderboard();
    EXPECT_EQ(TakeCalls(), std::vector<std::string>{"ShowLeaderboardUI"}) << "signed in: no second sign-in";
}

TEST_F(AccountManagerTest, RecordsReachTheirBoardsAsTheGameStateStoresThem) {
    GameManager::SetBestLevel(9);
    // The largest 32-bit int must arrive at the board unchanged.
    GameManager::SetTouchTimes(2147483647);
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"ReportScore thumpwell.leaderboard.infinite_level 9",
                                                     "ReportScore thumpwell.leaderboard.touch_times 2147483647"}));
    // A value cast from outside the known kinds must neither report nor disturb a stored score,
    // which the last check reads back.
    AccountManager::UpdateLeaderboard(static_cast<LeaderboardKind>(7), 3);
    EXPECT_TRUE(TakeCalls().empty()) << "an unknown kind reports nothing";
    EXPECT_EQ(GS::Scores().at("thumpwell.leaderboard.touch_times"), 2147483647);
}

TEST_F(AccountManagerTest, WithoutTheManagerTheGameStateOnlyRecordsItsCalls) {
    scene.reset();
    TakeCalls();
    GameManager::SetBestLevel(9);
    GameManager::OpenRankingPage();
    // Two records are compared here: the services' calls, which must stay empty without a manager,
    // and the game state's own, which must still hold both requests.
    EXPECT_TRUE(TakeCalls().empty());
    EXPECT_TRUE(test::GameStateTest::Calls().size() >= 2);
}

}  // namespace
}  // namespace tw
