// What each animation kind of the tween component does over time, in real
// and in game time.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <tuple>

#include "engine/horizontal_layout_group.h"
#include "engine/log.h"
#include "engine/text.h"
#include "support/tween_scene.h"
#include "ui/ui_animation.h"

namespace tw {
namespace {

using test::AlphaOf;
using test::PositionOf;
using test::RotationOf;
using test::ScaleOf;
using T = UIAnimationType;
using Probe = std::function<float(const UIAnimation&)>;

// Each probe reads one quantity from an animation's node, so a table row can name what it
// measures.
const Probe kX = [](const UIAnimation& a) { return PositionOf(a).x; };
const Probe kY = [](const UIAnimation& a) { return PositionOf(a).y; };
const Probe kScale = [](const UIAnimation& a) { return ScaleOf(a); };
const Probe kAlpha = [](const UIAnimation& a) { return AlphaOf(a); };
const Probe kRotation = [](const UIAnimation& a) { return RotationOf(a); };

// One kind: its value when enabled, half-way and at the end.
struct KindCase {
    // Times are in seconds from the moment the animation starts to run, and endTime lies a little
    // past the end so that the final value has settled. The tolerance is in the probe's own unit:
    // pixels, degrees, scale or alpha.
    const char* name;
    std::function<void(UIAnimation::Settings&)> configure;
    Probe probe;
    float start;
    double midTime;
    float mid;
    double endTime;
    float end;
    float tolerance = 0.02f;
    bool alwaysRealTime = false;  // the rotations ignore useRealTime
};

void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }

// Assigns the flags instead of adding to them, so extra flags such as UseCurve must be set after
// this call.
void Move(UIAnimation::Settings& s, T flags) {
    s.animType = flags;
    s.animTime = 1;
    s.moveLength = 100;
}

// With MoveToInitPos the initial position is the goal and not the start: a move left by 100 begins
// at x = 100 and ends at 0.
const KindCase kKinds[] = {
    {"MoveRight", [](auto& s) { Move(s, T::MoveRight); }, kX, 0, 0.5, 50, 1.1, 100, 1},
    {"MoveLeftToInitPos", [](auto& s) { Move(s, T::MoveLeft | T::MoveToInitPos); }, kX, 100, 0.5, 50, 1.1, 0, 1},
    {"MoveDownEasedIn",
     [](auto& s) {
         Move(s, T::MoveDown);
         s.animType |= T::UseCurve;
         // Ease-in is quadratic here: half the time gives 0.5 * 0.5 = 0.25 of the way, so -25.
         s.animCurve = AnimationCurve::EaseIn();
     },
     kY, 0, 0.5, -25, 1.1, -100, 1},
    {"MoveTwoWay",
     [](auto& s) {
         s.animType = T::MoveTwoWay;
         s.animTime = 1;
         // Both axes move at once, each by its own delta. This row probes y alone: -40 half-way
         // and -80 at the end.
         s.moveDeltas = {40, -80};
     },
     kY, 0, 0.5, -40, 1.1, -80, 1},
    {"FadeIn",
     [](auto& s) {
         s.animType = T::FadeIn;
         s.fadeAnimTime = 1;
     },
     kAlpha, 0, 0.5, 0.5f, 1.1, 1},
    {"FadeOutAfterADelay",
     [](auto& s) {
         s.animType = T::FadeOut;
         // The delay comes first, so half alpha falls at 0.5 + 0.5 = 1.0 s and the fade ends at
         // 1.5 s.
         s.fadeDelayTime = 0.5f;
         s.fadeAnimTime = 1;
     },
     kAlpha, 1, 1.0, 0.5f, 1.6, 0},
    // In, then out again: 1 s in, then (one frame lost at the turn) on the way out.
    {"EndlessFade",
     [](auto& s) {
         s.animType = T::FadeIn | T::FadeOut;
         // At 1.5 s the way out has run for 0.5 s less the lost frame, 0.483 s, which leaves an
         // alpha of 1 - 0.483 = 0.517.
         s.fadeAnimTime = 1;
     },
     kAlpha, 0, 0.5, 0.5f, 1.5, 0.517f},
    {"Scale",
     [](auto& s) {
         s.animType = T::Scale;
         s.animTime = 1;
         // deltaScale is added to the initial scale, so 1 grows to 1.5 with 1.25 half-way.
         s.deltaScale = 0.5f;
     },
     kScale, 1, 0.5, 1.25f, 1.1, 1.5f},
    {"ScaleToInitScale",
     [](auto& s) {
         // Here the initial scale is the goal: the element starts at 1 - 0.5 = 0.5 and grows back
         // to 1.
         s.animType = T::Scale | T::ScaleToInitScale;
         s.animTime = 1;
         s.deltaScale = 0.5f;
     },
     kScale, 0.5f, 0.5, 0.75f, 1.1, 1},
    {"ScaleEasedOut",
     [](auto& s) {
         s.animType = T::Scale | T::UseCurve;
         s.animTime = 1;
         s.deltaScale = 0.5f;
         // Ease-out is ahead at half time: 1 - 0.5 * 0.5 = 0.75 of the delta, so 1 + 0.375.
         s.animCurve = AnimationCurve::EaseOut();
     },
     kScale, 1, 0.5, 1.375f, 1.1, 1.5f},
    {"Blink",
     [](auto& s) {
         s.animType = T::Blink;
         // The alpha flips every 0.25 s: visible at first, hidden at 0.3 s and visible again at
         // 0.6 s.
         s.blinkInterval = 0.25f;
     },
     kAlpha, 1, 0.3, 0, 0.6, 1},
    {"Spin",
     [](auto& s) {
         s.animType = T::RotateOneSide;
         // The angle is read within plus or minus 180 degrees: 2.5 s at 90 degrees a second is
         // 225, which reads as -135.
         s.rotateSpeed = 90;
     },
     kRotation, 0, 0.5, 45, 2.5, -135, 1, true},
    {"Swing",
     [](auto& s) {
         // With both flags set Rotate wins and the element swings. It goes negative first: -15 at
         // 0.25 s, the turn at -30 after 0.5 s, and back through 0 at 1 s.
         s.animType = T::Rotate | T::RotateOneSide;
         s.rotateAngle = 30;
         s.rotateSpeed = 60;
     },
     kRotation, 0, 0.25, -15, 1.0, 0, 2, true},
};

class UIAnimationKindTest : public ::testing::TestWithParam<std::tuple<KindCase, bool>> {
protected:
    test::TweenScene ui;
};

// With the game paused (time scale 0) the real-time kinds go on and the
// game-time ones hold still until the game runs again.
TEST_P(UIAnimationKindTest, RunsOnItsClock) {
    const auto& [c, realTime] = GetParam();
    // Set before the element exists, because the animation starts as soon as the element is
    // enabled.
    Time::timeScale = 0;
    UIAnimation& anim = ui.Element([&, realTime = realTime](auto& s) {
        c.configure(s);
        s.useRealTime = realTime;
    });
    EXPECT_NEAR(c.probe(anim), c.start, c.tolerance);
    ui.Pass(c.midTime);
    // The rotations run through the pause in both variants, so the flag from the table overrides
    // the parameter.
    const bool runs = realTime || c.alwaysRealTime;
    EXPECT_NEAR(c.probe(anim), runs ? c.mid : c.start, c.tolerance);
    Time::timeScale = 1;
    if (!runs) {
        // A game-time kind has not moved yet, so it needs the whole half-way time again; after
        // that both variants stand at midTime and share the last step.
        ui.Pass(c.midTime);
        EXPECT_NEAR(c.probe(anim), c.mid, c.tolerance);
    }
    ui.Pass(c.endTime - c.midTime);
    EXPECT_NEAR(c.probe(anim), c.end, c.tolerance);
}

// Every kind runs twice, once on each clock.
INSTANTIATE_TEST_SUITE_P(Kinds, UIAnimationKindTest, ::testing::Combine(::testing::ValuesIn(kKinds), ::testing::Bool()),
                         [](const auto& info) {
                             // googletest allows only letters, digits and underscores in these
                             // names and wants them unique, so a new row needs a name of that form
                             // that is not taken yet.
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "_RealTime" : "_GameTime");
                         });

