#pragma once
// A pool of short sounds played on a fixed number of streams, for effects
// that must start with low latency. Each play gets a new stream id; a stream
// ends on its own or when stopped, and its id is never handed out again.
// When all streams are busy, the lowest-priority stream (the oldest among
// equals) is stopped for a new play of equal or higher priority; a play of
// lower priority than every busy stream fails.
#include <memory>
#include <string_view>

namespace tw {

struct StereoVolume {
    float left = 1.0f;
    float right = 1.0f;

    // Clamps both sides to 0..1; a negative right means "the same as left".
    static StereoVolume Of(float left, float right);
};

class SoundPool {
public:
    static constexpr float kMinRate = 0.5f;
    static constexpr float kMaxRate = 2.0f;

    virtual ~SoundPool() = default;

    // Loads a file of the packaged assets ("sounds/strike.wav"). Returns its
    // file id (from 1), or 0 with a log line when it cannot be read.
    virtual int Load(std::string_view assetPath) = 0;

    // Plays a loaded file. loop: 0 plays once, n repeats n more times, -1
    // repeats until stopped. rate is clamped to 0.5..2.0 (1 is the file's own
    // pitch and speed). Returns the stream id, or 0 when nothing plays.
    virtual int Play(int fileId, float leftVolume, float rightVolume, int priority, int loop, float rate) = 0;

    // Both do nothing for a stream that has ended or never was.
    virtual void SetVolume(int streamId, float leftVolume, float rightVolume) = 0;
    virtual void Stop(int streamId) = 0;

    // Pauses every sounding stream where it stands, as when the app leaves
    // the screen; AutoResume plays on exactly the streams it paused. Both do
    // nothing when they have nothing to act on.
    virtual void AutoPause() = 0;
    virtual void AutoResume() = 0;

    virtual int MaxStreams() const = 0;
};

// The pool over the sound device; when the device cannot be opened, a silent
// pool that keeps the same bookkeeping (with a log line).
std::unique_ptr<SoundPool> MakeSoundPool(int maxStreams);

}  // namespace tw
