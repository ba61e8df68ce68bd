#pragma once
// A local calendar date and time to the second, and a span between two of them.
// The game keeps its dates as separate year, month, day, hour (minute, second)
// numbers, so this type only has to build, check, shift and compare them.
#include <compare>
#include <cstdint>
#include <string>

namespace tw {

struct TimeSpan {
    int64_t totalSeconds = 0;

    static constexpr TimeSpan FromHours(int64_t h) { return {h * 3600}; }
    constexpr int64_t TotalSeconds() const { return totalSeconds; }
    // Components as a clock shows them; negative spans give negative parts.
    constexpr int64_t Days() const { return totalSeconds / 86400; }
    constexpr int Hours() const { return static_cast<int>(totalSeconds / 3600 % 24); }
    constexpr int Minutes() const { return static_cast<int>(totalSeconds / 60 % 60); }
    constexpr int Seconds() const { return static_cast<int>(totalSeconds % 60); }
    constexpr auto operator<=>(const TimeSpan&) const = default;
};

struct DateTime {
    int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;

    // Years 1 to 9999, real month lengths (leap years included), 24-hour clock.
    static bool IsValid(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    bool IsValid() const { return IsValid(year, month, day, hour, minute, second); }
    static int DaysInMonth(int year, int month);

    // Seconds since 0001-01-01 00:00:00 (proleptic Gregorian); only for valid dates.
    int64_t ToSeconds() const;
    static DateTime FromSeconds(int64_t seconds);

    DateTime operator+(TimeSpan span) const { return FromSeconds(ToSeconds() + span.totalSeconds); }
    TimeSpan operator-(const DateTime& other) const { return {ToSeconds() - other.ToSeconds()}; }
    // Field order is chronological order for valid dates.
    constexpr auto operator<=>(const DateTime&) const = default;

    // "2024-05-31 10:00:00", for log lines.
    std::string ToString() const;
};

}  // namespace tw
