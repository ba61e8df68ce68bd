/*
 * Plays short sounds on mixer channels, with streams_ deciding which stream holds which slot; a
 * slot's index is also its channel number. Play picks a chunk for the requested rate, gets a slot
 * by priority and returns a stream id that later calls translate back to the slot. The mixer ends
 * sounds on its own, so the calls that look up or hand out slots first run ReleaseEnded to bring
 * streams_ up to date.
 */
#include "engine/sdl_sound_pool.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio_device.h"
#include "engine/log.h"
#include "engine/resources.h"

namespace tw {

std::unique_ptr<SdlSoundPool> SdlSoundPool::Open(int maxStreams) {
    if (!AudioDevice::Acquire()) return nullptr;
    return std::unique_ptr<SdlSoundPool>(new SdlSoundPool(maxStreams));
}

SdlSoundPool::SdlSoundPool(int maxStreams) : streams_(maxStreams) {
    Mix_AllocateChannels(streams_.Slots());
    // Drops effects such as panning that the channels may still carry.
    for (int channel = 0; channel < streams_.Slots(); ++channel) Mix_UnregisterAllEffects(channel);
}

SdlSoundPool::~SdlSoundPool() {
    // Channels must be silent before their chunks go.
    Mix_HaltChannel(-1);
    // These chunks only borrow their sample buffers, which resampled_ itself frees after this body
    // has run.
    for (Resampled& r : resampled_) Mix_FreeChunk(r.chunk);
    for (Mix_Chunk* chunk : chunks_) Mix_FreeChunk(chunk);
    Mix_AllocateChannels(0);
    AudioDevice::Release();
}

int SdlSoundPool::Load(std::string_view assetPath) {
    const std::string path = Resources::PathOf(assetPath);
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    Mix_Chunk* chunk = file != nullptr ? Mix_LoadWAV_RW(file, 1) : nullptr;
    if (chunk == nullptr) {
        Log::Warning("Sound pool: cannot load ", assetPath, " (", Mix_GetError(), ")");
        return 0;
    }
    chunks_.push_back(chunk);
    return static_cast<int>(chunks_.size());
}

int SdlSoundPool::Play(int fileId, float leftVolume, float rightVolume, int priority, int loop, float rate) {
    if (fileId < 1 || fileId > static_cast<int>(chunks_.size())) return 0;
    Mix_Chunk* chunk = ChunkFor(fileId, rate);
    // Finished streams give up their slots first, so that a running one is not displaced
    // needlessly.
    ReleaseEnded();
    auto grant = streams_.Allocate(priority);
    if (!grant) return 0;
    // A displaced stream is halted before the volume is set, because the mixer drops a channel's
    // effects, panning included, when its sound ends.
    if (grant->stoppedStreamId != 0) Mix_HaltChannel(grant->slot);
    ApplyVolume(grant->slot, StereoVolume::Of(leftVolume, rightVolume));
    // The mixer counts repeats here: 0 plays once, 2 plays three times, and any negative value
    // becomes -1, which repeats without end.
    if (Mix_PlayChannel(grant->slot, chunk, loop < 0 ? -1 : loop) < 0) {
        Log::Warning("Sound pool: cannot play file ", fileId, " (", Mix_GetError(), ")");
        // Without this the slot would stay taken by a stream that never began.
        streams_.Release(grant->slot);
        return 0;
    }
    return grant->streamId;
}

void SdlSoundPool::SetVolume(int streamId, float leftVolume, float rightVolume) {
    ReleaseEnded();
    int slot = streams_.SlotOf(streamId);
    if (slot >= 0) ApplyVolume(slot, StereoVolume::Of(leftVolume, rightVolume));
}

void SdlSoundPool::Stop(int streamId) {
    ReleaseEnded();
    int slot = streams_.SlotOf(streamId);
    if (slot < 0) return;
    Mix_HaltChannel(slot);
    streams_.Release(slot);
}

void SdlSoundPool::AutoPause() {
    ReleaseEnded();
    for (int slot = 0; slot < streams_.Slots(); ++slot) {
        // Channels that are already paused are not recorded, so AutoResume wakes only what this
        // call stopped.
        if (streams_.StreamAt(slot) == 0 || Mix_Paused(slot) != 0) continue;
        Mix_Pause(slot);
        autoPaused_.push_back(slot);
    }
}

void SdlSoundPool::AutoResume() {
    // A channel stopped meanwhile is free again; resuming it does nothing.
    for (int slot : autoPaused_) Mix_Resume(slot);
    autoPaused_.clear();
}

void SdlSoundPool::ReleaseEnded() {
    // A paused channel still counts as playing to the mixer, so its stream keeps the slot.
    streams_.ReleaseEnded([](int slot) { return Mix_Playing(slot) == 0; });
}

void SdlSoundPool::ApplyVolume(int channel, StereoVolume volume) {
    // The louder side sets the channel volume, panning gives the balance, so
    // a mono device still hears the level.
    float loud = std::max(volume.left, volume.right);
    // Left 0.5 and right 0.25 give channel volume 64 of 128 and panning 255 to 128.
    Mix_Volume(channel, static_cast<int>(std::lround(loud * MIX_MAX_VOLUME)));
    // Silence has no balance, and the divisions below would be by zero.
    if (loud <= 0.0f) return;
    Mix_SetPanning(channel, static_cast<Uint8>(std::lround(volume.left / loud * 255.0f)),
                   static_cast<Uint8>(std::lround(volume.right / loud * 255.0f)));
}

Mix_Chunk* SdlSoundPool::ChunkFor(int fileId, float rate) {
    Mix_Chunk* original = chunks_[static_cast<size_t>(fileId - 1)];
    // Rates are rounded to whole percents, which bounds the number of cached copies per file:
    // 1.004 becomes 100 and uses the original.
    int percent = static_cast<int>(std::lround(std::clamp(rate, kMinRate, kMaxRate) * 100.0f));
    if (percent == 100) return original;
    for (const Resampled& r : resampled_) {
        if (r.fileId == fileId && r.ratePercent == percent) return r.chunk;
    }
    int frequency = 0;
    int channels = 0;
    Uint16 format = 0;
    // Loaded chunks are already converted to the device's format, so this also describes the
    // samples in abuf.
    Mix_QuerySpec(&frequency, &format, &channels);
    if (format != AUDIO_S16SYS || channels < 1) {
        if (!warnedRate_) Log::Warning("Sound pool: rates other than 1 need 16-bit output; playing at rate 1");
        warnedRate_ = true;
        return original;
    }
    // Linear interpolation over whole frames: faster rates are shorter and higher.
    const auto* in = reinterpret_cast<const Sint16*>(original->abuf);
    // A frame is one sample per channel, so 4 bytes in stereo.
    const size_t inFrames = original->alen / (sizeof(Sint16) * static_cast<size_t>(channels));
    // Interpolation needs two frames; the test also keeps inFrames - 1 from wrapping around at
    // zero.
    if (inFrames < 2) return original;
    const double step = percent / 100.0;
    // 100 frames at 150 percent give 99 / 1.5 + 1 = 67, the last one falling exactly on input
    // frame 99.
    const auto outFrames = static_cast<size_t>(static_cast<double>(inFrames - 1) / step) + 1;
    Resampled r;
    r.fileId = fileId;
    r.ratePercent = percent;
    r.samples.resize(outFrames * static_cast<size_t>(channels) * sizeof(Sint16));
    auto* out = reinterpret_cast<Sint16*>(r.samples.data());
    for (size_t i = 0; i < outFrames; ++i) {
        double pos = static_cast<double>(i) * step;
        // At step 1.5, output frame 1 sits at 1.5, halfway between input frames 1 and 2. The
        // clamps keep both indices inside the input at its end.
        size_t a = std::min(static_cast<size_t>(pos), inFrames - 1);
        size_t b = std::min(a + 1, inFrames - 1);
        double t = pos - static_cast<double>(a);
        for (int c = 0; c < channels; ++c) {
            double va = in[a * static_cast<size_t>(channels) + static_cast<size_t>(c)];
            double vb = in[b * static_cast<size_t>(channels) + static_cast<size_t>(c)];
            out[i * static_cast<size_t>(channels) + static_cast<size_t>(c)] =
                static_cast<Sint16>(std::lround(va + (vb - va) * t));
        }
    }
    // The mixer does not copy these samples, so the buffer must live as long as the chunk;
    // resampled_ keeps the two together.
    r.chunk = Mix_QuickLoad_RAW(r.samples.data(), static_cast<Uint32>(r.samples.size()));
    if (r.chunk == nullptr) return original;
    // Carries over the original's own volume, so a changed rate does not change the loudness.
    Mix_VolumeChunk(r.chunk, original->volume);
    resampled_.push_back(std::move(r));
    return resampled_.back().chunk;
}

}  // namespace tw
