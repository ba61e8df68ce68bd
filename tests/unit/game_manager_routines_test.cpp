// Timed-routine utilities and the delay, effect and gold-counter routines the
// game-state object runs for every screen.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/game_manager.h"
#include "core/gold_info_receiver.h"
#include "core/routine_utils.h"
#include "engine/component.h"
#include "engine/log.h"
#include "engine/math.h"
#include "engine/node.h"
#include "engine/player_prefs.h"
#include "engine/scene.h"
#include "engine/time.h"

namespace tw {
namespace {

using GM = GameManager;
// One frame at 60 per second, in seconds. Frame counts below are chosen from it: a 0.25 s delay
// takes 15 frames, so tests run 16 or more to leave room for rounding.
constexpr double kStep = 1.0 / 60.0;

// An empty component whose sole job is to own routines, so a test can deactivate the owner without
// touching the game-state object.
class Host : public CloneableComponent<Host> {};

// The blink routines need no more from an image than its color, so this stands in for a real one.
class FakeImage : public CloneableComponent<FakeImage> {
public:
    // Three different channel values make a mixed-up or wrongly changed channel visible.
    Color color{0.2f, 0.4f, 0.6f, 1};
};

// Time moves only when a test calls Frames, and callbacks leave their names in `trace`, so both
// the order and the number of calls can be checked. The scene is declared first because the
// members below refer to objects inside it.
class RoutinesTest : public ::testing::Test {
protected:
    Scene scene;
    GameManager& gm = scene.Root().CreateChild("GameManager").AddComponent<GameManager>();
    Node& node = scene.Root().CreateChild("owner");
    Host& host = node.AddComponent<Host>();
    std::vector<std::string> trace;

    // Gold is kept in the shared store, so it is emptied before and after each test to keep
    // amounts from leaking.
    void SetUp() override { PlayerPrefs::DeleteAll(); }
    void TearDown() override { PlayerPrefs::DeleteAll(); }

