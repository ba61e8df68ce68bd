// A frame of a running bout in the real game scene, the stand-in player
// tapping: updated only (headless), and drawn offscreen at 1080 x 1920 beside
// a bare clear-and-present loop. Frames outside a bout (results, popups) are
// stepped but not timed.
#include <benchmark/benchmark.h>

#include <SDL.h>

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
#include "engine/renderer.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "screens/main_scene.h"

namespace tw {
namespace {

class BoutRun {
public:
    BoutRun() {
        folder_ = std::filesystem::temp_directory_path() / ("tw-bench-" + std::to_string(::getpid()));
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
        scene_->Root().Find("MainCanvas")->CreateChild("AutoplayBot").AddComponent<AutoplayBot>();
        // Title, start, first tap: run until a bout is being played.
        for (int i = 0; i < 60 * 60 && !IngameScreen::Play(); ++i) Step();
    }
    ~BoutRun() {
        scene_.reset();
        PlayerPrefs::Close();
        std::filesystem::remove_all(folder_);
    }
    void Step() {
        Input::BeginFrame();
        scene_->Step(1.0 / 60);
    }
    // Steps untimed until a bout is on again.
    void SkipToPlay(benchmark::State& state) {
        if (IngameScreen::Play()) return;
        state.PauseTiming();
        for (int i = 0; i < 60 * 60 && !IngameScreen::Play(); ++i) Step();
        state.ResumeTiming();
    }
    Scene& GetScene() { return *scene_; }

private:
    std::filesystem::path folder_;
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

struct Offscreen {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ~Offscreen() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
};

void BM_BoutFrameRenderedOffscreen(benchmark::State& state) {
    Offscreen target;
    BoutRun run;
    Renderer renderer;
    for (auto _ : state) {
        run.SkipToPlay(state);
        run.Step();
        SDL_SetRenderDrawColor(target.renderer, 0, 0, 0, 255);
        SDL_RenderClear(target.renderer);
        renderer.Draw(run.GetScene().Root(), target.renderer);
        SDL_RenderPresent(target.renderer);
    }
}
BENCHMARK(BM_BoutFrameRenderedOffscreen)->Unit(benchmark::kMillisecond);

void BM_BareLoop1080x1920(benchmark::State& state) {
    Offscreen target;
    for (auto _ : state) {
        SDL_SetRenderDrawColor(target.renderer, 0, 0, 0, 255);
        SDL_RenderClear(target.renderer);
        SDL_RenderPresent(target.renderer);
    }
}
BENCHMARK(BM_BareLoop1080x1920)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tw
