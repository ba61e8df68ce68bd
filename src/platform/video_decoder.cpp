/*
 * Decodes the picture stream of a local video file with FFmpeg, one frame at a time, into a single
 * RGBA buffer. Open prepares everything the later calls need, or logs a warning and returns null.
 * NextFrame gets a picture through Receive, rewinds at the end so the video loops, and has Convert
 * scale it into the buffer that Pixels exposes. The buffer is reused, so each new picture
 * overwrites the last.
 */
#include "platform/video_decoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <vector>

#include "engine/log.h"

namespace tw {
namespace {

// Cached files come from the web: only these containers are probed and
// nothing but the local file is opened (no playlists pulling other URLs).
constexpr const char* kFormats = "mov,mp4,m4a,3gp,3g2,mj2,matroska,webm";
// How many packets of other streams, such as sound, one Receive call reads before it gives up.
constexpr int kMaxEmptyReads = 64;

std::string AvError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

}  // namespace

// Owns the FFmpeg objects. They start as null, which the free functions accept, so Open can return
// at any step and the destructor releases just what was made.
struct VideoDecoder::State {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    SwsContext* scaler = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    int stream = -1;
    int width = 0, height = 0;
    // Stays at a thirtieth of a second when the file gives no usable frame rate.
    double frameDuration = 1.0 / 30;
    std::vector<uint8_t> pixels;
    // Counts pictures across loops; zero tells NextFrame that the file has never yielded one.
    int64_t decoded = 0;
    int loops = 0;
    std::string path;

    ~State() {
        sws_freeContext(scaler);
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
    }

    // One picture from the decoder, feeding it packets; false at the end of the stream.
    bool Receive() {
        for (int empty = 0; empty < kMaxEmptyReads;) {
            // One packet may give no picture or several, so the decoder is asked before another
            // packet is read. EAGAIN means it needs more input.
            const int got = avcodec_receive_frame(codec, frame);
            if (got == 0) return true;
            if (got == AVERROR_EOF) return false;
            if (got != AVERROR(EAGAIN)) {
                Log::Warning("Video ", path, ": ", AvError(got));
                return false;
            }
            const int read = av_read_frame(format, packet);
            if (read < 0) {
                // Decoders hold pictures back for reordering. The null packet makes them come out
                // one by one, after which AVERROR_EOF ends the loop.
                avcodec_send_packet(codec, nullptr);  // drain what the decoder holds
                continue;
            }
            if (packet->stream_index == stream) {
                avcodec_send_packet(codec, packet);
            } else {
                ++empty;
            }
            // Each packet read holds a reference that must be released, whether it was decoded or
            // skipped.
            av_packet_unref(packet);
        }
        return false;
    }

    bool Rewind() {
        // Tries the picture stream first, then a seek over the whole file to a point no later than
        // 0.
        if (av_seek_frame(format, stream, 0, AVSEEK_FLAG_BACKWARD) < 0 &&
            avformat_seek_file(format, -1, INT64_MIN, 0, 0, 0) < 0)
            return false;
        // After draining, the decoder would go on answering AVERROR_EOF; the flush lets it take
        // packets again.
        avcodec_flush_buffers(codec);
        return true;
    }

