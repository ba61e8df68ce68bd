// A frame of the engine: 1,000 UI nodes and 50 running routines, updated and
// laid out headless, then the same scene drawn offscreen at 1080 x 1920 beside
// a bare clear-and-present loop.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/canvas.h"
#include "engine/device.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/renderer.h"
#include "engine/resources.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/text.h"
#include "engine/time.h"
#include "offscreen.h"
#include "ui/ui_kit.h"

namespace tw {
namespace {

// Builds one synthetic UI scene and times it three ways: stepped only, stepped then drawn
// offscreen, and against a target that is merely cleared and presented. Spinner and Mover change
// node transforms every frame, so a step has routines to resume and moved nodes to handle. The
// scene is built before the timed loop in both scene benchmarks.
class Spinner : public CloneableComponent<Spinner> {
public:
    void Start() override { StartRoutine(Spin()); }

private:
    Routine Spin() {
        for (;;) {
            GetNode().Transform().localRotationZ += 1;
            // Hands control back until the next frame; without this the endless loop would never
            // return.
            co_await Wait::NextFrame();
        }
    }
};

class Mover : public CloneableComponent<Mover> {
public:
    void Update() override { GetNode().Transform().anchoredPosition.x = static_cast<float>(Time::frameCount % 100); }
};

// 10 panels of 10 rows of 10 cells: images, with a text in every tenth cell.
void BuildScene(Scene& scene) {
    Resources::SetRoot(TW_BENCH_ASSETS_DIR);
    auto tree = std::make_unique<Node>("Canvas");
    tree->AddComponent<Canvas>();
    int nodes = 1, spinners = 0;
    for (int p = 0; p < 10; ++p) {
        Node& panel = ui::Panel(*tree, "Panel", {{0.5f, 0.05f + 0.09f * p}, {0, 0}, {1000, 160}});
        ++nodes;
        for (int r = 0; r < 10; ++r) {
            Node& row = ui::Box(panel, "Row", {{0.1f * r + 0.05f, 0.5f}, {0, 0}, {90, 150}});
            ++nodes;
            // Each full panel adds 111 nodes, so with the canvas the ninth ends at exactly 1000.
            // The tenth still gets its panel and ten rows, but no cells: 1011 nodes counted here.
            for (int c = 0; c < 10 && nodes < 1000; ++c) {
                Node& cell = ui::Box(row, "Cell", {{0.5f, 0.1f * c + 0.05f}, {0, 0}, {80, 12}});
                ++nodes;
                if (c == 0) ui::AddText(cell, "42", 12);
                else ui::AddImage(cell, Color::Hex(0x336699 + 0x1111 * c));
                // One spinner per row, so the first five panels use up all 50.
                if (spinners < 50 && c == 5) {
                    cell.AddComponent<Spinner>();
                    ++spinners;
                }
                if (c == 7) cell.AddComponent<Mover>();
            }
        }
    }
    scene.Root().AddChild(std::move(tree));
}

void BM_FrameHeadless(benchmark::State& state) {
    Device::SetScreenSize(1080, 1920);
    Scene scene;
    BuildScene(scene);
    // One untimed step keeps first-step work out of the measurement.
    scene.Step(1.0 / 60);
    for (auto _ : state) scene.Step(1.0 / 60);
    state.counters["routines"] = static_cast<double>(scene.Routines().RunningCount());
}
BENCHMARK(BM_FrameHeadless)->Unit(benchmark::kMillisecond);

void BM_FrameRenderedOffscreen(benchmark::State& state) {
    Device::SetScreenSize(1080, 1920);
    Offscreen target;
    Scene scene;
    BuildScene(scene);
    {
        // The inner scope destroys this before the scene, and before target, whose destructor
        // destroys the SDL renderer it drew to.
        Renderer renderer;
        for (auto _ : state) {
            scene.Step(1.0 / 60);
            target.Frame(renderer, scene.Root());
        }
    }
}
BENCHMARK(BM_FrameRenderedOffscreen)->Unit(benchmark::kMillisecond);

void BM_BareClearAndPresent(benchmark::State& state) {
    Offscreen target;
    for (auto _ : state) {
        target.BareFrame();
    }
}
BENCHMARK(BM_BareClearAndPresent)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tw
