/*
 * Exercises ObjectPool, which hands out inactive copies of a template node and files returned ones
 * in lists keyed by node name. The fixture keeps one pool, a screen that stands for the caller's
 * part of the tree, and a detached template. Tests pull an object, show it, give it back at once
 * or after a delay, and step the scene at 60 frames a second to count the frames until it is
 * parked. The pool is reached through static calls, so the pool component must exist before the
 * first pull.
 */
#include "core/object_pool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/time.h"

namespace tw {
namespace {

constexpr double kStep = 1.0 / 60.0;

// A template's component with a setting, counting the hooks it sees.
class Label : public CloneableComponent<Label> {
public:
    // The default differs from the "x2" set on the template, so a copy that lost its settings
    // would show.
    std::string text = "combo";
    int awakes = 0, enables = 0, disables = 0;
    void Awake() override { ++awakes; }
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
};

class ObjectPoolTest : public ::testing::Test {
protected:
    // Time is static and outlives the fixture, so it is reset here and its scale is restored in
    // TearDown. The template never joins the scene, so its Label does not wake.
    void SetUp() override {
        Time::Reset();
        pool = &scene.Root().CreateChild("ObjectPool").AddComponent<ObjectPool>();
        templateNode.AddComponent<Label>().text = "x2";
        templateNode.CreateChild("Shadow");
    }
    void TearDown() override { Time::timeScale = 1; }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Step(kStep);
    }
    // Frames until the object is parked again; -1 when not within the limit.
    int FramesUntilParked(Node& obj, int limit = 600) {
        for (int i = 1; i <= limit; ++i) {
            scene.Step(kStep);
            // Both conditions are needed: an object can be switched off while still on the screen,
            // and a pulled one sits under the pool until its caller moves it.
            if (obj.Parent() == &pool->GetNode() && !obj.ActiveSelf()) return i;
        }
        return -1;
    }
    // A pulled object placed on the screen and shown, as a caller does.
    Node& PullAndShow() {
        Node* obj = ObjectPool::Pull(templateNode);
        // ASSERT_NE cannot be used in a function that returns a value, so a null result is
        // reported here without leaving the function.
        EXPECT_NE(obj, nullptr);
        obj->SetParent(screen);
        obj->SetActive(true);
        return *obj;
    }
    size_t Parked(const std::string& name) {
        // Looks the name up with find, because operator[] would add an empty list for an unknown
        // name.
        auto it = ObjectPool::instancesLists().find(name);
        return it == ObjectPool::instancesLists().end() ? 0 : it->second.size();
    }

    Scene scene;
    ObjectPool* pool = nullptr;
    // Built from scene, so it must be declared after it.
    Node& screen = scene.Root().CreateChild("Screen");
    Node templateNode{"ComboText"};
};

TEST_F(ObjectPoolTest, FirstPullParksTwoCopiesAndHandsOutAThird) {
    Node* obj = ObjectPool::Pull(templateNode);
    ASSERT_NE(obj, nullptr);
    EXPECT_EQ(obj->Name(), "ComboText");
    EXPECT_FALSE(obj->ActiveSelf());
    EXPECT_EQ(Parked("ComboText"), 2u);
    // Two parked copies plus the one handed out, which stays under the pool until its caller moves
    // it.
    EXPECT_EQ(pool->GetNode().ChildCount(), 3);
    // A deep copy with the settings, woken by nothing yet.
    Label* label = obj->GetComponent<Label>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, "x2");
    EXPECT_EQ(label->awakes, 0);
    ASSERT_EQ(obj->ChildCount(), 1);
    EXPECT_EQ(obj->GetChild(0)->Name(), "Shadow");
    for (Node* parked : ObjectPool::instancesLists().at("ComboText")) {
        EXPECT_NE(parked, obj);
        EXPECT_EQ(parked->Parent(), &pool->GetNode());
        EXPECT_FALSE(parked->ActiveSelf());
    }
}

TEST_F(ObjectPoolTest, LaterPullsTakeTheParkedCopiesFirstParkedFirstThenMakeNewOnes) {
    ObjectPool::Pull(templateNode);
    // Copied by value, since the pulls below take entries out of the live list.
    const auto parked = ObjectPool::instancesLists().at("ComboText");
    EXPECT_EQ(ObjectPool::Pull(templateNode), parked[0]);
    EXPECT_EQ(ObjectPool::Pull(templateNode), parked[1]);
    EXPECT_EQ(Parked("ComboText"), 0u);
    Node* fresh = ObjectPool::Pull(templateNode);  // the list is empty: a new copy
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, parked[0]);
    EXPECT_NE(fresh, parked[1]);
    EXPECT_EQ(fresh->Name(), "ComboText");
    // Three nodes from the first pull and one fresh copy; none of them has been moved to the
    // screen.
    EXPECT_EQ(pool->GetNode().ChildCount(), 4);
}