    void Convert() {
        // RGBA keeps its four channels together, so only the first plane is used, with rows of
        // width times 4 bytes and no padding.
        uint8_t* planes[4] = {pixels.data(), nullptr, nullptr, nullptr};
        int pitches[4] = {width * 4, 0, 0, 0};
        sws_scale(scaler, frame->data, frame->linesize, 0, frame->height, planes, pitches);
    }
};

VideoDecoder::VideoDecoder(std::unique_ptr<State> state) : state_(std::move(state)) {}
VideoDecoder::~VideoDecoder() = default;

std::unique_ptr<VideoDecoder> VideoDecoder::Open(const std::string& path, int maxSide) {
    auto s = std::make_unique<State>();
    s->path = path;
    AVDictionary* options = nullptr;
    av_dict_set(&options, "format_whitelist", kFormats, 0);
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    int code = avformat_open_input(&s->format, path.c_str(), nullptr, &options);
    // Opening leaves the options it did not use in the dictionary, so it is freed on success and
    // failure alike.
    av_dict_free(&options);
    if (code < 0) {
        Log::Warning("Video ", path, " cannot be opened: ", AvError(code));
        return nullptr;
    }
    if ((code = avformat_find_stream_info(s->format, nullptr)) < 0) {
        Log::Warning("Video ", path, ": no stream information: ", AvError(code));
        return nullptr;
    }
    const AVCodec* decoder = nullptr;
    s->stream = av_find_best_stream(s->format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (s->stream < 0 || decoder == nullptr) {
        Log::Warning("Video ", path, ": no picture stream that can be decoded");
        return nullptr;
    }
    AVStream* stream = s->format->streams[s->stream];
    s->codec = avcodec_alloc_context3(decoder);
    if (!s->codec || avcodec_parameters_to_context(s->codec, stream->codecpar) < 0 ||
        (code = avcodec_open2(s->codec, decoder, nullptr)) < 0) {
        Log::Warning("Video ", path, ": the decoder does not open");
        return nullptr;
    }
    const int w = s->codec->width, h = s->codec->height;
    if (w <= 0 || h <= 0 || s->codec->pix_fmt == AV_PIX_FMT_NONE) {
        Log::Warning("Video ", path, ": no picture size");
        return nullptr;
    }
    // Pictures are only ever shrunk. With maxSide 960, 1920 by 1080 is scaled by 0.5 to 960 by
    // 540, and 640 by 360 stays as it is. The lower bound of 1 below keeps very thin pictures from
    // losing a side.
    const double scale = std::min(1.0, static_cast<double>(std::max(1, maxSide)) / std::max(w, h));
    s->width = std::max(1, static_cast<int>(w * scale));
    s->height = std::max(1, static_cast<int>(h * scale));
    s->scaler = sws_getContext(w, h, s->codec->pix_fmt, s->width, s->height, AV_PIX_FMT_RGBA, SWS_BILINEAR,
                               nullptr, nullptr, nullptr);
    s->frame = av_frame_alloc();
    s->packet = av_packet_alloc();
    if (!s->scaler || !s->frame || !s->packet) {
        Log::Warning("Video ", path, ": out of memory for the decoder");
        return nullptr;
    }
    const AVRational rate = av_guess_frame_rate(s->format, stream, nullptr);
    // The duration is the inverse of the rate: 25/1 gives 0.04 seconds, 30000/1001 about 0.0334.
    if (rate.num > 0 && rate.den > 0) s->frameDuration = av_q2d(av_inv_q(rate));
    // Before the first NextFrame the buffer is transparent black. The cast makes the product a
    // size_t, so it is not computed in int.
    s->pixels.assign(static_cast<size_t>(s->width) * s->height * 4, 0);
    return std::unique_ptr<VideoDecoder>(new VideoDecoder(std::move(s)));
}

int VideoDecoder::Width() const { return state_->width; }
int VideoDecoder::Height() const { return state_->height; }
double VideoDecoder::FrameDuration() const { return state_->frameDuration; }
// The address stays the same for the decoder's life, as the buffer is not resized after Open, but
// NextFrame changes what it holds.
const uint8_t* VideoDecoder::Pixels() const { return state_->pixels.data(); }
int VideoDecoder::Pitch() const { return state_->width * 4; }
int64_t VideoDecoder::FramesDecoded() const { return state_->decoded; }
int VideoDecoder::Loops() const { return state_->loops; }

bool VideoDecoder::NextFrame() {
    State& s = *state_;
    // If the very first picture fails there is no rewind, and the call returns false at once.
    if (!s.Receive()) {
        // The end: start over, once; a video that yields nothing after a rewind is broken.
        if (s.decoded == 0 || !s.Rewind() || !s.Receive()) {
            Log::Warning("Video ", s.path, ": no picture to show");
            return false;
        }
        // Counted only after the rewind has really produced a picture.
        ++s.loops;
    }
    s.Convert();
    // The pixels have been copied by now, so the decoder can have its frame buffer back.
    av_frame_unref(s.frame);
    ++s.decoded;
    return true;
}

}  // namespace tw
