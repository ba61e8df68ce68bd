#pragma once
// The frame clock. The frame loop advances it once per frame; everything else reads it.

namespace tw {

class Time {
public:
    // Longest frame the game ever sees, so a stall does not jump the game ahead.
    static constexpr float kMaxDeltaTime = 1.f / 3.f;

    static inline float deltaTime = 0;          // scaled, capped
    static inline float unscaledDeltaTime = 0;  // real, capped
    static inline float timeScale = 1;
    static inline double time = 0;              // scaled time since start
    static inline double unscaledTime = 0;      // real game time since start
    static inline double realtimeSinceStartup = 0;
    static inline int frameCount = 0;

    // Starts a new frame that lasted realSeconds of wall-clock time.
    static void Advance(double realSeconds);
    // A frame of the wall clock alone, while the game is paused under another
    // activity: no game time, no frame of the game.
    static void AdvancePaused(double realSeconds);
    static void Reset();
};

}  // namespace tw
