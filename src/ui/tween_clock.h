#pragma once
// The two clocks a UI tween may count in: real time runs on at time scale 0,
// game time stops with it.
#include "engine/routine.h"
#include "engine/time.h"

namespace tw::TweenClock {

inline float FrameTime(bool realTime) { return realTime ? Time::unscaledDeltaTime : Time::deltaTime; }

inline WaitAwaiter WaitFor(float seconds, bool realTime) {
    return realTime ? Wait::Realtime(seconds) : Wait::Seconds(seconds);
}

}  // namespace tw::TweenClock
