/*
 * Feeds a sibling Image with decoded video pictures through a one-picture atlas that the player
 * owns. Prepare opens the decoder and the atlas together, StepFrame copies one picture across, and
 * Update turns unscaled time into steps. The wish to play is kept apart from actually playing, so
 * a player asked to play before it has a file starts on a later Update.
 */
#include "platform/video_player.h"

#include "engine/image.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/sprite_atlas.h"
#include "engine/time.h"
#include "platform/video_decoder.h"

namespace tw {
namespace {
// A slow frame never makes the video race to catch up.
constexpr int kMaxFramesPerUpdate = 3;
}  // namespace

VideoPlayer::VideoPlayer(const VideoPlayer& other)
    : CloneableComponent<VideoPlayer>(other), playbackSpeed(other.playbackSpeed), url_(other.url_) {}

VideoPlayer::VideoPlayer() = default;

// The image it feeds sits on the same node and goes with it.
VideoPlayer::~VideoPlayer() = default;

Image* VideoPlayer::Target() const { return HasNode() ? GetComponent<Image>() : nullptr; }

void VideoPlayer::SetUrl(std::string path) {
    if (path == url_) return;
    // A player asked to play goes on with the new file.
    const bool wanted = wantsPlay_;
    Stop();
    wantsPlay_ = wanted;
    // The image holds a plain pointer into the atlas, so it must let go before the atlas is freed
    // below.
    if (Image* image = Target(); image && frameAtlas_) image->sprite = nullptr;
    decoder_.reset();
    frameAtlas_.reset();
    failed_ = false;
    url_ = std::move(path);
}

bool VideoPlayer::Prepare() {
    if (decoder_) return true;
    if (failed_ || url_.empty()) return false;
    decoder_ = VideoDecoder::Open(url_);
    if (decoder_) frameAtlas_ = SpriteAtlas::Blank("video", decoder_->Width(), decoder_->Height());
    // Decoder and atlas exist only as a pair, which lets StepFrame use the atlas after checking
    // the decoder alone.
    if (!decoder_ || !frameAtlas_) {
        decoder_.reset();
        failed_ = true;
        return false;
    }
    framesShown_ = 0;
    elapsed_ = 0;
    if (Image* image = Target()) image->sprite = &frameAtlas_->Sprites().front();
    return StepFrame();
}

void VideoPlayer::Play() {
    wantsPlay_ = true;
    if (Prepare()) playing_ = true;
}

void VideoPlayer::Stop() {
    playing_ = wantsPlay_ = false;
    elapsed_ = 0;
}

int VideoPlayer::Loops() const { return decoder_ ? decoder_->Loops() : 0; }

bool VideoPlayer::StepFrame() {
    if (!decoder_ || !decoder_->NextFrame()) {
        playing_ = false;
        return false;
    }
    frameAtlas_->ReplacePixels(decoder_->Pixels(), decoder_->Pitch());
    ++framesShown_;
    return true;
}

void VideoPlayer::Update() {
    if (wantsPlay_ && !decoder_ && !failed_ && !url_.empty()) Play();
    if (!playing_ || !decoder_) return;
    elapsed_ += static_cast<double>(Time::unscaledDeltaTime) * playbackSpeed;
    const double step = decoder_->FrameDuration();
    for (int n = 0; elapsed_ >= step && n < kMaxFramesPerUpdate; ++n) {
        elapsed_ -= step;
        if (!StepFrame()) return;
    }
    // Drops a backlog the cap left over: with a step of 0.1 and 0.5 elapsed, three pictures leave
    // 0.2, which becomes 0.
    if (elapsed_ >= step) elapsed_ = 0;
}

void VideoPlayer::OnDisable() { Pause(); }

}  // namespace tw
