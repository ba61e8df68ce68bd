/*
 * Runs a figure's frame loop and its shakes as routines that check their clocks once per rendered
 * frame. A request to start the loop or the timed shake goes through WhenShown, which runs it at
 * once or parks it until OnEnable. FinishAnimate only sets a flag for the frame loop, which then
 * ends itself on frame 0. The timed shake and the shake on a frame share one time and strength, so
 * the latest request sets them for both.
 */
#include "screens/title_unit.h"

#include <algorithm>
#include <utility>

#include "core/routine_utils.h"
#include "core/sound_manager.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/time.h"

namespace tw {

void TitleUnit::WhenShown(Pending& pending, std::function<void()> start) {
    if (HasNode() && GetNode().ActiveInHierarchy()) {
        // Only the latest request counts: running one drops what was parked, and parking one
        // replaces it.
        pending.start = nullptr;
        start();
    } else {
        pending.start = std::move(start);
    }
}

void TitleUnit::OnEnable() {
    // Moved out first: a start may ask again.
    if (auto start = std::exchange(pendingAnimate.start, nullptr)) start();
    if (auto start = std::exchange(pendingShake.start, nullptr)) start();
}

void TitleUnit::StartAnimate(int startFrame, float frameTime, std::vector<int> skipFrames, float startElapsed,
                             std::vector<float> frameTimes) {
    finishing = false;
    SetCurImageNum(startFrame);
    WhenShown(pendingAnimate, [this, frameTime, skipFrames = std::move(skipFrames), startElapsed,
                               frameTimes = std::move(frameTimes)] {
        RoutineUtils::RestartRoutine(*this, frameLoop, FrameLoopRoutine(frameTime, skipFrames, startElapsed, frameTimes));
    });
}

Routine TitleUnit::FrameLoopRoutine(float frameTime, std::vector<int> skipFrames, float startElapsed,
                                    std::vector<float> frameTimes) {
    // Counted once for the whole loop, so a look with another number of frames needs a new
    // StartAnimate.
    const int frames = static_cast<int>(imageSprites.size());
    if (frames == 0) {
        Log::Warning("Title figure ", GetNode().Name(), " has no frames to loop");
        co_return;
    }
    // Per-frame times count only when there is one for every frame.
    const bool perFrame = static_cast<int>(frameTimes.size()) >= frames;
    const auto skipped = [&](int frame) {
        return std::find(skipFrames.begin(), skipFrames.end(), frame) != skipFrames.end();
    };
    float elapsed = startElapsed;
    for (;;) {
        // A start frame outside the list (or a look with fewer frames) has no time of its own.
        const bool listed = curImageNum >= 0 && static_cast<size_t>(curImageNum) < frameTimes.size();
        const float time = perFrame && listed ? frameTimes[static_cast<size_t>(curImageNum)] : frameTime;
        // At most one step per pass, with the rest carried over: at 0.1 s a frame and 0.25 s
        // elapsed, this pass leaves 0.15 s and the next one steps again.
        if (elapsed > time) {
            elapsed -= time;
            int next = (curImageNum + 1) % frames;
            // With 4 frames and frame 2 skipped, frame 1 leads to frame 3. The guard ends the
            // search when every frame is skipped. Finishing ignores the skips, or a skipped frame
            // 0 would never come and the loop would not end.
            for (int guard = 0; !finishing && skipped(next) && guard < frames; ++guard) next = (next + 1) % frames;
            SetCurImageNum(next);
            if (shakeOnImage && curImageNum == shakeImageNum) Shake();
            if (finishing && curImageNum == 0) co_return;
        }
        co_await Wait::NextFrame();
        elapsed += Time::deltaTime;
    }
}

void TitleUnit::FinishAnimate() {
    finishing = true;
    // A parked shake has to go as well, or it would start when the figure next shows.
    pendingShake.start = nullptr;
    RoutineUtils::StopRoutine(*this, shakeRoutine);
}

void TitleUnit::FinishAnimate(const CharacterImageInfo& record) {
    FinishAnimate();
    StartRoutine(FinishToImageRoutine(record));
}

// Takes the record by value, since the routine can outlive the caller's reference. It relies on
// the frame loop to bring the figure to frame 0, and stops everything last because that includes
// this routine.
Routine TitleUnit::FinishToImageRoutine(CharacterImageInfo record) {
    while (curImageNum != 0) co_await Wait::NextFrame();
    SetImageData(record);
    SetCurImageNum(0);
    StopAllRoutines();
}

void TitleUnit::RepeatShakeByTime(float interval, float time, float strength, float startElapsed) {
    shakeTime = time;
    shakeStrength = strength;
    WhenShown(pendingShake, [this, interval, startElapsed] {
        RoutineUtils::RestartRoutine(*this, shakeRoutine, RepeatShakeRoutine(interval, startElapsed));
    });
}

Routine TitleUnit::RepeatShakeRoutine(float interval, float startElapsed) {
    float elapsed = startElapsed;
    for (;;) {
        if (elapsed > interval) {
            // Overshoot is dropped here, not carried over as in the frame loop. With an interval
            // of 1 and a startElapsed of 0.4, the first shake comes after about 0.6 s.
            elapsed = 0;
            Shake();
        }
        co_await Wait::NextFrame();
        elapsed += Time::deltaTime;
    }
}

void TitleUnit::RepeatShakeByImage(int frame, float time, float strength) {
    shakeImageNum = frame;
    shakeTime = time;
    shakeStrength = strength;
    shakeOnImage = true;
}

void TitleUnit::Shake() {
    // The defaults need both values at 0; a time of 0.1 with a strength of 0 is passed on as it
    // is.
    if (shakeTime == 0 && shakeStrength == 0)
        StartShake(kDefaultShakeTime, kDefaultShakeStrength);
    else
        StartShake(shakeTime, shakeStrength);
}

void TitleUnit::WeakShake() { StartShake(kDefaultShakeTime, kDefaultShakeStrength); }

void TitleUnit::PlaySound(int soundId) {
    if (soundId < 0 || soundId >= static_cast<int>(SoundId::Count)) {
        Log::Warning("Title figure ", GetNode().Name(), ": no sound ", soundId);
        return;
    }
    SoundManager::PlayOneShot(static_cast<SoundId>(soundId), 0);
}

}  // namespace tw
