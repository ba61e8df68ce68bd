/*
 * Draws numbers from one shared generator, so a replay needs the same order of calls as well as
 * the same seed.
 */
#include "engine/random.h"

#include <cmath>
#include <numbers>

namespace tw {
namespace {
std::mt19937_64 g_engine{20261230};
}

void Random::Seed(uint64_t seed) { g_engine.seed(seed); }

std::mt19937_64& Random::Engine() { return g_engine; }

float Random::Value() { return std::uniform_real_distribution<float>(0.f, 1.f)(g_engine); }

float Random::Range(float min, float max) {
    if (max < min) std::swap(min, max);
    return min + (max - min) * Value();
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    return std::uniform_int_distribution<int>(min, max - 1)(g_engine);
}

Vector2 Random::InsideUnitCircle() {
    // Area grows with the square of the radius, hence the root: values below 0.25 land within
    // radius 0.5, a quarter of the disc.
    float r = std::sqrt(Value());
    float a = Range(0.f, 2.f * std::numbers::pi_v<float>);
    return {r * std::cos(a), r * std::sin(a)};
}

}  // namespace tw
