#pragma once
// Plays one track at a time from its start, once or looped (the countdown
// tick, the score count). Clips are loaded once and kept.
#include <memory>
#include <string_view>

namespace tw {

class MusicPlayer {
public:
    virtual ~MusicPlayer() = default;

    // Loads a file of the packaged assets ("sounds/countdown.wav"). Returns its
    // clip id (from 1), or 0 with a log line when it cannot be read.
    virtual int Load(std::string_view assetPath) = 0;
    // Plays the clip from its start; whatever played before stops. An unknown
    // clip only stops what played.
    virtual void Play(int clipId, bool loop) = 0;
    virtual void Stop() = 0;
    // Holds the clip where it stands and plays on from there; a pause without
    // a clip, or a resume without a pause, does nothing.
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    virtual bool IsPaused() const = 0;
    // 0..1, kept across plays.
    virtual void SetVolume(float volume) = 0;
    virtual bool IsPlaying() const = 0;
};

// The player over the sound device; when the device cannot be opened, a
// silent player that keeps the same state (with a log line).
std::unique_ptr<MusicPlayer> MakeMusicPlayer();

}  // namespace tw
