/*
 * Puts a group of fade-in elements to sleep, hands them to a sequence component and steps frames
 * to see when they show, replay, vanish or switch off. Build fills the members the rest of the
 * fixture works on, so it has to run before Wake, ShowTimes or a test's own calls. Times are
 * counted in frames of 1/60 s, which is why the comparisons allow a frame or two of slack.
 */
#include "ui/ui_animation_sequence.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/tween_scene.h"
#include "ui/ui_animation.h"

namespace tw {
namespace {

using test::ScaleOf;
using T = UIAnimationType;

class UIAnimationSequenceTest : public ::testing::Test {
protected:
    test::TweenScene ui;
    Node* group = nullptr;
    UIAnimationSequence* sequence = nullptr;
    // In child order, so an element's index is also its place in the stagger.
    std::vector<UIAnimation*> anims;

    // A sleeping group of n elements that fade in; woken by Wake().
    void Build(int n, float waitTime, float intervalTime) {
        group = &test::UiScene::Box(*ui.canvasNode, "Group", {0, 0}, {800, 800});
        // The group sleeps before anything is added to it, so the sequence's settings are complete
        // when Wake first enables it.
        group->SetActive(false);
        for (int i = 0; i < n; ++i) {
            anims.push_back(&ui.Element(
                [](auto& s) {
                    s.animType = T::FadeIn;
                    s.fadeAnimTime = 0.2f;
                },
                group));
        }
        sequence = &group->AddComponent<UIAnimationSequence>();
        sequence->settings.animList = anims;
        sequence->settings.waitTime = waitTime;
        sequence->settings.intervalTime = intervalTime;
    }
    void Wake() { group->SetActive(true); }

