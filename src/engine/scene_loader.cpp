/*
 * Keeps the scene builders and at most one load request in a single process-wide state. LoadScene
 * only records a name, and SwitchIfRequested, called between frames, consumes it and swaps the
 * scene.
 */
#include "engine/scene_loader.h"

#include <map>

#include "engine/log.h"
#include "engine/scene.h"

namespace tw {
namespace {

struct State {
    std::map<std::string, SceneLoader::Builder, std::less<>> builders;
    std::optional<std::string> pending;
    std::string loaded;
};

// Built on first use, so registering from another file's static initialiser works.
State& Loader() {
    static State state;
    return state;
}

}  // namespace

void SceneLoader::Register(const std::string& name, Builder builder) { Loader().builders[name] = std::move(builder); }

bool SceneLoader::Has(std::string_view name) { return Loader().builders.contains(name); }

bool SceneLoader::LoadScene(std::string_view name) {
    if (!Has(name)) {
        Log::Warning("SceneLoader: no scene is called '", name, "'; the running one stays");
        return false;
    }
    Log::Info("SceneLoader: scene '", name, "' loads after this frame");
    // A later request in the same frame replaces an earlier one.
    Loader().pending = std::string(name);
    return true;
}

std::optional<std::string> SceneLoader::Pending() { return Loader().pending; }

bool SceneLoader::SwitchIfRequested(std::unique_ptr<Scene>& scene) {
    State& s = Loader();
    if (!s.pending) return false;
    const std::string name = std::move(*s.pending);
    // Cleared before the build, so a LoadScene call made by the builder survives as a new request.
    s.pending.reset();
    const auto it = s.builders.find(name);
    if (it == s.builders.end()) return false;
    // A copy: a builder may register scenes of its own.
    const Builder build = it->second;
    // The old scene must go first: a new Scene remembers the current one as its predecessor and
    // would keep a pointer to it.
    scene.reset();
    scene = std::make_unique<Scene>();
    build(*scene);
    s.loaded = name;
    return true;
}

const std::string& SceneLoader::LoadedName() { return Loader().loaded; }

void SceneLoader::Reset() {
    State& s = Loader();
    s.builders.clear();
    s.pending.reset();
    s.loaded.clear();
}

}  // namespace tw