    // `step` is in seconds. The effect tests pass 0.25 to land on exact points of a curve.
    void Frames(int n, double step = kStep) {
        for (int i = 0; i < n; ++i) scene.Step(step);
    }
    std::function<void()> Mark(std::string entry) {
        // The name is copied into the callback but the fixture is captured by pointer, so the
        // callback must not outlive the test.
        return [this, entry] { trace.push_back(entry); };
    }
};

// Runs until someone stops it. `name` is taken by value because the coroutine outlives the call
// that passes a temporary; `trace` is a reference and must outlive the routine.
Routine Ticker(std::vector<std::string>& trace, std::string name) {
    for (int i = 0;; ++i) {
        trace.push_back(name + std::to_string(i));
        co_await Wait::NextFrame();
    }
}

// ---- Slots -------------------------------------------------------------------------

TEST_F(RoutinesTest, RestartFillsAnEmptySlotAndStopsTheOldRoutine) {
    RoutineSlot slot;
    // A started routine runs up to its first wait inside the call, which is why a0 is there before
    // any frame.
    RoutineUtils::RestartRoutine(host, slot, Ticker(trace, "a"));
    EXPECT_TRUE(slot.IsRunning());
    EXPECT_EQ(trace, (std::vector<std::string>{"a0"}));
    Frames(1);
    // The old routine is stopped as the new one starts: b0 follows a1 directly and there is no a2.
    RoutineUtils::RestartRoutine(host, slot, Ticker(trace, "b"));
    Frames(2);
    EXPECT_EQ(trace, (std::vector<std::string>{"a0", "a1", "b0", "b1", "b2"}));
}

TEST_F(RoutinesTest, StopEmptiesTheSlotAndIsHarmlessOnAnEmptyOne) {
    RoutineSlot slot;
    RoutineUtils::StopRoutine(host, slot);
    EXPECT_FALSE(slot);
    RoutineUtils::RestartRoutine(host, slot, Ticker(trace, "a"));
    // No frame has passed since the start, so a0 is the one entry the routine could leave.
    RoutineUtils::StopRoutine(host, slot);
    EXPECT_FALSE(slot);
    Frames(3);
    EXPECT_EQ(trace, (std::vector<std::string>{"a0"}));
}

// ---- Waiting -------------------------------------------------------------------------

TEST_F(RoutinesTest, WaitUntilOrTimeoutRunsOnReadyInsideTheCallWhenTheConditionHolds) {
    int checks = 0;
    // The condition is tried before the call returns. When it holds, the action runs at once and
    // the condition isn't polled again.
    RoutineUtils::WaitUntilOrTimeout(host, Mark("ready"), [&] { return ++checks > 0; }, Mark("timeout"), 1);
    EXPECT_EQ(trace, (std::vector<std::string>{"ready"}));
    EXPECT_EQ(checks, 1);
    // 100 frames are about 1.67 s, past the 1 s limit, so a forgotten time-out would have fired by
    // now.
    Frames(100);
    EXPECT_EQ(trace.size(), 1u);
}

TEST_F(RoutinesTest, WaitUntilOrTimeoutWithNoLimitWaitsForever) {
    // A limit of 0 means no limit, not an immediate time-out.
    RoutineUtils::WaitUntilOrTimeout(host, Mark("ready"), [] { return false; }, Mark("timeout"), 0);
    Frames(60 * 60, 1.0 / 10);  // an hour of frames
    EXPECT_TRUE(trace.empty());
}

TEST_F(RoutinesTest, WaitUntilOrTimeoutCountsRealTimeWhileTheGameClockStands) {
    // Stops the game clock. The 2 s limit must still run out, or a wait begun while the game is
    // paused could hang.
    Time::timeScale = 0;
    RoutineUtils::WaitUntilOrTimeout(host, Mark("ready"), [] { return false; }, Mark("timeout"), 2);
    Frames(114);  // 1.9 s
    EXPECT_TRUE(trace.empty());
    Frames(12);  // 2.1 s
    EXPECT_EQ(trace, (std::vector<std::string>{"timeout"}));
    // The time scale is global, so it goes back to 1 for whatever runs next.
    Time::timeScale = 1;
}

TEST_F(RoutinesTest, WaitUntilOrTimeoutSeesAConditionThatTurnsTrueLater) {
    bool flag = false;
    int checks = 0;
    RoutineUtils::WaitUntilOrTimeout(host, Mark("ready"), [&] { ++checks; return flag; }, nullptr, 5);
    EXPECT_EQ(checks, 2);  // at the call and before the first frame
    Frames(10);
    flag = true;
    Frames(2);
    EXPECT_EQ(trace, (std::vector<std::string>{"ready"}));
    // Without a time-out action, running out of time just ends the routine.
    RoutineUtils::WaitUntilOrTimeout(host, Mark("never"), [] { return false; }, nullptr, 0.1f);
    // 20 frames are about 0.33 s, well past the 0.1 s limit.
    Frames(20);
    EXPECT_EQ(trace.size(), 1u);
}

TEST_F(RoutinesTest, WaitUntilOrTimeoutWithoutActionOrConditionStartsNothing) {
    Log::Capture log;
    // The ready action and the condition are both required. Without either one the call returns an
    // empty handle and logs, even when the condition would have held.
    EXPECT_FALSE(RoutineUtils::WaitUntilOrTimeout(host, nullptr, [] { return true; }, nullptr, 0));
    EXPECT_FALSE(RoutineUtils::WaitUntilOrTimeout(host, Mark("ready"), nullptr, nullptr, 0));
    EXPECT_TRUE(trace.empty());
    EXPECT_TRUE(log.Contains("WaitUntilOrTimeout"));
}

// ---- Delays ----------------------------------------------------------------------------

TEST_F(RoutinesTest, InvokeDelayedInGameTimeWaitsForTheClockToRun) {
    // A delay of 0 still waits for the next frame, so the caller can finish its own work before
    // the action runs.
    RoutineUtils::InvokeDelayed(host, 0, Mark("zero"), false);
    EXPECT_TRUE(trace.empty());  // never inside the call
    Frames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"zero"}));

    trace.clear();
    Time::timeScale = 0;
    RoutineUtils::InvokeDelayed(host, 0.5f, Mark("scaled"), false);
    RoutineUtils::InvokeDelayed(host, 0.5f, Mark("real"), true);
    // Two seconds pass in real time but none on the game clock, so just one of the two equal
    // delays is due.
    Frames(120);
    EXPECT_EQ(trace, (std::vector<std::string>{"real"}));
    Time::timeScale = 1;
    // With the clock running again, 29 frames are about 0.48 s, still short of 0.5 s; two more
    // pass it.
    Frames(29);
    EXPECT_EQ(trace.size(), 1u);
    Frames(2);
    EXPECT_EQ(trace, (std::vector<std::string>{"real", "scaled"}));
}

