#pragma once
// The developers' stage test scene: the current challenge and stage named,
// the figures with the player in a costume drawn at random, and a button
// that opens the pattern test scene; BACK loads the game again.
#include <optional>

#include "core/sound_manager.h"

namespace tw {

class Scene;

struct StageTestSceneOptions {
    // The default sound backends when empty.
    std::optional<SoundManager::Settings> sound;
};

void BuildStageTestScene(Scene& scene, const StageTestSceneOptions& options = {});

}  // namespace tw
