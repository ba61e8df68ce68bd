/*
 * Plain float value types and the interpolation helpers that work on them. They hold no shared
 * state, and most operations return a new value instead of changing their operands. The Vector2
 * and Color overloads of Lerp go through the scalar one for each component, so its clamping of the
 * fraction applies to them too.
 */
#pragma once
// Small value types shared by the engine and the game.
#include <algorithm>
#include <cmath>

namespace tw {

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    constexpr Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    // Compares floats exactly; Mathf::Approximately is the tolerant test for single values.
    constexpr bool operator==(const Vector2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
    // A vector no longer than 1e-6 gives zero, which avoids dividing by a length near nothing.
    Vector2 Normalized() const { float l = Length(); return l > 1e-6f ? Vector2{x / l, y / l} : Vector2{}; }
};

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    static constexpr Vector3 One() { return {1, 1, 1}; }
    constexpr bool operator==(const Vector3&) const = default;
};

struct Color {
    // A default colour is opaque white, unlike the vectors, which start at zero.
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    // 0xRRGGBB or 0xRRGGBBAA written as hex digits.
    static constexpr Color Hex(unsigned rgb, float alpha = 1) {
        // 0xff8000 splits into 255, 128 and 0, which become 1, about 0.502 and 0.
        return {((rgb >> 16) & 0xff) / 255.f, ((rgb >> 8) & 0xff) / 255.f, (rgb & 0xff) / 255.f, alpha};
    }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr bool operator==(const Color&) const = default;
};

// An axis-aligned rectangle: x, y is the lower-left corner (y grows upwards).
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 Center() const { return {x + width / 2, y + height / 2}; }
    // The left and lower edges belong to the rectangle, the right and upper ones do not, so a
    // point on the border between two adjoining rectangles lies in just one of them.
    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    constexpr bool operator==(const Rect&) const = default;
};

namespace Mathf {
constexpr float Clamp01(float t) { return t < 0 ? 0 : (t > 1 ? 1 : t); }
constexpr float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
// Interpolates with the fraction clamped to 0..1.
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline Vector2 Lerp(Vector2 a, Vector2 b, float t) { return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t)}; }
inline Color Lerp(Color a, Color b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}
// Works for falling ranges too: from 20 to 10, the value 15 gives -5 / -10 = 0.5. An empty range
// gives 0 instead of dividing by zero.
constexpr float InverseLerp(float a, float b, float v) { return a == b ? 0.f : Clamp01((v - a) / (b - a)); }
// The tolerance grows with the larger magnitude: 1e-5 up to 1, but 0.01 around 1000.
inline bool Approximately(float a, float b) { return std::fabs(a - b) <= 1e-5f * std::max({1.f, std::fabs(a), std::fabs(b)}); }
inline float PingPong(float t, float length) {
    if (length <= 0) return 0;
    // One period is there and back. With length 3, t = 4 gives m = 4 and a result of 3 - 1 = 2, on
    // the way down; t = 7 wraps to m = 1 and gives 1.
    float m = std::fmod(std::fabs(t), length * 2);
    return length - std::fabs(m - length);
}
}  // namespace Mathf

}  // namespace tw
