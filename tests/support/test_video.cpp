/*
 * Draws frames straight into YUV planes, encodes them as MPEG-4 and muxes the packets into an MP4.
 * One ok flag gates each step in turn, so after a failure the later steps are skipped and control
 * falls through to the shared cleanup. The brightness formula used for drawing also yields the
 * level expected after decoding, so the two can't drift apart.
 */
#include "support/test_video.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <cstdio>

namespace tw::test {
namespace {

bool Fail(const char* what) {
    std::fprintf(stderr, "test video: %s\n", what);
    return false;
}

// Sends one frame (or the end, for null) and writes what comes out.
bool Encode(AVCodecContext* codec, AVFrame* frame, AVFormatContext* format, AVStream* stream, AVPacket* packet) {
    if (avcodec_send_frame(codec, frame) < 0) return false;
    for (;;) {
        const int got = avcodec_receive_packet(codec, packet);
        // EAGAIN means the encoder wants another frame, EOF that the final drain is complete; both
        // end this call successfully.
        if (got == AVERROR(EAGAIN) || got == AVERROR_EOF) return true;
        if (got < 0) return false;
        packet->duration = 1;  // one frame; without it the muxer trims the last
        // Packets come out in codec ticks of 1/fps, but writing the header may have changed the
        // stream's time base.
        av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
        packet->stream_index = stream->index;
        if (av_interleaved_write_frame(format, packet) < 0) return false;
    }
}

}  // namespace

// Repeats every 9 frames: frame 0 gives 40, frame 8 gives 200, frame 9 gives 40 again.
int TestVideoLuma(int frame) { return 40 + (frame * 20) % 180; }

// Video levels 16..235 spread to 0..255.
int TestVideoLevel(int frame) { return (TestVideoLuma(frame) - 16) * 255 / 219; }

bool WriteTestVideo(const std::string& path, int width, int height, int frames, int fps, bool textured) {
    const AVCodec* encoder = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    if (!encoder) return Fail("no MPEG-4 encoder");
    AVFormatContext* format = nullptr;
    if (avformat_alloc_output_context2(&format, nullptr, "mp4", path.c_str()) < 0) return Fail("no mp4 muxer");
    AVStream* stream = avformat_new_stream(format, nullptr);
    AVCodecContext* codec = avcodec_alloc_context3(encoder);
    AVFrame* frame = av_frame_alloc();
    AVPacket* packet = av_packet_alloc();
    bool ok = stream && codec && frame && packet;
    if (ok) {
        codec->width = width;
        codec->height = height;
        codec->time_base = AVRational{1, fps};
        codec->framerate = AVRational{fps, 1};
        codec->pix_fmt = AV_PIX_FMT_YUV420P;
        codec->gop_size = 4;
        codec->bit_rate = 400000;
        // Must be set before the codec is opened, as that is when its headers are produced.
        if (format->oformat->flags & AVFMT_GLOBALHEADER) codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        ok = avcodec_open2(codec, encoder, nullptr) >= 0 && avcodec_parameters_from_context(stream->codecpar, codec) >= 0;
        stream->time_base = codec->time_base;
    }
    ok = ok && avio_open(&format->pb, path.c_str(), AVIO_FLAG_WRITE) >= 0 && avformat_write_header(format, nullptr) >= 0;
    if (ok) {
        frame->format = codec->pix_fmt;
        frame->width = width;
        frame->height = height;
        ok = av_frame_get_buffer(frame, 0) >= 0;
    }
    for (int i = 0; ok && i < frames; ++i) {
        // The encoder may still hold a reference to the last frame's buffer; drawing into it
        // unchecked could alter that picture.
        ok = av_frame_make_writable(frame) >= 0;
        for (int y = 0; ok && y < height; ++y)
            for (int x = 0; x < width; ++x) {
                // Adds 0 to 31, so the brightest luma is 200 + 31 = 231, still within video range.
                const int pattern = textured ? ((x * 7 + y * 13 + i * 11) ^ (x * y + i)) % 32 : 0;
                frame->data[0][y * frame->linesize[0] + x] = static_cast<uint8_t>(TestVideoLuma(i) + pattern);
            }
        // Chroma planes are half size each way in 4:2:0; 128 in both means no colour.
        for (int y = 0; ok && y < height / 2; ++y)
            for (int x = 0; x < width / 2; ++x) {
                frame->data[1][y * frame->linesize[1] + x] = static_cast<uint8_t>(textured ? 96 + (x + i) % 64 : 128);
                frame->data[2][y * frame->linesize[2] + x] = static_cast<uint8_t>(textured ? 96 + (y + i) % 64 : 128);
            }
        frame->pts = i;
        ok = ok && Encode(codec, frame, format, stream, packet);
    }
    // The null frame drains delayed packets, which must be written before the trailer.
    ok = ok && Encode(codec, nullptr, format, stream, packet) && av_write_trailer(format) >= 0;
    // Freeing the format context doesn't close its file, so that comes first.
    if (format && format->pb) avio_closep(&format->pb);
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&codec);
    avformat_free_context(format);
    return ok || Fail("encoding failed");
}

}  // namespace tw::test
