/*
 * Gives the scene loader a builder for each scene name: the caller's own for the main scene, and
 * one lambda apiece for the four developer scenes.
 */
#include "app/scenes.h"

#include "app/pattern_test_scene.h"
#include "app/sound_pool_test_scene.h"
#include "app/stage_test_scene.h"
#include "app/versus_test_scene.h"
#include "core/scene_names.h"

namespace tw {

void RegisterScenes(SceneLoader::Builder main, std::optional<SoundManager::Settings> sound) {
    SceneLoader::Register(SceneNames::Main, std::move(main));
    // Each lambda keeps its own copy of sound, because the loader can call it long after this
    // function's parameters are gone.
    SceneLoader::Register(SceneNames::PatternTest,
                          [sound](Scene& scene) { BuildPatternTestScene(scene, {sound}); });
    SceneLoader::Register(SceneNames::StageTest,
                          [sound](Scene& scene) { BuildStageTestScene(scene, {sound}); });
    SceneLoader::Register(SceneNames::VersusTest,
                          [sound](Scene& scene) { BuildVersusTestScene(scene, {sound}); });
    SceneLoader::Register(SceneNames::SoundPoolTest,
                          [sound](Scene& scene) { BuildSoundPoolTestScene(scene, {sound}); });
}

}  // namespace tw
