// Counters the game adds to stop at their 32-bit edge, stored values outside
// their sensible range read as the nearest valid one, and the ad-pacing play
// count always comes back to 0.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "core/game_manager.h"
#include "engine/log.h"
#include "engine/player_prefs.h"
#include "support/game_state_fixture.h"

namespace tw {
namespace {

using GM = GameManager;
using GameCountersTest = test::GameStateTest;

struct AddCase {
    const char* key;
    int stored;
    std::function<void()> add;
    int expected;
};

TEST_F(GameCountersTest, AddingToACounterAtItsEdgeStopsThere) {
    const std::vector<AddCase> cases = {
        {"TouchTimes", INT_MAX, [] { GM::AddTouchTimes(25); }, INT_MAX},
        {"TouchTimes", INT_MAX - 3, [] { GM::AddTouchTimes(INT_MAX); }, INT_MAX},
        {"TouchTimes", 40, [] { GM::AddTouchTimes(2); }, 42},
        {"AchieveScore", INT_MAX, [] { GM::AddAchieveScore(1000); }, INT_MAX},
        {"AchieveScore", 100, [] { GM::AddAchieveScore(250); }, 350},
        {"PlayNum", INT_MIN, [] { GM::UncountPlay(); }, INT_MIN},
        {"PlayNum", 2, [] { GM::UncountPlay(); }, 1},
        {"Gold", INT_MAX, [] { GM::TakeGold(10); }, INT_MAX},
    };
    for (const AddCase& c : cases) {
        SCOPED_TRACE(Concat(c.key, " from ", c.stored));
        PlayerPrefs::SetInt(c.key, c.stored);
        c.add();
        EXPECT_EQ(PlayerPrefs::GetInt(c.key), c.expected);
    }
}

struct RangeCase {
    const char* key;
    int stored;
    int (*read)();
    int expected;
};

TEST_F(GameCountersTest, StoredValuesOutsideTheirRangeReadAsTheNearestValidOne) {
    const std::vector<RangeCase> cases = {
        {"BestLevel", -5, GM::BestLevel, 1},
        {"BestLevel", 0, GM::BestLevel, 1},
        {"BestLevel", INT_MAX, GM::BestLevel, GM::kMaxLevel},
        {"BestLevel", 37, GM::BestLevel, 37},
        {"TouchTimes", -3, GM::TouchTimes, 0},
        {"AchieveScore", INT_MIN, GM::AchieveScore, 0},
        {"AccessDayNum", -1, GM::AccessDayNum, 0},
    };
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(Concat(c.key, " = ", c.stored));
        PlayerPrefs::SetInt(c.key, c.stored);
        Log::Capture log;
        EXPECT_EQ(c.read(), c.expected);
        EXPECT_EQ(c.read(), c.expected);
        EXPECT_EQ(log.Contains(c.key), c.stored != c.expected) << log.Text();
        // Told once, not on every read.
        EXPECT_EQ(log.Text().find(c.key), log.Text().rfind(c.key));
        // The stored value is left as it is until the game writes the key.
        EXPECT_EQ(PlayerPrefs::GetInt(c.key), c.stored);
    }
    // The level after the highest one can still be counted.
    PlayerPrefs::SetInt("BestLevel", INT_MAX);
    GM::SetBestLevel(GM::BestLevel() + 1);
    EXPECT_EQ(GM::BestLevel(), GM::kMaxLevel);
}

TEST_F(GameCountersTest, PlayCountComesBackToZeroAtOrPastItsLimit) {
    ASSERT_EQ(GM::NoSkipAdTimingPlayNum(), 5);
    std::vector<int> seen;
    for (int i = 0; i < 7; ++i) {
        GM::CountPlay();
        seen.push_back(GM::PlayNum());
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 0, 1, 2}));
    // Counts a kill between two writes could leave behind, and their edge.
    for (int stored : {4, 5, 6, 1000, INT_MAX}) {
        SCOPED_TRACE(stored);
        PlayerPrefs::SetInt("PlayNum", stored);
        GM::CountPlay();
        EXPECT_EQ(GM::PlayNum(), 0);
    }
    PlayerPrefs::SetInt("PlayNum", -1);  // a bout left by the home button at 0
    GM::CountPlay();
    EXPECT_EQ(GM::PlayNum(), 0);
}

}  // namespace
}  // namespace tw
