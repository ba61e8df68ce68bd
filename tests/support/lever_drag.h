#pragma once
// Pointer paths round a point, as a finger turns the capsule machine's lever
// (screen pixels, y from the bottom; angles counter-clockwise from the right).
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/math.h"

namespace tw::test {

// From `from` degrees through `sweep` degrees (negative: clockwise) in steps
// of `step` degrees, first point included.
inline std::vector<Vector2> Arc(Vector2 centre, float radius, float from, float sweep, float step = 12) {
    std::vector<Vector2> points;
    const int n = static_cast<int>(std::fabs(sweep) / step + 0.5f);
    for (int i = 0; i <= n; ++i) {
        const float a = (from + sweep * static_cast<float>(i) / static_cast<float>(n)) * std::numbers::pi_v<float> / 180;
        points.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
    }
    return points;
}

}  // namespace tw::test