class UIAnimationKindsTest : public ::testing::Test {
protected:
    test::TweenScene ui;
};

TEST_F(UIAnimationKindsTest, DirectionFlagsPickOneDirectionAndZeroTimeJumpsToTheEnd) {
    // A diagonal covers the same distance as a straight move: each axis gets 100 / sqrt(2), about
    // 70.7.
    const float d = 100 / std::sqrt(2.f);
    // When opposite flags meet, up wins over down and left over right. The last row has no
    // direction flag and stays where it is.
    const struct {
        T flags;
        Vector2 end;
    } cases[] = {
        {T::MoveUp | T::MoveDown, {0, 100}},  {T::MoveLeft | T::MoveRight, {-100, 0}},
        {T::MoveUp | T::MoveRight, {d, d}},   {T::MoveDown | T::MoveLeft, {-d, -d}},
        {T::MoveDown, {0, -100}},             {T::UseCurve | T::MoveToInitPos, {0, 0}},
    };
    for (const auto& c : cases) {
        UIAnimation& anim = ui.Element([&](auto& s) {
            s.animType = c.flags;
            s.moveLength = 100;
        });
        // animTime 0: the end point in the very first frame.
        EXPECT_NEAR(PositionOf(anim).x, c.end.x, 1e-3f) << static_cast<uint32_t>(c.flags);
        EXPECT_NEAR(PositionOf(anim).y, c.end.y, 1e-3f) << static_cast<uint32_t>(c.flags);
    }
}

