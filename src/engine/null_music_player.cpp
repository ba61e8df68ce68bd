/*
 * Playback calls are logged with their arguments as passed and then applied to a small state of
 * clip, loop, pause and volume, so the log also shows calls that changed nothing. Ids from Load
 * are one-based positions in clips_, which only grows, so an id stays valid and 0 can stand for
 * silence.
 */
#include "engine/null_music_player.h"

#include <algorithm>

namespace tw {

int NullMusicPlayer::Load(std::string_view assetPath) {
    clips_.emplace_back(assetPath);
    int id = static_cast<int>(clips_.size());
    calls_.push_back({MusicPlayerCall::Op::Load, clips_.back(), id, false, 0.0f});
    return id;
}

void NullMusicPlayer::Play(int clipId, bool loop) {
    calls_.push_back({MusicPlayerCall::Op::Play, {}, clipId, loop, 0.0f});
    // With two clips loaded, Play(3, true) is logged but sets playing_ to 0 and looping_ to false,
    // so an unknown id silences whatever was playing.
    bool known = clipId >= 1 && clipId <= static_cast<int>(clips_.size());
    playing_ = known ? clipId : 0;
    looping_ = known && loop;
    paused_ = false;
}

void NullMusicPlayer::Stop() {
    calls_.push_back({MusicPlayerCall::Op::Stop, {}, 0, false, 0.0f});
    playing_ = 0;
    looping_ = false;
    paused_ = false;
}

void NullMusicPlayer::Pause() {
    calls_.push_back({MusicPlayerCall::Op::Pause, {}, 0, false, 0.0f});
    paused_ = playing_ != 0;
}

void NullMusicPlayer::Resume() {
    calls_.push_back({MusicPlayerCall::Op::Resume, {}, 0, false, 0.0f});
    paused_ = false;
}

void NullMusicPlayer::SetVolume(float volume) {
    calls_.push_back({MusicPlayerCall::Op::SetVolume, {}, 0, false, volume});
    volume_ = std::clamp(volume, 0.0f, 1.0f);
}

const std::string& NullMusicPlayer::PathOf(int clipId) const {
    static const std::string none;
    if (clipId < 1 || clipId > static_cast<int>(clips_.size())) return none;
    return clips_[static_cast<size_t>(clipId - 1)];
}

}  // namespace tw