TEST_F(ObjectPoolTest, PushParksAndDeactivatesAndTheNextPullReusesIt) {
    Node& obj = PullAndShow();
    Label& label = *obj.GetComponent<Label>();
    EXPECT_EQ(label.enables, 1);
    ObjectPool::Push(obj);
    EXPECT_EQ(obj.Parent(), &pool->GetNode());
    EXPECT_FALSE(obj.ActiveSelf());
    EXPECT_EQ(label.disables, 1);
    // The first pull left two spares, and the returned object makes three.
    EXPECT_EQ(Parked("ComboText"), 3u);

    ObjectPool::Pull(templateNode);
    ObjectPool::Pull(templateNode);
    EXPECT_EQ(ObjectPool::Pull(templateNode), &obj);  // behind the two spares
    EXPECT_EQ(label.awakes, 1);                        // the same object, not a new copy
}

TEST_F(ObjectPoolTest, PushLeavesAloneWhatThePoolDoesNotHandOut) {
    Node& stranger = screen.CreateChild("Stranger");
    ObjectPool::Push(stranger);
    EXPECT_EQ(stranger.Parent(), &screen);
    EXPECT_TRUE(stranger.ActiveSelf());

    // A pulled object is filed under its current name.
    Node& renamed = PullAndShow();
    renamed.SetName("Stranger");
    // No list is called "Stranger" yet, so the object is left where it is, although the pool made
    // it.
    ObjectPool::Push(renamed);
    EXPECT_EQ(renamed.Parent(), &screen);
    EXPECT_TRUE(renamed.ActiveSelf());

    // Creates the "GoldText" list with two spares, so the same object can be filed there and makes
    // three. The template is a temporary; the copies do not depend on it afterwards.
    Node* other = ObjectPool::Pull(Node("GoldText"));
    ASSERT_NE(other, nullptr);
    renamed.SetName("GoldText");
    ObjectPool::Push(renamed);
    EXPECT_EQ(renamed.Parent(), &pool->GetNode());
    EXPECT_EQ(Parked("GoldText"), 3u);
}

TEST_F(ObjectPoolTest, PushingTwiceParksOnce) {
    Node& obj = PullAndShow();
    ObjectPool::Push(obj);
    Log::Capture log;
    ObjectPool::Push(obj);
    EXPECT_TRUE(log.Contains("parked already"));
    EXPECT_EQ(Parked("ComboText"), 3u);
}

struct DelayCase {
    const char* name;
    bool realTime;
    float timeScale;
    // Selects DelayPush, which takes the delay first and the object second, the reverse of
    // ReservePush. It has no clock argument, so realTime is not used in that case.
    bool viaDelayPush;
    int expectedFrames;  // -1: still out after the limit
};

class ObjectPoolDelayTest : public ObjectPoolTest, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(ObjectPoolDelayTest, ReturnsAfterTheDelayInItsOwnClock) {
    const DelayCase& c = GetParam();
    Node& obj = PullAndShow();
    Time::timeScale = c.timeScale;
    if (c.viaDelayPush)
        ObjectPool::DelayPush(0.5f, obj);
    else
        ObjectPool::ReservePush(obj, 0.5f, c.realTime);
    EXPECT_EQ(obj.Parent(), &screen);  // never at once
    // At 60 steps a second, 0.5 s takes 30 frames, or 60 at half speed. The limit of 120 leaves
    // room for both, so -1 means that the clock stood still.
    EXPECT_EQ(FramesUntilParked(obj, 120), c.expectedFrames);
}

