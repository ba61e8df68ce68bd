#pragma once
// Stored counters are 32-bit; a sum that would leave that range stops at its
// edge instead of wrapping round (a wrapped gold balance would turn a rich
// player poor).
#include <cstdint>
#include <limits>

namespace tw {

constexpr int32_t SaturatingAdd(int32_t value, int64_t delta) {
    constexpr int64_t lo = std::numeric_limits<int32_t>::min();
    constexpr int64_t hi = std::numeric_limits<int32_t>::max();
    // |delta| of any int64 would overflow the sum; clamp it first.
    if (delta > hi - lo) delta = hi - lo;
    if (delta < lo - hi) delta = lo - hi;
    const int64_t sum = int64_t{value} + delta;
    return static_cast<int32_t>(sum < lo ? lo : (sum > hi ? hi : sum));
}

}  // namespace tw
