/*
 * Runs coroutine routines in a scene that is stepped by hand, a sixtieth of a second per frame,
 * and checks when they resume and what ends them. A test starts routines through a host component,
 * steps some frames and compares the trace the routines wrote. Starting runs a routine up to its
 * first wait at once; later parts run during the frames, after the updates.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/node.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/time.h"

namespace tw {
namespace {

constexpr double kStep = 1.0 / 60.0;

class Host : public CloneableComponent<Host> {};

// A scene with one active owner and a trace the routines write to.
class RoutineTest : public ::testing::Test {
protected:
    Scene scene;
    // These members are initialised in declaration order: the node needs the scene above it and
    // the host needs the node, so they cannot be reordered.
    Node& node = scene.Root().CreateChild("owner");
    Host& host = node.AddComponent<Host>();
    std::vector<std::string> trace;

    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Step(kStep);
    }
    // Frames until the trace holds `entry`; -1 when it never does within `limit`.
    int FramesUntil(const std::string& entry, int limit = 1000) {
        // Counts the steps of this call alone, not those since the routine began. An entry that is
        // already in the trace still costs one step and gives 1.
        for (int i = 1; i <= limit; ++i) {
            scene.Step(kStep);
            if (std::find(trace.begin(), trace.end(), entry) != trace.end()) return i;
        }
        return -1;
    }
};

// The name is taken by value so that the coroutine keeps its own copy; a reference would dangle
// once the temporary string made for the call is gone. The trace is a reference and has to outlive
// the routine.
Routine Steps(std::vector<std::string>& trace, std::string name) {
    trace.push_back(name + ":start");
    co_await Wait::NextFrame();
    trace.push_back(name + ":1");
    co_await Wait::NextFrame();
    trace.push_back(name + ":2");
}

TEST_F(RoutineTest, StartRunsToFirstWaitInsideTheCall) {
    host.StartRoutine(Steps(trace, "a"));
    EXPECT_EQ(trace, (std::vector<std::string>{"a:start"}));
    Frames(1);
    EXPECT_EQ(trace.back(), "a:1");
    Frames(1);
    EXPECT_EQ(trace.back(), "a:2");
}

Routine WaitFor(std::vector<std::string>& trace, bool realtime, float seconds) {
    if (realtime) co_await Wait::Realtime(seconds);
    else co_await Wait::Seconds(seconds);
    trace.push_back("done");
}

struct ClockCase {
    const char* name;
    bool realtime;
    float timeScale;
    float seconds;
    int expectedFrames;  // -1: never within the limit
};

class RoutineClockTest : public RoutineTest, public ::testing::WithParamInterface<ClockCase> {};

// Each frame adds 1/60 s, multiplied by the scale for scaled waits. One second at half speed
// therefore takes 1 / (0.5 / 60) = 120 frames, and at scale 0 it does not arrive, so FramesUntil
// gives up after 300 steps and returns -1. Realtime waits ignore the scale: 0.5 s takes 30 frames
// even at scale 2.
TEST_P(RoutineClockTest, WaitResumesOnTheFirstFrameTheTimeHasPassed) {
    const ClockCase& c = GetParam();
    Time::timeScale = c.timeScale;
    host.StartRoutine(WaitFor(trace, c.realtime, c.seconds));
    EXPECT_EQ(FramesUntil("done", 300), c.expectedFrames);
}

// The lambda makes each case's name part of the test's name, so the names must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Clocks, RoutineClockTest,
                         ::testing::Values(ClockCase{"scaled_1s", false, 1.f, 1.f, 60},
                                           ClockCase{"scaled_half_speed", false, 0.5f, 1.f, 120},
                                           ClockCase{"scaled_frozen", false, 0.f, 1.f, -1},
                                           ClockCase{"realtime_frozen_clock", true, 0.f, 1.f, 60},
                                           ClockCase{"realtime_fast_clock", true, 2.f, 0.5f, 30},
                                           ClockCase{"zero_is_next_frame", false, 1.f, 0.f, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoutineTest, SlotRestartStopsTheOldRoutine) {
    RoutineSlot slot;
    auto restart = [&](const char* name) {
        // On the first call the slot is still empty, so this also relies on StopRoutine accepting
        // an empty handle.
        host.StopRoutine(slot.handle);
        slot.handle = host.StartRoutine(Steps(trace, name));
    };
    restart("a");
    Frames(1);
    restart("b");
    // Two frames bring b to its end; the third shows that nothing more is added. Had the old
    // routine survived, a:2 would be in the trace.
    Frames(3);
    EXPECT_EQ(trace, (std::vector<std::string>{"a:start", "a:1", "b:start", "b:1", "b:2"}));
    EXPECT_FALSE(slot.IsRunning());
}

// Construction from another slot drops the handle, so a clone does not hold a routine that belongs
// to the original. Assignment does carry the handle over, which is why assigning an empty slot
// clears this one.
TEST(RoutineSlotCopies, CopyStartsEmptyAndAssignmentClears) {
    RoutineSlot slot;
    slot.handle = RoutineHandle{7};
    RoutineSlot copy(slot);  // a cloned component's slot
    EXPECT_FALSE(copy);
    slot = {};
    EXPECT_FALSE(slot);
    RoutineSlot other;
    other.handle = RoutineHandle{9};
    slot = other;
    EXPECT_EQ(slot.handle, RoutineHandle{9});
}

enum class StopBy { Handle, StopAll, Deactivate, DeactivateParent, Destroy };

class RoutineStopTest : public RoutineTest, public ::testing::WithParamInterface<StopBy> {};

// The routine has already run to its first wait when it is stopped, so three more frames would add
// a:1 and a:2 if it were still alive.
TEST_P(RoutineStopTest, StoppedRoutineTakesNoFurtherStep) {
    RoutineHandle h = host.StartRoutine(Steps(trace, "a"));
    switch (GetParam()) {
        case StopBy::Handle: host.StopRoutine(h); break;
        case StopBy::StopAll: host.StopAllRoutines(); break;
        case StopBy::Deactivate: node.SetActive(false); break;
        case StopBy::DeactivateParent: scene.Root().SetActive(false); break;
        case StopBy::Destroy: node.Destroy(); break;
    }
    Frames(3);
    EXPECT_EQ(trace, (std::vector<std::string>{"a:start"}));
    // Asked of the scene and not of the host, because in the Destroy case the host goes with its
    // node.
    EXPECT_FALSE(scene.Routines().IsRunning(h));
}

INSTANTIATE_TEST_SUITE_P(Ways, RoutineStopTest,
                         ::testing::Values(StopBy::Handle, StopBy::StopAll, StopBy::Deactivate,
                                           StopBy::DeactivateParent, StopBy::Destroy));

// The counterpart of the Deactivate case above: switching off the node ends its routines,
// switching off the component does not.
TEST_F(RoutineTest, DisablingOnlyTheComponentKeepsItsRoutines) {
    host.StartRoutine(Steps(trace, "a"));
    host.SetEnabled(false);
    Frames(2);
    EXPECT_EQ(trace.back(), "a:2");
}

// Steps writes a:start before its first wait, so an empty trace proves that the body was not
// entered at all.
TEST_F(RoutineTest, StartOnInactiveOwnerDoesNothing) {
    node.SetActive(false);
    RoutineHandle h = host.StartRoutine(Steps(trace, "a"));
    EXPECT_FALSE(h);
    EXPECT_TRUE(trace.empty());
}

Routine Child(std::vector<std::string>& trace) {
    trace.push_back("child:start");
    co_await Wait::Seconds(0.5f);
    trace.push_back("child:end");
}

// Awaiting a child runs it up to its first wait in the same step, and the parent goes on in the
// very step in which the child ends. Both waits of 0.5 s thus take exactly 30 frames each, with no
// frame lost between them.
Routine Parent(std::vector<std::string>& trace) {
    trace.push_back("parent:start");
    co_await Child(trace);
    trace.push_back("parent:after");
    co_await Child(trace);
    trace.push_back("parent:end");
}

TEST_F(RoutineTest, NestedRoutineRunsAsAChild) {
    host.StartRoutine(Parent(trace));
    EXPECT_EQ(trace, (std::vector<std::string>{"parent:start", "child:start"}));
    EXPECT_EQ(FramesUntil("parent:after"), 30);
    EXPECT_EQ(trace.back(), "child:start");  // the second child started in the same step
    EXPECT_EQ(FramesUntil("parent:end"), 30);
}

TEST_F(RoutineTest, StoppingParentDestroysItsChild) {
    RoutineHandle h = host.StartRoutine(Parent(trace));
    Frames(5);
    host.StopRoutine(h);
    // The child's wait would be over at frame 30. After 105 frames in all, a missing child:end
    // shows that the child went with its parent.
    Frames(100);
    EXPECT_EQ(trace, (std::vector<std::string>{"parent:start", "child:start"}));
}

Routine Tagged(std::vector<std::string>& trace, std::string tag) {
    for (int i = 0; i < 2; ++i) {
        co_await Wait::NextFrame();
        trace.push_back(tag);
    }
}

struct Updater : CloneableComponent<Updater> {
    // Must be set before the first frame, since Update uses it without a null check.
    std::vector<std::string>* trace = nullptr;
    void Update() override { trace->push_back("update"); }
};

TEST_F(RoutineTest, RoutinesResumeInStartOrderAfterUpdates) {
    node.AddComponent<Updater>().trace = &trace;
    host.StartRoutine(Tagged(trace, "first"));
    host.StartRoutine(Tagged(trace, "second"));
    Frames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"update", "first", "second"}));
}

Routine Starter(Host& h, std::vector<std::string>& t) {
    co_await Wait::NextFrame();
    h.StartRoutine(Steps(t, "inner"));
    t.push_back("starter:end");
}

// The inner routine runs to its first wait inside the StartRoutine call, hence inner:start before
// starter:end. It is not resumed in the frame that started it, or inner:1 would already follow in
// the first comparison.
TEST_F(RoutineTest, RoutineStartedByARoutineResumesNextFrame) {
    host.StartRoutine(Starter(host, trace));
    Frames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"inner:start", "starter:end"}));
    Frames(1);
    EXPECT_EQ(trace.back(), "inner:1");
}

// The flag is held by reference all the way into the conditions, so the routine sees the test's
// later changes. The flag has to live as long as the routine waits on it.
Routine UntilThenWhile(std::vector<std::string>& t, bool& f) {
    co_await Wait::Until([&f] { return f; });
    t.push_back("until");
    co_await Wait::While([&f] { return f; });
    t.push_back("while");
}

TEST_F(RoutineTest, UntilAndWhileAreCheckedEachFrame) {
    bool flag = false;
    host.StartRoutine(UntilThenWhile(trace, flag));
    Frames(5);
    EXPECT_TRUE(trace.empty());
    flag = true;
    Frames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"until"}));
    // The flag is still true, so the While wait holds through these frames and ends in the first
    // one after the flag drops.
    Frames(3);
    flag = false;
    Frames(1);
    EXPECT_EQ(trace.back(), "while");
}

// Deactivating the owner does not cut off the step that is running: control comes back here and
// the next entry is still written. The routine is dropped at the wait after it.
Routine DeactivateSelf(Node& n, std::vector<std::string>& t) {
    co_await Wait::NextFrame();
    n.SetActive(false);
    t.push_back("after-deactivate");
    co_await Wait::NextFrame();
    t.push_back("never");
}

TEST_F(RoutineTest, RoutineThatDeactivatesItsOwnerEndsAtItsNextWait) {
    host.StartRoutine(DeactivateSelf(node, trace));
    Frames(3);
    EXPECT_EQ(trace, (std::vector<std::string>{"after-deactivate"}));
}

}  // namespace
}  // namespace tw
