/*
 * Turns wall-clock frame lengths into shared clock values, capping and scaling game time while
 * real time counts in full.
 */
#include "engine/time.h"

#include <algorithm>

namespace tw {

void Time::Advance(double realSeconds) {
    realSeconds = std::max(0.0, realSeconds);
    realtimeSinceStartup += realSeconds;
    // A 2 second stall at timeScale 0.5 adds 2 to realtimeSinceStartup, 1/3 to unscaledTime and
    // 1/6 to time.
    unscaledDeltaTime = static_cast<float>(std::min<double>(realSeconds, kMaxDeltaTime));
    deltaTime = unscaledDeltaTime * std::max(0.f, timeScale);
    unscaledTime += unscaledDeltaTime;
    time += deltaTime;
    ++frameCount;
}

void Time::AdvancePaused(double realSeconds) {
    realtimeSinceStartup += std::max(0.0, realSeconds);
    deltaTime = unscaledDeltaTime = 0;
}

void Time::Reset() {
    deltaTime = unscaledDeltaTime = 0;
    timeScale = 1;
    time = unscaledTime = realtimeSinceStartup = 0;
    frameCount = 0;
}

}  // namespace tw
