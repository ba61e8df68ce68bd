/*
 * Plays one clip at a time on SDL_mixer's music stream, after Open() has acquired the audio device
 * that the destructor gives back. Load hands out ids counted from 1, with 0 for failure, and Play
 * takes those ids.
 */
#include "engine/sdl_music_player.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio_device.h"
#include "engine/log.h"
#include "engine/resources.h"

namespace tw {

std::unique_ptr<SdlMusicPlayer> SdlMusicPlayer::Open() {
    if (!AudioDevice::Acquire()) return nullptr;
    return std::unique_ptr<SdlMusicPlayer>(new SdlMusicPlayer());
}

SdlMusicPlayer::~SdlMusicPlayer() {
    // The stream must stop before its clip is freed, and the clips go while the device is still
    // held.
    Mix_HaltMusic();
    for (Mix_Music* clip : clips_) Mix_FreeMusic(clip);
    AudioDevice::Release();
}

int SdlMusicPlayer::Load(std::string_view assetPath) {
    const std::string path = Resources::PathOf(assetPath);
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    // The 1 makes SDL_mixer close the file itself, also when loading fails.
    Mix_Music* clip = file != nullptr ? Mix_LoadMUS_RW(file, 1) : nullptr;
    if (clip == nullptr) {
        Log::Warning("Music player: cannot load ", assetPath, " (", Mix_GetError(), ")");
        return 0;
    }
    clips_.push_back(clip);
    return static_cast<int>(clips_.size());
}

void SdlMusicPlayer::Play(int clipId, bool loop) {
    // Comes before the id check, so an unknown id still silences the current clip.
    Mix_HaltMusic();
    if (clipId < 1 || clipId > static_cast<int>(clips_.size())) return;
    if (Mix_PlayMusic(clips_[static_cast<size_t>(clipId - 1)], loop ? -1 : 1) != 0) {
        Log::Warning("Music player: cannot play clip ", clipId, " (", Mix_GetError(), ")");
        return;
    }
    Mix_VolumeMusic(static_cast<int>(std::lround(volume_ * MIX_MAX_VOLUME)));
}

void SdlMusicPlayer::Stop() { Mix_HaltMusic(); }

void SdlMusicPlayer::Pause() {
    if (Mix_PlayingMusic() != 0) Mix_PauseMusic();
}

void SdlMusicPlayer::Resume() { Mix_ResumeMusic(); }

void SdlMusicPlayer::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    Mix_VolumeMusic(static_cast<int>(std::lround(volume_ * MIX_MAX_VOLUME)));
}

bool SdlMusicPlayer::IsPlaying() const { return Mix_PlayingMusic() != 0; }

// The mixer's paused flag can outlast a halt, so a clip must be present too. A paused clip also
// counts as playing in IsPlaying().
bool SdlMusicPlayer::IsPaused() const { return Mix_PlayingMusic() != 0 && Mix_PausedMusic() != 0; }

}  // namespace tw
