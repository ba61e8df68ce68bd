// A frame of the capsule screen in the real game scene while the draw plays
// (the capsule falls, hops, rises, lights up and opens): updated only,
// headless. Restarting the draw between plays is not timed.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "app/game_scene.h"
#include "engine/device.h"
#include "engine/files.h"
#include "engine/input.h"
#include "engine/node.h"
#include "engine/player_prefs.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "screens/gacha_machine.h"
#include "screens/gacha_screen.h"

namespace tw {
namespace {

class CapsuleRun {
public:
    CapsuleRun() {
        folder_ = std::filesystem::temp_directory_path() / ("tw-bench-capsule-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        Resources::SetRoot(TW_BENCH_ASSETS_DIR);
        Files::SetDataFolder(folder_.string());
        PlayerPrefs::Open((folder_ / "prefs.db").string());
        Device::SetScreenSize(1080, 1920);
        Random::Seed(7);
        scene_ = std::make_unique<Scene>();
        GameSceneOptions options;
        options.logoTime = 0;
        BuildGameSceneWith(*scene_, options);
        for (int i = 0; i < 30; ++i) Step();  // the title is up
        GachaScreen::Show(GachaScreen::kFreeGiftMode, nullptr, true);
    }
    ~CapsuleRun() {
        scene_.reset();
        PlayerPrefs::Close();
        std::filesystem::remove_all(folder_);
    }
    void Step() {
        Input::BeginFrame();
        scene_->Step(1.0 / 60);
    }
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

private:
    std::filesystem::path folder_;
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

}  // namespace
}  // namespace tw
