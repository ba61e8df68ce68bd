/*
 * Drives a figure's preview on unscaled time, along two separate paths. One steps through the
 * frames by the times in imageTimes; the other expands a string into tokens and starts
 * UnitPatternRoutine for each in turn. Every play call first stops all routines, so the two paths
 * never run together. The routines keep the elapsed seconds in cycleTime and curAnimsTime, from
 * which the ratio getters work out progress.
 */
#include "bout/enemy_test.h"

#include "core/data_manager.h"
#include "engine/log.h"
#include "core/routine_utils.h"
#include "engine/time.h"

namespace tw {

void EnemyTest::Awake() {
    Enemy::Awake();
    // A scale of 0 left by an earlier scene would keep PatternPreviewRoutine from starting its
    // next token.
    Time::timeScale = 1;
}

void EnemyTest::SetImageTimes(const std::vector<float>& times) {
    imageTimes = SharedArray<float>(times.size());
    for (size_t i = 0; i < times.size(); ++i) imageTimes[i] = times[i];
}

void EnemyTest::PlayOnce() {
    StopAllRoutines();
    StartRoutine(FrameCycleRoutine(true));
}

void EnemyTest::PlayContinuous() {
    StopAllRoutines();
    StartRoutine(FrameCycleRoutine(false));
}

void EnemyTest::PlayPatternSequence(const std::string& sequence, bool once) { PlayPatterns(sequence, 1, once); }

void EnemyTest::PlayPatternCollection(const std::string& collection, bool once) { PlayPatterns(collection, 1, once); }

void EnemyTest::PlayStagePattern(const std::string& pattern, int level, const InfiniteData& data) {
    // Level 5 of a MaxLevel of 20 gives 0.25, so speeds 1 to 2 yield 1.25. Without levels the
    // maximum speed is used, which also avoids dividing by 0.
    const float t = data.MaxLevel > 0 ? static_cast<float>(level) / static_cast<float>(data.MaxLevel) : 1;
    PlayPatterns(pattern, Mathf::Lerp(data.MinSpeed, data.MaxSpeed, t), false);
}

void EnemyTest::PlayStagePattern(const std::string& pattern, float speed, float /*time*/) {
    PlayPatterns(pattern, speed, false);
}

void EnemyTest::PlayPatterns(const std::string& text, float speed, bool once) {
    StopAllRoutines();
    animationSpeed = speed;
    patterns = DataManager::GetPatterns(text, 0);
    StartRoutine(PatternPreviewRoutine(once));
}

void EnemyTest::Stop() {
    StopAllRoutines();
    // The stopped pattern can no longer report its own end, so the flag is cleared here.
    animatingUnitPattern = false;
    SetCurImageNum(0);
}

float EnemyTest::GetMaxAnimsTime() {
    maxAnimsTime = 0;
    if (!patterns || patterns->empty() || !DataManager::HasInstance()) return 0;
    float total = 0;
    for (const std::string& token : *patterns) {
        const SharedArray<float> times = DataManager::GetImageTimesByPattern(token);
        // One token without times makes the whole total unknown; maxAnimsTime stays 0 and
        // GetAnimsRatio returns 0 instead of dividing.
        if (!times) return 0;
        for (size_t i = 0; i < times.size(); ++i) total += times[i];
    }
    maxAnimsTime = total;
    return maxAnimsTime;
}

float EnemyTest::GetAnimsRatio() {
    const float max = GetMaxAnimsTime();
    return max == 0 ? 0 : curAnimsTime / max;
}

float EnemyTest::GetAnimRatio() const { return cycleTotal == 0 ? 0 : cycleTime / cycleTotal; }

Routine EnemyTest::FrameCycleRoutine(bool once) {
    cycleTotal = 0;
    for (size_t i = 0; imageTimes && i < imageTimes.size(); ++i) cycleTotal += imageTimes[i];
    cycleTime = 0;
    float t = 0;
    SetCurImageNum(0);
    while (true) {
        co_await Wait::NextFrame();
        t += Time::unscaledDeltaTime * animationSpeed;
        // With times 0.2, 0, 0, 0.3, reaching 0.2 leaves frame 0, passes frames 1 and 2 at once
        // because t is back at 0, and stops on frame 3.
        cycleTime += Time::unscaledDeltaTime;
        // At most one whole cycle a frame: frames without a time are passed
        // at once, and a cycle of nothing but those would never end.
        for (int steps = 0; steps < kFrameCount && TimeAt(imageTimes, curImageNum) <= t; ++steps) {
            const int next = (curImageNum + 1) % kFrameCount;
            SetCurImageNum(next);
            // A frame without a time is passed unseen, so it neither interrupts nor sets off the
            // props, even if marked as an action.
            if (TimeAt(imageTimes, next) > 0 && At(imageActions, next) && *At(imageActions, next)) {
                isInterrupting = true;
                ActCharacterItems();
            } else {
                isInterrupting = false;
            }
            t = 0;
            if (next == 0) {
                cycleTime = 0;
                if (once) co_return;
            }
        }
    }
}

Routine EnemyTest::PatternPreviewRoutine(bool once) {
    if (!patterns || patterns->empty()) {
        Log::Warning("EnemyTest: the pattern string gives no patterns");
        co_return;
    }
    // The copy keeps index valid if patterns is replaced while the routine waits.
    const std::vector<std::string> list = *patterns;
    size_t index = 0;
    curAnimsTime = 0;
    RoutineUtils::RestartRoutine(*this, unitPatternSlot, UnitPatternRoutine(list[index]));
    while (true) {
        co_await Wait::NextFrame();
        // Patterns without any time end where they start: one pass over the
        // list a frame at most.
        for (size_t starts = 0; starts < list.size() && !animatingUnitPattern && Time::timeScale != 0; ++starts) {
            cycleTime = 0;
            if (once && index + 1 == list.size()) {
                curAnimsTime = 0;
                co_return;
            }
            index = (index + 1) % list.size();
            if (index == 0) curAnimsTime = 0;
            RoutineUtils::RestartRoutine(*this, unitPatternSlot, UnitPatternRoutine(list[index]));
        }
        cycleTime += Time::unscaledDeltaTime;
        curAnimsTime += Time::unscaledDeltaTime;
    }
}

}  // namespace tw
