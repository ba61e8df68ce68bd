#pragma once
// Scenes by name. The program registers a builder for each scene it has;
// loading one by name is a request that takes effect between two frames,
// when whoever runs the frames (the app's loop, the test harness) destroys
// the running scene and builds the new one in its place. No code of a frame
// runs on a half-destroyed scene that way.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tw {

class Scene;

class SceneLoader {
public:
    using Builder = std::function<void(Scene&)>;

    // Registering a name again replaces its builder.
    static void Register(const std::string& name, Builder builder);
    static bool Has(std::string_view name);
    // Asks for the scene; an unknown name is logged and changes nothing.
    static bool LoadScene(std::string_view name);
    // The scene asked for and not loaded yet.
    static std::optional<std::string> Pending();
    // Between frames: builds the scene asked for in place of the running one
    // (a null one is just built); false when nothing was asked for.
    static bool SwitchIfRequested(std::unique_ptr<Scene>& scene);
    // The name of the scene built last through the loader (empty before).
    static const std::string& LoadedName();
    // Forgets the builders and any request (between tests).
    static void Reset();
};

}  // namespace tw
