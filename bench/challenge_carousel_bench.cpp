// A frame of the challenge carousel in the real game scene while it turns
// its pages, updated only (headless), and drawn: also drawn offscreen at
// 1080 x 1920 and presented, each beside a bare frame of the same target
// (frame_pairs.h). A new turn starts before the last one ends, so every
// timed frame has two pages sliding.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "app/game_scene.h"
#include "bench_game.h"
#include "frame_pairs.h"
#include "engine/device.h"
#include "engine/files.h"
#include "engine/input.h"
#include "engine/node.h"
#include "engine/player_prefs.h"
#include "engine/random.h"
#include "engine/renderer.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "screens/new_challenge_screen.h"
#include "screens/title_screen.h"
#include "ui/horizontal_slide_list.h"

namespace tw {
namespace {

void CarouselTurnFrame(benchmark::State& state, bool drawn) {
    Resources::SetRoot(TW_BENCH_ASSETS_DIR);
    bench::BenchSave save("tw-bench-carousel");
    Device::SetScreenSize(1080, 1920);
    Random::Seed(7);
    {
        auto scene = std::make_unique<Scene>();
        BuildGameSceneWith(*scene, bench::QuietGameOptions());
        auto step = [&scene] { bench::StepFrame(*scene); };
        // The shell's first frames wake and hide every screen; then the title shows.
        for (int i = 0; i < 30; ++i) step();
        for (int i = 0; i < 120 && !TitleScreen::Active(); ++i) step();
        NewChallengeScreen::SetActive(true);
        step();
        HorizontalSlideList* list = NewChallengeScreen::instance ? NewChallengeScreen::instance->horizontalSlideList : nullptr;
        if (!list || !NewChallengeScreen::Active()) {
            state.SkipWithError("no carousel shows in the scene");
        } else {
            step();
            const int framesPerTurn = static_cast<int>(list->moveAnimTime * 60 * 0.8f);
            int frame = 0;
            int turns = 0;
            list->AddShowEvent([&turns](int) { ++turns; });
            Offscreen target;
            Renderer renderer;
            bench::FramePairs pairs;
            if (drawn) target.Frame(renderer, scene->Root());  // its pages decoded, its pictures cached
            for (auto _ : state) {
                if (frame++ % framesPerTurn == 0) list->OnClickNextButton();
                if (!drawn) {
                    step();
                    continue;
                }
                state.PauseTiming();  // the update is the headless figure
                step();
                state.ResumeTiming();
                state.SetIterationTime(pairs.Time(target, renderer, scene->Root()));
            }
            state.counters["frames_per_turn"] = static_cast<double>(frame) / std::max(turns, 1);
            if (drawn) pairs.Report(state);
        }
    }
}
void BM_CarouselTurnFrameHeadless(benchmark::State& state) { CarouselTurnFrame(state, false); }
void BM_CarouselTurnFrameDrawn(benchmark::State& state) { CarouselTurnFrame(state, true); }
BENCHMARK(BM_CarouselTurnFrameHeadless)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CarouselTurnFrameDrawn)->Unit(benchmark::kMicrosecond)->UseManualTime();

}  // namespace
}  // namespace tw
