// A screen's worth of UI: a scrolling list of forty rows, each a laid-out row
// of an icon, a label and a button, laid out and drawn to a 540 x 960
// software target, as the game does every frame.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <string>

#include "engine/button.h"
#include "engine/canvas.h"
#include "engine/device.h"
#include "engine/horizontal_layout_group.h"
#include "engine/image.h"
#include "engine/layout_rebuilder.h"
#include "engine/renderer.h"
#include "engine/scene.h"
#include "engine/scroll_rect.h"
#include "engine/text.h"
#include "engine/vertical_layout_group.h"

namespace tw {
namespace {

// Builds the whole node tree in its constructor, so a benchmark that makes one before its loop
// times none of the building. canvas points into the tree under scene's root and is of use only
// while this Screen lives.
struct Screen {
    Scene scene;
    Node* canvas = nullptr;

    Screen() {
        Device::SetScreenSize(540, 960);
        canvas = &scene.Root().CreateChild("Canvas");
        canvas->AddComponent<Canvas>();
        Node& view = canvas->CreateChild("List");
        view.Transform().anchorMin = {0, 0};
        view.Transform().anchorMax = {1, 1};
        view.Transform().sizeDelta = {};
        view.AddComponent<ScrollRect>();
        Node& content = view.CreateChild("Content");
        content.Transform().anchorMin = {0, 1};
        content.Transform().anchorMax = {1, 1};
        content.Transform().pivot = {0.5f, 1};
        auto& column = content.AddComponent<VerticalLayoutGroup>();
        column.childForceExpandHeight = false;
        column.childControlHeight = false;
        for (int i = 0; i < 40; ++i) {
            Node& row = content.CreateChild("Row");
            row.Transform().sizeDelta = {1080, 160};
            row.AddComponent<Image>().color = Color::Hex(i % 2 ? 0x334455 : 0x445566);
            auto& h = row.AddComponent<HorizontalLayoutGroup>();
            h.spacing = 20;
            h.childForceExpandWidth = false;
            Node& icon = row.CreateChild("Icon");
            icon.AddComponent<Image>().color = Color::Hex(0xffcc00);
            Node& label = row.CreateChild("Label");
            auto& text = label.AddComponent<Text>();
            text.font = std::string(TW_BENCH_ASSETS_DIR) + "/fonts/DejaVuSans-Bold.ttf";
            // Labels run from "STAGE 1" to "STAGE 40", so no two rows share a string.
            text.text = "STAGE " + std::to_string(i + 1);
            text.fontSize = 60;
            text.outline.enabled = true;
            Node& go = row.CreateChild("Go");
            go.AddComponent<Image>().color = Color::Hex(0x33aa33);
            go.AddComponent<Button>();
        }
        // Height is forty rows of 160, 6400 in all; it is written out by hand, so change it along
        // with the loop count or the row height. Width is 0 because the anchors already stretch
        // the content across the view.
        content.Transform().sizeDelta = {0, 40 * 160};
        view.GetComponent<ScrollRect>()->SetContent(&content);
    }
};

void BM_LayoutRebuild(benchmark::State& state) {
    Screen screen;
    // Nothing changes between iterations, so each one lays out the same tree again.
    for (auto _ : state) LayoutRebuilder::ForceRebuild(*screen.canvas);
}
BENCHMARK(BM_LayoutRebuild);

void BM_DrawScreen(benchmark::State& state) {
    Screen screen;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* target = SDL_CreateSoftwareRenderer(surface);
    {
        // The inner block destroys this renderer, and the textures it holds, before the SDL
        // renderer they belong to is destroyed below. One renderer serves every iteration, so its
        // caches carry over from frame to frame.
        Renderer renderer;
        for (auto _ : state) {
            SDL_RenderClear(target);
            renderer.Draw(screen.scene.Root(), target);
            // SDL queues draw commands; flushing runs them inside the timed iteration.
            SDL_RenderFlush(target);
        }
        // Taken from the last frame drawn, not summed over the run.
        state.counters["drawCalls"] = renderer.LastStats().drawCalls;
    }
    // The software renderer draws into the surface's pixels, so it goes first and the surface
    // after it.
    SDL_DestroyRenderer(target);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_DrawScreen)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tw
