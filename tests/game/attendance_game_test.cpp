// The daily attendance bonus over the whole game: the title's bonus button
// and the calendar, opened from the developer controls (the game itself
// never opens it).
#include <gtest/gtest.h>

#include <functional>

#include "bout/many_gold_effect.h"
#include "core/game_manager.h"
#include "engine/node.h"
#include "engine/text.h"
#include "screens/attendance_book_screen.h"
#include "screens/bonus_button.h"
#include "screens/exit_screen.h"
#include "support/game_harness.h"

namespace tw {
namespace {

using test::GameHarness;

GameHarness::Options At(DateTime now) {
    GameHarness::Options o;
    o.devControls = true;
    o.now = now;
    return o;
}

class AttendanceGameTest : public ::testing::Test {
protected:
    void Open() {
        ASSERT_TRUE(game.Click("DevButton"));
        ASSERT_TRUE(game.Click("DevAttendanceButton"));
        ASSERT_TRUE(game.Shows("AttendanceBookScreen"));
        game.Click("DevButton");  // the panel out of the way again
    }
    // Waits out the popup's wait and lets the collect step end.
    void Collect() { game.Seconds(3.5f); }
    AttendanceBook& Book() { return *AttendanceBookScreen::instance->attendanceBook; }
    BonusButton& Bonus() { return *game.Find("BonusButton")->GetComponent<BonusButton>(); }
    std::string Label(const std::string& path) {
        Node* node = game.Find(path);
        return node && node->GetComponent<Text>() ? node->GetComponent<Text>()->text : "(no label " + path + ")";
    }
    bool Stamped(int day) {
        Node* cell = game.Find("Day" + std::to_string(day));
        Node* check = cell ? cell->Find("Check") : nullptr;
        return check && check->ActiveInHierarchy();
    }

