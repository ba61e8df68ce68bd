/*
 * Counts by parsing the number already in the text and letting a coroutine rewrite that text frame
 * by frame until the target is reached. StartAnimate settles the duration and the listener before
 * it starts CountRoutine, which reads both from the component's fields while it runs.
 */
#include "ui/sliding_number.h"

#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/number_text.h"
#include "core/routine_utils.h"
#include "engine/log.h"
#include "engine/math.h"
#include "engine/node.h"
#include "engine/text.h"
#include "engine/time.h"

namespace tw {

void SlidingNumber::Awake() { animateTime = 0; }

std::string SlidingNumber::Format(int value) { return std::to_string(value); }

// A distance of 40 takes 0.2 s and one of 5000 takes 1.25 s, halfway between 0.5 and 2.
float SlidingNumber::GetCountDuration(int distance) {
    if (distance < 100) return static_cast<float>(distance) * 0.005f;
    if (distance < 10000) return Mathf::Lerp(0.5f, 2.f, static_cast<float>(distance) / 10000.f);
    return 3.f;
}

void SlidingNumber::Show(int value) {
    if (numberText) numberText->text = Format(value);
}

void SlidingNumber::Init(int value) {
    if (!numberText) {
        Log::Warning("SlidingNumber on '", GetNode().Path(), "' has no text to show ", value, " in");
        return;
    }
    Show(value);
}

void SlidingNumber::StartAnimate(int value, std::function<void(int)> listener) {
    if (!numberText) {
        Log::Warning("SlidingNumber on '", GetNode().Path(), "' has no text to count to ", value, " in");
        return;
    }
    const std::optional<int> current = NumberText::ParseInt(numberText->text);
    if (!current) {
        // Nothing to count from: show the target rather than a stale text.
        Log::Warning("SlidingNumber on '", GetNode().Path(), "': \"", numberText->text,
                     "\" is not a number; showing ", value, " without counting");
        Show(value);
        return;
    }
    if (animateTime == 0) {
        // The subtraction is done in 64 bits because two ints can lie further apart than an int
        // holds; the result is capped before it is narrowed.
        const int64_t distance = std::llabs(static_cast<int64_t>(value) - *current);
        animateTime = GetCountDuration(distance > INT32_MAX ? INT32_MAX : static_cast<int>(distance));
    }
    // Empty listeners are kept out here because CountRoutine calls each entry unchecked.
    if (listener) onStep.push_back(std::move(listener));
    RoutineUtils::RestartRoutine(*this, countRoutine, CountRoutine(*current, value));
}

Routine SlidingNumber::CountRoutine(int from, int to) {
    const float span = static_cast<float>(static_cast<int64_t>(to) - from);
    float e = 0;
    for (;;) {
        if (e < animateTime) {
            // From 10 to 20 in 2 s, 0.5 s gives 12.5, shown as 12. Truncation can bring a downward
            // count to its target before the time is up; the test below then ends it. The target
            // itself is shown without calling the listeners.
            const int v = static_cast<int>(static_cast<float>(from) + span * e / animateTime);
            if ((from < to && v < to) || (from >= to && v > to)) {
                Show(v);
                // A copy: a listener may start another count, which adds to the list.
                const auto listeners = onStep;
                for (const auto& listener : listeners) listener(v);
                co_await Wait::NextFrame();
                e += Time::unscaledDeltaTime;
                continue;
            }
        }
        Show(to);
        co_return;
    }
}

}  // namespace tw
