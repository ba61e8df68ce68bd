/*
 * Runs a countdown as a coroutine that compares two values on each tick: the counted time and the
 * distance to a fixed midnight.
 */
#include "screens/midnight_countdown.h"

#include <algorithm>
#include <cstdio>

#include "core/date_time.h"
#include "core/game_manager.h"
#include "engine/text.h"

namespace tw {

std::string FormatRemainTime(const RemainTime& time) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", time.hours, time.minutes, time.seconds);
    return text;
}

Routine CountDownToMidnight(Text* label, RemainTime* shown, std::function<void()> atMidnight) {
    RemainTime left;
    GameManager::ComputeRemainTimeToNextDay(left.hours, left.minutes, left.seconds);
    // Fixed once before the loop, because asking again after midnight would give the time to the
    // following one and zero could be missed.
    const DateTime midnight =
        GameManager::Now() + TimeSpan{left.hours * 3600LL + left.minutes * 60LL + left.seconds};
    for (;;) {
        if (shown) *shown = left;
        if (label) label->text = FormatRemainTime(left);
        // Tested before the wait, so a start at zero calls back at once, and the label already
        // reads 00:00:00 by then.
        if (left.Zero()) {
            if (atMidnight) atMidnight();
            co_return;
        }
        co_await Wait::Realtime(1);
        // One second less, but never more than the clock says is left (a
        // suspended app wakes to the right time, a day change to zero).
        GameManager::DecreaseRemainTime(left.hours, left.minutes, left.seconds);
        const int64_t byClock = std::max<int64_t>(0, (midnight - GameManager::Now()).TotalSeconds());
        const int64_t counted = left.hours * 3600LL + left.minutes * 60LL + left.seconds;
        if (byClock < counted) {
            // Splits the seconds again: 3725 gives 1 hour, 62 % 60 = 2 minutes and 5 seconds.
            left = {static_cast<int>(byClock / 3600), static_cast<int>(byClock / 60 % 60),
                    static_cast<int>(byClock % 60)};
        }
    }
}

}  // namespace tw
