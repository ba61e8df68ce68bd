#pragma once
// The developers' pattern test scene: the bout's figures with the test
// enemy and player, controls to preview the enemy's frame cycle, a level's
// pattern string once or looping at that level's speed, and strikes against
// it by tapping the middle of the screen; BACK loads the game again.
#include <optional>

#include "core/sound_manager.h"

namespace tw {

class Scene;

struct PatternTestSceneOptions {
    // The default sound backends when empty.
    std::optional<SoundManager::Settings> sound;
};

void BuildPatternTestScene(Scene& scene, const PatternTestSceneOptions& options = {});

}  // namespace tw
