/*
 * Keeps keys sorted by time and evaluates the cubic Hermite segment around a given time. The
 * preset curves are two keys each, and their tangents alone set the shape. Evaluate finds its
 * segment by binary search, so it depends on the order AddKey keeps.
 */
#include "engine/animation_curve.h"

#include <algorithm>

namespace tw {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) {
    for (const Keyframe& k : keys) AddKey(k);
}

void AnimationCurve::AddKey(Keyframe key) {
    // upper_bound puts a key after those of the same time, so equal times stay in the order they
    // were added.
    auto at = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    keys_.insert(at, key);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    float slope = t1 == t0 ? 0 : (v1 - v0) / (t1 - t0);
    return {{t0, v0, 0, slope}, {t1, v1, slope, 0}};
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) { return {{t0, v0, 0, 0}, {t1, v1, 0, 0}}; }

AnimationCurve AnimationCurve::EaseIn(float t0, float v0, float t1, float v1) {
    float slope = t1 == t0 ? 0 : (v1 - v0) / (t1 - t0);
    // An end tangent of twice the mean slope reduces the cubic to a parabola: over 0..1, t = 0.5
    // gives 0.5 - 0.125 * 2 = 0.25.
    return {{t0, v0, 0, 0}, {t1, v1, 2 * slope, 0}};
}

AnimationCurve AnimationCurve::EaseOut(float t0, float v0, float t1, float v1) {
    float slope = t1 == t0 ? 0 : (v1 - v0) / (t1 - t0);
    return {{t0, v0, 0, 2 * slope}, {t1, v1, 0, 0}};
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // The end checks must come first: a time before the first key would make next - 1 invalid, and
    // one at the last key would make next the end iterator.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    float span = b.time - a.time;
    if (span <= 0) return b.value;
    float t = (time - a.time) / span;
    float t2 = t * t, t3 = t2 * t;
    // Tangents are slopes per unit of time, so they scale with the span.
    return (2 * t3 - 3 * t2 + 1) * a.value + (t3 - 2 * t2 + t) * span * a.outTangent +
           (-2 * t3 + 3 * t2) * b.value + (t3 - t2) * span * b.inTangent;
}

}  // namespace tw
