// The tween component's life, operations and press reaction.
#include "ui/ui_animation.h"

#include <gtest/gtest.h>

#include "engine/button.h"
#include "core/object_pool.h"
#include "support/tween_scene.h"

namespace tw {
namespace {

using test::AlphaOf;
using test::PositionOf;
using test::ScaleOf;
using T = UIAnimationType;

// Slack for a scale read in the middle of a tween. One frame of a one-second shrink changes the
// scale by 1/60, about 0.017, which still fits.
constexpr float kTol = 0.02f;

class UIAnimationTest : public ::testing::Test {
protected:
    test::TweenScene ui;

    // Moves 100 units right over one second.
    static void MoveRightOverASecond(UIAnimation::Settings& s) {
        // The offset in units is 100 times the elapsed seconds, so a quarter of a second reads as
        // 25 in the tests below.
        s.animType = T::MoveRight;
        s.animTime = 1;
        s.moveLength = 100;
    }
    // Disabling puts the element back into its initial state and enabling decides anew whether the
    // sequence plays. StartAnimate differs in that it skips that decision.
    static void Restart(UIAnimation& anim) {
        anim.GetNode().SetActive(false);
        anim.GetNode().SetActive(true);
    }
};

TEST_F(UIAnimationTest, CreationCachesTheInitialStateAndDisablingRestoresIt) {
    UIAnimation& anim = ui.Element(MoveRightOverASecond, nullptr, {30, 40});
    EXPECT_EQ(anim.InitPos(), (Vector2{30, 40}));
    EXPECT_FLOAT_EQ(anim.InitScale(), 1);
    ui.Pass(0.5);
    // Start 30 plus half of the 100 units.
    EXPECT_NEAR(PositionOf(anim).x, 80, 1);
    // A scale set from outside does not replace the cached one, so disabling brings back 1 and not
    // 3.
    anim.GetNode().Transform().localScale = {3, 3, 3};
    anim.GetNode().SetActive(false);
    EXPECT_EQ(PositionOf(anim), (Vector2{30, 40}));
    EXPECT_FLOAT_EQ(ScaleOf(anim), 1);
}

TEST_F(UIAnimationTest, AnimateOnceReplaysUntilTheSequenceHasCompleted) {
    UIAnimation& anim = ui.Element([](auto& s) {
        MoveRightOverASecond(s);
        s.animateOnce = true;
    });
    // Half of the one-second move: the sequence has not completed, so the element does not count
    // as animated yet.
    ui.Pass(0.5);
    Restart(anim);  // interrupted: plays again from the start
    ui.Pass(0.25);
    // 25 and not 75, because the interrupted run's half second is dropped.
    EXPECT_NEAR(PositionOf(anim).x, 25, 1);
    // 1.25 s since the restart, past the end of the move.
    ui.Pass(1);
    ASSERT_TRUE(anim.AnimatedOnce());
    EXPECT_FLOAT_EQ(PositionOf(anim).x, 100);

    Restart(anim);
    ui.Pass(0.5);
    EXPECT_FLOAT_EQ(PositionOf(anim).x, 0);  // shown in place, not animated
    EXPECT_FLOAT_EQ(ScaleOf(anim), 1);
}

// Which enablings play the start sequence and which elements react to presses.
struct GateCase {
    // The last two fields are the expected outcome: plays is read from the position half a second
    // after enabling, reactsToPress from the scale and the click sound.
    const char* name;
    bool onlyButton, doNotAnimate;
    bool plays, reactsToPress;
};

class UIAnimationGateTest : public UIAnimationTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(UIAnimationGateTest, EnablingAndPressing) {
    const GateCase& c = GetParam();
    UIAnimation& anim = ui.Element([&](auto& s) {
        MoveRightOverASecond(s);
        s.animType |= T::Button;
        s.onlyButton = c.onlyButton;
    });
    anim.SetDoNotAnimate(c.doNotAnimate);
    // The element already started when it was created, before SetDoNotAnimate was called, so only
    // a new enabling puts both gates to the test.
    Restart(anim);
    ui.Pass(0.5);
    EXPECT_EQ(PositionOf(anim).x > 0, c.plays);

