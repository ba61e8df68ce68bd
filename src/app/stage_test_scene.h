#pragma once
// The developers' stage test scene: the current challenge and stage named,
// the figures with the player in a costume drawn at random, and a button
// that opens the pattern test scene; BACK loads the game again.
#include "app/developer_scene.h"

namespace tw {

void BuildStageTestScene(Scene& scene, const DeveloperSceneOptions& options = {});

}  // namespace tw
