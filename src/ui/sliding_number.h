#pragma once
// An integer in a text that counts from the value shown to a new value, in
// real time (it runs on while the game is paused), telling listeners each
// value it shows on the way. The text is the state: a count starts from
// whatever number the text holds.
#include <functional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/routine.h"

namespace tw {

class Text;

class SlidingNumber : public CloneableComponent<SlidingNumber> {
public:
    Text* numberText = nullptr;
    // Seconds a count takes; 0: derived from the distance at the next
    // StartAnimate, and the derived value stays. Cleared when created.
    float animateTime = 0;
    // Every StartAnimate adds its listener; none is ever removed.
    std::vector<std::function<void(int)>> onStep;

    // Shows the value at once: no count, no listener.
    void Init(int value);
    // Counts from the shown number to value. A count already running goes on beside it.
    void StartAnimate(int value, std::function<void(int)> listener = nullptr);

    // Seconds a count over a distance takes: 5 ms a step up to 100, then
    // 0.5 s growing to 2 s at 10000, 3 s beyond.
    static float GetCountDuration(int distance);
    // Plain decimal digits, a minus sign for negatives, no separators.
    static std::string Format(int value);

    void Awake() override;

private:
    Routine CountRoutine(int from, int to);
    // One count at a time: a new one takes over from where the text stands.
    RoutineSlot countRoutine;
    void Show(int value);
};

}  // namespace tw
