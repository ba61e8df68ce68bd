#pragma once
// The developers' pattern test scene: the bout's figures with the test
// enemy and player, controls to preview the enemy's frame cycle, a level's
// pattern string once or looping at that level's speed, and strikes against
// it by tapping the middle of the screen; BACK loads the game again.
#include "app/developer_scene.h"

namespace tw {

void BuildPatternTestScene(Scene& scene, const DeveloperSceneOptions& options = {});

}  // namespace tw
