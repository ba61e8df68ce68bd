#pragma once
// The program: command line, folders, save, scene, frame loop.
#include <functional>
#include <string>
#include <vector>

namespace tw {

class Scene;
struct CommandLine;

class App {
public:
    // Builds what the scene shows; the game's shell, or a smaller scene in tests.
    using SceneBuilder = std::function<void(Scene&, const CommandLine&)>;

    // Runs the program and returns its exit code:
    // 0 done, 1 could not run (no display, screenshot failed), 2 usage or install error.
    static int Run(const std::vector<std::string>& args, const SceneBuilder& build);

    // The packaged assets folder: --assets, else $TW_ASSETS_DIR, else next to
    // the binary, else the build's own. Empty when none holds the game's files.
    static std::string FindAssets(const std::string& fromCommandLine);
};

}  // namespace tw
