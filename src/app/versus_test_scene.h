#pragma once
// The developers' versus test scene: the in-game screen with its time bar
// hidden, a 59-second clock, and 10 actions each for the player and the
// enemy, started from the PLAYER and ENEMY buttons or the keys A and
// apostrophe; AGAIN starts it over, BACK loads the game again.
#include "app/developer_scene.h"

namespace tw {

void BuildVersusTestScene(Scene& scene, const DeveloperSceneOptions& options = {});

}  // namespace tw
