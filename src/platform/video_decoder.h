#pragma once
// Decodes the pictures of a video file into RGBA frames with FFmpeg's
// libraries, looping back to the start at the end. No sound is decoded: the
// game's videos play muted. Stands in for the platform's video player.
#include <cstdint>
#include <memory>
#include <string>

namespace tw {

class VideoDecoder {
public:
    // Frames larger than this a side are scaled down, keeping the proportions.
    static constexpr int kMaxSide = 1024;

    // nullptr, logged, when the file is missing, is no MP4 or Matroska/WebM
    // video, or its picture cannot be decoded.
    static std::unique_ptr<VideoDecoder> Open(const std::string& path, int maxSide = kMaxSide);
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    int Width() const;
    int Height() const;
    // Seconds a frame stays (from the stream's frame rate; 1/30 when unknown).
    double FrameDuration() const;

    // The next picture into Pixels(); after the last it starts again from
    // the first. False, logged, when the stream breaks down.
    bool NextFrame();
    const uint8_t* Pixels() const;
    int Pitch() const;
    // Decoded pictures since opening, and how often the video wrapped.
    int64_t FramesDecoded() const;
    int Loops() const;

private:
    struct State;
    explicit VideoDecoder(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

}  // namespace tw
