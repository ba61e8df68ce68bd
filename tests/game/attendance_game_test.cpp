// The daily attendance bonus over the whole game: the title's bonus button
// and the calendar, opened from the developer controls (the game itself
// never opens it).
#include <gtest/gtest.h>

#include "bout/many_gold_effect.h"
#include "core/game_manager.h"
#include "engine/node.h"
#include "engine/text.h"
#include "screens/attendance_book_screen.h"
#include "screens/bonus_button.h"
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
    // Waits out the popup's wait, taps anywhere to collect, and lets the
    // collect step end.
    void Collect() {
        game.Seconds(1);
        game.TapCanvas({540, 300});
        game.Seconds(2.5f);
    }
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

    // Closing waits for the collect.
    ASSERT_TRUE(game.Click("AttendanceBookScreen/Frame/Card/CloseButton"));
    EXPECT_TRUE(game.Shows("AttendanceBookScreen"));
    game.PressBack();
    EXPECT_TRUE(game.Shows("AttendanceBookScreen"));

    game.Seconds(1);
    game.TapCanvas({540, 300});
    EXPECT_TRUE(ManyGoldEffect::Active());
    EXPECT_TRUE(Bonus().ShowsCountdown());
    game.Seconds(2.5f);
    EXPECT_EQ(Book().TakenGold(), 0);
    EXPECT_EQ(GameManager::Gold(), gold + 50);
    EXPECT_EQ(GameManager::AttendanceDayNum(), 1);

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
    // The menu buttons pop in one after another.
    ASSERT_TRUE(game.RunUntil([&] { return game.Shows("BonusButton") && Bonus().ShowsCountdown(); }, 1));
    EXPECT_EQ(Label("TitleScreen/MiddleButtons/BonusButton/RemainTime"), "00:00:03");
    game.Seconds(3.1f);
    EXPECT_FALSE(Bonus().ShowsCountdown());
    EXPECT_TRUE(game.Shows("TitleScreen/MiddleButtons/BonusButton/Label"));

    // An app suspended for two hours shows the time the clock says.
    game.SetNow({2024, 5, 31, 10, 0, 0});
    game.Restart();
    ASSERT_TRUE(game.RunUntil([&] { return game.Shows("BonusButton") && Bonus().ShowsCountdown(); }, 1));
    EXPECT_EQ(Label("TitleScreen/MiddleButtons/BonusButton/RemainTime"), "14:00:00");
    game.SetNow({2024, 5, 31, 12, 0, 0});
    game.Seconds(1.1f);
    EXPECT_EQ(Label("TitleScreen/MiddleButtons/BonusButton/RemainTime"), "12:00:00");
}

}  // namespace
}  // namespace tw