INSTANTIATE_TEST_SUITE_P(Clocks, ObjectPoolDelayTest,
                         ::testing::Values(DelayCase{"GameTime", false, 1, false, 30},
                                           DelayCase{"GameTimeAtHalfSpeed", false, 0.5f, false, 60},
                                           DelayCase{"GameTimePaused", false, 0, false, -1},
                                           DelayCase{"RealTimePaused", true, 0, false, 30},
                                           DelayCase{"DelayPushIsGameTime", false, 0, true, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ObjectPoolTest, PausedGameTimeReturnWaitsForTheGameToRunAgain) {
    Node& obj = PullAndShow();
    Time::timeScale = 0;
    ObjectPool::ReservePush(obj, 0.5f, false);
    Frames(120);
    EXPECT_EQ(obj.Parent(), &screen);
    Time::timeScale = 1;
    // The full 30 frames are still due: the 120 paused ones counted for nothing.
    EXPECT_EQ(FramesUntilParked(obj), 30);
}

TEST_F(ObjectPoolTest, DelayedReturnRunsOnWhenTheCallersScreenHides) {
    Node& obj = PullAndShow();
    ObjectPool::ReservePush(obj, 0.25f, false);
    // Hiding the screen leaves the object's own flag on, so FramesUntilParked still waits for the
    // real return, 0.25 s or 15 frames after the request.
    screen.SetActive(false);
    EXPECT_EQ(FramesUntilParked(obj), 15);
}

TEST_F(ObjectPoolTest, ADelayedReturnIsDroppedOnceTheObjectWasGivenBackSooner) {
    Log::Capture log;
    Node& obj = PullAndShow();
    ObjectPool::ReservePush(obj, 0.5f, false);
    Frames(15);
    ObjectPool::Push(obj);  // given back early (a new bout clears the screen)
    // Handed out again: the pool hands out its older spares first.
    Node* again = nullptr;
    // Two spares lie ahead of obj in the list, so the third pull brings it back.
    for (int i = 0; i < 3 && again != &obj; ++i) again = &PullAndShow();
    ASSERT_EQ(again, &obj);
    ObjectPool::ReservePush(obj, 0.5f, false);
    // The first return was due at frame 30 and 15 frames had already passed, so these 20 reach
    // frame 35 on its clock. The new return has 10 of its own 30 frames left.
    Frames(20);  // past the first return's time
    EXPECT_EQ(obj.Parent(), &screen) << "the earlier stay's return does not cut this one short";
    EXPECT_TRUE(obj.ActiveSelf());
    EXPECT_EQ(FramesUntilParked(obj), 10);
    EXPECT_FALSE(log.Contains("parked already"));

    // Given back early and left parked: the due return files nothing twice.
    Node& other = PullAndShow();
    ObjectPool::ReservePush(other, 0.25f, false);
    ObjectPool::Push(other);
    // The dropped return would have come due after 15 frames, well within these 30.
    Frames(30);
    EXPECT_FALSE(log.Contains("parked already"));
}

TEST_F(ObjectPoolTest, AnObjectDestroyedBeforeItsDelayedReturnIsForgotten) {
    Node& obj = PullAndShow();
    ObjectPool::ReservePush(obj, 0.25f, false);
    // Taken from the list before it is destroyed, to cover a node that dies while parked as well
    // as one that dies while out.
    Node& parkedThenDestroyed = *ObjectPool::instancesLists().at("ComboText").front();
    obj.Destroy();
    parkedThenDestroyed.Destroy();
    Frames(60);  // the return comes due after obj is gone
    // The first pull left two spares and one was destroyed. The other lost object was on the
    // screen, so the pool node also keeps a single child.
    EXPECT_EQ(Parked("ComboText"), 1u);
    EXPECT_EQ(pool->GetNode().ChildCount(), 1);
}

TEST_F(ObjectPoolTest, OnePoolAndNothingWithoutIt) {
    Node& second = scene.Root().CreateChild("SecondPool");
    second.AddComponent<ObjectPool>();
    // A second pool switches its own node off and leaves the first one in charge.
    EXPECT_FALSE(second.ActiveSelf());
    EXPECT_EQ(ObjectPool::Instance(), pool);

    Node& obj = PullAndShow();
    pool->GetNode().Destroy();
    // Destroy takes effect at the end of a frame. The pulled object survives because it now hangs
    // under the screen, not under the pool.
    Frames(1);
    EXPECT_EQ(ObjectPool::Instance(), nullptr);
    Log::Capture log;
    EXPECT_EQ(ObjectPool::Pull(templateNode), nullptr);
    ObjectPool::Push(obj);
    ObjectPool::ReservePush(obj, 0.1f, true);
    EXPECT_EQ(obj.Parent(), &screen);
    EXPECT_TRUE(log.Contains("no pool"));
}

}  // namespace
}  // namespace tw
