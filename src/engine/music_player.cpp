/*
 * Falls back to the silent player when the device does not open, so callers get a player either
 * way.
 */
#include "engine/music_player.h"

#include "engine/log.h"
#include "engine/null_music_player.h"
#include "engine/sdl_music_player.h"

namespace tw {

std::unique_ptr<MusicPlayer> MakeMusicPlayer() {
    if (auto player = SdlMusicPlayer::Open()) return player;
    Log::Warning("Music player: no audio device, the looping track is silent");
    return std::make_unique<NullMusicPlayer>();
}

}  // namespace tw