TEST_F(UIAnimationKindsTest, ZeroDurationsSetTheEndValueAtOnce) {
    UIAnimation& scale = ui.Element([](auto& s) {
        s.animType = T::Scale;
        s.deltaScale = 0.4f;
    });
    EXPECT_FLOAT_EQ(ScaleOf(scale), 1.4f);

    UIAnimation& fade = ui.Element([](auto& s) {
        s.animType = T::FadeIn;
        // The zero applies to the fade and not to its delay: alpha holds at 0 at 0.2 s and has
        // jumped to 1 by 0.3 s.
        s.fadeDelayTime = 0.25f;
    });
    EXPECT_FLOAT_EQ(AlphaOf(fade), 0);
    ui.Pass(0.2);
    EXPECT_FLOAT_EQ(AlphaOf(fade), 0);
    ui.Pass(0.1);
    EXPECT_FLOAT_EQ(AlphaOf(fade), 1);
}

TEST_F(UIAnimationKindsTest, PulseStartsInTheMiddleGoingUpAndSwingsEachChangeScaleTime) {
    UIAnimation& anim = ui.Element([](auto& s) { s.animType = T::ScaleUpAndDown; });
    ui.Frames(1);  // its start delay of 0 is one frame
    ASSERT_TRUE(anim.IsPulsing());
    EXPECT_FLOAT_EQ(ScaleOf(anim), 1);
    // A whole swing between 0.9 and 1.1 takes 0.7 s with the default settings. The pulse starts in
    // the middle, so the first top comes after half of that, and each further 0.35 s lands on the
    // middle or on an end.
    ui.Pass(0.35);
    EXPECT_NEAR(ScaleOf(anim), 1.1f, 0.01f);
    ui.Pass(0.35);
    EXPECT_NEAR(ScaleOf(anim), 1.0f, 0.01f);  // falling
    ui.Pass(0.35);
    EXPECT_NEAR(ScaleOf(anim), 0.9f, 0.01f);
    ui.Pass(0.35);
    EXPECT_NEAR(ScaleOf(anim), 1.0f, 0.01f);  // rising again
    ui.Pass(10);
    EXPECT_TRUE(anim.IsPulsing());  // animTime 0: endless
}

TEST_F(UIAnimationKindsTest, PulseWithARunningTimeStopsWhereItIs) {
    UIAnimation& anim = ui.Element([](auto& s) {
        s.animType = T::ScaleUpAndDown;
        s.animTime = 0.2f;
        s.scaleUpAndDownWaitTime = 0.1f;
    });
    // Still inside the 0.1 s wait, so the pulse has not begun; the 0.2 s of running time count
    // from the end of the wait.
    ui.Pass(0.05);
    EXPECT_FALSE(anim.IsPulsing());
    ui.Pass(0.5);
    EXPECT_FALSE(anim.IsPulsing());
    const float left = ScaleOf(anim);
    // The pulse rises by 0.1 in 0.35 s, so 0.2 s bring it to about 1.057. The scale is left there
    // and not put back to 1.
    EXPECT_GT(left, 1.05f);
    ui.Pass(0.5);
    EXPECT_FLOAT_EQ(ScaleOf(anim), left);
}

TEST_F(UIAnimationKindsTest, BounceScalesAboutTheCentreAndRestoresPivotAndPosition) {
    // The last argument leaves the element inactive, so the pivot can be changed and the sounds
    // cleared before the bounce starts.
    UIAnimation& anim = ui.Element([](auto& s) { s.animType = T::Bounce; }, nullptr, {10, 20}, false);
    RectTransform& t = anim.GetNode().Transform();
    t.pivot = {0, 1};
    ui.sounds.Clear();
    anim.GetNode().SetActive(true);
    ui.Frames(1);  // its wait of 0 is one frame
    EXPECT_EQ(ui.sounds.Played(), (std::vector<test::PlayedSound>{{SoundId::Bounce, 0.5f}}));
    // The 200 x 100 box's centre lies half its size right of and below its top-left pivot.
    EXPECT_EQ(t.pivot, (Vector2{0.5f, 0.5f}));
    // The position shifts together with the pivot, so the box stays where it is on screen: 10 +
    // 100 and 20 - 50.
    EXPECT_EQ(t.anchoredPosition, (Vector2{110, -30}));
    float lowest = 1, highest = 1;
    // One second of frames, sampled for the extremes: the bounce has to go clearly above and below
    // the initial scale before it settles.
    for (int i = 0; i < 60; ++i) {
        ui.Frames(1);
        lowest = std::min(lowest, ScaleOf(anim));
        highest = std::max(highest, ScaleOf(anim));
    }
    EXPECT_GT(highest, 1.1f);
    EXPECT_LT(lowest, 0.9f);
    ui.Pass(1.1);
    EXPECT_FLOAT_EQ(ScaleOf(anim), 1);
    EXPECT_EQ(t.pivot, (Vector2{0, 1}));
    EXPECT_EQ(t.anchoredPosition, (Vector2{10, 20}));
}

