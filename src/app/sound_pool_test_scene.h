#pragma once
// The developers' sound pool test scene: a button for each effect plays it
// through the sound manager's pool, and the stream controls act on the last
// stream (volume, rate, loop, stop, stop all); BACK loads the game again.
#include "app/developer_scene.h"

namespace tw {

void BuildSoundPoolTestScene(Scene& scene, const DeveloperSceneOptions& options = {});

}  // namespace tw
