/*
 * Builds small coroutines for delays and condition waits and starts them on an owner component.
 * The functions with "Routine" or "Delayed" results that come unstarted only describe the work;
 * the others hand such a routine to the owner. State is kept in the caller's slot or inside the
 * coroutine, none in this class.
 */
#include "core/routine_utils.h"

#include "engine/log.h"
#include "engine/node_ref.h"
#include "engine/time.h"

namespace tw {

void RoutineUtils::RestartRoutine(Component& owner, RoutineSlot& slot, Routine routine) {
    // The old routine is stopped before its handle is overwritten; afterwards the slot could no
    // longer reach it.
    if (slot) owner.StopRoutine(slot.handle);
    slot.handle = owner.StartRoutine(std::move(routine));
}

void RoutineUtils::StopRoutine(Component& owner, RoutineSlot& slot) {
    if (slot) owner.StopRoutine(slot.handle);
    slot.handle = {};
}

// The parameters are taken by value because the coroutine outlives the call; a reference could
// dangle by the time the wait ends. An empty action just waits.
Routine RoutineUtils::DelayedAction(float seconds, std::function<void()> action, bool realTime) {
    if (realTime)
        co_await Wait::Realtime(seconds);
    else
        co_await Wait::Seconds(seconds);
    if (action) action();
}

RoutineHandle RoutineUtils::InvokeDelayed(Component& owner, float seconds, std::function<void()> action,
                                          bool realTime) {
    return owner.StartRoutine(DelayedAction(seconds, std::move(action), realTime));
}

Routine RoutineUtils::WaitUntilOrTimeoutRoutine(std::function<void()> onReady, std::function<bool()> condition,
                                                std::function<void()> onTimeout, float timeout) {
    double elapsed = 0;
    bool ready = condition();
    while (true) {
        if (ready) {
            onReady();
            co_return;
        }
        // With a timeout of 0 elapsed stays 0 and this never holds. With a timeout of 1 and frames
        // of 0.5 s it holds after the third frame, at 1.5.
        if (elapsed > timeout) {
            if (onTimeout) onTimeout();
            co_return;
        }
        // The answer read before the frame wins over a time-out found after it.
        ready = condition();
        co_await Wait::NextFrame();
        if (timeout != 0) elapsed += Time::unscaledDeltaTime;
    }
}

RoutineHandle RoutineUtils::WaitUntilOrTimeout(Component& owner, std::function<void()> onReady,
                                               std::function<bool()> condition, std::function<void()> onTimeout,
                                               float timeout) {
    // The routine calls both without a check, and calling an empty std::function throws.
    if (!onReady || !condition) {
        Log::Error("WaitUntilOrTimeout needs both an action and a condition; nothing started");
        return {};
    }
    return owner.StartRoutine(
        WaitUntilOrTimeoutRoutine(std::move(onReady), std::move(condition), std::move(onTimeout), timeout));
}

Routine RoutineUtils::DelayedSetActive(Node& object, bool value, float seconds, bool realTime) {
    // The node may be destroyed before the delay ends; then there is nothing to set.
    NodeRef target(object);
    return DelayedAction(
        seconds, [target, value] { if (Node* node = target.Get()) node->SetActive(value); }, realTime);
}

// The handle is dropped, so a later call does not cancel a pending one; the pending routine still
// sets its own value when its delay ends.
void RoutineUtils::SetActiveDelayed(Component& owner, Node& object, bool value, float seconds, bool realTime) {
    if (seconds == 0) {
        object.SetActive(value);
        return;
    }
    owner.StartRoutine(DelayedSetActive(object, value, seconds, realTime));
}

}  // namespace tw