TEST_F(UIAnimationKindsTest, BounceInARowOnlyScalesAndMayBeMuted) {
    Node& row = test::UiScene::Box(*ui.canvasNode, "Row", {0, 0}, {600, 100});
    row.AddComponent<HorizontalLayoutGroup>();
    UIAnimation& anim = ui.Element(
        [](auto& s) {
            s.animType = T::Bounce;
            s.bounceSoundMute = true;
        },
        &row, {0, 0}, false);
    anim.GetNode().Transform().pivot = {0, 1};
    ui.sounds.Clear();
    anim.GetNode().SetActive(true);
    ui.Pass(0.05);
    EXPECT_NE(ScaleOf(anim), 1);
    // The layout group places its children, so the bounce leaves the pivot as it was here, unlike
    // for a free element.
    EXPECT_EQ(anim.GetNode().Transform().pivot, (Vector2{0, 1}));
    EXPECT_TRUE(ui.sounds.Played().empty());
}

TEST_F(UIAnimationKindsTest, SharedBounceCountsTheClockItIsGiven) {
    UIAnimation& owner = ui.Element(nullptr);
    Node& node = owner.GetNode();
    Time::timeScale = 0;
    // The second last argument picks the clock: false is game time, which stands still here, and
    // true is real time. The scale is at 2 although no game time passes, so the routine sets its
    // base scale at once.
    owner.StartRoutine(UIAnimation::BounceRoutine(node, {0, 0}, 2, {0.5f, 0.5f}, 0.2f, 2, 0.2f, false, true));
    ui.Pass(0.5);
    EXPECT_FLOAT_EQ(ScaleOf(owner), 2);  // game time stands still
    // The time scale is still 0, so the growth checked below can come only from this second,
    // real-time routine.
    owner.StartRoutine(UIAnimation::BounceRoutine(node, {0, 0}, 2, {0.5f, 0.5f}, 0.2f, 2, 0.2f, true, true));
    ui.Pass(0.05);
    EXPECT_GT(ScaleOf(owner), 2.1f);
}

TEST_F(UIAnimationKindsTest, FadesCarryTheTextsOutlineAndShadowAlong) {
    UIAnimation& anim = ui.Element(
        [](auto& s) {
            s.animType = T::FadeIn;
            s.fadeAnimTime = 1;
        },
        nullptr, {0, 0}, false);
    // Added while the element is inactive, so the text and its effects are there when the fade
    // starts.
    Text& text = anim.GetNode().AddComponent<Text>();
    text.outline = {true, {0.1f, 0.2f, 0.3f, 0.8f}, {2, -2}};
    text.shadow = {true, {0.4f, 0.5f, 0.6f, 0.9f}, {2, -2}};
    anim.GetNode().SetActive(true);
    ui.Pass(0.5);
    // The fade sets the effect's alpha outright and does not multiply it: with its own 0.8 the
    // outline would stand at 0.4. The colour channels stay untouched.
    EXPECT_NEAR(text.outline.color.a, 0.5f, 0.02f);
    EXPECT_NEAR(text.shadow.color.a, 0.5f, 0.02f);
    EXPECT_FLOAT_EQ(text.outline.color.r, 0.1f);
    EXPECT_FLOAT_EQ(text.shadow.color.b, 0.6f);
}

