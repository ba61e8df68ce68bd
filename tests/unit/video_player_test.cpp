// The video banner's player: FFmpeg decodes a short clip into the texture,
// loops it, pauses while hidden; files that are no video are refused.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/image.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/sprite_atlas.h"
#include "engine/time.h"
#include "platform/video_decoder.h"
#include "platform/video_player.h"
#include "support/temp_folder.h"
#include "support/test_video.h"

namespace tw {
namespace {

constexpr int kFrames = 6;
constexpr int kFps = 10;

// The red channel of the frame's centre pixel: the grey level written.
int Centre(const uint8_t* rgba, int width, int height) { return rgba[(height / 2 * width + width / 2) * 4]; }

class VideoTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(test::WriteTestVideo(video, 64, 48, kFrames, kFps)); }
    test::TempFolder folder;
    std::string video = folder / "clip.mp4";
};

TEST_F(VideoTest, DecodesEveryFrameAndLoops) {
    auto decoder = VideoDecoder::Open(video);
    ASSERT_NE(decoder, nullptr);
    EXPECT_EQ(decoder->Width(), 64);
    EXPECT_EQ(decoder->Height(), 48);
    EXPECT_NEAR(decoder->FrameDuration(), 1.0 / kFps, 1e-6);
    std::vector<int> levels;
    for (int i = 0; i < 3 * kFrames; ++i) {
        ASSERT_TRUE(decoder->NextFrame()) << "frame " << i;
        levels.push_back(Centre(decoder->Pixels(), decoder->Width(), decoder->Height()));
    }
    EXPECT_EQ(decoder->Loops(), 2);
    EXPECT_EQ(decoder->FramesDecoded(), 3 * kFrames);
    for (int i = 0; i < 3 * kFrames; ++i) {
        SCOPED_TRACE(i);
        // Every round shows the same frames in order.
        EXPECT_NEAR(levels[i], test::TestVideoLevel(i % kFrames), 6);
    }
}

TEST_F(VideoTest, LargeFramesAreScaledDown) {
    auto decoder = VideoDecoder::Open(video, 32);
    ASSERT_NE(decoder, nullptr);
    EXPECT_EQ(decoder->Width(), 32);
    EXPECT_EQ(decoder->Height(), 24);
    EXPECT_TRUE(decoder->NextFrame());
}

TEST_F(VideoTest, FilesThatAreNoVideoAreRefused) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"empty.mp4", ""},
        {"garbage.mp4", std::string(5000, '\x5a')},
        {"cut.mp4", ""},  // the clip's first half
        {"playlist.mp4", "#EXTM3U\n#EXTINF:1,\nhttp://127.0.0.1:1/evil.ts\n"},
        {"image.mp4", "\x89PNG\r\n\x1a\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string bytes = c.bytes;
        if (std::string(c.name) == "cut.mp4") {
            std::ifstream in(video, std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), {});
            bytes.resize(bytes.size() / 2);
        }
        folder.Write(c.name, bytes);
        auto decoder = VideoDecoder::Open(folder / c.name);
        // A cut file may open on its header; it must then still end cleanly.
        if (decoder)
            for (int i = 0; i < 3 * kFrames && decoder->NextFrame(); ++i) {
            }
    }
    EXPECT_EQ(VideoDecoder::Open(folder / "missing.mp4"), nullptr);
    EXPECT_EQ(VideoDecoder::Open(folder / "garbage.mp4"), nullptr);
    EXPECT_EQ(VideoDecoder::Open(folder / "playlist.mp4"), nullptr);
}

TEST_F(VideoTest, PlayerRunsInRealTimeWhileShownAndPausesWhenHidden) {
    Scene scene;
    Node& node = scene.Root().CreateChild("Video");
    auto& image = node.AddComponent<Image>();
    auto& player = node.AddComponent<VideoPlayer>();
    player.SetUrl(video);
    player.Play();
    ASSERT_TRUE(player.IsPlaying());
    ASSERT_NE(image.sprite, nullptr);
    EXPECT_EQ(image.sprite->Width(), 64);
    EXPECT_EQ(player.FramesShown(), 1);
    const SpriteAtlas* atlas = image.sprite->atlas;
    auto shown = [&] { return Centre(static_cast<const uint8_t*>(atlas->PageSurface(0)->pixels), 64, 48); };
    EXPECT_NEAR(shown(), test::TestVideoLevel(0), 6);

    // A second of frames at 60 a second: ten pictures, and the clip has wrapped.
    for (int i = 0; i < 60; ++i) scene.Step(1.f / 60);
    EXPECT_NEAR(player.FramesShown(), 1 + kFps, 1);
    EXPECT_EQ(player.Loops(), 1);

    node.SetActive(false);
    EXPECT_FALSE(player.IsPlaying());
    const long before = player.FramesShown();
    for (int i = 0; i < 60; ++i) scene.Step(1.f / 60);
    node.SetActive(true);
    scene.Step(1.f / 60);
    EXPECT_EQ(player.FramesShown(), before);  // hidden: paused, and it stays so until asked to play
    player.Play();
    for (int i = 0; i < 12; ++i) scene.Step(1.f / 60);
    EXPECT_GT(player.FramesShown(), before);
}

TEST_F(VideoTest, PlayerWaitsForItsFileAndGivesUpOnABadOne) {
    Scene scene;
    Node& node = scene.Root().CreateChild("Video");
    node.AddComponent<Image>();
    auto& player = node.AddComponent<VideoPlayer>();
    player.Play();  // no file yet: it plays once one is given
    EXPECT_FALSE(player.IsPlaying());
    scene.Step(1.f / 60);
    player.SetUrl(video);
    scene.Step(1.f / 60);
    EXPECT_TRUE(player.IsPlaying());

    folder.Write("bad.mp4", "not a video");
    player.SetUrl(folder / "bad.mp4");
    player.Play();
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_FALSE(player.IsPrepared());
    for (int i = 0; i < 5; ++i) scene.Step(1.f / 60);  // not tried again every frame
    EXPECT_FALSE(player.IsPrepared());
}

}  // namespace
}  // namespace tw
