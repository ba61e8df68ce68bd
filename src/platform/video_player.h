#pragma once
// A looping, muted video shown through the Image on the same node: the
// platform's video player as the game uses it. It plays in real time while
// its node is shown, pauses when hidden, and goes on from there.
#include <memory>
#include <string>

#include "engine/component.h"
#include "engine/life_token.h"

namespace tw {

class Image;
class SpriteAtlas;
class VideoDecoder;

class VideoPlayer : public CloneableComponent<VideoPlayer> {
public:
    VideoPlayer();
    // A copy takes the settings, not the open file.
    VideoPlayer(const VideoPlayer& other);
    ~VideoPlayer() override;

    // The local file to play; changing it drops the open one (a player
    // asked to play starts the new one).
    void SetUrl(std::string path);
    const std::string& Url() const { return url_; }
    float playbackSpeed = 1;

    // Opens the file (once) and shows its first picture; false, logged, when it cannot.
    bool Prepare();
    bool IsPrepared() const { return decoder_ != nullptr; }
    // Prepare, then run; without a file yet, runs once one is given.
    void Play();
    void Pause() { playing_ = wantsPlay_ = false; }
    void Stop();
    bool IsPlaying() const { return playing_; }
    // Pictures shown since the file opened, and how often it wrapped.
    long FramesShown() const { return framesShown_; }
    int Loops() const;

    // Decodes the next picture and puts it in the texture now.
    bool StepFrame();

    // For loaders that may finish after the player is gone.
    std::weak_ptr<char> Watch() const { return life_.Watch(); }

    void Update() override;
    void OnDisable() override;

private:
    Image* Target() const;

    std::string url_;
    std::unique_ptr<VideoDecoder> decoder_;
    std::unique_ptr<SpriteAtlas> frameAtlas_;
    bool playing_ = false;
    bool wantsPlay_ = false;
    bool failed_ = false;  // the url did not open: not tried again every frame
    double elapsed_ = 0;
    long framesShown_ = 0;
    LifeToken life_;
};

}  // namespace tw
