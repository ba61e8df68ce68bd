/*
 * Takes the program from its arguments to an exit code. Run goes through parsing, the assets
 * folder, the data folder, the log and the save before it opens the frame loop, and a failed stage
 * returns early with its own code. Once the loop runs, control comes back through two callbacks,
 * one drawing the scene and one swapping it between frames. Both work on the same scene pointer
 * and so see a replacement at once.
 */
#include "app/app.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/command_line.h"
#include "core/game_manager.h"
#include "engine/device.h"
#include "engine/files.h"
#include "engine/frame_loop.h"
#include "engine/log.h"
#include "engine/memory.h"
#include "engine/player_prefs.h"
#include "engine/random.h"
#include "engine/renderer.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/scene_loader.h"
#include "engine/sprite_atlas.h"

namespace tw {
namespace fs = std::filesystem;

namespace {

// The error_code overloads turn a missing or unreadable path into false instead of an exception,
// so any candidate can be tried.
bool LooksLikeAssets(const fs::path& dir) {
    std::error_code ec;
    return fs::is_directory(dir, ec) && fs::exists(dir / "fonts", ec);
}

}  // namespace

std::string App::FindAssets(const std::string& fromCommandLine) {
    // A folder named on the command line is final: if it fails the check the result is empty, with
    // no fall back to the other places.
    if (!fromCommandLine.empty()) return LooksLikeAssets(fromCommandLine) ? fromCommandLine : std::string();
    std::vector<fs::path> candidates;
    if (const char* env = std::getenv("TW_ASSETS_DIR"); env && *env) candidates.emplace_back(env);
    // SDL allocates this string, so it is freed once the paths have copied it. A null result just
    // leaves out both candidates.
    if (char* base = SDL_GetBasePath()) {
        candidates.emplace_back(fs::path(base) / "assets");
        candidates.emplace_back(fs::path(base) / ".." / "assets");
        SDL_free(base);
    }
#ifdef TW_DEFAULT_ASSETS_DIR
    candidates.emplace_back(TW_DEFAULT_ASSETS_DIR);
#endif
    // Order of insertion is order of preference. The winner is normalised, so
    // /opt/game/bin/../assets comes back as /opt/game/assets.
    for (const fs::path& c : candidates)
        if (LooksLikeAssets(c)) return fs::weakly_canonical(c).string();
    return {};
}

int App::Run(const std::vector<std::string>& args, const SceneBuilder& build) {
    std::string error;
    std::optional<CommandLine> parsed = CommandLine::Parse(args, error);
    if (!parsed) {
        std::fprintf(stderr, "thumpwell: %s\n\n%s", error.c_str(), CommandLine::Usage());
        return 2;
    }
    const CommandLine& cl = *parsed;
    if (cl.help) {
        std::fputs(CommandLine::Usage(), stdout);
        return 0;
    }

    Memory::KeepLargeBlocksApart();
    std::string assets = FindAssets(cl.assetsDir);
    if (assets.empty()) {
        std::fprintf(stderr,
                     "thumpwell: the game's assets folder was not found%s%s.\n"
                     "Build the game with scripts/play, or pass --assets DIR.\n",
                     cl.assetsDir.empty() ? "" : " at ", cl.assetsDir.c_str());
        return 2;
    }
    Resources::SetRoot(assets);

    std::string dataDir = cl.dataDir.empty() ? Files::DefaultDataFolder() : cl.dataDir;
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    // A folder that already exists sets no error.
    if (ec) {
        std::fprintf(stderr, "thumpwell: cannot use the data folder %s: %s\n", dataDir.c_str(), ec.message().c_str());
        return 2;
    }
    Files::SetDataFolder(dataDir);
    Log::SetFile((fs::path(dataDir) / "thumpwell.log").string());
    Log::Info("Thumpwell ", Device::AppVersion(), ": assets ", assets, ", data ", dataDir);

    if (cl.seed) Random::Seed(*cl.seed);
    PlayerPrefs::SetRisingCounters(GameManager::RisingCounterKeys());
    PlayerPrefs::Open((fs::path(dataDir) / "prefs.db").string());

    // A headless run has nobody listening; keep it off the sound card.
    if (cl.headless) SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);

    FrameLoopOptions options;
    options.headless = cl.headless;
    options.maxFrames = cl.frames;
    options.screenshotPath = cl.screenshot;
    FrameLoop loop;
    if (!loop.Init(options)) {
        std::fprintf(stderr, "thumpwell: %s\n", loop.Error().c_str());
        // The save is already open by now, so this early return has to close it.
        PlayerPrefs::Close();
        return 1;
    }
    // The drawing size is known only after Init.
    Device::SetScreenSize(loop.DrawWidth(), loop.DrawHeight());

    int code = 0;
    {
        // The renderer's textures die before the loop's SDL renderer.
        Renderer renderer;
        // Declared after the renderer, so the scene is destroyed first, and both go before the
        // save is closed.
        auto scene = std::make_unique<Scene>();
        // TW_MEMORY_LOG=seconds: what the caches hold, logged that often (finding where memory goes).
        const char* memoryLog = std::getenv("TW_MEMORY_LOG");
        // In milliseconds, 0 when the variable is unset. "5" gives 5000; "0" or text that is no
        // number is raised to one second.
        const Uint64 memoryEvery = memoryLog ? static_cast<Uint64>(std::max(1, std::atoi(memoryLog))) * 1000 : 0;
        Uint64 memoryLogged = SDL_GetTicks64();
        loop.onDraw = [&](SDL_Renderer* target) {
            renderer.DrawFrame(scene->Root(), target, Color::Black());
            if (memoryEvery && SDL_GetTicks64() - memoryLogged >= memoryEvery) {
                memoryLogged = SDL_GetTicks64();
                const Renderer::CacheUse use = renderer.CacheUsage();
                // Shifting by 20 turns bytes into whole MiB, rounded down.
                Log::Info("Memory: resident ", Memory::ResidentBytes() >> 20, " MiB; atlas pages ",
                          SpriteAtlas::PageBytes() >> 20, " MiB; renderer texts ", use.texts >> 20, ", sprites ",
                          use.sprites >> 20, ", glyphs ", use.glyphs >> 20, ", grey pages ", use.greyPages >> 20,
                          ", all ", renderer.CacheBytes() >> 20, " MiB");
            }
        };
        // A scene loaded by name replaces the running one between frames.
        loop.betweenFrames = [&](Scene&) {
            // This may replace what scene owns, so the loop is handed the pointer afresh each
            // time.
            SceneLoader::SwitchIfRequested(scene);
            return scene.get();
        };
        GameManager::RunOnStart();
        build(*scene, cl);
        // The callbacks refer to locals of this block, so the loop must run inside it.
        code = loop.Run(*scene);
    }
    PlayerPrefs::Close();
    Log::SetFile("");
    return code;
}

}  // namespace tw
