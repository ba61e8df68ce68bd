// Boot to the first title frame: the real game scene built headless on a
// fresh save (logo time 0, silent sound), stepped a frame at a time until the
// title shows; the drawn variant also draws that frame offscreen at
// 1080 x 1920 (a headless run draws nothing, so only this one decodes the
// atlas pages the title shows and makes their textures). Each iteration is a
// cold start of the scene: a new image manager loads its atlases again.
// The cached variant starts a second run whose save holds a refreshed table
// date and whose cache holds the six remote tables, so the start also reads
// and parses them through the checked table readers.
// peak_rss_mb is the process's peak resident memory (getrusage) so far: run
// one benchmark per process (--benchmark_filter) for its own figure.
// BM_ProcessToFirstTitleFrame times the whole game process, from its start
// to the end of the first drawn and presented title frame (TW_STARTUP_PROBE:
// no logo, and it quits there), each run beside one of minimal_window, which
// only opens the same window and presents one cleared frame; game_ms and
// window_ms are their medians. It opens a real window where there is a
// display and SDL's dummy one where there is none.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/game_scene.h"
#include "bench_game.h"
#include "core/data_manager.h"
#include "core/data_manager_component.h"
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
#include "engine/sprite_atlas.h"
#include "engine/web.h"
#include "screens/title_screen.h"

namespace tw {
namespace {

namespace fs = std::filesystem;

constexpr int kMaxFrames = 600;
constexpr int kCachedMaxLevel = 61;

double PeakRssMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

// A later start after a remote refresh: past the first run, a table date
// newer than the built-in tables', and the six tables in the cache.
void AddCachedRemoteTables() {
    GameManager::SetChallengeClearData(1, GameManager::Unlock);
    std::map<std::string, std::string, std::less<>> texts;
    for (const char* name : {"infinite_new", "infinite_level_new", "infinite_normal", "Pattern", "PatternSequence",
                             "PatternCollection"}) {
        std::string text = Resources::LoadText(Concat("Data/", name)).value_or("");
        // A level cap of its own shows that the cached copy is the one in use.
        if (std::string_view(name) == "infinite_new") text.replace(0, text.find('\n'), Concat("maxLevel\t", kCachedMaxLevel));
        texts.emplace(Concat(name, ".bytes"), std::move(text));
    }
    // Cached as a refresh of that date caches a set, so the start takes it whole.
    if (!DataManagerComponent::CacheTableSet({2024, 6, 1, 0, 0, 0}, texts))
        std::fprintf(stderr, "startup_bench: the cached tables could not be written\n");
}

// Builds the scene and steps frames until one has run with the title
// showing (its Start dresses the figures); the frames it took.
int BootToTitle(Scene& scene) {
    BuildGameSceneWith(scene, bench::QuietGameOptions());
    int frames = 0;
    do {
        bench::StepFrame(scene);
        ++frames;
    } while (!TitleScreen::Active() && frames < kMaxFrames);
    return frames;
}

// An offscreen target of the reference canvas's size.
class Offscreen {
public:
    Offscreen()
        : surface_(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888)),
          target_(surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr) {}
    ~Offscreen() {
        if (target_) {
            SpriteAtlas::ReleaseTexturesOf(target_);
            SDL_DestroyRenderer(target_);
        }
        if (surface_) SDL_FreeSurface(surface_);
    }
    Offscreen(const Offscreen&) = delete;
    Offscreen& operator=(const Offscreen&) = delete;
    SDL_Renderer* Target() const { return target_; }

