// The running bout in the real game scene, the stand-in player tapping.
// BM_WholeBout: one iteration plays a whole bout of 600 frames (10 s, combo
// labels and all) from a fresh game on a fixed seed, each frame updated,
// drawn offscreen at 1080 x 1920 and presented, each followed by a bare
// clear-and-present of the same target timed on its own; the counters give
// both per frame (drawn_ms the median drawn frame, update_ms the mean
// update) and their ratio. Frames outside a bout (results, popups) are
// stepped but not timed.
// BM_BoutFrameHeadless: one bout frame updated only, as the headless game runs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>

#include "app/autoplay_bot.h"
#include "app/game_scene.h"
#include "bout/ingame_screen.h"
#include "engine/device.h"
#include "engine/files.h"
#include "engine/input.h"
#include "engine/node.h"
#include "engine/player_prefs.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "bench_game.h"
#include "frame_pairs.h"
#include "screens/main_scene.h"

namespace tw {
namespace {

constexpr int kBoutFrames = 600;

class BoutRun {
public:
    BoutRun() {
        Resources::SetRoot(TW_BENCH_ASSETS_DIR);
        Device::SetScreenSize(1080, 1920);
        Random::Seed(7);
        scene_ = std::make_unique<Scene>();
        BuildGameSceneWith(*scene_, bench::QuietGameOptions());
        scene_->Root().Find("MainCanvas")->CreateChild("AutoplayBot").AddComponent<AutoplayBot>();
        // Title, start, first tap: run until a bout is being played.
        SkipToPlay();
    }
    ~BoutRun() { scene_.reset(); }
    void Step() { bench::StepFrame(*scene_); }
    // Steps until a bout is on again.
    void SkipToPlay() {
        for (int i = 0; i < 60 * 60 && !IngameScreen::Play(); ++i) Step();
    }
    void SkipToPlay(benchmark::State& state) {
        if (IngameScreen::Play()) return;
        state.PauseTiming();
        SkipToPlay();
        state.ResumeTiming();
    }
    Scene& GetScene() { return *scene_; }

private:
    bench::BenchSave save_{"tw-bench"};
    std::unique_ptr<Scene> scene_;
};

void BM_BoutFrameHeadless(benchmark::State& state) {
    BoutRun run;
    for (auto _ : state) {
        run.SkipToPlay(state);
        run.Step();
    }
}
BENCHMARK(BM_BoutFrameHeadless)->Unit(benchmark::kMicrosecond);

bool ShowsAChild(const Node& node) {
    for (auto& child : node.Children())
        if (child->ActiveInHierarchy()) return true;
    return false;
}

using Clock = std::chrono::steady_clock;
double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

void BM_WholeBout(benchmark::State& state) {
    Offscreen target;
    bench::FramePairs pairs;
    double update = 0;
    int comboFrames = 0;
    double cacheBytes = 0;
    Renderer::CacheUse peak;
    for (auto _ : state) {
        // A fresh game and renderer each time, so every bout is the same one
        // and pays for filling the renderer's caches.
        auto run = std::make_unique<BoutRun>();
        Renderer renderer;
        Node* combos = run->GetScene().Root().FindDeep("ComboTextParent");
        double iteration = 0;
        for (int frame = 0; frame < kBoutFrames; ++frame) {
            run->SkipToPlay();
            const Clock::time_point start = Clock::now();
            run->Step();
            const double stepped = Seconds(Clock::now() - start);
            update += stepped;
            iteration += stepped + pairs.Time(target, renderer, run->GetScene().Root());
            if (combos && ShowsAChild(*combos)) ++comboFrames;
            if (renderer.CacheBytes() > cacheBytes) {
                cacheBytes = static_cast<double>(renderer.CacheBytes());
                peak = renderer.CacheUsage();
            }
        }
        state.SetIterationTime(iteration);
        run.reset();
    }
    const double frames = static_cast<double>(state.iterations()) * kBoutFrames;
    pairs.Report(state);
    state.counters["update_ms"] = update / frames * 1e3;
    // The most the caches held at once, and of what.
    state.counters["cache_MiB"] = cacheBytes / (1 << 20);
    state.counters["text_MiB"] = static_cast<double>(peak.texts) / (1 << 20);
    state.counters["sprite_MiB"] = static_cast<double>(peak.sprites) / (1 << 20);
    state.counters["glyph_MiB"] = static_cast<double>(peak.glyphs) / (1 << 20);
    state.counters["combo_frames"] = comboFrames / static_cast<double>(state.iterations());
}
BENCHMARK(BM_WholeBout)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace
}  // namespace tw
