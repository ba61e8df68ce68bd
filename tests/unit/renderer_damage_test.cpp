// A renderer that keeps the last frame and draws again only where it changed
// shows, frame after frame, exactly what one drawing every frame whole does:
// through moving shapes, clipped and scaled content, popups, video frames
// written into an atlas, an atlas replaced by another whose texture takes the
// old one's place, a sprite cache evicting and making textures every frame, a
// change of drawing order, and changes of the clear colour and of the
// target's size.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "engine/image.h"
#include "engine/renderer.h"
#include "engine/scroll_rect.h"
#include "engine/sprite_atlas.h"
#include "engine/text.h"
#include "support/temp_folder.h"
#include "support/ui_scene.h"

namespace tw {
namespace {

using test::UiScene;

// A software target of its own over an ARGB surface.
struct DamageTarget {
    // The surface member is declared before the renderer, so it is made first and the software
    // renderer can draw into it. If the surface could not be made, the renderer stays null too.
    DamageTarget(int width, int height)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)),
          renderer(surface ? SDL_CreateSoftwareRenderer(surface) : nullptr) {}
    // Textures belong to the SDL renderer that made them and go with it, so the atlases let go of
    // theirs while it still exists. The surface goes last because the renderer draws into its
    // pixels.
    ~DamageTarget() {
        SpriteAtlas::ReleaseTexturesOf(renderer);
        if (renderer) SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    DamageTarget(const DamageTarget&) = delete;
    DamageTarget& operator=(const DamageTarget&) = delete;
    // Copies the surface as it is now. The pitch counts bytes and a pixel takes four, so a row of
    // a target 108 wide is 432 / 4 = 108 entries and 192 rows make 20736. Drawing still queued in
    // SDL would be missing, so Play presents before it calls this.
    std::vector<Uint32> Pixels() const {
        const auto* p = static_cast<const Uint32*>(surface->pixels);
        return {p, p + surface->h * surface->pitch / 4};
    }
    SDL_Surface* surface;
    SDL_Renderer* renderer;
};

// The other shortcuts keep their defaults, so the two renderers in Play differ in this one and,
// where a sequence asks for it, in the size of the sprite cache.
Renderer::Shortcuts WithoutDamage() {
    Renderer::Shortcuts s;
    s.damage = false;
    return s;
}

// An atlas of one 8 x 8 sprite "flag" in two colours, top and bottom, in folder.
std::unique_ptr<SpriteAtlas> TwoColourAtlas(const test::TempFolder& folder, SDL_Color top, SDL_Color bottom) {
    // The picture reaches the atlas through a PNG file. A second call with the same folder writes
    // over the first call's flag.png.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const SDL_Color c = y < 4 ? top : bottom;
            static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] = SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a);
        }
    EXPECT_EQ(IMG_SavePNG(s, (folder / "flag.png").c_str()), 0);
    SDL_FreeSurface(s);
    return SpriteAtlas::LoadFolder(folder.Path().string());
}

// The component stays with its node, which belongs to the scene. Boxes that a step has to find
// again are renamed by the caller, since they all start out as "Box".
Image& Box(Node& parent, Vector2 pos, Vector2 size, Color color) {
    auto& image = UiScene::Box(parent, "Box", pos, size).AddComponent<Image>();
    image.color = color;
    return image;
}

// What one sequence changes between its frames.
struct World {
    // The references are to locals of Play, so a World is good only for the length of one
    // sequence.
    UiScene& ui;
    test::TempFolder& folder;
    // A list leaves the folders it holds where they are when another is added, so a reference to
    // one stays good.
    std::list<test::TempFolder>& folders;  // more atlases
    // Images point at sprites inside these atlases. A step that drops an atlas has to clear those
    // pointers first.
    std::vector<std::unique_ptr<SpriteAtlas>>& atlases;
    Color clear = Color::Black();
    // The starting size matches the scene's 108 x 192. A step that changes either number makes
    // Play replace both targets before it draws.
    int width = 108, height = 192;
};

