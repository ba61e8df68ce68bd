// The cross-promotion video banner: one frame of a 640 x 360, 30 fps clip
// decoded, scaled into the banner's texture and drawn on the 1080 x 1920
// software target, as the title's card does every frame of the video.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/canvas.h"
#include "engine/device.h"
#include "engine/image.h"
#include "engine/renderer.h"
#include "engine/scene.h"
#include "offscreen.h"
#include "platform/video_decoder.h"
#include "platform/video_player.h"
#include "support/test_video.h"

namespace tw {
namespace {

const std::string& Clip() {
    static const std::string path = [] {
        const std::string p = (std::filesystem::temp_directory_path() / "tw-video-banner-bench.mp4").string();
        test::WriteTestVideo(p, 640, 360, 60, 30, true);
        return p;
    }();
    return path;
}

void BM_VideoBannerDecode(benchmark::State& state) {
    auto decoder = VideoDecoder::Open(Clip());
    if (!decoder) {
        state.SkipWithError("no clip");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(decoder->NextFrame());
}
BENCHMARK(BM_VideoBannerDecode)->Unit(benchmark::kMillisecond);

void BM_VideoBannerFrame(benchmark::State& state) {
    Device::SetScreenSize(1080, 1920);
    Scene scene;
    Node& canvas = scene.Root().CreateChild("Canvas");
    canvas.AddComponent<Canvas>();
    Node& banner = canvas.CreateChild("Video");
    banner.Transform().sizeDelta = {880, 495};
    banner.AddComponent<Image>().preserveAspect = true;
    auto& player = banner.AddComponent<VideoPlayer>();
    player.SetUrl(Clip());
    if (!player.Prepare()) {
        state.SkipWithError("no clip");
        return;
    }
    Offscreen target;
    Renderer renderer;
    scene.Step(1.0 / 60);
    for (auto _ : state) {
        player.StepFrame();
        target.Frame(renderer, scene.Root());
    }
}
BENCHMARK(BM_VideoBannerFrame)->Unit(benchmark::kMillisecond);

// What clearing and presenting the target costs alone, to read the above against.
void BM_VideoBannerBareFrame(benchmark::State& state) {
    Offscreen target;
    for (auto _ : state) target.BareFrame();
}
BENCHMARK(BM_VideoBannerBareFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tw
