#pragma once
// Every scene the program can load by name: the game's own (built as the
// caller says, from the command line or a test's options) and the
// developers' scenes.
#include <optional>

#include "core/sound_manager.h"
#include "engine/scene_loader.h"

namespace tw {

void RegisterScenes(SceneLoader::Builder main, std::optional<SoundManager::Settings> sound = std::nullopt);

}  // namespace tw
