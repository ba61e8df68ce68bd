#pragma once
// The developers' versus test scene: the in-game screen with its time bar
// hidden, a 59-second clock, and 10 actions each for the player and the
// enemy, started from the PLAYER and ENEMY buttons or the keys A and
// apostrophe; AGAIN starts it over, BACK loads the game again.
#include <optional>

#include "core/sound_manager.h"

namespace tw {

class Scene;

struct VersusTestSceneOptions {
    // The default sound backends when empty.
    std::optional<SoundManager::Settings> sound;
};

void BuildVersusTestScene(Scene& scene, const VersusTestSceneOptions& options = {});

}  // namespace tw
