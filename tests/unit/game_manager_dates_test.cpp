// Daily timers and dated records against a clock the test sets.
#include <string>
#include <tuple>

#include "core/date_time.h"
#include "core/game_manager.h"
#include "engine/log.h"
#include "engine/player_prefs.h"
#include "support/game_state_fixture.h"

namespace tw {
namespace {

using GM = GameManager;

// Each test sets up stored keys or setters, moves the inherited `now`, which GameManager reads as
// the current time, and then checks what the date functions answer. The fixture's clock starts on
// 31 May 2024. Expected values can therefore be exact to the second and don't depend on the day
// the tests run.
class DatesTest : public test::GameStateTest {
protected:
    // Writes the three keys directly, so a test can store a last access that is no real date, such
    // as 0/0/0.
    static void StoreAccess(int y, int m, int d) {
        PlayerPrefs::SetInt("AccessYear", y);
        PlayerPrefs::SetInt("AccessMonth", m);
        PlayerPrefs::SetInt("AccessDay", d);
    }
    // The creation-time counting of an access day.
    static void StartApp() {
        // CheckNextDayAccess does more than answer: on a new day it also records today, so a
        // second call on the same day returns false. Call it once per start, or the day goes
        // uncounted.
        if (GM::CheckNextDayAccess()) GM::SetAccessDayNum(GM::AccessDayNum() + 1);
    }
};

TEST_F(DatesTest, FirstStartIsANewDayAndASecondStartThatDayIsNot) {
    // Both flags start opposite to what a new day leaves behind, so the checks below prove that
    // they were reset.
    GM::SetTakeTodayBonus(true);
    GM::SetHouseAdPopupState(false);
    StartApp();
    EXPECT_EQ(GM::AccessDayNum(), 1);
    EXPECT_EQ(GM::LastAccessYear(), 2024);
    EXPECT_EQ(GM::LastAccessMonth(), 5);
    EXPECT_EQ(GM::LastAccessDay(), 31);
    EXPECT_FALSE(GM::TakeTodayBonus());
    EXPECT_TRUE(GM::HouseAdPopupState());
    EXPECT_TRUE(GM::UpdatedLastAccess());

    // Stands in for closing and reopening the app. The stored access date survives it, which is
    // why the second start finds the day already counted.
    GM::ResetRunState();
    GM::SetTakeTodayBonus(true);
    now.hour = 23;
    StartApp();
    EXPECT_EQ(GM::AccessDayNum(), 1);
    EXPECT_TRUE(GM::TakeTodayBonus());
    EXPECT_FALSE(GM::UpdatedLastAccess());
}

struct NewDayCase {
    DateTime stored;
    DateTime now;
    bool newDay;
};

TEST_F(DatesTest, NewDayWhenAnyPartOfTodayIsGreater) {
    // Year, month and day are compared separately and one greater part is enough. From 2023-12-31
    // to 2024-1-1 the month and day both fall, yet the greater year makes it a new day.
    const NewDayCase cases[] = {
        {{2023, 12, 31}, {2024, 1, 1}, true},
        {{2024, 5, 30}, {2024, 5, 31}, true},
        {{2024, 5, 31}, {2024, 5, 31}, false},
        {{2024, 3, 15}, {2024, 2, 20}, true},   // clock set back: the day number alone counts
        {{2024, 3, 15}, {2024, 3, 10}, false},  // earlier, with no part greater
        {{0, 0, 0}, {2024, 1, 1}, true},
    };
    for (const NewDayCase& c : cases) {
        // A row that finds a new day stores its own date, so the store is emptied before the next
        // row.
        PlayerPrefs::DeleteAll();
        StoreAccess(c.stored.year, c.stored.month, c.stored.day);
        now = c.now;
        EXPECT_EQ(GM::CheckNextDayAccess(), c.newDay) << c.stored.ToString() << " -> " << c.now.ToString();
    }
}

// Three inputs followed by three expected results. The midnight test reads the inputs as a time of
// day, the countdown test as the time still remaining.
struct MidnightCase {
    int h, m, s;
    int hours, minutes, seconds;
};

TEST_F(DatesTest, RemainingTimeToMidnight) {
    // 10:00:01 is second 36001 of the day, and 86400 - 36001 = 50399 seconds, or 13:59:59. Exactly
    // at midnight the answer is a full 24 hours, not zero.
    const MidnightCase cases[] = {
        {10, 0, 1, 13, 59, 59}, {23, 59, 30, 0, 0, 30}, {10, 0, 0, 14, 0, 0},
        {0, 0, 0, 24, 0, 0},    {23, 59, 59, 0, 0, 1},  {12, 30, 0, 11, 30, 0},
    };
    for (const MidnightCase& c : cases) {
        now = {2024, 5, 31, c.h, c.m, c.s};
        // No correct result is -1, so an output that was never written shows up.
        int hours = -1, minutes = -1, seconds = -1;
        GM::ComputeRemainTimeToNextDay(hours, minutes, seconds);
        EXPECT_EQ(hours, c.hours) << now.ToString();
        EXPECT_EQ(minutes, c.minutes) << now.ToString();
        EXPECT_EQ(seconds, c.seconds) << now.ToString();
    }
}

TEST_F(DatesTest, CountdownTakesOneSecondOffUntilZero) {
    // Borrowing runs through minutes and hours: 1:00:00 is 3600 seconds, and one less is 0:59:59.
    const MidnightCase cases[] = {
        // before -> after
        {1, 0, 0, 0, 59, 59}, {0, 1, 0, 0, 0, 59}, {0, 0, 5, 0, 0, 4}, {2, 30, 0, 2, 29, 59},
    };
    for (const MidnightCase& c : cases) {
        int h = c.h, m = c.m, s = c.s;
        EXPECT_TRUE(GM::DecreaseRemainTime(h, m, s));
        EXPECT_EQ((std::tuple{h, m, s}), (std::tuple{c.hours, c.minutes, c.seconds}));
    }
    // At zero the call returns false and leaves the parts alone, so a caller can use the result to
    // stop its countdown.
    int h = 0, m = 0, s = 0;
    EXPECT_FALSE(GM::DecreaseRemainTime(h, m, s));
    EXPECT_EQ((std::tuple{h, m, s}), (std::tuple{0, 0, 0}));
}

TEST_F(DatesTest, FreeGiftIsReadySixHoursAfterItWasTaken) {
    GM::BuildCostumeLists();  // only the starter pair owned: much left to win
    GM::SetTakeFreeGiftTime({2024, 5, 31, 9, 0, 0});
    // Taken at 9:00, the gift is due at 15:00. One second earlier it is refused, and at 15:00:00
    // exactly it is ready.
    now = {2024, 5, 31, 14, 59, 59};
    EXPECT_FALSE(GM::FreeGiftTiming());
    EXPECT_EQ(GM::RemainTimeToFreeGift().TotalSeconds(), 1);
    now = {2024, 5, 31, 15, 0, 0};
    EXPECT_TRUE(GM::FreeGiftTiming());
    now = {2024, 6, 1, 2, 0, 0};
    EXPECT_TRUE(GM::FreeGiftTiming());
    // The remaining time isn't held at zero: 2:00 the next day is 11 hours past 15:00, so it is
    // negative.
    EXPECT_EQ(GM::RemainTimeToFreeGift().TotalSeconds(), -11 * 3600);
    EXPECT_EQ(GM::NextFreeGiftTime(), (DateTime{2024, 5, 31, 15, 0, 0}));
}

TEST_F(DatesTest, FreeGiftNeverDueWithEveryCostumeOwned) {
    // Reduces every costume type to ids 0 and 1, so four calls are enough to own everything.
    GM::SetCostumeIdSource([](CostumeType) { return std::vector<int>{0, 1}; });
    GM::TakeWeapon(1);
    GM::TakeDress(1);
    GM::SetWeaponState(0, 2);
    GM::SetDressState(0, 2);
    GM::BuildCostumeLists();
    // Years past any six-hour wait, so ownership alone can hold the gift back.
    now = {2030, 1, 1, 0, 0, 0};
    EXPECT_FALSE(GM::FreeGiftTiming());
}

TEST_F(DatesTest, FreshStoreHasTheGiftReadyAndEveryRecordAtTheDefaultDate) {
    GM::BuildCostumeLists();
    EXPECT_EQ(GM::TakeFreeGiftTime(), GM::DefaultDate());
    EXPECT_TRUE(GM::FreeGiftTiming());
    EXPECT_EQ(GM::LastUpdateLevelDate(), GM::DefaultDate());
    EXPECT_EQ(GM::LastUpdateHousePopupAdYear(), GM::DefaultDate().year);
    EXPECT_EQ(GM::LastUpdateHouseAdNativeMonth(), GM::DefaultDate().month);
}

TEST_F(DatesTest, FreeGiftTimeKeepsMinutesAndSeconds) {
    GM::SetTakeFreeGiftTime({2024, 2, 29, 23, 45, 12});
    EXPECT_EQ(PlayerPrefs::GetInt("TakeFreeGiftMin"), 45);
    EXPECT_EQ(PlayerPrefs::GetInt("TakeFreeGiftSec"), 12);
    EXPECT_EQ(GM::TakeFreeGiftTime(), (DateTime{2024, 2, 29, 23, 45, 12}));
    // Six hours from 23:45:12 on 29 February crosses both midnight and the end of a leap month.
    EXPECT_EQ(GM::NextFreeGiftTime(), (DateTime{2024, 3, 1, 5, 45, 12}));
}

TEST_F(DatesTest, StoredPartsThatFormNoDateReadAsTheDefaultDate) {
    Log::Capture log;
    GM::SetTakeFreeGiftTime({2024, 2, 30, 9, 0, 0});  // no 30 February
    EXPECT_EQ(GM::TakeFreeGiftTime(), GM::DefaultDate());
    // One bad part discards the whole record; the year and day aren't combined with a corrected
    // month.
    PlayerPrefs::SetInt("LevelMonth", 13);
    EXPECT_EQ(GM::LastUpdateLevelDate(), GM::DefaultDate());
    EXPECT_TRUE(GM::IsUpdatedLevel({2001, 1, 1, 0}));
    PlayerPrefs::SetInt("LevelMonth", 0);
    EXPECT_EQ(GM::LastUpdateLevelDate(), GM::DefaultDate());
    EXPECT_TRUE(log.Contains("is not a date"));
}

TEST_F(DatesTest, ADefaultDateThatCannotExistFallsBackToTheBuiltInOne) {
    Log::Capture log;
    GM::Settings settings;
    settings.defaultMonth = 0;
    GM::ApplySettings(settings);
    EXPECT_EQ(GM::DefaultDate(), (DateTime{2000, 1, 1, 0, 0, 0}));
    EXPECT_TRUE(log.Contains("Default date"));
    // Starts again from fresh settings, so the rejected month can't affect the second half.
    settings = GM::Settings{};
    settings.defaultYear = 2015;
    settings.defaultMonth = 6;
    settings.defaultDay = 15;
    settings.defaultHour = 12;
    GM::ApplySettings(settings);
    EXPECT_EQ(GM::DefaultDate(), (DateTime{2015, 6, 15, 12, 0, 0}));
    // Nothing is stored for the level date, so the read follows the default just applied.
    EXPECT_EQ(GM::LastUpdateLevelDate(), GM::DefaultDate());
}

TEST_F(DatesTest, IsUpdatedComparesDownToTheHourOnly) {
    GM::UpdateLastLevelDate({2024, 5, 31, 10, 0, 0});
    // Unlike the new-day check, this one respects date order: 30 May 23:00 isn't later than 31 May
    // 10:00, although its hour is greater. Minutes are ignored, so 10:59 still equals 10:00.
    const std::pair<DateTime, bool> cases[] = {
        {{2024, 5, 31, 10, 59, 0}, false},
        {{2024, 5, 31, 11, 0, 0}, true},
        {{2024, 5, 30, 23, 0, 0}, false},
        {{2024, 5, 31, 10, 0, 0}, false},
        {{2025, 1, 1, 0, 0, 0}, true},
        {{2023, 12, 31, 23, 0, 0}, false},
        {{2024, 6, 1, 0, 0, 0}, true},
    };
    for (const auto& [given, later] : cases) EXPECT_EQ(GM::IsUpdatedLevel(given), later) << given.ToString();
    // Asking doesn't record anything; the stored hour is still the one written at the top.
    EXPECT_EQ(PlayerPrefs::GetInt("LevelHour"), 10);
}

TEST_F(DatesTest, TheThreeDatedRecordsAreIndependent) {
    const DateTime date{2024, 7, 1, 8, 0, 0};
    const DateTime later{2024, 7, 1, 9, 0, 0};
    GM::UpdateLastHouseAdPopupDate(date);
    EXPECT_TRUE(GM::IsUpdatedHouseAdNative(later));
    // The popup record alone was written, so the other two still hold the default date and see the
    // same moment as later.
    EXPECT_TRUE(GM::IsUpdatedHouseAdNative(date));
    EXPECT_FALSE(GM::IsUpdatedHouseAdPopup(date));
    EXPECT_TRUE(GM::IsUpdatedLevel(date));

    GM::UpdateLastHouseAdNativeDate(later);
    EXPECT_FALSE(GM::IsUpdatedHouseAdNative(later));
    EXPECT_TRUE(GM::IsUpdatedHouseAdPopup(later));
    EXPECT_EQ(PlayerPrefs::GetInt("HouseAdPopupHour"), 8);
    EXPECT_EQ(PlayerPrefs::GetInt("HouseAdNativeHour"), 9);
    EXPECT_EQ(GM::LastUpdateHouseAdNativeHour(), 9);
    EXPECT_EQ(GM::LastUpdateHousePopupAdDay(), 1);
}

TEST(DateTimeTest, SecondsRoundTripAcrossMonthsYearsAndLeapDays) {
    const DateTime dates[] = {{1, 1, 1, 0, 0, 0},     {1970, 1, 1, 0, 0, 0},   {2000, 2, 29, 23, 59, 59},
                              {2024, 12, 31, 12, 0, 0}, {2100, 3, 1, 0, 0, 1}, {9999, 12, 31, 23, 59, 59}};
    for (const DateTime& d : dates) EXPECT_EQ(DateTime::FromSeconds(d.ToSeconds()), d) << d.ToString();
    // 2024 has a 29 February between these dates, making two days; 2023 has none, making one.
    EXPECT_EQ((DateTime{2024, 3, 1} - DateTime{2024, 2, 28}).TotalSeconds(), 2 * 86400);
    EXPECT_EQ((DateTime{2023, 3, 1} - DateTime{2023, 2, 28}).TotalSeconds(), 86400);
    EXPECT_FALSE(DateTime::IsValid(2023, 2, 29));
    // 1900 divides by 100 but not by 400, so it is no leap year, while 2000 is.
    EXPECT_FALSE(DateTime::IsValid(1900, 2, 29));
    EXPECT_TRUE(DateTime::IsValid(2000, 2, 29));
    EXPECT_FALSE(DateTime::IsValid(2024, 1, 1, 24));
}

}  // namespace
}  // namespace tw