// Filled in by position: after step come frames, drawnInPart, changesEveryFrame and
// spriteCacheBytes. A sequence that needs a late field has to repeat the defaults before it, as
// "8, true, true" does.
struct Sequence {
    const char* what;
    std::function<void(World&)> build;
    std::function<void(World&, int frame)> step;
    int frames = 8;
    bool drawnInPart = true;  // some frames are drawn only where they changed
    bool changesEveryFrame = false;
    size_t spriteCacheBytes = Renderer::kSpriteCacheBytes;  // the keeping renderer's
};

class RendererDamageTest : public ::testing::Test {
protected:
    // Each frame drawn by both renderers on targets of their own.
    void Play(const Sequence& s) {
        // Builds the scene once, then for each frame runs the step, draws the same tree with both
        // renderers and compares the two surfaces.
        UiScene ui{108, 192};
        test::TempFolder folder;
        std::list<test::TempFolder> folders;
        std::vector<std::unique_ptr<SpriteAtlas>> atlases;
        World world{ui, folder, folders, atlases};
        s.build(world);
        int inPart = 0;
        std::vector<Uint32> last;
        {
            // Declared before the renderers, so the targets outlive them when the block ends.
            auto kept = std::make_unique<DamageTarget>(world.width, world.height);
            auto whole = std::make_unique<DamageTarget>(world.width, world.height);
            Renderer keeping(Renderer::kTextCacheBytes, s.spriteCacheBytes);
            Renderer drawing(WithoutDamage());
            for (int frame = 0; frame < s.frames; ++frame) {
                // Noted before the step, which is how a change of size is noticed.
                const int width = world.width, height = world.height;
                s.step(world, frame);
                if (world.width != width || world.height != height) {
                    // Cached textures were made on the old targets' SDL renderers, so they are
                    // dropped before those are destroyed.
                    keeping.ClearCaches();
                    drawing.ClearCaches();
                    kept = std::make_unique<DamageTarget>(world.width, world.height);
                    whole = std::make_unique<DamageTarget>(world.width, world.height);
                }
                // Something on the target a kept frame must not show through.
                SDL_SetRenderDrawColor(kept->renderer, 0, 255, 0, 255);
                SDL_RenderClear(kept->renderer);
                keeping.DrawFrame(ui.scene.Root(), kept->renderer, world.clear);
                SDL_RenderPresent(kept->renderer);
                drawing.DrawFrame(ui.scene.Root(), whole->renderer, world.clear);
                // Presenting flushes SDL's queued commands, so the surface holds the finished
                // frame when Pixels reads it.
                SDL_RenderPresent(whole->renderer);
                const Renderer::Stats& stats = keeping.LastStats();
                // Counts the frames taken from the kept picture without redrawing it whole. A
                // frame in which nothing changed, with no rectangles, counts as well.
                if (stats.keptFrame && !stats.redrawnWhole) ++inPart;
                EXPECT_FALSE(drawing.LastStats().keptFrame) << s.what << ": the shortcut is off";
                const std::vector<Uint32> shown = kept->Pixels();
                // A mismatch leaves Play at once, so later frames of this sequence are not drawn,
                // but the test goes on with the next sequence.
                ASSERT_EQ(shown, whole->Pixels()) << s.what << ", frame " << frame << ": "
                                                  << (!stats.keptFrame ? "drawn straight" : stats.redrawnWhole ? "drawn whole" : "drawn in part") << ", "
                                                  << stats.damageRects << " rectangles";
                // Two renderers that both missed a change would still agree, so here the picture
                // must also differ from the frame before. Frame 0 has nothing to be compared with.
                if (s.changesEveryFrame && frame > 0) {
                    EXPECT_NE(shown, last) << s.what << ", frame " << frame << ": it moves";
                }
                last = shown;
            }
            // Both caches are emptied while the targets' SDL renderers still exist.
            keeping.ClearCaches();
            drawing.ClearCaches();
        }
        // Equal pixels alone would also be had from a renderer that draws each frame whole. This
        // makes sure the partial path was really taken.
        if (s.drawnInPart) {
            EXPECT_GT(inPart, 0) << s.what << ": drawn only where it changed";
        }
    }
};

