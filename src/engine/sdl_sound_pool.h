#pragma once
// The sound pool over SDL_mixer: one mixer channel per stream. Rates other
// than 1 play a copy of the file resampled once per (file, rate) and kept.
// One pool a process: it owns the mixer's channels.
#include <memory>
#include <vector>

#include "engine/sound_pool.h"
#include "engine/stream_table.h"

struct Mix_Chunk;

namespace tw {

class SdlSoundPool : public SoundPool {
public:
    // Nothing (with a log line) when the audio device cannot be opened.
    static std::unique_ptr<SdlSoundPool> Open(int maxStreams);
    ~SdlSoundPool() override;
    SdlSoundPool(const SdlSoundPool&) = delete;
    SdlSoundPool& operator=(const SdlSoundPool&) = delete;

    int Load(std::string_view assetPath) override;
    int Play(int fileId, float leftVolume, float rightVolume, int priority, int loop, float rate) override;
    void SetVolume(int streamId, float leftVolume, float rightVolume) override;
    void Stop(int streamId) override;
    void AutoPause() override;
    void AutoResume() override;
    int MaxStreams() const override { return streams_.Slots(); }

private:
    explicit SdlSoundPool(int maxStreams);
    // Frees the slots whose channel has finished playing.
    void ReleaseEnded();
    Mix_Chunk* ChunkFor(int fileId, float rate);
    static void ApplyVolume(int channel, StereoVolume volume);

    struct Resampled {
        int fileId = 0;
        int ratePercent = 100;
        std::vector<unsigned char> samples;
        Mix_Chunk* chunk = nullptr;
    };
    StreamTable streams_;
    std::vector<Mix_Chunk*> chunks_;  // by file id - 1
    std::vector<Resampled> resampled_;
    bool warnedRate_ = false;
    std::vector<int> autoPaused_;  // the channels AutoPause held
};

}  // namespace tw
