#pragma once
// Where content sits inside a rectangle: shared by texts and layout groups.
namespace tw {

enum class Alignment {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

// Horizontal fraction: 0 left, 0.5 centre, 1 right.
constexpr float AlignmentX(Alignment a) { return static_cast<int>(a) % 3 * 0.5f; }
// Fraction measured from the top: 0 upper, 0.5 middle, 1 lower.
constexpr float AlignmentFromTop(Alignment a) { return static_cast<int>(a) / 3 * 0.5f; }

}  // namespace tw
