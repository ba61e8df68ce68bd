#pragma once
// Shared operations on timed routines: restart or stop the routine held in a
// slot, run an action later, wait for a condition with a time-out, activate a
// node later. The owner is the component that runs the routine.
#include <functional>

#include "engine/component.h"
#include "engine/node.h"
#include "engine/routine.h"

namespace tw {

class RoutineUtils {
public:
    // Stops the slot's routine (if any), then starts this one and keeps it there.
    static void RestartRoutine(Component& owner, RoutineSlot& slot, Routine routine);
    // Stops the slot's routine (if any) and leaves the slot empty.
    static void StopRoutine(Component& owner, RoutineSlot& slot);

    // Waits, then invokes the action once; it never runs inside this call.
    static RoutineHandle InvokeDelayed(Component& owner, float seconds, std::function<void()> action, bool realTime);
    // The routine of InvokeDelayed, unstarted.
    static Routine DelayedAction(float seconds, std::function<void()> action, bool realTime);

    // onReady once the condition holds, or onTimeout (may be empty) once more
    // than `timeout` seconds of real time have passed; 0 means no limit. A
    // condition that already holds runs onReady inside this call.
    static RoutineHandle WaitUntilOrTimeout(Component& owner, std::function<void()> onReady,
                                            std::function<bool()> condition, std::function<void()> onTimeout,
                                            float timeout);

    // 0 seconds sets the state at once; otherwise a routine sets it later,
    // unless the node is gone by then.
    static void SetActiveDelayed(Component& owner, Node& object, bool value, float seconds, bool realTime);
    // The routine that sets it later, unstarted.
    static Routine DelayedSetActive(Node& object, bool value, float seconds, bool realTime);

private:
    static Routine WaitUntilOrTimeoutRoutine(std::function<void()> onReady, std::function<bool()> condition,
                                             std::function<void()> onTimeout, float timeout);
};

}  // namespace tw
