// Game state: access days, the countdown to midnight, the free-gift timer and
// the dates of downloaded data.
#include "core/game_manager.h"
#include "core/game_manager_store.h"
#include "engine/log.h"

namespace tw {

using game_store::ReadInt;
using game_store::WriteInt;

namespace {

// A date kept as year, month, day and hour keys with a common prefix.
struct DatedKeys {
    // Each field holds the name of a key, not a value. All four are plain strings, so the
    // initialisers below must keep the order year, month, day, hour: a swap would still compile.
    const char* year;
    const char* month;
    const char* day;
    const char* hour;
};

constexpr DatedKeys kLevelDate{"LevelYear", "LevelMonth", "LevelDay", "LevelHour"};
constexpr DatedKeys kHouseAdPopupDate{"HouseAdPopupYear", "HouseAdPopupMonth", "HouseAdPopupDay", "HouseAdPopupHour"};
constexpr DatedKeys kHouseAdNativeDate{"HouseAdNativeYear", "HouseAdNativeMonth", "HouseAdNativeDay",
                                       "HouseAdNativeHour"};

// The gift time has its own six keys, since it is kept to the second where DatedKeys stops at the
// hour.
constexpr const char* kGiftYear = "TakeFreeGiftYear";
constexpr const char* kGiftMonth = "TakeFreeGiftMonth";
constexpr const char* kGiftDay = "TakeFreeGiftDay";
constexpr const char* kGiftHour = "TakeFreeGiftHour";
constexpr const char* kGiftMin = "TakeFreeGiftMin";
constexpr const char* kGiftSec = "TakeFreeGiftSec";

// Parts that cannot form a date (a hand-edited or damaged save) read as the
// default date, so nothing downstream works on an impossible date.
DateTime DateOrDefault(const DateTime& stored, const char* what) {
    if (stored.IsValid()) return stored;
    const DateTime fallback = GameManager::DefaultDate();
    Log::Warning("Stored ", what, " ", stored.year, "-", stored.month, "-", stored.day, " ", stored.hour, ":",
                 stored.minute, ":", stored.second, " is not a date; reading ", fallback.ToString());
    return fallback;
}

// Each part defaults to the default date's part.
DateTime ReadDated(const DatedKeys& keys) {
    const DateTime d = GameManager::DefaultDate();
    const DateTime stored{ReadInt(keys.year, d.year), ReadInt(keys.month, d.month), ReadInt(keys.day, d.day),
                          ReadInt(keys.hour, d.hour), 0, 0};
    // The year key serves here only to name the date in the warning.
    return DateOrDefault(stored, keys.year);
}

// Minutes and seconds are dropped: 14:45 is stored as hour 14 and reads back as 14:00.
void WriteDated(const DatedKeys& keys, const DateTime& date) {
    WriteInt(keys.year, date.year);
    WriteInt(keys.month, date.month);
    WriteInt(keys.day, date.day);
    WriteInt(keys.hour, date.hour);
}

// The member pointer picks the matching default. A single part is not checked against the others,
// so it can differ from what ReadDated gives when the stored parts form no valid date.
int ReadDatedPart(const char* key, int DateTime::*part) { return ReadInt(key, GameManager::DefaultDate().*part); }

// Year, then month, day and hour: the first part that differs decides.
bool IsLater(const DateTime& given, const DateTime& stored) {
    // With 1 March 05h against 28 February 23h of the same year, the month decides and the smaller
    // hour is never compared.
    for (int DateTime::*part : {&DateTime::year, &DateTime::month, &DateTime::day, &DateTime::hour}) {
        if (given.*part != stored.*part) return given.*part > stored.*part;
    }
    // Equal down to the hour is not later, so two dates within the same hour do not count as an
    // update.
    return false;
}

}  // namespace

DateTime GameManager::DefaultDate() { return game_store::Run().defaultDate; }

// ---- Access days -------------------------------------------------------------------

int GameManager::LastAccessYear() { return ReadInt("AccessYear"); }
int GameManager::LastAccessMonth() { return ReadInt("AccessMonth"); }
int GameManager::LastAccessDay() { return ReadInt("AccessDay"); }

void GameManager::UpdateLastAccess() {
    game_store::Run().updatedLastAccess = true;
    // One read of the clock, so a start at midnight cannot store parts of two days.
    const DateTime now = Now();
    WriteInt("AccessDay", now.day);
    WriteInt("AccessMonth", now.month);
    WriteInt("AccessYear", now.year);
}

// Meant to act on the first call of a day: that call stores the date through UpdateLastAccess, so
// later calls on the same day return false.
bool GameManager::CheckNextDayAccess() {
    const DateTime now = Now();
    // The day counts as unchanged only if no stored part is behind today's. From 31 January to 1
    // February the stored day 31 is not behind 1, but month 1 is behind 2, so a new day is found.
    if (LastAccessYear() >= now.year && LastAccessMonth() >= now.month && LastAccessDay() >= now.day) return false;
    SetHouseAdPopupState(true);
    // Reopens the daily bonus that BookAttendanceDay marks as taken.
    SetTakeTodayBonus(false);
    UpdateLastAccess();
    return true;
}

// ---- Countdown to midnight -----------------------------------------------------------

void GameManager::GetNow(int& hour, int& minute, int& second) {
    const DateTime now = Now();
    hour = now.hour;
    minute = now.minute;
    second = now.second;
}

// Works upward from the seconds: a part above zero is taken from 60 and carries one into the next.
// At 22:15:30 the seconds give 30, the minutes count as 16 and give 44, and the hour counts as 23
// and gives 1, so 1:44:30 remains. Exactly midnight gives 24:00:00.
void GameManager::ComputeRemainTimeToNextDay(int& hours, int& minutes, int& seconds) {
    int h = 0, m = 0, s = 0;
    GetNow(h, m, s);
    if (s > 0) {
        seconds = 60 - s;
        ++m;
    } else {
        seconds = 0;
    }
    // The carry can bring m to 60, as at 22:59:30; the minutes then come out as 0 and the hour
    // still moves up, giving 1:00:30.
    if (m > 0) {
        minutes = 60 - m;
        ++h;
    } else {
        minutes = 0;
    }
    hours = 24 - h;
}

// Takes one second off in place. The step from one second to zero still returns true; false comes
// on the next call, which finds everything at zero and changes nothing.
bool GameManager::DecreaseRemainTime(int& hours, int& minutes, int& seconds) {
    if (seconds > 0) {
        --seconds;
        return true;
    }
    if (minutes == 0 && hours == 0) return false;
    seconds = 59;
    // Borrows a minute, and an hour if there is no minute left: 1:00:00 becomes 0:59:59.
    if (--minutes < 0) {
        minutes = 59;
        if (hours > 0) --hours;
    }
    return true;
}

// ---- Free gift --------------------------------------------------------------------------

DateTime GameManager::TakeFreeGiftTime() {
    const DateTime d = DefaultDate();
    // Minutes and seconds default to 0, not to the default date's own parts.
    const DateTime stored{ReadInt(kGiftYear, d.year), ReadInt(kGiftMonth, d.month), ReadInt(kGiftDay, d.day),
                          ReadInt(kGiftHour, d.hour),  ReadInt(kGiftMin, 0),        ReadInt(kGiftSec, 0)};
    return DateOrDefault(stored, "free-gift time");
}

void GameManager::SetTakeFreeGiftTime(const DateTime& date) {
    WriteInt(kGiftYear, date.year);
    WriteInt(kGiftMonth, date.month);
    WriteInt(kGiftDay, date.day);
    WriteInt(kGiftHour, date.hour);
    WriteInt(kGiftMin, date.minute);
    WriteInt(kGiftSec, date.second);
}

// Until a gift time is stored, the wait is counted from the default date.
DateTime GameManager::NextFreeGiftTime() { return TakeFreeGiftTime() + TimeSpan::FromHours(kFreeGiftWaitHours); }

// Turns negative once the wait is over.
TimeSpan GameManager::RemainTimeToFreeGift() { return NextFreeGiftTime() - Now(); }

bool GameManager::FreeGiftTiming() {
    // With every costume owned there is no gift, however long the wait has been. The exact second
    // at which the wait ends already counts as due.
    return RemainUnownedCostume() && RemainTimeToFreeGift().TotalSeconds() <= 0;
}

// ---- Dated records ----------------------------------------------------------------------

int GameManager::LastUpdateLevelYear() { return ReadDatedPart(kLevelDate.year, &DateTime::year); }
int GameManager::LastUpdateLevelMonth() { return ReadDatedPart(kLevelDate.month, &DateTime::month); }
int GameManager::LastUpdateLevelDay() { return ReadDatedPart(kLevelDate.day, &DateTime::day); }
int GameManager::LastUpdateLevelHour() { return ReadDatedPart(kLevelDate.hour, &DateTime::hour); }
DateTime GameManager::LastUpdateLevelDate() { return ReadDated(kLevelDate); }
// Testing stores nothing, so a newer date keeps reading as newer until UpdateLastLevelDate saves
// it. The two house-ad records below work the same way on their own keys.
bool GameManager::IsUpdatedLevel(const DateTime& date) { return IsLater(date, ReadDated(kLevelDate)); }
void GameManager::UpdateLastLevelDate(const DateTime& date) { WriteDated(kLevelDate, date); }

int GameManager::LastUpdateHousePopupAdYear() { return ReadDatedPart(kHouseAdPopupDate.year, &DateTime::year); }
int GameManager::LastUpdateHousePopupAdMonth() { return ReadDatedPart(kHouseAdPopupDate.month, &DateTime::month); }
int GameManager::LastUpdateHousePopupAdDay() { return ReadDatedPart(kHouseAdPopupDate.day, &DateTime::day); }
int GameManager::LastUpdateHousePopupAdHour() { return ReadDatedPart(kHouseAdPopupDate.hour, &DateTime::hour); }
bool GameManager::IsUpdatedHouseAdPopup(const DateTime& date) { return IsLater(date, ReadDated(kHouseAdPopupDate)); }
void GameManager::UpdateLastHouseAdPopupDate(const DateTime& date) { WriteDated(kHouseAdPopupDate, date); }

int GameManager::LastUpdateHouseAdNativeYear() { return ReadDatedPart(kHouseAdNativeDate.year, &DateTime::year); }
int GameManager::LastUpdateHouseAdNativeMonth() { return ReadDatedPart(kHouseAdNativeDate.month, &DateTime::month); }
int GameManager::LastUpdateHouseAdNativeDay() { return ReadDatedPart(kHouseAdNativeDate.day, &DateTime::day); }
int GameManager::LastUpdateHouseAdNativeHour() { return ReadDatedPart(kHouseAdNativeDate.hour, &DateTime::hour); }
bool GameManager::IsUpdatedHouseAdNative(const DateTime& date) { return IsLater(date, ReadDated(kHouseAdNativeDate)); }
void GameManager::UpdateLastHouseAdNativeDate(const DateTime& date) { WriteDated(kHouseAdNativeDate, date); }

}  // namespace tw
