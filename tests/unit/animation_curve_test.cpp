#include <gtest/gtest.h>

#include <cmath>

#include "engine/animation_curve.h"

namespace tw {
namespace {

TEST(AnimationCurve, PresetsFollowTheirShapes) {
    struct Case {
        const char* name;
        AnimationCurve curve;
        float (*expected)(float);
    } cases[] = {
        {"linear", AnimationCurve::Linear(), [](float t) { return t; }},
        {"ease in-out", AnimationCurve::EaseInOut(), [](float t) { return t * t * (3 - 2 * t); }},
        {"ease in", AnimationCurve::EaseIn(), [](float t) { return t * t; }},
        {"ease out", AnimationCurve::EaseOut(), [](float t) { return 1 - (1 - t) * (1 - t); }},
    };
    for (const Case& c : cases) {
        for (float t = 0; t <= 1.0001f; t += 0.125f)
            EXPECT_NEAR(c.curve.Evaluate(t), c.expected(t), 1e-5) << c.name << " at " << t;
        // Outside the keys the curve holds its end values.
        EXPECT_FLOAT_EQ(c.curve.Evaluate(-1), 0) << c.name;
        EXPECT_FLOAT_EQ(c.curve.Evaluate(2), 1) << c.name;
    }
}

TEST(AnimationCurve, TangentsScaleWithTheSpanOfKeys) {
    // Linear over 0..4 reaching 8: slope 2 everywhere.
    AnimationCurve linear = AnimationCurve::Linear(0, 0, 4, 8);
    EXPECT_NEAR(linear.Evaluate(1), 2, 1e-5);
    EXPECT_NEAR(linear.Evaluate(3), 6, 1e-5);

    // An overshooting curve through three keys, added out of order.
    AnimationCurve pop{{1, 1, 0, 0}, {0, 0, 0, 4}};
    pop.AddKey({0.5f, 1.2f, 0, 0});
    ASSERT_EQ(pop.Keys().size(), 3u);
    EXPECT_FLOAT_EQ(pop.Keys()[1].time, 0.5f);
    EXPECT_NEAR(pop.Evaluate(0.5f), 1.2f, 1e-5);
    EXPECT_GT(pop.Evaluate(0.6f), 1.0f);
    EXPECT_NEAR(pop.Evaluate(1), 1, 1e-5);
    // Slope at the start is the out tangent.
    EXPECT_NEAR((pop.Evaluate(0.001f) - pop.Evaluate(0)) / 0.001f, 4, 0.05);

    EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0) << "an empty curve is flat at 0";
}

}  // namespace
}  // namespace tw
