#pragma once
// Drawn frames each timed beside a bare frame of the same target (cleared
// and presented), in turn, so both see the same machine at the same moment;
// the counters give both medians, their ratio, and the drawn tail.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "offscreen.h"

namespace tw::bench {

// The value below which share q of the values lie.
inline double Quantile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    const size_t at = std::min(v.size() - 1, static_cast<size_t>(q * static_cast<double>(v.size())));
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(at), v.end());
    return v[at];
}

class FramePairs {
public:
    using Clock = std::chrono::steady_clock;

    // The tree drawn and presented, then a bare frame; the drawn frame's seconds.
    double Time(Offscreen& target, Renderer& drawer, Node& root) {
        const Clock::time_point start = Clock::now();
        target.Frame(drawer, root);
        const Clock::time_point drawnEnd = Clock::now();
        target.BareFrame();
        const Clock::time_point bareEnd = Clock::now();
        const double seconds = std::chrono::duration<double>(drawnEnd - start).count();
        drawn_.push_back(seconds * 1e3);
        bare_.push_back(std::chrono::duration<double, std::milli>(bareEnd - drawnEnd).count());
        return seconds;
    }
    size_t Count() const { return drawn_.size(); }

    void Report(benchmark::State& state) const {
        const double drawn = Quantile(drawn_, 0.5), bare = Quantile(bare_, 0.5);
        state.counters["drawn_ms"] = drawn;
        state.counters["bare_ms"] = bare;
        state.counters["x_bare"] = bare > 0 ? drawn / bare : 0;
        state.counters["drawn_p99_ms"] = Quantile(drawn_, 0.99);
        state.counters["drawn_max_ms"] = drawn_.empty() ? 0 : *std::max_element(drawn_.begin(), drawn_.end());
    }

private:
    std::vector<double> drawn_, bare_;  // milliseconds
};

}  // namespace tw::bench
