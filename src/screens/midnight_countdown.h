#pragma once
// The time left until midnight as the bonus button and the calendar show it
// ("09:05:00"), counted down once a second of real time. Each tick reads the
// clock again, so after the app was suspended the label is right at once.
#include <functional>
#include <string>

#include "engine/routine.h"

namespace tw {

class Text;

struct RemainTime {
    int hours = 0, minutes = 0, seconds = 0;
    bool Zero() const { return hours == 0 && minutes == 0 && seconds == 0; }
};

// Two digits at least for each part.
std::string FormatRemainTime(const RemainTime& time);

// Writes the time on label (which may be gone), then again every second;
// when the time is already 0:00:00 calls atMidnight (if any) and ends. Start
// it on the component that owns the label.
Routine CountDownToMidnight(Text* label, RemainTime* shown, std::function<void()> atMidnight);

}  // namespace tw