TEST_F(RendererDamageTest, DrawsWhatDrawingTheWholeFrameDraws) {
    // Positions and sizes are in canvas units, ten to a pixel: 1080 x 1920 covers the 108 x 192
    // target. Boxes are placed by their centres, with y going up.
    const Sequence sequences[] = {
        {"a box moving over a still background and a still sprite",
         [](World& w) {
             Box(*w.ui.canvasNode, {0, 0}, {1080, 1920}, Color::Hex(0x204060));
             // The lower half is translucent, so the background shows through it and has to be
             // right beneath.
             w.atlases.push_back(TwoColourAtlas(w.folder, {0, 255, 0, 255}, {0, 0, 255, 128}));
             Box(*w.ui.canvasNode, {-200, 500}, {300, 300}, Color::White()).sprite = w.atlases[0]->Find("flag");
             Box(*w.ui.canvasNode, {0, 0}, {150, 150}, Color(1, 0.5f, 0, 0.7f)).GetNode().SetName("Mover");
         },
         [](World& w, int frame) {
             Node* mover = w.ui.canvasNode->Find("Mover");
             // The steps are not whole pixels: frame 1 is at (-113, 53), which is -11.3 and 5.3
             // pixels. The box is 15 pixels wide and moves less than that, so its old and new
             // places overlap.
             mover->Transform().anchoredPosition = {static_cast<float>(frame * 37 - 150), static_cast<float>(frame * 53)};
         }},
        {"content scrolling inside a clipped view and a label pulsing, then a box passing by both",
         [](World& w) {
             Box(*w.ui.canvasNode, {0, 0}, {1080, 1920}, Color::Hex(0x302010));
             Node& view = UiScene::Box(*w.ui.canvasNode, "View", {0, -300}, {600, 500});
             view.AddComponent<ScrollRect>();
             Node& content = UiScene::Box(view, "Content", {0, 0}, {600, 1500});
             // Rows at y 600, 300, 0, -300 and -600 in a content 1500 tall, three times the height
             // of the view, so some rows are always cut off or hidden.
             for (int i = 0; i < 5; ++i)
                 Box(content, {0, 600.f - 300.f * static_cast<float>(i)}, {500, 200}, Color::Hex(0x40a0f0 + 0x201000 * i));
             Node& label = UiScene::Box(*w.ui.canvasNode, "Label", {0, 600}, {1000, 300});
             auto& text = label.AddComponent<Text>();
             text.font = test::TestFontPath();
             text.text = "SCORE";
             text.fontSize = 200;
             text.alignment = Alignment::MiddleCenter;
             text.color = Color::Hex(0xffe080);
             Box(*w.ui.canvasNode, {-700, 0}, {120, 120}, Color::Hex(0xff4040)).GetNode().SetName("Mover");
         },
         [](World& w, int frame) {
             // Scrolled and pulsing for four frames, then held (scrolled
             // part-way, the label scaled) while the box passes just below
             // the view, over where its content reaches unseen, and through
             // part of the label.
             const int moving = std::min(frame, 3);
             // The offsets run (0, 0), (10, 45), (20, 90), (0, 135) and then hold. 45 units are
             // 4.5 pixels, so rows also land between pixels.
             w.ui.canvasNode->Find("View/Content")->Transform().anchoredPosition = {
                 static_cast<float>(moving % 3) * 10.f, static_cast<float>(moving) * 45.f};
             // Goes 1, 1.07, 1.14, 1.21 and stays there.
             const float pulse = 1 + 0.07f * static_cast<float>(moving);
             w.ui.canvasNode->Find("Label")->Transform().localScale = {pulse, pulse, 1};
             // Waits at -700 up to frame 3, then takes 140 a frame. It reaches -140 in frame 7,
             // jumps up to the label's height in frame 8 at x 0, and ends at 700 in frame 13.
             const float x = -700.f + 140.f * static_cast<float>(std::max(frame - 3, 0));
             w.ui.canvasNode->Find("Mover")->Transform().anchoredPosition = {x, frame < 8 ? -600.f : 560.f};
         },
         14},
        {"a popup opening over moving content, held, and closing",
         [](World& w) {
             Box(*w.ui.canvasNode, {0, 0}, {1080, 1920}, Color::Hex(0x204060));
             Box(*w.ui.canvasNode, {0, 0}, {150, 150}, Color::Hex(0xff8000)).GetNode().SetName("Mover");
             // As large as the canvas, so opening, fading and closing change the whole target,
             // while the frames it is held leave room for partial drawing.
             Node& popup = UiScene::Box(*w.ui.canvasNode, "Popup", {0, 0}, {1080, 1920});
             popup.AddComponent<Image>().color = Color(0, 0, 0, 0.3f);
             Box(popup, {0, -300}, {600, 400}, Color::Hex(0xfff4dc));
             popup.SetActive(false);
         },
         [](World& w, int frame) {
             Node* popup = w.ui.canvasNode->Find("Popup");
             // Shown in frames 2 to 8. Its alpha is 0.4, then 0.6 from frame 3 to 7, and 0.3 in
             // frame 8.
             popup->SetActive(frame >= 2 && frame < 9);
             // Fading in, held, fading out the frame before it closes.
             popup->GetComponent<Image>()->color.a = frame < 4 ? 0.2f * static_cast<float>(frame) : frame < 8 ? 0.6f : 0.3f;
             // The popup's own box moves while it is held.
             popup->Children().back()->Transform().anchoredPosition = {0, frame == 6 ? -250.f : -300.f};
             // Goes on moving under the translucent popup, so its damage has to be drawn through
             // both layers. In frame 6 the popup's box rises to a top edge of -50 and covers the
             // lower edge of this one, at -75, then uncovers it again.
             w.ui.canvasNode->Find("Mover")->Transform().anchoredPosition = {static_cast<float>(frame) * 20.f, 0};
         },
         12},
        {"video frames written into an atlas, drawn upright and turned",
         [](World& w) {
             Box(*w.ui.canvasNode, {0, 0}, {1080, 1920}, Color::Hex(0x101010));
             w.atlases.push_back(SpriteAtlas::Blank("video", 8, 8));
             Box(*w.ui.canvasNode, {0, 400}, {600, 400}, Color::White()).sprite = &w.atlases[0]->Sprites().front();
             Image& turned = Box(*w.ui.canvasNode, {0, -400}, {400, 400}, Color::White());
             turned.sprite = &w.atlases[0]->Sprites().front();
             // A turned picture does not fill an upright rectangle, so what lies around its
             // corners has to be redrawn with it.
             turned.GetNode().Transform().localRotationZ = 20;
         },
         [](World& w, int frame) {
             std::vector<Uint32> rgba(64);
             for (int i = 0; i < 64; ++i) {
                 // Wraps past 255: frame 7 starts at 280, which becomes 24. Moving on by 40 a
                 // frame gives each pixel a new value.
                 const Uint8 v = static_cast<Uint8>(frame * 40 + i);
                 const Uint8 bytes[4] = {v, static_cast<Uint8>(255 - v), static_cast<Uint8>(i * 4), 255};
                 // Copied as bytes, so the order is red, green, blue, alpha on any machine.
                 std::memcpy(&rgba[static_cast<size_t>(i)], bytes, 4);
             }
             // Neither node nor sprite is touched, so the only sign of a change is in the atlas
             // itself.
             w.atlases[0]->ReplacePixels(rgba.data(), 8 * 4);
         },
         8, true, true},
        {"an atlas replaced by another whose page texture takes its place",
         [](World& w) {
             Box(*w.ui.canvasNode, {0, 0}, {1080, 1920}, Color::Hex(0x204060));
             w.atlases.push_back(TwoColourAtlas(w.folder, {0, 255, 0, 255}, {0, 0, 255, 255}));
             // Drawn from the page itself: a radial fill samples it as triangles.
             Image& clock = Box(*w.ui.canvasNode, {0, 0}, {600, 600}, Color::White());
             clock.GetNode().SetName("Clock");
             clock.sprite = w.atlases[0]->Find("flag");
             clock.type = Image::Type::Filled;
             clock.fillMethod = Image::FillMethod::Radial360;
             clock.fillAmount = 0.7f;
         },
         [](World& w, int frame) {
             // Swaps in frames 2, 5 and 8, with still frames between them.
             if (frame % 3 != 2) return;
             Image* clock = w.ui.canvasNode->Find("Clock")->GetComponent<Image>();
             // The sprite belongs to the atlas about to be destroyed, so the image lets go of it
             // first.
             clock->sprite = nullptr;
             // Emptied before the new atlas is loaded, so the old texture can be gone by the time
             // its successor is made.
             w.atlases.clear();
             // Gives 120, then 300 and 480 wrapped to 44 and 224, so no two atlases look alike.
             const Uint8 shade = static_cast<Uint8>(60 * frame);
             w.atlases.push_back(TwoColourAtlas(w.folder, {255, shade, 0, 255}, {shade, 0, 255, 255}));
             clock->sprite = w.atlases[0]->Find("flag");
         },
         9},
        {"two overlapping translucent boxes trading places in the drawing order",
         [](World& w) {
             Box(*w.ui.canvasNode, {0, 0}, {1080, 1920}, Color::Hex(0x204060));
             // The two share a patch of 20 x 30 pixels. There the upper box gives 60% of the
             // colour and the lower 0.4 x 0.6 = 24%, so the order shows although neither box
             // moves.
             Box(*w.ui.canvasNode, {-100, 0}, {400, 400}, Color(1, 0, 0, 0.6f)).GetNode().SetName("Red");
             Box(*w.ui.canvasNode, {100, 100}, {400, 400}, Color(0, 1, 0, 0.6f)).GetNode().SetName("Green");
             Box(*w.ui.canvasNode, {0, -700}, {100, 100}, Color::White()).GetNode().SetName("Mover");
         },
         [](World& w, int frame) {
             // Red is on top in odd frames and Green in even ones.
             if (frame % 2 == 1) w.ui.canvasNode->Find("Red")->SetAsLastSibling();
             if (frame % 2 == 0) w.ui.canvasNode->Find("Green")->SetAsLastSibling();
             w.ui.canvasNode->Find("Mover")->Transform().anchoredPosition = {static_cast<float>(frame) * 30.f, -700};
         }},
        {"sprites taking turns in one place through a cache that holds two, its textures destroyed and made anew",
         [](World& w) {
             Box(*w.ui.canvasNode, {0, 0}, {1080, 1920}, Color::Hex(0x204060));
             // Each atlas has a folder of its own, as the picture has the same file name in all
             // three.
             for (Uint8 shade : {40, 140, 240}) {
                 test::TempFolder& folder = w.folders.emplace_back();
                 w.atlases.push_back(TwoColourAtlas(folder, {shade, 255, 0, 255}, {0, shade, 255, 200}));
             }
             Box(*w.ui.canvasNode, {0, 0}, {400, 400}, Color::White()).GetNode().SetName("Turns");
         },
         [](World& w, int frame) {
             Image* image = w.ui.canvasNode->Find("Turns")->GetComponent<Image>();
             // The box is 40 x 40 pixels, so a picture takes 6400 bytes and the limit of 12800 has
             // room for two of these three.
             image->sprite = w.atlases[static_cast<size_t>(frame % 3)]->Find("flag");
         },
         9, false, true, 2 * 40 * 40 * 4},
        {"the clear colour changing under a part-covered frame",
         [](World& w) {
             // Leaves a margin that only the clear colour fills.
             Box(*w.ui.canvasNode, {0, 0}, {800, 800}, Color::Hex(0x204060));
             Box(*w.ui.canvasNode, {0, 0}, {100, 100}, Color::White()).GetNode().SetName("Mover");
         },
         [](World& w, int frame) {
             // Changes in frames 3 and 6. No node tells of it: the colour reaches the renderer as
             // an argument of DrawFrame.
             w.clear = frame < 3 ? Color::Black() : frame < 6 ? Color::Hex(0x808000) : Color::Hex(0x000080);
             // Across the background's corner, half on what only the clear colour covers.
             w.ui.canvasNode->Find("Mover")->Transform().anchoredPosition = {200.f + static_cast<float>(frame) * 40.f,
                                                                           380.f};
         }},
        {"the target growing and shrinking",
         [](World& w) {
             Box(*w.ui.canvasNode, {0, 0}, {1080, 1920}, Color::Hex(0x204060));
             Box(*w.ui.canvasNode, {0, 0}, {300, 300}, Color::Hex(0xff0000)).GetNode().SetName("Mover");
         },
         [](World& w, int frame) {
             // Three frames at each size, 108 x 192, 120 x 200 and 90 x 160, so there are frames
             // after each change that can build on a kept one.
             if (frame == 3) w.width = 120, w.height = 200;
             if (frame == 6) w.width = 90, w.height = 160;
             w.ui.canvasNode->Find("Mover")->Transform().anchoredPosition = {0, static_cast<float>(frame) * 40.f};
         },
         9},
    };
    for (const Sequence& s : sequences) Play(s);
}

