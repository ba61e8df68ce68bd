#pragma once
// A silent sound pool that records every call and keeps the same stream
// bookkeeping as the real one, so tests can see what would sound. It is also
// the stand-in when no audio device can be opened.
#include <optional>
#include <string>
#include <vector>

#include "engine/sound_pool.h"
#include "engine/stream_table.h"

namespace tw {

struct SoundPoolCall {
    enum class Op { Load, Play, SetVolume, Stop, AutoPause, AutoResume };
    Op op = Op::Load;
    std::string path;   // Load
    int fileId = 0;     // Load (the answer), Play
    int streamId = 0;   // Play (the answer), SetVolume, Stop
    float left = 0.0f;  // as passed
    float right = 0.0f;
    int priority = 0;
    int loop = 0;
    float rate = 0.0f;
};

class NullSoundPool : public SoundPool {
public:
    explicit NullSoundPool(int maxStreams);

    int Load(std::string_view assetPath) override;
    int Play(int fileId, float leftVolume, float rightVolume, int priority, int loop, float rate) override;
    void SetVolume(int streamId, float leftVolume, float rightVolume) override;
    void Stop(int streamId) override;
    void AutoPause() override;
    void AutoResume() override;
    int MaxStreams() const override { return streams_.Slots(); }

    const std::vector<SoundPoolCall>& Calls() const { return calls_; }
    void ClearCalls() { calls_.clear(); }

    bool IsPlaying(int streamId) const { return streams_.SlotOf(streamId) >= 0; }
    // A stream that AutoPause holds (it still counts as playing).
    bool IsPaused(int streamId) const;
    std::vector<int> PlayingStreams() const;
    // What a sounding stream plays and how loud; nothing once it has ended.
    int FileOf(int streamId) const;
    std::optional<StereoVolume> VolumeOf(int streamId) const;
    std::optional<float> RateOf(int streamId) const;
    const std::string& PathOf(int fileId) const;
    // The stream reaches its end, as a real one does on its own.
    void Finish(int streamId);

private:
    struct Sounding {
        int fileId = 0;
        StereoVolume volume;
        float rate = 1.0f;
        bool paused = false;
    };
    StreamTable streams_;
    std::vector<Sounding> slots_;
    std::vector<std::string> files_;
    std::vector<SoundPoolCall> calls_;
};

}  // namespace tw
