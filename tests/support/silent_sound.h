#pragma once
// The sound manager's settings on silent backends that record their calls.
// Where the test wants to read them, the pool and the loop player it makes
// are handed out through the given pointers.
#include <memory>

#include "core/sound_manager.h"
#include "engine/null_music_player.h"
#include "engine/null_sound_pool.h"

namespace tw::test {

inline SoundManager::Settings SilentSoundSettings(NullSoundPool** pool = nullptr, NullMusicPlayer** loop = nullptr) {
    SoundManager::Settings settings = SoundManager::DefaultSettings();
    settings.makeSoundPool = [pool](int maxStreams) {
        auto p = std::make_unique<NullSoundPool>(maxStreams);
        if (pool) *pool = p.get();
        return p;
    };
    settings.makeLoopPlayer = [loop] {
        auto p = std::make_unique<NullMusicPlayer>();
        if (loop) *loop = p.get();
        return p;
    };
    return settings;
}

}  // namespace tw::test
