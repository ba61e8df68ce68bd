#pragma once
// What every developer test scene starts from: the game state, the content
// tables, the sound and image managers and an empty main canvas (with its
// event system), all with the sound setting as stored.
#include <memory>
#include <optional>

#include "core/sound_manager.h"

namespace tw {

class Node;
class Scene;

struct DeveloperSceneOptions {
    // The default sound backends when empty.
    std::optional<SoundManager::Settings> sound;
};

// The managers go under the scene's root; the canvas comes back detached, to
// be filled and then added to the root, so everything on it wakes with its
// settings in place.
std::unique_ptr<Node> BuildDeveloperScene(Scene& scene, const std::optional<SoundManager::Settings>& sound);

}  // namespace tw
