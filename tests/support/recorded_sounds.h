#pragma once
// A sound manager on a silent, recording pool, with the sound setting on, so
// a test can read which effects were played and how loud.
#include <memory>
#include <vector>

#include "core/game_manager.h"
#include "core/sound_manager.h"
#include "engine/node.h"
#include "engine/null_sound_pool.h"
#include "support/silent_sound.h"

namespace tw::test {

struct PlayedSound {
    SoundId id;
    float volume;
    bool operator==(const PlayedSound&) const = default;
};

class RecordedSounds {
public:
    explicit RecordedSounds(Node& parent) {
        GameManager::SetSoundState(true);
        SoundManager::Settings settings = SilentSoundSettings(&pool_);
        paths_ = settings.audioClipsPaths;
        parent.CreateChild("SoundManager").AddComponent<SoundManager>(settings);
    }

    // Every effect played since the last Clear, in order.
    std::vector<PlayedSound> Played() const {
        std::vector<PlayedSound> out;
        if (!pool_) return out;
        const auto& calls = pool_->Calls();
        for (size_t i = 0; i < calls.size(); ++i) {
            if (calls[i].op != SoundPoolCall::Op::Play) continue;
            float volume = calls[i].left;
            // The manager plays at full volume and then sets the stream's.
            if (i + 1 < calls.size() && calls[i + 1].op == SoundPoolCall::Op::SetVolume) volume = calls[i + 1].left;
            out.push_back({IdOf(pool_->PathOf(calls[i].fileId)), volume});
        }
        return out;
    }
    void Clear() {
        if (pool_) pool_->ClearCalls();
    }

private:
    SoundId IdOf(const std::string& path) const {
        for (size_t i = 0; i < paths_.size(); ++i)
            if (paths_[i] == path) return static_cast<SoundId>(i);
        return SoundId::Count;
    }
    std::array<std::string, SoundManager::kSoundCount> paths_;
    NullSoundPool* pool_ = nullptr;
};

}  // namespace tw::test
