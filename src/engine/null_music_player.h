#pragma once
// A silent music player that records every call and keeps the player's
// state, for tests and for running without an audio device.
#include <string>
#include <vector>

#include "engine/music_player.h"

namespace tw {

struct MusicPlayerCall {
    enum class Op { Load, Play, Stop, SetVolume, Pause, Resume };
    Op op = Op::Load;
    std::string path;  // Load
    int clipId = 0;    // Load (the answer), Play
    bool loop = false;
    float volume = 0.0f;
};

class NullMusicPlayer : public MusicPlayer {
public:
    int Load(std::string_view assetPath) override;
    void Play(int clipId, bool loop) override;
    void Stop() override;
    void SetVolume(float volume) override;
    void Pause() override;
    void Resume() override;
    // A paused clip still counts as playing.
    bool IsPlaying() const override { return playing_ != 0; }
    bool IsPaused() const override { return paused_; }

    const std::vector<MusicPlayerCall>& Calls() const { return calls_; }
    void ClearCalls() { calls_.clear(); }
    // The clip now playing (0 when silent), whether it loops, its path.
    int PlayingClip() const { return playing_; }
    bool Looping() const { return looping_; }
    const std::string& PathOf(int clipId) const;
    float Volume() const { return volume_; }

private:
    std::vector<std::string> clips_;
    std::vector<MusicPlayerCall> calls_;
    int playing_ = 0;
    bool looping_ = false;
    bool paused_ = false;
    float volume_ = 1.0f;
};

}  // namespace tw