    static constexpr int kWidth = 1080, kHeight = 1920;

private:
    SDL_Surface* surface_;
    SDL_Renderer* target_;
};

void BootToFirstTitleFrame(benchmark::State& state, bool drawn, bool cachedTables = false) {
    Resources::SetRoot(TW_BENCH_ASSETS_DIR);
    Device::SetScreenSize(Offscreen::kWidth, Offscreen::kHeight);
    Random::Seed(12345);
    int frames = 0;
    for (auto _ : state) {
        // The save is opened before the scene is built, as the app does; a
        // fresh one's syncs to disk are not the scene's start-up.
        state.PauseTiming();
        auto save = std::make_unique<bench::BenchSave>("tw-startup-bench");
        if (cachedTables) AddCachedRemoteTables();
        auto offscreen = std::make_unique<Offscreen>();
        state.ResumeTiming();
        const char* error = nullptr;
        {
            Scene scene;
            frames = BootToTitle(scene);
            if (!TitleScreen::Active()) error = "the title never showed";
            if (cachedTables && (DataManager::isLoadingData || DataManager::InfiniteData().MaxLevel != kCachedMaxLevel))
                error = "the cached tables are not in use";
            if (drawn) {
                Renderer renderer;
                renderer.Draw(scene.Root(), offscreen->Target());
                SDL_RenderFlush(offscreen->Target());
            }
            state.PauseTiming();
        }
        offscreen.reset();
        save.reset();
        Web::Shutdown();
        Input::Reset();
        // The timer may not be touched once the run has failed.
        if (error) {
            state.SkipWithError(error);
            break;
        }
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
    state.counters["peak_rss_mb"] = PeakRssMb();
}

void BM_BootToFirstTitleFrame(benchmark::State& state) { BootToFirstTitleFrame(state, false); }
void BM_BootToFirstTitleFrameDrawn(benchmark::State& state) { BootToFirstTitleFrame(state, true); }
void BM_BootToFirstTitleFrameCachedTables(benchmark::State& state) { BootToFirstTitleFrame(state, true, true); }
// Few iterations: the first is the figure that matters (cold file cache
// aside), and peak memory is the process's.
BENCHMARK(BM_BootToFirstTitleFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_BootToFirstTitleFrameDrawn)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_BootToFirstTitleFrameCachedTables)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// Runs the program to its end; its milliseconds, or a negative number when it failed.
double RunProcess(const std::vector<std::string>& args, const std::vector<std::string>& extraEnvironment) {
    std::vector<std::string> environment = extraEnvironment;
    for (char** e = environ; *e; ++e) environment.emplace_back(*e);
    auto pointers = [](std::vector<std::string>& strings) {
        std::vector<char*> out;
        for (std::string& s : strings) out.push_back(s.data());
        out.push_back(nullptr);
        return out;
    };
    std::vector<std::string> argv = args;
    std::vector<char*> argvPointers = pointers(argv), envPointers = pointers(environment);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argvPointers[0], &actions, nullptr, argvPointers.data(), envPointers.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void BM_ProcessToFirstTitleFrame(benchmark::State& state) {
    std::vector<std::string> environment{"SDL_AUDIODRIVER=dummy", "TW_STARTUP_PROBE=1"};
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("SDL_VIDEODRIVER"))
        environment.emplace_back("SDL_VIDEODRIVER=dummy");
    const fs::path data = fs::temp_directory_path() / ("tw-startup-process-" + std::to_string(::getpid()));
    std::vector<double> game, window;
    for (auto _ : state) {
        std::error_code ec;
        fs::remove_all(data, ec);  // a fresh save every time, as at the first start
        const double g = RunProcess({TW_BENCH_GAME, "--data-dir", data.string(), "--assets", TW_BENCH_ASSETS_DIR}, environment);
        const double w = RunProcess({TW_BENCH_MINIMAL_WINDOW}, environment);
        if (g < 0 || w < 0) {
            state.SkipWithError("a process failed");
            break;
        }
        game.push_back(g);
        window.push_back(w);
        state.SetIterationTime(g / 1e3);
    }
    std::error_code ec;
    fs::remove_all(data, ec);
    auto median = [](std::vector<double> v) {
        if (v.empty()) return 0.0;
        std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
        return v[v.size() / 2];
    };
    state.counters["game_ms"] = median(game);
    state.counters["window_ms"] = median(window);
    state.counters["x_window"] = median(window) > 0 ? median(game) / median(window) : 0;
}
BENCHMARK(BM_ProcessToFirstTitleFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace
}  // namespace tw
