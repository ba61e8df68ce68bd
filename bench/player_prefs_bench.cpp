// Write and read latency of the preference store on a real file. Writes are
// timed one by one: the median is the figure that matters (goal: under 50 µs);
// p99 shows the occasional write that pays for a checkpoint. A booking's
// commit (several writes in one transaction): p99 under 1 ms. Opening a store
// of the game's size with its full integrity check: goal under 5 ms. A write
// while another connection holds the store must not wait for it.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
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
        tw::PlayerPrefs::Open(Path());
    }
    std::string Path() const { return (dir_ / "prefs.db").string(); }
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
// prepare runs on the open store, before the first write is timed.
template <class Write>
void TimeWrites(benchmark::State& state, Write write, const std::function<void(const std::string& path)>& prepare = {}) {
    TempStore store;
    if (prepare) prepare(store.Path());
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

// About what a player's store holds after a long time: costume and stage keys,
// records, dates and the acquisition lists.
void FillLikeTheGame() {
    for (int i = 0; i < 60; ++i) tw::PlayerPrefs::SetInt(tw::Concat("W", i), 2);
    for (int i = 0; i < 60; ++i) tw::PlayerPrefs::SetInt(tw::Concat("D", i), 2);
    for (int c = 1; c <= 10; ++c) {
        tw::PlayerPrefs::SetInt(tw::Concat("CHALLENGE ", c), 3);
        for (int m = 1; m <= 10; ++m) tw::PlayerPrefs::SetInt(tw::Concat("C", c, "S", m), 3);
    }
    for (int i = 0; i < 60; ++i) tw::PlayerPrefs::SetInt(tw::Concat("record_", i), i * 1000);
    tw::PlayerPrefs::SetString("OrderOfTakeWeapon", "0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19");
    tw::PlayerPrefs::SetString("OrderOfTakeDress", "0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19");
}

// A booking as the capsule draw makes it (the gold, the costume's state, the
// order list and the worn costume) in one transaction, timed whole: compare
// with BM_SetInt, a single write. Goal: p99 under 1 ms, so no booking costs
// a frame.
void BM_BookingCommit(benchmark::State& state) {
    const std::string order = "0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19";
    TimeWrites(
        state,
        [&order](const std::string& key, size_t n) {
            tw::PlayerPrefs::Transaction booking("capsule draw");
            tw::PlayerPrefs::SetInt("Gold", static_cast<int32_t>(100000 - n % 1000));
            tw::PlayerPrefs::SetInt(key, 1);
            tw::PlayerPrefs::SetString("OrderOfTakeWeapon", order);
            tw::PlayerPrefs::SetInt("WeaponId", static_cast<int32_t>(n % 60));
        },
        [](const std::string&) { FillLikeTheGame(); });
}
BENCHMARK(BM_BookingCommit);

void BM_OpenWithFullCheck(benchmark::State& state) {
    TempStore store;
    FillLikeTheGame();
    const std::string path = store.Path();
    tw::PlayerPrefs::Close();
    state.counters["store_kb"] = static_cast<double>(fs::file_size(path)) / 1024.0;
    std::vector<double> micros;
    for (auto _ : state) {
        auto start = Clock::now();
        tw::PlayerPrefs::Open(path);
        const double us = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
        state.SetIterationTime(us / 1e6);
        micros.push_back(us);
        tw::PlayerPrefs::Close();
    }
    std::sort(micros.begin(), micros.end());
    if (!micros.empty()) {
        state.counters["median_us"] = micros[micros.size() / 2];
        state.counters["p99_us"] = micros[micros.size() * 99 / 100];
    }
}
BENCHMARK(BM_OpenWithFullCheck)->UseManualTime();

// A second connection holds the write lock the whole time: writes are kept
// in memory at once instead of waiting for it.
void BM_SetIntWhileLocked(benchmark::State& state) {
    sqlite3* other = nullptr;
    TimeWrites(
        state,
        [](const std::string& key, size_t n) {
            tw::PlayerPrefs::SetInt(key, static_cast<int32_t>(n));
            tw::PlayerPrefs::Pump();  // one frame's retry, as the scene makes it
        },
        [&other](const std::string& path) {
            FillLikeTheGame();
            sqlite3_open(path.c_str(), &other);
            sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        });
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
}
BENCHMARK(BM_SetIntWhileLocked);

}  // namespace
