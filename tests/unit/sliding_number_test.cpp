/*
 * Steps a small scene frame by frame and watches a text count from the number it shows to a
 * target. StartAnimate reads the start from the text, derives a duration if animateTime is zero,
 * and shows the first frame before it returns. Listeners stay in onStep across counts and the
 * duration is kept as well, so tests that reuse a number clear whichever of the two they need
 * fresh.
 */
#include "ui/sliding_number.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/text.h"
#include "engine/time.h"

namespace tw {
namespace {

constexpr double kStep = 1.0 / 60.0;

class SlidingNumberTest : public ::testing::Test {
protected:
    Scene scene;
    // These members build on one another, and C++ initializes them in the order declared: scene,
    // node, text, then number. Reordering them would use a reference before it is bound.
    Node& node = scene.Root().CreateChild("Number");
    Text& text = node.AddComponent<Text>();
    SlidingNumber& number = MakeNumber();
    std::vector<int> steps;

    SlidingNumber& MakeNumber() {
        // The component is added to an inactive node so that it wakes with its text already set.
        node.SetActive(false);
        SlidingNumber& n = node.AddComponent<SlidingNumber>();
        n.numberText = &text;
        n.animateTime = 5;  // cleared when it wakes
        node.SetActive(true);
        return n;
    }
    // The listener writes to this fixture's steps, and it keeps doing so in later counts until
    // onStep is cleared.
    std::function<void(int)> Record() {
        return [this](int v) { steps.push_back(v); };
    }
    // Frames until the count shows the target; the seconds that took.
    double SecondsUntilShown(const std::string& target, int limit = 600) {
        for (int frame = 1; frame <= limit; ++frame) {
            scene.Step(kStep);
            if (text.text == target) return frame * kStep;
        }
        return -1;
    }
    void TearDown() override { Time::timeScale = 1; }
};

TEST(SlidingNumberDuration, GrowsWithTheDistance) {
    // The values follow three ranges: below 100 it is distance x 0.005; from 100 it is 0.5 +
    // distance x 0.00015, so 5000 gives 0.5 + 0.75 = 1.25; from 10000 it is a flat 3. The cases
    // sit on both sides of each boundary.
    const struct {
        int distance;
        float seconds;
    } cases[] = {{0, 0}, {50, 0.25f}, {99, 0.495f}, {100, 0.515f}, {5000, 1.25f},
                 {9999, 1.99985f}, {10000, 3}, {20000, 3}};
    for (const auto& c : cases) EXPECT_NEAR(SlidingNumber::GetCountDuration(c.distance), c.seconds, 1e-4f) << c.distance;
}

TEST_F(SlidingNumberTest, CreationClearsTheDurationAndInitShowsPlainDigits) {
    EXPECT_FLOAT_EQ(number.animateTime, 0);
    const struct {
        int value;
        const char* shown;
    } cases[] = {{0, "0"}, {20000, "20000"}, {1234567, "1234567"}, {-50, "-50"}};
    for (const auto& c : cases) {
        number.Init(c.value);
        EXPECT_EQ(text.text, c.shown);
    }
}

// Counts run in real time: the game's pause does not hold them.
TEST_F(SlidingNumberTest, CountsInRealTimeOverTheDerivedDuration) {
    const struct {
        int from, to;
        double seconds;
    } cases[] = {{0, 50, 0.25}, {0, 5000, 1.25}, {0, 20000, 3}, {300, 250, 0.25}};
    Time::timeScale = 0;
    for (const auto& c : cases) {
        number.Init(c.from);
        // A duration left from the previous case would be used again, so it is zeroed to have it
        // derived anew. Counting from 300 to 250 takes the time of the distance 50.
        number.animateTime = 0;
        number.StartAnimate(c.to, nullptr);
        EXPECT_NEAR(number.animateTime, c.seconds, 1e-4);
        EXPECT_NEAR(SecondsUntilShown(std::to_string(c.to)), c.seconds, 1.5 * kStep) << c.to;
    }
}

TEST_F(SlidingNumberTest, ListenersSeeEveryShownValueButTheLast) {
    number.Init(0);
    number.StartAnimate(50, Record());
    ASSERT_EQ(steps, (std::vector<int>{0}));  // the first frame shows the start
    EXPECT_EQ(text.text, "0");
    SecondsUntilShown("50");
    ASSERT_GT(steps.size(), 5u);
    for (size_t i = 1; i < steps.size(); ++i) EXPECT_GE(steps[i], steps[i - 1]);
    EXPECT_LT(steps.back(), 50);
    EXPECT_EQ(text.text, "50");
}

TEST_F(SlidingNumberTest, CountingDownTruncatesTowardZero) {
    number.Init(100);
    number.StartAnimate(40, Record());
    SecondsUntilShown("40");
    EXPECT_EQ(steps.front(), 100);
    for (size_t i = 1; i < steps.size(); ++i) EXPECT_LE(steps[i], steps[i - 1]);
    // One frame in: 100 - 60 x (1/60) / 0.3 = 96.67, shown as 96.
    ASSERT_GE(steps.size(), 2u);
    EXPECT_EQ(steps[1], 96);

    // Below zero, truncation rounds up: -50 x (1/60) / 0.25 = -3.33 shows -3.
    steps.clear();
    // Without this the listener from the first count would record each step a second time.
    number.onStep.clear();
    number.Init(0);
    number.animateTime = 0;
    number.StartAnimate(-50, Record());
    scene.Step(kStep);
    EXPECT_EQ(steps, (std::vector<int>{0, -3}));
}

TEST_F(SlidingNumberTest, TheSameValueOrNoDistanceShowsTheTargetAtOnce) {
    number.Init(70);
    number.StartAnimate(70, Record());
    EXPECT_EQ(text.text, "70");
    EXPECT_FLOAT_EQ(number.animateTime, 0);
    scene.Step(kStep);
    EXPECT_TRUE(steps.empty());

    // A kept duration with an equal value still shows it in the first frame.
    number.animateTime = 1;
    number.StartAnimate(70, Record());
    EXPECT_EQ(text.text, "70");
    EXPECT_TRUE(steps.empty());
}

TEST_F(SlidingNumberTest, ALaterCountKeepsTheDerivedDuration) {
    number.Init(0);
    number.StartAnimate(50, nullptr);
    SecondsUntilShown("50");
    number.StartAnimate(5050, nullptr);
    // A distance of 5000 would derive 1.25 seconds; the 0.25 from the first count stays in force.
    EXPECT_FLOAT_EQ(number.animateTime, 0.25f);
    EXPECT_NEAR(SecondsUntilShown("5050"), 0.25, 1.5 * kStep);
}

TEST_F(SlidingNumberTest, ANewCountTakesOverFromTheOneStillRunning) {
    number.Init(0);
    number.StartAnimate(9000, Record());  // about two seconds up
    for (int i = 0; i < 20; ++i) scene.Step(kStep);
    // By now 20 of about 111 frames have run and the text shows roughly 1600, so the new count
    // goes down. The first listener is still registered and records it, although none is passed
    // below.
    const size_t mark = steps.size();
    number.animateTime = 0;
    number.StartAnimate(10, nullptr);  // down from where it stands
    for (int i = 0; i < 4 * 60; ++i) scene.Step(kStep);
    EXPECT_EQ(text.text, "10");
    // Only the new count runs: every value shown from here on goes down.
    for (size_t i = mark + 1; i < steps.size(); ++i) ASSERT_LE(steps[i], steps[i - 1]) << "two counts ran at once";
}

TEST_F(SlidingNumberTest, AListenerGivenTwiceHearsEachStepTwice) {
    number.Init(0);
    auto listener = Record();
    number.StartAnimate(50, listener);
    SecondsUntilShown("50");
    steps.clear();
    number.animateTime = 0;
    number.StartAnimate(100, listener);
    // The call itself shows the first frame, so both entries are there before any scene step.
    EXPECT_EQ(steps, (std::vector<int>{50, 50}));
    EXPECT_EQ(number.onStep.size(), 2u);
}

TEST_F(SlidingNumberTest, AListenerThatStartsAnotherCountIsSafe) {
    number.Init(0);
    bool again = true;
    number.StartAnimate(10, [&](int) {
        // The listener stays registered for the second count, so without this flag it would start
        // another at every step. The inner call comes from within a step and adds to the listener
        // list while that list is in use.
        if (!again) return;
        again = false;
        number.StartAnimate(20, Record());
    });
    SecondsUntilShown("20");
    EXPECT_FALSE(steps.empty());
}

TEST_F(SlidingNumberTest, ATextThatIsNoNumberShowsTheTargetWithALogLine) {
    Log::Capture cap;
    text.text = "gold";
    number.StartAnimate(30, Record());
    EXPECT_EQ(text.text, "30");
    EXPECT_TRUE(cap.Contains("is not a number"));
    scene.Step(kStep);
    EXPECT_TRUE(steps.empty());
}

}  // namespace
}  // namespace tw
