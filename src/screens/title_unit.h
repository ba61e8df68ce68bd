#pragma once
// A frame-animated figure of the title screen: it loops through its frames
// at a frame time (or one time per frame), may skip frames, shakes on a
// frame or at an interval, and on request finishes its loop at frame 0,
// optionally taking a new look there.
#include <functional>
#include <memory>
#include <vector>

#include "bout/unit.h"
#include "core/content_records.h"
#include "engine/routine.h"

namespace tw {

class TitleUnit : public Unit {
public:
    // Used when both shake values are 0.
    static constexpr float kDefaultShakeTime = 0.05f;
    static constexpr float kDefaultShakeStrength = 80;

    TitleUnit() = default;
    TitleUnit(const TitleUnit&) = default;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<TitleUnit>(*this); }

    // The loop stops when it next reaches frame 0 (no frame is skipped then).
    bool finishing = false;
    bool shakeOnImage = false;
    int shakeImageNum = 0;
    float shakeTime = 0;
    float shakeStrength = 0;
    RoutineSlot shakeRoutine;

    // frameTimes: one time per frame, or empty for frameTime on every frame.
    void StartAnimate(int startFrame, float frameTime, std::vector<int> skipFrames, float startElapsed,
                      std::vector<float> frameTimes);
    void FinishAnimate();
    // Finishes, then takes this look at frame 0 and stops every routine.
    void FinishAnimate(const CharacterImageInfo& record);
    void RepeatShakeByTime(float interval, float time, float strength, float startElapsed);
    void RepeatShakeByImage(int frame, float time, float strength);
    void WeakShake();
    void PlaySound(int soundId);

    // The frame loop runs.
    bool Animating() const { return frameLoop.IsRunning(); }

    void OnEnable() override;

private:
    // A loop or shake asked for while the figure is hidden (its screen is
    // still waking it) starts as the figure shows.
    // A copy (a clone) has nothing pending: the action would run on the original.
    struct Pending {
        std::function<void()> start;
        Pending() = default;
        Pending(const Pending&) {}
        Pending& operator=(const Pending&) { return *this; }
    };
    void WhenShown(Pending& pending, std::function<void()> start);

    Routine FrameLoopRoutine(float frameTime, std::vector<int> skipFrames, float startElapsed,
                             std::vector<float> frameTimes);
    Routine RepeatShakeRoutine(float interval, float startElapsed);
    Routine FinishToImageRoutine(CharacterImageInfo record);
    void Shake();

    RoutineSlot frameLoop;
    Pending pendingAnimate;
    Pending pendingShake;
};

}  // namespace tw