// Checks the counters rather than the pixels, so the calls to frame() depend on their order: each
// result is measured against the frame before it.
TEST_F(RendererDamageTest, AStillFrameIsKeptAndAChangeRedrawsOnlyItsBoxes) {
    UiScene ui{108, 192};
    Box(*ui.canvasNode, {0, 0}, {1080, 1920}, Color::Hex(0x204060));
    Image& mover = Box(*ui.canvasNode, {-300, 0}, {100, 100}, Color::White());
    DamageTarget target(108, 192);
    {
        Renderer renderer;
        // Returns the stats by value, so an earlier result is not altered by later frames.
        const auto frame = [&] {
            renderer.DrawFrame(ui.scene.Root(), target.renderer, Color::Black());
            SDL_RenderPresent(target.renderer);
            return renderer.LastStats();
        };
        // Drawn straight onto the target first, then into a kept frame whole.
        EXPECT_FALSE(frame().keptFrame);
        const Renderer::Stats first = frame();
        EXPECT_TRUE(first.keptFrame);
        EXPECT_TRUE(first.redrawnWhole) << "nothing kept yet";
        Renderer::Stats still = frame();
        EXPECT_TRUE(still.keptFrame);
        EXPECT_FALSE(still.redrawnWhole);
        EXPECT_EQ(still.damageRects, 0) << "nothing changed";
        // Moved: its old and new boxes (10 x 10 pixels each, apart), and no more.
        mover.Transform().anchoredPosition = {-300, 500};
        // The box went up 50 pixels, far more than its own 10, so the two places stay separate
        // rectangles. The background under them adds nothing to the count.
        Renderer::Stats moved = frame();
        EXPECT_FALSE(moved.redrawnWhole);
        EXPECT_EQ(moved.damageRects, 2);
        EXPECT_EQ(moved.damagedPixels, 2 * 10 * 10);
        // Most of the target changed: drawn whole.
        mover.Transform().anchoredPosition = {0, 0};
        mover.Transform().sizeDelta = {1000, 1800};
        // The box is now 100 x 180 pixels, 18000 of the target's 20736, or about 87%.
        EXPECT_TRUE(frame().redrawnWhole);
        // The target outlives this block, so its SDL renderer is still there for the textures to
        // be released.
        renderer.ClearCaches();
    }
}

}  // namespace
}  // namespace tw
