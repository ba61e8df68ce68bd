#pragma once
// One engine-wide random generator, seedable from the command line so a run
// (and every test) can be replayed.
#include <cstdint>
#include <random>

#include "engine/math.h"

namespace tw {

class Random {
public:
    static void Seed(uint64_t seed);
    // Uniform in [min, max] for floats (either order).
    static float Range(float min, float max);
    // Uniform in [min, max) for integers; returns min when the range is empty.
    static int Range(int min, int max);
    // A point inside the unit circle, uniform by area.
    static Vector2 InsideUnitCircle();
    static float Value();  // [0, 1]
    static std::mt19937_64& Engine();
};

}  // namespace tw