    anim.GetNode().SetActive(false);  // back in place for the press
    anim.GetNode().SetActive(true);
    // Drops earlier sounds so that the count below belongs to this press alone.
    ui.sounds.Clear();
    ui.PressOn(anim.GetNode());
    // The test leaves clickScale alone, so 0.95 is the value the settings start with.
    EXPECT_FLOAT_EQ(ScaleOf(anim), c.reactsToPress ? 0.95f : 1.f);
    EXPECT_EQ(ui.sounds.Played().size(), c.reactsToPress ? 1u : 0u);
    ui.ReleaseOn(anim.GetNode());
    EXPECT_FLOAT_EQ(ScaleOf(anim), 1);

    // StartAnimate plays whatever the gates say.
    anim.StartAnimate();
    // Half of the move from the start, also in the DoNotAnimate case, whose gate is still closed
    // here.
    ui.Pass(0.5);
    EXPECT_NEAR(PositionOf(anim).x, 50, 1);
}

// The last argument names each test after its case. gtest needs these names to be unique and free
// of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Gates, UIAnimationGateTest,
                         ::testing::Values(GateCase{"Plain", false, false, true, true},
                                           GateCase{"OnlyButton", true, false, false, true},
                                           GateCase{"DoNotAnimate", false, true, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UIAnimationTest, StartAnimateRestartsSlotKindsAndDoublesTheOthers) {
    // The direction move lives in a slot and starts over; the two-way move
    // does not, so a second one runs beside the first on the shared elapsed time.
    UIAnimation& direction = ui.Element(MoveRightOverASecond);
    UIAnimation& twoWay = ui.Element([](auto& s) {
        s.animType = T::MoveTwoWay;
        s.animTime = 1;
        s.moveDeltas = {100, 0};
    });
    ui.Pass(0.5);
    direction.StartAnimate();
    twoWay.StartAnimate();
    // Starting again puts both back to the beginning, from about 50 units.
    EXPECT_FLOAT_EQ(PositionOf(direction).x, 0);
    EXPECT_FLOAT_EQ(PositionOf(twoWay).x, 0);
    ui.Pass(0.25);
    EXPECT_NEAR(PositionOf(direction).x, 25, 1);
    // Two runs each add their frame time to the one elapsed value, so 0.25 s counts as 0.5 s and
    // gives 50 units.
    EXPECT_NEAR(PositionOf(twoWay).x, 50, 1);
    // 0.55 s since the restart counts twice, as 1.1 s, which is past the one-second move.
    ui.Pass(0.3);
    EXPECT_FLOAT_EQ(PositionOf(twoWay).x, 100);  // both ended after about half the time
}

// Elements handed out by the pool, which the delete timer gives back.
class UIAnimationPoolTest : public UIAnimationTest {
protected:
    // Members are built in the order of their declaration, so the node has to stand before the
    // pool component that is added to it.
    Node& poolNode = ui.scene.Root().CreateChild("ObjectPool");
    ObjectPool& pool = poolNode.AddComponent<ObjectPool>();
    // The template for the copies. It is not put under the canvas itself, so only what HandOut
    // returns takes part in the scene.
    Node popup{"Popup"};

    UIAnimation& Pulled(float animWaitTime, float deleteTime) {
        // Each call adds another component to the template, so a test calls this once and uses
        // HandOut for further copies. The settings are filled in before the pull so that the copy
        // carries them.
        UIAnimation& anim = popup.AddComponent<UIAnimation>();
        anim.settings.animWaitTime = animWaitTime;
        anim.settings.deleteTime = deleteTime;
        return HandOut();
    }
    UIAnimation& HandOut() {
        Node* copy = ObjectPool::Pull(popup);
        // The copy gets its place under the canvas before it is activated, because activating
        // starts its sequence.
        copy->SetParent(*ui.canvasNode);
        copy->SetActive(true);
        return *copy->GetComponent<UIAnimation>();
    }
    bool Parked(const UIAnimation& anim) const {
        // Both signs are needed: back under the pool's node and switched off.
        return anim.GetNode().Parent() == &poolNode && !anim.GetNode().ActiveSelf();
    }
};

TEST_F(UIAnimationPoolTest, TheDeleteTimerStartsAfterTheHiddenDelay) {
    UIAnimation& anim = Pulled(0.5f, 0.5f);
    // The hidden delay of 0.5 s and the timer's 0.5 s add up to 1.0 s. A timer counting from the
    // enabling would have parked the element at 0.5 s already.
    ui.Pass(0.9);
    EXPECT_FALSE(Parked(anim));
    ui.Pass(0.2);
    EXPECT_TRUE(Parked(anim));
}

TEST_F(UIAnimationPoolTest, ARestartLeavesTheFirstDeleteTimerRunning) {
    UIAnimation& anim = Pulled(0, 1);
    ui.Pass(0.5);
    anim.StartAnimate();
    // 1.1 s in all: the first timer has run out, while one begun by the restart would still have
    // 0.4 s to go.
    ui.Pass(0.6);
    EXPECT_TRUE(Parked(anim));  // at 1 s, not 1.5 s
}

TEST_F(UIAnimationPoolTest, AParkedElementPlaysAgainWhenHandedOut) {
    popup.AddComponent<UIAnimation>().settings = [] {
        UIAnimation::Settings s;
        MoveRightOverASecond(s);
        // Shorter than the one-second move, so the element is parked about halfway through it.
        s.deleteTime = 0.5f;
        return s;
    }();
    UIAnimation& first = HandOut();
    ui.Pass(0.6);
    ASSERT_TRUE(Parked(first));
    // The pool hands out its spares first; take them all to get this one back.
    UIAnimation* again = &HandOut();
    // At most three more pulls; the loop stops as soon as the first element comes back.
    for (int i = 0; i < 3 && again != &first; ++i) again = &HandOut();
    ASSERT_EQ(again, &first);
    ui.Pass(0.25);
    // A quarter of the move, so the element began from its start and not from where it was when
    // parked.
    EXPECT_NEAR(PositionOf(first).x, 25, 1);
}

TEST_F(UIAnimationTest, VanishShrinksInGameTimeAfterARealTimeDelay) {
    UIAnimation& anim = ui.Element([](auto& s) { s.animType = T::Button; });
    Button& button = anim.GetNode().AddComponent<Button>();
    // Game time stands still from here, so only what counts real time can go on.
    Time::timeScale = 0;
    anim.Vanish(0.5f, 1);
    EXPECT_TRUE(anim.IsVanishing());
    // The button is switched off at once, not when the delay ends.
    EXPECT_FALSE(button.interactable);
    ui.Pass(1);
    EXPECT_FLOAT_EQ(ScaleOf(anim), 1);  // the delay ran out; the shrink holds at time scale 0

    ui.sounds.Clear();
    ui.PressOn(anim.GetNode());  // presses do nothing while vanishing
    EXPECT_FLOAT_EQ(ScaleOf(anim), 1);
    EXPECT_TRUE(ui.sounds.Played().empty());
    ui.ReleaseOn(anim.GetNode());

    Time::timeScale = 1;
    ui.Pass(0.5);
    // Half of the one-second shrink, now that game time runs again.
    EXPECT_NEAR(ScaleOf(anim), 0.5f, kTol);
    // The shrink works on x and y; z is already 0 while they are still on their way.
    EXPECT_FLOAT_EQ(anim.GetNode().Transform().localScale.z, 0);
    ui.Pass(0.6);
    EXPECT_EQ(anim.GetNode().Transform().localScale, (Vector3{0, 0, 0}));
    // A vanished element is only scaled to nothing; its node stays active until someone switches
    // it off.
    EXPECT_TRUE(anim.GetNode().ActiveSelf());

    Restart(anim);  // enabling clears the vanish
    EXPECT_FALSE(anim.IsVanishing());
    EXPECT_TRUE(button.interactable);
    EXPECT_FLOAT_EQ(ScaleOf(anim), 1);
}

TEST_F(UIAnimationTest, VanishOnAnInactiveElementDoesNothing) {
    UIAnimation& anim = ui.Element([](auto& s) { s.animType = T::Button; });
    anim.GetNode().SetActive(false);
    // No delay and a tenth of a second: had the call been kept for later, the half second below
    // would be enough to show it.
    anim.Vanish(0, 0.1f);
    EXPECT_FALSE(anim.IsVanishing());
    anim.GetNode().SetActive(true);
    ui.Pass(0.5);
    EXPECT_FLOAT_EQ(ScaleOf(anim), 1);
}

TEST_F(UIAnimationTest, PressShrinksAndClicksReleaseRestores) {
    UIAnimation& anim = ui.Element([](auto& s) {
        s.animType = T::Button;
        s.clickScale = 0.8f;
    });
    anim.GetNode().Transform().localScale = {2, 2, 2};
    Restart(anim);  // initScale stays the cached 1
    ui.PressOn(anim.GetNode());
    // The click scale applies to the cached scale, 0.8 * 1, and not to the 2 set from outside,
    // which would give 1.6.
    EXPECT_EQ(anim.GetNode().Transform().localScale, (Vector3{0.8f, 0.8f, 0.8f}));
    EXPECT_EQ(ui.sounds.Played(), (std::vector<test::PlayedSound>{{SoundId::ButtonClick, 0.5f}}));
    ui.ReleaseOn(anim.GetNode());
    EXPECT_FLOAT_EQ(ScaleOf(anim), 1);
}

TEST_F(UIAnimationTest, ReleaseWithoutPressRestoresTheScaleAndRestartsAPulse) {
    UIAnimation& anim = ui.Element([](auto& s) { s.animType = T::Button | T::ScaleUpAndDown; });
    ui.Pass(0.2);
    ASSERT_TRUE(anim.IsPulsing());
    EXPECT_GT(ScaleOf(anim), 1.02f);
    // A release with no press before it, sent straight to the component.
    anim.OnPointerUp({});
    EXPECT_FLOAT_EQ(ScaleOf(anim), 1);
    ui.Frames(1);  // it starts again from the middle of its range
    EXPECT_FLOAT_EQ(ScaleOf(anim), 1);
    ui.Pass(0.3);
    EXPECT_GT(ScaleOf(anim), 1.05f);
}

TEST_F(UIAnimationTest, APressAfterStopScaleUpAndDownStartsThePulseAgain) {
    UIAnimation& anim = ui.Element([](auto& s) {
        s.animType = T::Button | T::ScaleUpAndDown;
        s.scaleUpAndDownWaitTime = 0.1f;
    });
    // 0.1 s of start delay and 0.2 s of pulsing, so the scale is away from 1 when the pulse is
    // stopped.
    ui.Pass(0.3);
    anim.StopScaleUpAndDown();
    const float left = ScaleOf(anim);
    ui.Pass(0.3);
    EXPECT_FLOAT_EQ(ScaleOf(anim), left);  // stopped where it was
    // Stopping clears the flag and freezes the scale, yet IsPulsing still answers true, so it does
    // not tell whether the scale is moving.
    EXPECT_TRUE(anim.IsPulsing());
    EXPECT_FALSE(HasFlag(anim.settings.animType, T::ScaleUpAndDown));

    ui.PressOn(anim.GetNode());
    ui.ReleaseOn(anim.GetNode());
    ui.Pass(0.35);
    EXPECT_GT(ScaleOf(anim), 1.05f);  // pulsing again after its start delay
}

TEST_F(UIAnimationTest, APressStopsTheBounceWhereItIs) {
    UIAnimation& anim = ui.Element([](auto& s) { s.animType = T::Button | T::Bounce; });
    // A corner pivot makes the bounce's change to the centre visible; the restart then lets the
    // bounce begin from it.
    anim.GetNode().Transform().pivot = {0, 0};
    Restart(anim);
    ui.Pass(0.1);
    ui.PressOn(anim.GetNode());
    ui.ReleaseOn(anim.GetNode());
    ui.Pass(2.5);
    // The bounce never ended, so its centred pivot stays.
    EXPECT_EQ(anim.GetNode().Transform().pivot, (Vector2{0.5f, 0.5f}));
    EXPECT_FLOAT_EQ(ScaleOf(anim), 1);
}

TEST_F(UIAnimationTest, StartScaleUpAndDownRunsNowButNotInLaterSequences) {
    UIAnimation& anim = ui.Element(nullptr);
    anim.settings.animType = T::ScaleUpAndDown;
    // The call starts the pulse itself and takes the flag out of the settings, so the enabling in
    // Restart finds nothing to play.
    anim.StartScaleUpAndDown();
    EXPECT_FALSE(HasFlag(anim.settings.animType, T::ScaleUpAndDown));
    ui.Pass(0.2);
    EXPECT_GT(ScaleOf(anim), 1.02f);
    Restart(anim);
    ui.Pass(0.2);
    EXPECT_FLOAT_EQ(ScaleOf(anim), 1);

    anim.ActivateScaleUpAndDown();
    ui.Pass(0.2);
    EXPECT_GT(ScaleOf(anim), 1.02f);
}

TEST_F(UIAnimationTest, TheDelayedMoveHidesTheElementAndLeavesItHidden) {
    UIAnimation& anim = ui.Element(nullptr);
    // The arguments are the kind of move, its duration, the initial position, the length and the
    // hidden wait.
    anim.SetMoveParameter(T::MoveUp, 0.5f, {0, 0}, 100, 0);
    Time::timeScale = 0;  // the delay counts real time
    anim.StartMove(0.5f);
    EXPECT_FLOAT_EQ(ScaleOf(anim), 0);
    // 0.5 s of delay, 0.5 s of move and a margin. The time scale is 0 throughout, so reaching 100
    // shows that the move does not need game time either.
    ui.Pass(1.1);
    EXPECT_FLOAT_EQ(PositionOf(anim).y, 100);
    // StartMove hides the element by its scale and does not bring the scale back, so showing it
    // again is left to the caller.
    EXPECT_FLOAT_EQ(ScaleOf(anim), 0);
}

TEST_F(UIAnimationTest, SetMoveParameterConfiguresWithoutStarting) {
    UIAnimation& anim = ui.Element(nullptr);
    anim.SetMoveParameter(T::MoveLeft | T::MoveToInitPos, 0.5f, {10, 20}, 60, 0.25f);
    // The given position replaces the cached one, while the element itself stays at the origin
    // until something starts.
    EXPECT_EQ(anim.InitPos(), (Vector2{10, 20}));
    ui.Pass(0.5);
    EXPECT_EQ(PositionOf(anim), (Vector2{0, 0}));
    anim.StartAnimate();  // hidden 0.25 s, then slides in from the right
    EXPECT_FLOAT_EQ(ScaleOf(anim), 0);
    ui.Pass(0.25);
    EXPECT_FLOAT_EQ(ScaleOf(anim), 1);
    // A move to the initial position starts one length away from it: 10 + 60 = 70, running left.
    EXPECT_NEAR(PositionOf(anim).x, 70, 1);
    // 0.8 s since the start, past the 0.25 s wait and the 0.5 s move.
    ui.Pass(0.55);
    EXPECT_EQ(PositionOf(anim), (Vector2{10, 20}));
}

TEST_F(UIAnimationTest, SetAnimCurveAddsTheCurveFlag) {
    UIAnimation& anim = ui.Element(nullptr);
    // Without UseCurve, so the flag checked below can only come from SetAnimCurve.
    anim.settings.animType = T::MoveRight;
    anim.SetAnimCurve(AnimationCurve::EaseIn());
    EXPECT_TRUE(HasFlag(anim.settings.animType, T::UseCurve));
    EXPECT_FALSE(anim.settings.animCurve.Empty());
}

TEST_F(UIAnimationTest, ACloneCachesItsOwnElement) {
    UIAnimation& anim = ui.Element(MoveRightOverASecond, nullptr, {5, 5});
    anim.SetDoNotAnimate(true);
    std::unique_ptr<Node> copy = anim.GetNode().Clone();
    // Moved before it joins the canvas, so the copy caches 50 as its own initial position instead
    // of the 5 it was cloned with.
    copy->Transform().anchoredPosition = {50, 0};
    Node& placed = ui.canvasNode->AddChild(std::move(copy));
    UIAnimation& other = *placed.GetComponent<UIAnimation>();
    EXPECT_EQ(other.InitPos(), (Vector2{50, 0}));
    // The do-not-animate mark set on the original does not travel with the clone, so the copy
    // plays.
    EXPECT_FALSE(other.DoNotAnimate());
    ui.Pass(0.5);
    // Its own 50 plus half of the 100 units.
    EXPECT_NEAR(PositionOf(other).x, 100, 1);
}

}  // namespace
}  // namespace tw