TEST_F(RoutinesTest, SetActiveDelayedWithZeroSecondsActsAtOnce) {
    Node& target = scene.Root().CreateChild("target");
    // Unlike InvokeDelayed, zero seconds here takes effect inside the call, with no frame in
    // between.
    RoutineUtils::SetActiveDelayed(host, target, false, 0, false);
    EXPECT_FALSE(target.ActiveSelf());
    RoutineUtils::SetActiveDelayed(host, target, true, 0.25f, true);
    EXPECT_FALSE(target.ActiveSelf());
    Frames(16);
    EXPECT_TRUE(target.ActiveSelf());
}

TEST_F(RoutinesTest, ADeactivatedOwnerDropsItsDelayedAction) {
    RoutineUtils::InvokeDelayed(host, 0.1f, Mark("late"), true);
    // Deactivating the owner's node ends its routine for good. The delay is about 6 frames, so if
    // it were merely suspended, the second run of 30 would show it.
    node.SetActive(false);
    Frames(30);
    node.SetActive(true);
    Frames(30);
    EXPECT_TRUE(trace.empty());
}

TEST_F(RoutinesTest, GameStateDelaysRunInRealTimeAndActivationsInGameTime) {
    Node& target = scene.Root().CreateChild("target");
    Node& realTarget = scene.Root().CreateChild("realTarget");
    Time::timeScale = 0;
    GM::DelayExecute(0.25f, Mark("plain"));
    // This overload stores the value with the action and hands it over when the delay ends.
    GM::DelayExecute(0.25f, [this](bool v) { trace.push_back(v ? "yes" : "no"); }, true);
    GM::DelaySetActive(target, 0.25f, false);
    GM::DelaySetActiveRealTime(realTarget, 0.25f, false);
    // Half a second passes in real time. The two delayed actions and the real-time activation are
    // done, while the game-time one hasn't advanced.
    Frames(30);
    EXPECT_EQ(trace, (std::vector<std::string>{"plain", "yes"}));
    EXPECT_TRUE(target.ActiveSelf());
    EXPECT_FALSE(realTarget.ActiveSelf());
    Time::timeScale = 1;
    Frames(16);
    EXPECT_FALSE(target.ActiveSelf());
}