    // Seconds from now until the element first shows (active, scale above 0).
    std::vector<double> ShowTimes(double limit) {
        // -1 means not seen yet. An element that stays hidden up to the limit keeps it and so
        // fails the caller's comparison.
        std::vector<double> times(anims.size(), -1);
        for (int frame = 1; frame <= static_cast<int>(limit * 60); ++frame) {
            // The frame runs before the check, so the earliest time that can be recorded is 1/60
            // s, not 0.
            ui.Frames(1);
            for (size_t i = 0; i < anims.size(); ++i)
                if (times[i] < 0 && anims[i]->GetNode().ActiveSelf() && ScaleOf(*anims[i]) > 0)
                    times[i] = frame / 60.0;
        }
        return times;
    }
};

TEST_F(UIAnimationSequenceTest, ElementsAppearAfterTheWaitInAStagger) {
    Build(3, 0.5f, 0.1f);
    Wake();
    for (UIAnimation* a : anims) EXPECT_FALSE(a->GetNode().ActiveSelf());
    // The element's own delay holds only its share of the stagger, 2 * 0.1; the common wait of 0.5
    // s comes on top of it.
    EXPECT_FLOAT_EQ(anims[2]->settings.animWaitTime, 0.2f);
    const std::vector<double> times = ShowTimes(1.5);
    const double expected[] = {0.5, 0.6, 0.7};
    for (size_t i = 0; i < times.size(); ++i) EXPECT_NEAR(times[i], expected[i], 1.5 / 60) << i;
}

TEST_F(UIAnimationSequenceTest, EveryEnablingReplaysTheStagger) {
    Build(2, 0.2f, 0.3f);
    Wake();
    // Long enough for the first round to end: the last element starts at 0.2 + 0.3 and fades for
    // 0.2, so it is done at 0.7 s.
    ui.Pass(1.5);
    group->SetActive(false);
    group->SetActive(true);
    const std::vector<double> times = ShowTimes(1.5);
    EXPECT_NEAR(times[0], 0.2, 1.5 / 60);
    EXPECT_NEAR(times[1], 0.5, 1.5 / 60);
}

TEST_F(UIAnimationSequenceTest, GatedElementsShowAfterTheWaitWithoutDelayOrAnimation) {
    // Element 1 completes an animate-once sequence in the first round; then 2
    // only reacts to presses and 3 is told not to animate.
    Build(4, 0.3f, 0.5f);
    anims[1]->settings.animateOnce = true;
    Wake();
    // The last element starts at 0.3 + 3 * 0.5 = 1.8 s and is done at 2.0 s, so the whole round is
    // over here.
    ui.Pass(2.5);
    ASSERT_TRUE(anims[1]->AnimatedOnce());
    anims[2]->settings.onlyButton = true;
    anims[3]->SetDoNotAnimate(true);
    group->SetActive(false);
    group->SetActive(true);
    // Two frames after the wait. With the stagger, elements 1 to 3 would show only at 0.8, 1.3 and
    // 1.8 s, so seeing them now proves that their delays were skipped.
    ui.Pass(0.3 + 2 / 60.0);
    EXPECT_LT(test::AlphaOf(*anims[0]), 0.5f);  // fading in
    for (int i = 1; i < 4; ++i) {
        EXPECT_TRUE(anims[i]->GetNode().ActiveSelf()) << i;
        EXPECT_FLOAT_EQ(ScaleOf(*anims[i]), 1) << i;
        EXPECT_FLOAT_EQ(test::AlphaOf(*anims[i]), 1) << i;
    }
}

TEST_F(UIAnimationSequenceTest, VanishShrinksTheElementsOneAfterAnother) {
    Build(4, 0, 0);
    Wake();
    ui.Pass(0.5);
    Time::timeScale = 0.5f;  // the delays count real time, the shrinking game time
    // The 0.2 s is shared out among the four elements, which gives steps of 0.05 s.
    sequence->VanishAnimations(0.2f);
    // Each shrink begins after its delay and lasts 0.05 s of game time (0.1 s real).
    const double begins[] = {0, 0.05, 0.1, 0.15};
    std::vector<double> started(4, -1), gone(4, -1);
    for (int frame = 1; frame <= 40; ++frame) {
        ui.Frames(1);
        for (size_t i = 0; i < 4; ++i) {
            const float s = ScaleOf(*anims[i]);
            if (started[i] < 0 && s < 1) started[i] = frame / 60.0;
            if (gone[i] < 0 && s == 0) gone[i] = frame / 60.0;
        }
    }
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(started[i], begins[i] + 2 / 60.0, 1.5 / 60) << i;
        EXPECT_NEAR(gone[i], begins[i] + 0.1, 2.5 / 60) << i;
    }
}

TEST_F(UIAnimationSequenceTest, InactiveElementsIgnoreTheVanish) {
    Build(2, 0, 0);
    Wake();
    ui.Pass(0.1);
    // Only the element's own node sleeps; the group and its sequence stay awake and still go
    // through the list.
    anims[0]->GetNode().SetActive(false);
    sequence->VanishAnimations(0.2f);
    EXPECT_FALSE(anims[0]->IsVanishing());
    EXPECT_TRUE(anims[1]->IsVanishing());
}

TEST_F(UIAnimationSequenceTest, AnEmptyListOnlyWaits) {
    Build(0, 0.2f, 0.1f);
    Wake();
    ui.Pass(0.5);
    // With no elements there is nothing to share the 0.2 s among; the test passes if these calls
    // return.
    sequence->VanishAnimations(0.2f);
    sequence->SetActiveAnimations(false);
    SUCCEED();
}

TEST_F(UIAnimationSequenceTest, SetActiveAnimationsSwitchesOnlyTheComponents) {
    Build(2, 0, 0);
    Wake();
    ui.Pass(0.1);
    sequence->SetActiveAnimations(false);
    // Switching off the components leaves the nodes active, so the elements stay in the scene
    // without animating.
    for (UIAnimation* a : anims) {
        EXPECT_FALSE(a->Enabled());
        EXPECT_TRUE(a->GetNode().ActiveSelf());
    }
    sequence->SetActiveAnimations(true);
    for (UIAnimation* a : anims) EXPECT_TRUE(a->Enabled());
}

}  // namespace
}  // namespace tw
