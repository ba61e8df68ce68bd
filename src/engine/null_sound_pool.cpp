/*
 * Sounds are tracked in two parallel structures: streams_ decides which stream id holds which
 * slot, and slots_ keeps the file, volume, rate and pause flag at the same index. Methods that
 * take a stream id ask SlotOf first; a negative slot means the stream is not sounding, so state
 * stays as it is or the answer is empty. The log keeps arguments as passed, while slots_ holds
 * them after StereoVolume::Of and the rate clamp.
 */
#include "engine/null_sound_pool.h"

#include <algorithm>

namespace tw {

// slots_ takes its size from streams_.Slots(), not from maxStreams, so both agree on the slot
// count; streams_ must stay declared before slots_ for this to work.
NullSoundPool::NullSoundPool(int maxStreams) : streams_(maxStreams), slots_(static_cast<size_t>(streams_.Slots())) {}

int NullSoundPool::Load(std::string_view assetPath) {
    files_.emplace_back(assetPath);
    SoundPoolCall call;
    call.op = SoundPoolCall::Op::Load;
    call.path = files_.back();
    call.fileId = static_cast<int>(files_.size());
    calls_.push_back(call);
    return call.fileId;
}

int NullSoundPool::Play(int fileId, float leftVolume, float rightVolume, int priority, int loop, float rate) {
    SoundPoolCall call{SoundPoolCall::Op::Play, {}, fileId, 0, leftVolume, rightVolume, priority, loop, rate};
    if (fileId >= 1 && fileId <= static_cast<int>(files_.size())) {
        if (auto grant = streams_.Allocate(priority)) {
            // Replacing the whole entry also clears a pause flag left by the slot's previous
            // stream.
            slots_[grant->slot] = Sounding{fileId, StereoVolume::Of(leftVolume, rightVolume),
                                           std::clamp(rate, kMinRate, kMaxRate)};
            call.streamId = grant->streamId;
        }
    }
    // Logged only now so the entry carries the answer; an unknown file or a refused allocation
    // leaves streamId at 0.
    calls_.push_back(call);
    return call.streamId;
}

void NullSoundPool::SetVolume(int streamId, float leftVolume, float rightVolume) {
    calls_.push_back({SoundPoolCall::Op::SetVolume, {}, 0, streamId, leftVolume, rightVolume, 0, 0, 0.0f});
    int slot = streams_.SlotOf(streamId);
    if (slot >= 0) slots_[slot].volume = StereoVolume::Of(leftVolume, rightVolume);
}

void NullSoundPool::Stop(int streamId) {
    calls_.push_back({SoundPoolCall::Op::Stop, {}, 0, streamId, 0.0f, 0.0f, 0, 0, 0.0f});
    Finish(streamId);
}

void NullSoundPool::AutoPause() {
    calls_.push_back({SoundPoolCall::Op::AutoPause, {}, 0, 0, 0.0f, 0.0f, 0, 0, 0.0f});
    // Free slots are skipped, and a sound started after this call begins unpaused.
    for (int slot = 0; slot < streams_.Slots(); ++slot)
        if (streams_.StreamAt(slot)) slots_[slot].paused = true;
}

void NullSoundPool::AutoResume() {
    calls_.push_back({SoundPoolCall::Op::AutoResume, {}, 0, 0, 0.0f, 0.0f, 0, 0, 0.0f});
    for (Sounding& s : slots_) s.paused = false;
}

bool NullSoundPool::IsPaused(int streamId) const {
    int slot = streams_.SlotOf(streamId);
    return slot >= 0 && slots_[slot].paused;
}

std::vector<int> NullSoundPool::PlayingStreams() const {
    std::vector<int> ids;
    for (int slot = 0; slot < streams_.Slots(); ++slot) {
        if (int id = streams_.StreamAt(slot)) ids.push_back(id);
    }
    // Slot order need not match id order, so sorting gives callers a result that does not depend
    // on slot use.
    std::sort(ids.begin(), ids.end());
    return ids;
}

int NullSoundPool::FileOf(int streamId) const {
    int slot = streams_.SlotOf(streamId);
    return slot < 0 ? 0 : slots_[slot].fileId;
}

std::optional<StereoVolume> NullSoundPool::VolumeOf(int streamId) const {
    int slot = streams_.SlotOf(streamId);
    if (slot < 0) return std::nullopt;
    return slots_[slot].volume;
}

std::optional<float> NullSoundPool::RateOf(int streamId) const {
    int slot = streams_.SlotOf(streamId);
    if (slot < 0) return std::nullopt;
    return slots_[slot].rate;
}

const std::string& NullSoundPool::PathOf(int fileId) const {
    static const std::string none;
    if (fileId < 1 || fileId > static_cast<int>(files_.size())) return none;
    return files_[static_cast<size_t>(fileId - 1)];
}

// Stop ends a stream through here after logging itself; calling this directly adds nothing to the
// log.
void NullSoundPool::Finish(int streamId) {
    int slot = streams_.SlotOf(streamId);
    if (slot < 0) return;
    streams_.Release(slot);
    slots_[slot] = Sounding{};
}

}  // namespace tw
