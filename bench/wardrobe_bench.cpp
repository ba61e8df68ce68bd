// Opening the wardrobe with every costume owned: from the title's switch to
// the first frame of the wardrobe, on the real game scene built headless.
// The update-only figure is the game's work (both grids re-marked and
// reordered, the book re-coloured); the drawn one also draws that frame
// offscreen at 1080 x 1920 and presents it. first_open_ms is the first
// opening of the run, timed on its own (the drawn one makes every picture
// then), after two seconds of the title at the game's pace, as a player
// would spend before tapping (the pages the title asks for ahead decode
// then); the time per iteration is the mean of the openings after it.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "app/game_scene.h"
#include "bench_game.h"
#include "offscreen.h"
#include "core/game_manager.h"
#include "core/sound_manager.h"
#include "engine/device.h"
#include "engine/files.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/null_music_player.h"
#include "engine/null_sound_pool.h"
#include "engine/player_prefs.h"
#include "engine/random.h"
#include "engine/renderer.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/web.h"
#include "screens/costume_screen.h"
#include "screens/main_scene.h"
#include "screens/title_screen.h"

namespace tw {
namespace {

namespace fs = std::filesystem;

constexpr int kCostumesPerKind = 72;

// A save of its own with every weapon and dress owned and seen, taken in id order.
class OwnedEverythingSave {
public:
    OwnedEverythingSave() {
        std::string order;
        for (int id = 0; id < kCostumesPerKind; ++id) {
            GameManager::SetWeaponState(id, 2);
            GameManager::SetDressState(id, 2);
            if (id) order += ',';
            order += std::to_string(id);
        }
        GameManager::SetOrderOfTakeWeapon(order);
        GameManager::SetOrderOfTakeDress(order);
    }

private:
    bench::BenchSave save_{"tw-wardrobe-bench"};
};

void OpenWardrobe(benchmark::State& state, bool drawn) {
    Resources::SetRoot(TW_BENCH_ASSETS_DIR);
    Device::SetScreenSize(1080, 1920);
    Random::Seed(12345);
    OwnedEverythingSave save;
    {
        Scene scene;
        BuildGameSceneWith(scene, bench::QuietGameOptions());
        // Every top screen shows while it wakes; the shell's first frame hides all but the title.
        int frames = 0;
        do {
            bench::StepFrame(scene);
        } while ((++frames < 3 || !TitleScreen::Active()) && frames < 600);
        if (!TitleScreen::Active()) {
            state.SkipWithError("the title never showed");
            return;
        }
        Offscreen offscreen;
        Renderer renderer;
        // The title for two seconds, a frame each 60th of a second, drawn.
        auto due = std::chrono::steady_clock::now();
        for (int frame = 0; frame < 120; ++frame) {
            std::this_thread::sleep_until(due);
            due += std::chrono::microseconds(16667);
            bench::StepFrame(scene);
            if (drawn) offscreen.Frame(renderer, scene.Root());
        }
        const auto start = std::chrono::steady_clock::now();
        MainScene::instance->SwitchScreen(ScreenKind::Title, ScreenKind::Costume);
        bench::StepFrame(scene);
        if (drawn) offscreen.Frame(renderer, scene.Root());
        state.counters["first_open_ms"] =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        MainScene::instance->SwitchScreen(ScreenKind::Title, ScreenKind::Costume);
        bench::StepFrame(scene);
        for (auto _ : state) {
            MainScene::instance->SwitchScreen(ScreenKind::Title, ScreenKind::Costume);
            bench::StepFrame(scene);
            if (drawn) offscreen.Frame(renderer, scene.Root());
            state.PauseTiming();
            if (!CostumeScreen::Active()) {
                state.SkipWithError("the wardrobe did not open");
                break;
            }
            MainScene::instance->SwitchScreen(ScreenKind::Title, ScreenKind::Costume);
            bench::StepFrame(scene);
            state.ResumeTiming();
        }
    }
    Web::Shutdown();
    Input::Reset();
}

void BM_OpenWardrobeAllOwned(benchmark::State& state) { OpenWardrobe(state, false); }
void BM_OpenWardrobeAllOwnedDrawn(benchmark::State& state) { OpenWardrobe(state, true); }
BENCHMARK(BM_OpenWardrobeAllOwned)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OpenWardrobeAllOwnedDrawn)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace tw
