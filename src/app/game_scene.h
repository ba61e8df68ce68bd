#pragma once
// The game's one scene, assembled in code: the game state and the other
// managers first, then the root canvas with the shell, every screen, the
// system popups and the logo on top.
#include <optional>

#include "core/game_manager.h"
#include "core/sound_manager.h"

namespace tw {

class Scene;
struct CommandLine;

struct GameSceneOptions {
    GameManager::Settings gameState;
    // The shell's own logo time when empty.
    std::optional<float> logoTime;
    // The default sound backends when empty.
    std::optional<SoundManager::Settings> sound;
    bool devControls = false;
    // True: the first ad network serves; false: the second.
    bool useAdMob = true;
};

// The scene as the command line asks for it.
void BuildGameScene(Scene& scene, const CommandLine& commandLine);
void BuildGameSceneWith(Scene& scene, const GameSceneOptions& options);

}  // namespace tw