    GameHarness game{At({2024, 5, 31, 10, 0, 0})};
};

TEST_F(AttendanceGameTest, TheTitlesBonusButtonOpensTheCalendarAndTheDayIsCollected) {
    game.Seconds(2);
    const int gold = GameManager::Gold();
    EXPECT_FALSE(Bonus().ShowsCountdown());
    ASSERT_TRUE(game.Click("BonusButton"));
    ASSERT_TRUE(game.Shows("AttendanceBookScreen"));
    EXPECT_EQ(GameManager::AttendanceDayNum(), 1);
    EXPECT_EQ(Book().TakenGold(), 50);
    Collect();
    EXPECT_TRUE(Bonus().ShowsCountdown());
    EXPECT_EQ(GameManager::Gold(), gold + 50);
    game.RunUntil([] { return !ManyGoldEffect::Active(); }, 10);
    ASSERT_TRUE(game.Click("AttendanceBookScreen/Frame/Card/CloseButton"));
    EXPECT_FALSE(game.Shows("AttendanceBookScreen"));
    EXPECT_TRUE(game.Shows("TitleScreen"));

    // Opened again the same day: the calendar shows, nothing is granted, it closes at once.
    ASSERT_TRUE(game.Click("BonusButton"));
    ASSERT_TRUE(game.Shows("AttendanceBookScreen"));
    EXPECT_EQ(Book().TakenGold(), 0);
    ASSERT_TRUE(game.Click("AttendanceBookScreen/Frame/Card/CloseButton"));
    EXPECT_FALSE(game.Shows("AttendanceBookScreen"));
    EXPECT_EQ(GameManager::Gold(), gold + 50);
}

TEST_F(AttendanceGameTest, ADayIsClaimedOnceWithItsGoldAndTheCountdownFollows) {
    game.Seconds(2);
    const int gold = GameManager::Gold();
    Open();
    // Booked at once, with the day: a run cut short now loses nothing and cannot claim again.
    EXPECT_EQ(GameManager::Gold(), gold + 50);
    EXPECT_EQ(GameManager::AttendanceDayNum(), 1);
    EXPECT_TRUE(GameManager::TakeTodayBonus());
    EXPECT_EQ(Book().TakenGold(), 50);
    EXPECT_EQ(Label("DailyBonusText"), "DAILY BONUS (1  7)");
    EXPECT_EQ(Label("AttendanceBookScreen/Frame/Card/RemainTime"), "14:00:00");
    EXPECT_TRUE(Stamped(1));
    EXPECT_FALSE(Stamped(2));

    // After the wait the gold shows collected; the calendar stays until it is closed.
    game.Seconds(1);
    EXPECT_TRUE(ManyGoldEffect::Active());
    EXPECT_TRUE(Bonus().ShowsCountdown());
    game.Seconds(2.5f);
    EXPECT_EQ(Book().TakenGold(), 0);
    EXPECT_EQ(GameManager::Gold(), gold + 50);
    EXPECT_EQ(GameManager::AttendanceDayNum(), 1);
    EXPECT_TRUE(game.Shows("AttendanceBookScreen"));

    // A second opening the same day grants nothing.
    game.RunUntil([] { return !ManyGoldEffect::Active(); }, 10);
    ASSERT_TRUE(game.Click("AttendanceBookScreen/Frame/Card/CloseButton"));
    EXPECT_FALSE(game.Shows("AttendanceBookScreen"));
    Open();
    EXPECT_EQ(Book().TakenGold(), 0);
    EXPECT_EQ(GameManager::Gold(), gold + 50);
    EXPECT_EQ(Label("DailyBonusText"), "DAILY BONUS (1  7)");
    ASSERT_TRUE(game.Click("AttendanceBookScreen/Frame/Card/CloseButton"));
    EXPECT_FALSE(game.Shows("AttendanceBookScreen"));
}

TEST_F(AttendanceGameTest, NextDaysSkippedDaysAClockSetBackAndTheLastDay) {
    game.Seconds(2);
    Open();
    Collect();
    EXPECT_EQ(GameManager::AttendanceDayNum(), 1);

    // Three days later: the next cell of the calendar, not the third.
    game.SetNow({2024, 6, 3, 9, 0, 0});
    game.Restart();
    game.Seconds(2);
    EXPECT_FALSE(Bonus().ShowsCountdown());
    Open();
    EXPECT_EQ(Book().TakenGold(), 60);
    EXPECT_EQ(GameManager::AttendanceDayNum(), 2);
    Collect();

    // A clock set back to an earlier day of the month is no new day.
    game.SetNow({2024, 6, 1, 9, 0, 0});
    game.Restart();
    game.Seconds(2);
    Open();
    EXPECT_EQ(Book().TakenGold(), 0);
    EXPECT_EQ(GameManager::AttendanceDayNum(), 2);

    GameManager::SetAttendanceDayNum(6);
    game.SetNow({2024, 6, 4, 9, 0, 0});
    game.Restart();
    game.Seconds(2);
    Open();
    EXPECT_EQ(Book().TakenGold(), 300);
    EXPECT_FALSE(game.Shows("AttendanceBookScreen/Frame/Card/RemainTime"));
    Collect();
    EXPECT_FALSE(game.Shows("BonusButton"));
    EXPECT_EQ(GameManager::AttendanceDayNum(), 7);
}

TEST_F(AttendanceGameTest, TheCountdownTurnsToTheBonusAtMidnightAndFollowsTheClock) {
    GameManager::SetTakeTodayBonus(true);
    game.SetNow({2024, 5, 31, 23, 59, 57});
    game.Restart();
    const int accessDays = GameManager::AccessDayNum();
    // The menu buttons pop in one after another.
    ASSERT_TRUE(game.RunUntil([&] { return game.Shows("BonusButton") && Bonus().ShowsCountdown(); }, 1));
    EXPECT_EQ(Label("TitleScreen/MiddleButtons/BonusButton/RemainTime"), "00:00:03");
    // Counted down ahead of a clock that is still before midnight: no READY that would pay nothing.
    game.Seconds(3.1f);
    EXPECT_TRUE(Bonus().ShowsCountdown());
    EXPECT_TRUE(GameManager::TakeTodayBonus());

    // Midnight while the game runs: the new day is counted once, the button
    // says READY, and a press pays the next day of the calendar.
    game.SetNow({2024, 6, 1, 0, 0, 1});
    game.Seconds(3.1f);
    EXPECT_FALSE(Bonus().ShowsCountdown());
    EXPECT_TRUE(game.Shows("TitleScreen/MiddleButtons/BonusButton/Label"));
    EXPECT_FALSE(GameManager::TakeTodayBonus());
    EXPECT_EQ(GameManager::AccessDayNum(), accessDays + 1);
    game.Seconds(3);
    EXPECT_EQ(GameManager::AccessDayNum(), accessDays + 1) << "one new day, counted once";
    const int gold = GameManager::Gold();
    const int claimed = GameManager::AttendanceDayNum();
    ASSERT_TRUE(game.Click("BonusButton"));
    EXPECT_GT(Book().TakenGold(), 0);
    EXPECT_EQ(GameManager::Gold(), gold + Book().TakenGold());
    EXPECT_EQ(GameManager::AttendanceDayNum(), claimed + 1);
    ASSERT_TRUE(game.Click("AttendanceBookScreen/Frame/Card/CloseButton"));
    EXPECT_FALSE(game.Shows("AttendanceBookScreen"));

    // An app suspended for two hours shows the time the clock says.
    game.SetNow({2024, 6, 1, 10, 0, 0});
    game.Restart();
    ASSERT_TRUE(game.RunUntil([&] { return game.Shows("BonusButton") && Bonus().ShowsCountdown(); }, 1));
    EXPECT_EQ(Label("TitleScreen/MiddleButtons/BonusButton/RemainTime"), "14:00:00");
    game.SetNow({2024, 6, 1, 12, 0, 0});
    game.Seconds(1.1f);
    EXPECT_EQ(Label("TitleScreen/MiddleButtons/BonusButton/RemainTime"), "12:00:00");
}

// However the calendar is closed while today's gold is still being
// collected, the first press closes it and the day is collected once.
TEST(AttendanceClosing, TheFirstCloseClosesAndCollectsTheDayOnce) {
    struct Case {
        const char* name;
        bool goldStillShows;
        std::function<void(GameHarness&)> close;
    };
    const Case cases[] = {
        {"CLOSE at once", true, [](GameHarness& g) { g.Click("AttendanceBookScreen/Frame/Card/CloseButton"); }},
        {"back key at once", true, [](GameHarness& g) { g.PressBack(); }},
        {"CLOSE once the gold has shown", false,
         [](GameHarness& g) {
             g.Seconds(1);
             EXPECT_TRUE(ManyGoldEffect::Active()) << "collected on opening, without a tap";
             g.RunUntil([] { return !ManyGoldEffect::Active(); }, 10);
             g.Click("AttendanceBookScreen/Frame/Card/CloseButton");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameHarness game(At({2024, 5, 31, 10, 0, 0}));
        game.Seconds(2);
        const int gold = GameManager::Gold();
        ASSERT_TRUE(game.Click("BonusButton"));
        ASSERT_TRUE(game.Shows("AttendanceBookScreen"));
        c.close(game);
        EXPECT_FALSE(game.Shows("AttendanceBookScreen"));
        EXPECT_EQ(ManyGoldEffect::Active(), c.goldStillShows) << "the day's gold shows collected";
        EXPECT_EQ(AttendanceBookScreen::instance->attendanceBook->TakenGold(), 0);
        EXPECT_TRUE(game.Find("BonusButton")->GetComponent<BonusButton>()->ShowsCountdown());
        game.Seconds(4);
        EXPECT_EQ(GameManager::Gold(), gold + 50);
        EXPECT_EQ(GameManager::AttendanceDayNum(), 1);
        EXPECT_TRUE(game.Shows("TitleScreen"));
        EXPECT_FALSE(ExitScreen::Active()) << "the back key closed the calendar only";
    }
}

}  // namespace
}  // namespace tw
