#pragma once
// The music player over SDL_mixer's music stream. The mixer has one music
// stream, so there is one player a process.
#include <memory>
#include <vector>

#include "engine/music_player.h"

typedef struct _Mix_Music Mix_Music;

namespace tw {

class SdlMusicPlayer : public MusicPlayer {
public:
    // Nothing (with a log line) when the audio device cannot be opened.
    static std::unique_ptr<SdlMusicPlayer> Open();
    ~SdlMusicPlayer() override;
    SdlMusicPlayer(const SdlMusicPlayer&) = delete;
    SdlMusicPlayer& operator=(const SdlMusicPlayer&) = delete;

    int Load(std::string_view assetPath) override;
    void Play(int clipId, bool loop) override;
    void Stop() override;
    void SetVolume(float volume) override;
    void Pause() override;
    void Resume() override;
    bool IsPlaying() const override;
    bool IsPaused() const override;

private:
    SdlMusicPlayer() = default;
    std::vector<Mix_Music*> clips_;
    float volume_ = 1.0f;
};

}  // namespace tw
