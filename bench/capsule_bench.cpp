// A frame of the capsule screen in the real game scene while the draw plays
// (the capsule falls, hops, rises, lights up and opens): updated only,
// headless; and drawn, the frame also drawn offscreen at 1080 x 1920 and
// presented, each beside a bare frame of the same target (frame_pairs.h).
// Restarting the draw between plays is not timed.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "app/game_scene.h"
#include "bench_game.h"
#include "frame_pairs.h"
#include "engine/device.h"
#include "engine/files.h"
#include "engine/input.h"
#include "engine/node.h"
#include "engine/player_prefs.h"
#include "engine/random.h"
#include "engine/renderer.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "screens/gacha_machine.h"
#include "screens/gacha_screen.h"

namespace tw {
namespace {

class CapsuleRun {
public:
    CapsuleRun() {
        Resources::SetRoot(TW_BENCH_ASSETS_DIR);
        Device::SetScreenSize(1080, 1920);
        Random::Seed(7);
        scene_ = std::make_unique<Scene>();
        BuildGameSceneWith(*scene_, bench::QuietGameOptions());
        for (int i = 0; i < 30; ++i) Step();  // the title is up
        GachaScreen::Show(GachaScreen::kFreeGiftMode, nullptr, true);
    }
    ~CapsuleRun() { scene_.reset(); }
    void Step() { bench::StepFrame(*scene_); }
    // A draw plays; when one has ended, the machine is set to the lever again
    // and the next draw starts, untimed.
    void KeepDrawing(benchmark::State& state) {
        GachaMachine* machine = GachaScreen::instance ? GachaScreen::instance->gachaMachine : nullptr;
        if (!machine || machine->Play()) return;
        state.PauseTiming();
        machine->Init(true);
        Step();
        machine->StartDraw();
        ++draws_;
        state.ResumeTiming();
    }
    int Draws() const { return draws_; }
    Node& Root() { return scene_->Root(); }

private:
    bench::BenchSave save_{"tw-bench-capsule"};
    std::unique_ptr<Scene> scene_;
    int draws_ = 0;
};

void BM_CapsuleDrawFrameHeadless(benchmark::State& state) {
    CapsuleRun run;
    for (auto _ : state) {
        run.KeepDrawing(state);
        run.Step();
    }
    state.counters["draws"] = run.Draws();  // each a whole capsule sequence, about 5 s of frames
}
BENCHMARK(BM_CapsuleDrawFrameHeadless)->Unit(benchmark::kMicrosecond);

void BM_CapsuleDrawFrameDrawn(benchmark::State& state) {
    CapsuleRun run;
    Offscreen target;
    Renderer renderer;
    bench::FramePairs pairs;
    target.Frame(renderer, run.Root());  // its pages decoded, its pictures cached
    for (auto _ : state) {
        run.KeepDrawing(state);
        state.PauseTiming();  // the update is the headless figure
        run.Step();
        state.ResumeTiming();
        state.SetIterationTime(pairs.Time(target, renderer, run.Root()));
    }
    pairs.Report(state);
}
BENCHMARK(BM_CapsuleDrawFrameDrawn)->Unit(benchmark::kMicrosecond)->UseManualTime();

}  // namespace
}  // namespace tw
