// Write and read latency of the preference store on a real file. Writes are
// timed one by one: the median is the figure that matters (goal: under 50 µs);
// p99 shows the occasional write that pays for a checkpoint.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/player_prefs.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A store in a fresh temporary folder, removed afterwards.
class TempStore {
public:
    TempStore() {
        std::string pattern = (fs::temp_directory_path() / "tw-prefs-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        dir_ = pattern;
        tw::PlayerPrefs::Open((dir_ / "prefs.db").string());
    }
    ~TempStore() {
        tw::PlayerPrefs::Close();
        fs::remove_all(dir_);
    }
    TempStore(const TempStore&) = delete;
    TempStore& operator=(const TempStore&) = delete;

private:
    fs::path dir_;
};

// About as many keys as the game keeps.
std::vector<std::string> Keys() {
    std::vector<std::string> keys;
    for (int i = 0; i < 64; ++i) keys.push_back(tw::Concat("setting_", i));
    return keys;
}

// Times each write on its own and reports the median and p99 in microseconds.
template <class Write>
void TimeWrites(benchmark::State& state, Write write) {
    TempStore store;
    const std::vector<std::string> keys = Keys();
    std::vector<double> micros;
    micros.reserve(1 << 16);
    size_t n = 0;
    for (auto _ : state) {
        const std::string& key = keys[n % keys.size()];
        auto start = Clock::now();
        write(key, n);
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        ++n;
    }
    std::sort(micros.begin(), micros.end());
    if (!micros.empty()) {
        state.counters["median_us"] = micros[micros.size() / 2];
        state.counters["p99_us"] = micros[micros.size() * 99 / 100];
    }
}

void BM_SetInt(benchmark::State& state) {
    TimeWrites(state, [](const std::string& key, size_t n) { tw::PlayerPrefs::SetInt(key, static_cast<int32_t>(n)); });
}
BENCHMARK(BM_SetInt);

void BM_SetString(benchmark::State& state) {
    std::vector<std::string> texts;
    for (int i = 0; i < 16; ++i) texts.push_back(tw::Concat("{\"weapon\":", i, ",\"dress\":", i * 7, ",\"name\":\"Kid\"}"));
    TimeWrites(state, [&texts](const std::string& key, size_t n) {
        tw::PlayerPrefs::SetString(key, texts[n % texts.size()]);
    });
}
BENCHMARK(BM_SetString);

void BM_GetInt(benchmark::State& state) {
    TempStore store;
    const std::vector<std::string> keys = Keys();
    for (size_t i = 0; i < keys.size(); ++i) tw::PlayerPrefs::SetInt(keys[i], static_cast<int32_t>(i));
    size_t n = 0;
    for (auto _ : state) benchmark::DoNotOptimize(tw::PlayerPrefs::GetInt(keys[n++ % keys.size()], -1));
}
BENCHMARK(BM_GetInt);

}  // namespace