// A node destroyed before its delayed activation is due is left alone (the
// routine used to keep a plain pointer to it and write to freed memory).
TEST_F(RoutinesTest, DelayedActivationsOfADestroyedNodeDoNothing) {
    // Each row wraps one way to start a delay, so the doomed node and the kept node go through
    // exactly the same call.
    struct Case {
        const char* name;
        std::function<void(Node&)> start;
    };
    const Case cases[] = {
        {"utility, game time", [this](Node& n) { RoutineUtils::SetActiveDelayed(host, n, false, 0.25f, false); }},
        {"utility, real time", [this](Node& n) { RoutineUtils::SetActiveDelayed(host, n, false, 0.25f, true); }},
        {"game state, game time", [](Node& n) { GM::DelaySetActive(n, 0.25f, false); }},
        {"game state, real time", [](Node& n) { GM::DelaySetActiveRealTime(n, 0.25f, false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node& doomed = scene.Root().CreateChild("doomed");
        Node& kept = scene.Root().CreateChild("kept");
        c.start(doomed);
        c.start(kept);
        // Destroyed well before the 0.25 s are up, so each routine comes due with its node already
        // gone.
        doomed.Destroy();
        Frames(30);
        EXPECT_EQ(scene.Root().Find("doomed"), nullptr);
        EXPECT_FALSE(kept.ActiveSelf()) << "the other delay still runs";
        // The extra frame lets the node really go before the next row creates another with the
        // same name.
        kept.Destroy();
        Frames(1);
    }
}

TEST_F(RoutinesTest, SwitchGameObjectTurnsOnANodeUnderAnInactiveParent) {
    Node& parent = scene.Root().CreateChild("parent");
    Node& child = parent.CreateChild("child");
    parent.SetActive(false);
    GM::SwitchGameObject(child);  // active itself but not in the hierarchy
    EXPECT_TRUE(child.ActiveSelf());
    parent.SetActive(true);
    // The switch looks at whether the node is active in the hierarchy. With the parent on, the
    // child now counts as active and is turned off.
    GM::SwitchGameObject(child);
    EXPECT_FALSE(child.ActiveSelf());
}

// A plain test without the fixture, because the fixture always creates a game-state object.
TEST(GameStateRoutinesWithoutObjectTest, StaticRoutinesNeedTheGameStateObject) {
    Scene scene;
    ASSERT_EQ(GM::instance, nullptr);
    Log::Capture log;
    bool ran = false;
    GM::DelayExecute(0, [&] { ran = true; });
    GM::UpdateGoldInfo(0.1f);
    // A delay of 0 would run on this frame, so the step gives a wrongly started routine its
    // chance.
    scene.Step(kStep);
    EXPECT_FALSE(ran);
    EXPECT_TRUE(log.Contains("no game-state object"));
}

// ---- Effects -------------------------------------------------------------------------

TEST_F(RoutinesTest, BlinkRisesAndFallsAndEndsTransparent) {
    FakeImage& image = scene.Root().CreateChild("flash").AddComponent<FakeImage>();
    // Alpha drops from 1 to 0 inside this call, before the first frame.
    host.StartRoutine(GM::BlinkRoutine(image, 1));
    EXPECT_FLOAT_EQ(image.color.a, 0);
    // Alpha rises as 2t up to the middle and falls as 2(1 - t) after it, so a quarter and three
    // quarters both give 0.5.
    const float expected[] = {0.5f, 1, 0.5f};  // at t = 0.25, 0.5, 0.75
    for (float a : expected) {
        Frames(1, 0.25);
        EXPECT_FLOAT_EQ(image.color.a, a);
        EXPECT_FLOAT_EQ(image.color.r, 0.2f);
    }
    Frames(1, 0.25);
    EXPECT_FLOAT_EQ(image.color.a, 0);
    EXPECT_FLOAT_EQ(image.color.b, 0.6f);
}

TEST_F(RoutinesTest, BlinkWhiteFlashesAndRestoresTheColour) {
    FakeImage& image = scene.Root().CreateChild("flash").AddComponent<FakeImage>();
    const Color start = image.color;
    host.StartRoutine(GM::BlinkWhiteRoutine(image, 1));
    Frames(1, 0.25);
    // Red starts at 0.2 and has 0.8 to go, so halfway is 0.2 + 0.4 = 0.6.
    EXPECT_FLOAT_EQ(image.color.r, 0.6f);  // halfway to white
    Frames(1, 0.25);
    EXPECT_FLOAT_EQ(image.color.g, 1);
    Frames(2, 0.25);
    EXPECT_EQ(image.color, start);
}

TEST_F(RoutinesTest, EffectLineSweepEndsTenUnitsPastItsTarget) {
    Node& line = scene.Root().CreateChild("line");
    RectTransform& rect = line.Transform();
    rect.anchoredPosition = {0, 42};
    // The sweep covers 300 units in 0.5 s, so one step of 0.25 s brings it to the middle, x = 0.
    RoutineHandle h = host.StartRoutine(GM::MoveEffectLineOnce(line, -150, 150, 0.5f));
    EXPECT_FLOAT_EQ(rect.anchoredPosition.x, -150);
    Frames(1, 0.25);
    EXPECT_FLOAT_EQ(rect.anchoredPosition.x, 0);
    Frames(1, 0.25);
    // The final position is 150 + 10, not 150, and y keeps its starting 42.
    EXPECT_FLOAT_EQ(rect.anchoredPosition.x, 160);
    EXPECT_FLOAT_EQ(rect.anchoredPosition.y, 42);
    EXPECT_FALSE(scene.Routines().IsRunning(h));
}

TEST_F(RoutinesTest, RepeatedEffectLineRestsThenSweepsAgain) {
    Node& line = scene.Root().CreateChild("line");
    RectTransform& rect = line.Transform();
    // The last argument is the length of a whole cycle, sweep and rest together. The cycle
    // restarts once t has passed 1, so t = 1 still shows 160.
    host.StartRoutine(GM::MoveEffectLine(line, -150, 150, 0.5f, 1));
    std::vector<float> xs{rect.anchoredPosition.x};
    for (int i = 0; i < 6; ++i) {
        Frames(1, 0.25);
        xs.push_back(rect.anchoredPosition.x);
    }
    // t: 0, 0.25, 0.5, 0.75, 1, 1.25 (reset to 0 after being drawn), 0.25
    EXPECT_EQ(xs, (std::vector<float>{-150, 0, 160, 160, 160, 160, 0}));
}

TEST_F(RoutinesTest, EffectsEndUntouchedWhenTheirNodeIsDestroyedMidway) {
    struct Case {
        const char* name;
        std::function<Routine(Node&)> start;
    };
    // The explicit reference return type matters: plain deduction would return a copy, and the
    // routine would work on a temporary instead of the node's component.
    auto image = [](Node& n) -> FakeImage& { return n.AddComponent<FakeImage>(); };
    const Case cases[] = {
        {"blink", [&](Node& n) { return GM::BlinkRoutine(image(n), 1); }},
        {"blink white", [&](Node& n) { return GM::BlinkWhiteRoutine(image(n), 1); }},
        {"one sweep", [](Node& n) { return GM::MoveEffectLineOnce(n, -150, 150, 1); }},
        {"repeated sweep", [](Node& n) { return GM::MoveEffectLine(n, -150, 150, 1, 2); }},
    };
    for (const Case& c : cases) {
        Node& target = scene.Root().CreateChild("effect");
        RoutineHandle h = host.StartRoutine(c.start(target));
        // Three frames are 0.05 s of effects lasting a second, so each one is interrupted midway.
        Frames(3);
        ASSERT_TRUE(scene.Routines().IsRunning(h)) << c.name;
        // The owner stays alive, so nothing stops the routine from outside; it has to notice by
        // itself that its target is gone.
        target.Destroy();
        Frames(3);  // freed at the end of the first; a touch after is a use-after-free
        EXPECT_FALSE(scene.Routines().IsRunning(h)) << c.name;
        EXPECT_EQ(scene.Root().Find("effect"), nullptr) << c.name;
    }
}

// ---- Gold counters ---------------------------------------------------------------------

class Counter : public CloneableComponent<Counter>, public GoldInfoReceiver {
public:
    // -1 means never updated, which differs from being shown a gold amount of 0.
    int shown = -1;
    void SetGoldInfoNumber(int value) override { shown = value; }
};

TEST_F(RoutinesTest, GoldReachesEveryActiveCounterUnderTheMainCanvas) {
    // The canvas is found by this node name; nothing else links it to the game-state object.
    Node& canvas = scene.Root().CreateChild("MainCanvas");
    Counter& top = canvas.AddComponent<Counter>();
    // Two levels below the canvas, so the search has to go deeper than its direct children.
    Counter& deep = canvas.CreateChild("shop").CreateChild("gold").AddComponent<Counter>();
    Node& hidden = canvas.CreateChild("hidden");
    Counter& off = hidden.AddComponent<Counter>();
    hidden.SetActive(false);
    Counter& outside = scene.Root().CreateChild("elsewhere").AddComponent<Counter>();

    GM::TakeGold(120);
    // Without a delay the counters change inside the call, with no frame needed.
    GM::UpdateGoldInfo();
    EXPECT_EQ(top.shown, 120);
    EXPECT_EQ(deep.shown, 120);
    EXPECT_EQ(off.shown, -1);
    EXPECT_EQ(outside.shown, -1);

    GM::TakeGold(5);
    // The stored gold is already 125, but counters show 120 until 0.5 s have passed: 29 frames are
    // too few, 31 are enough.
    GM::UpdateGoldInfo(0.5f);
    Time::timeScale = 0;  // real time: the coin animation may run while paused
    Frames(29);
    EXPECT_EQ(top.shown, 120);
    Frames(2);
    EXPECT_EQ(top.shown, 125);
    Time::timeScale = 1;
}

TEST_F(RoutinesTest, GoldUpdateWithoutAnActiveCanvasChangesNothing) {
    Node& canvas = scene.Root().CreateChild("MainCanvas");
    Counter& counter = canvas.AddComponent<Counter>();
    // An inactive canvas gets no update, yet the gold itself is still added to the store.
    canvas.SetActive(false);
    GM::TakeGold(10);
    GM::UpdateGoldInfo();
    EXPECT_EQ(counter.shown, -1);
    EXPECT_EQ(GM::Gold(), 10);
}

}  // namespace
}  // namespace tw