TEST_F(UIAnimationKindsTest, GrowingToTheInitialScaleSounds) {
    const struct {
        T flags;
        bool mute, bounceSound;
        std::vector<test::PlayedSound> played;
    } cases[] = {
        {T::Scale | T::ScaleToInitScale, false, false, {{SoundId::Strike, 0.5f}}},
        {T::Scale | T::ScaleToInitScale, false, true, {{SoundId::Bounce, 0.5f}}},
        {T::Scale | T::ScaleToInitScale, true, false, {}},
        {T::Scale, false, false, {}},
    };
    // No frame runs before the check, so the sound has to come at the moment of enabling. The log
    // is cleared in each round because the scene is shared by the cases.
    for (const auto& c : cases) {
        ui.sounds.Clear();
        ui.Element([&](auto& s) {
            s.animType = c.flags;
            s.deltaScale = 0.5f;
            s.scaleToInitScaleSoundMute = c.mute;
            s.useBounceSound = c.bounceSound;
        });
        EXPECT_EQ(ui.sounds.Played(), c.played) << c.mute << c.bounceSound;
    }
}

TEST_F(UIAnimationKindsTest, AfterAPauseTheRotationsSkipExactlyOneStep) {
    UIAnimation& spin = ui.Element([](auto& s) {
        s.animType = T::RotateOneSide;
        s.rotateSpeed = 60;
    });
    UIAnimation& swing = ui.Element([](auto& s) {
        s.animType = T::Rotate;
        s.rotateAngle = 45;
        s.rotateSpeed = 60;
    });
    // Three frames turn the swing by 3 of its 45 degrees, far from its turning point, so the
    // direction is known in the check after the pause.
    ui.Frames(3);
    ui.scene.SendApplicationPause(true);
    ui.scene.SendApplicationPause(false);
    // Focus returns right after the pause ends. The two signals together may cost one step only,
    // not one each.
    ui.scene.SendApplicationFocus(true);
    const float spun = RotationOf(spin), swung = RotationOf(swing);
    ui.Frames(1);
    EXPECT_FLOAT_EQ(RotationOf(spin), spun);
    EXPECT_FLOAT_EQ(RotationOf(swing), swung);
    ui.Frames(1);
    // One frame at 60 degrees a second is 1 degree; the swing is on its way down, hence the minus.
    EXPECT_NEAR(RotationOf(spin), spun + 1, 1e-3f);
    EXPECT_NEAR(RotationOf(swing), swung - 1, 1e-3f);
}

TEST_F(UIAnimationKindsTest, SharedFadeOutAndVanishRoutines) {
    UIAnimation& owner = ui.Element(nullptr);
    CanvasGroup& group = *owner.GetComponent<CanvasGroup>();
    Time::timeScale = 0;
    // Runs in real time while the game is paused; nothing has faded yet when the routine starts,
    // and half of the 0.1 s gives half the alpha.
    owner.StartRoutine(UIAnimation::FadeOutRoutine(group, 0.1f, true));
    EXPECT_FLOAT_EQ(group.alpha, 1);
    ui.Pass(0.05);
    EXPECT_NEAR(group.alpha, 0.5f, 0.02f);
    ui.Pass(0.1);
    EXPECT_FLOAT_EQ(group.alpha, 0);

    Time::timeScale = 1;
    RectTransform& t = owner.GetNode().Transform();
    // Scales down from 2 after a wait of 0.25 s: at 0.5 s half of the 0.5 s shrink is done, which
    // gives 1, and it ends at 0.75 s with a scale of exactly zero on each axis.
    owner.StartRoutine(UIAnimation::ScaleDownAndVanishRoutine(t, 2, 0.25f, 0.5f));
    ui.Pass(0.5);
    EXPECT_NEAR(t.localScale.x, 1, 0.05f);
    ui.Pass(0.3);
    EXPECT_EQ(t.localScale, (Vector3{0, 0, 0}));
}

TEST_F(UIAnimationKindsTest, MissingCompanionsAreLoggedAndSkipped) {
    Log::Capture cap;
    // Built by hand because the scene's own elements come with a CanvasGroup, which the fade and
    // the blink need and which must be absent here.
    Node& node = test::UiScene::Box(*ui.canvasNode, "Bare", {0, 0}, {100, 100});
    // Inactive until the settings are filled in; otherwise the animation would start with its
    // defaults.
    node.SetActive(false);
    UIAnimation& anim = node.AddComponent<UIAnimation>();
    anim.settings.animType = T::FadeIn | T::Blink | T::MoveRight | T::UseCurve;
    anim.settings.animTime = 1;
    anim.settings.moveLength = 100;
    node.SetActive(true);
    ui.Pass(0.5);
    EXPECT_TRUE(cap.Contains("needs a CanvasGroup"));
    EXPECT_TRUE(cap.Contains("has none; linear"));
    // The missing parts do not stop the rest: the move still runs, and linearly, so it is at 50
    // after half of its second.
    EXPECT_NEAR(PositionOf(anim).x, 50, 1);
}

}  // namespace
}  // namespace tw
