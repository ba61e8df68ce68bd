#pragma once
// What the benchmarks that run the real game scene share: a save of their
// own in a temporary folder, the scene's options with the logo skipped and
// no sound device, and one fixed frame.
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "app/game_scene.h"
#include "core/sound_manager.h"
#include "engine/files.h"
#include "engine/input.h"
#include "engine/null_music_player.h"
#include "engine/null_sound_pool.h"
#include "engine/player_prefs.h"
#include "engine/scene.h"

namespace tw::bench {

constexpr double kFrame = 1.0 / 60.0;

// The store open on a file in a fresh folder, both gone at the end.
class BenchSave {
public:
    explicit BenchSave(const std::string& name)
        : folder_(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()))) {
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
        std::filesystem::create_directories(folder_);
        Files::SetDataFolder(folder_.string());
        PlayerPrefs::Open((folder_ / "prefs.db").string());
    }
    ~BenchSave() {
        PlayerPrefs::Close();
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    BenchSave(const BenchSave&) = delete;
    BenchSave& operator=(const BenchSave&) = delete;

private:
    std::filesystem::path folder_;
};

inline GameSceneOptions QuietGameOptions() {
    GameSceneOptions options;
    options.logoTime = 0;
    SoundManager::Settings sound = SoundManager::DefaultSettings();
    sound.makeSoundPool = [](int streams) { return std::make_unique<NullSoundPool>(streams); };
    sound.makeLoopPlayer = [] { return std::make_unique<NullMusicPlayer>(); };
    options.sound = std::move(sound);
    return options;
}

inline void StepFrame(Scene& scene) {
    Input::BeginFrame();
    scene.Step(kFrame);
}

}  // namespace tw::bench
