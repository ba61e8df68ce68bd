#pragma once
// A value over time made of keys joined by cubic Hermite segments, each key
// with its own in and out tangents. Before the first key and after the last
// the curve holds the end values. Screens ease their tweens with it.
#include <initializer_list>
#include <vector>

namespace tw {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys);

    static AnimationCurve Linear(float timeStart = 0, float valueStart = 0, float timeEnd = 1, float valueEnd = 1);
    // Flat at both ends (smoothstep over 0..1 by default).
    static AnimationCurve EaseInOut(float timeStart = 0, float valueStart = 0, float timeEnd = 1, float valueEnd = 1);
    // Starts flat and speeds up: t squared over 0..1.
    static AnimationCurve EaseIn(float timeStart = 0, float valueStart = 0, float timeEnd = 1, float valueEnd = 1);
    // Starts fast and settles: 1 - (1 - t) squared over 0..1.
    static AnimationCurve EaseOut(float timeStart = 0, float valueStart = 0, float timeEnd = 1, float valueEnd = 1);

    float Evaluate(float time) const;

    // Keeps the keys in time order.
    void AddKey(Keyframe key);
    const std::vector<Keyframe>& Keys() const { return keys_; }
    bool Empty() const { return keys_.empty(); }

private:
    std::vector<Keyframe> keys_;
};

}  // namespace tw
