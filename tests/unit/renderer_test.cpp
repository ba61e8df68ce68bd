#include "engine/renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/canvas_group.h"
#include "engine/image.h"
#include "engine/scroll_rect.h"
#include "engine/sprite_atlas.h"
#include "engine/text.h"
#include "support/temp_folder.h"
#include "support/ui_scene.h"

namespace tw {
namespace {

using test::UiScene;

// A 108 x 192 software target: the reference canvas at a tenth of its size.
class RendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 108, 192, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(surface_, nullptr);
        target_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_NE(target_, nullptr) << SDL_GetError();
    }
    void TearDown() override {
        renderer_.reset();
        SpriteAtlas::ReleaseTexturesOf(target_);
        SDL_DestroyRenderer(target_);
        SDL_FreeSurface(surface_);
    }
    void Draw() {
        SDL_SetRenderDrawColor(target_, 0, 0, 0, 255);
        SDL_RenderClear(target_);
        renderer_->Draw(ui.scene.Root(), target_);
        SDL_RenderFlush(target_);
    }
    // x from the left, y from the bottom, like everything else.
    SDL_Color Pixel(int x, int y) const {
        int row = surface_->h - 1 - y;
        Uint32 v = static_cast<const Uint32*>(surface_->pixels)[row * surface_->pitch / 4 + x];
        SDL_Color c;
        SDL_GetRGBA(v, surface_->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    }
    static void ExpectColour(SDL_Color c, int r, int g, int b, const char* what, int tolerance = 3) {
        EXPECT_LE(std::abs(c.r - r), tolerance) << what << ": red " << int(c.r);
        EXPECT_LE(std::abs(c.g - g), tolerance) << what << ": green " << int(c.g);
        EXPECT_LE(std::abs(c.b - b), tolerance) << what << ": blue " << int(c.b);
    }
    Image& Box(Node& parent, Vector2 pos, Vector2 size, Color color) {
        auto& image = UiScene::Box(parent, "Box", pos, size).AddComponent<Image>();
        image.color = color;
        return image;
    }

    UiScene ui{108, 192};
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* target_ = nullptr;
    std::unique_ptr<Renderer> renderer_ = std::make_unique<Renderer>();
};

TEST_F(RendererTest, ImagesDrawTheirColourWhereTheyAre) {
    Box(*ui.canvasNode, {0, 0}, {400, 400}, Color::Hex(0xff0000));
    Box(*ui.canvasNode, {-300, 700}, {200, 200}, Color::Hex(0x00ff00));
    Draw();
    ExpectColour(Pixel(54, 96), 255, 0, 0, "centre");
    ExpectColour(Pixel(54 - 30, 96 + 70), 0, 255, 0, "upper left box");
    ExpectColour(Pixel(54, 96 + 30), 0, 0, 0, "between them");
    ExpectColour(Pixel(2, 2), 0, 0, 0, "corner");
    EXPECT_EQ(renderer_->LastStats().drawCalls, 1) << "plain shapes share one call";
}

TEST_F(RendererTest, AlphaAndCanvasGroupsMultiply) {
    Image& a = Box(*ui.canvasNode, {-250, 0}, {300, 300}, Color::White().WithAlpha(0.5f));
    Node& group = UiScene::Box(*ui.canvasNode, "Group", {250, 0}, {300, 300});
    group.AddComponent<CanvasGroup>().alpha = 0.5f;
    Node& inner = UiScene::Box(group, "Inner", {}, {300, 300});
    inner.AddComponent<CanvasGroup>().alpha = 0.5f;
    Box(inner, {}, {300, 300}, Color::White());
    Draw();
    ExpectColour(Pixel(54 - 25, 96), 128, 128, 128, "half-transparent white");
    ExpectColour(Pixel(54 + 25, 96), 64, 64, 64, "two groups at one half");
    // A group at 0 hides everything below it.
    group.GetComponent<CanvasGroup>()->alpha = 0;
    a.greyscale = true;
    a.color = Color::Hex(0xff0000);
    Draw();
    ExpectColour(Pixel(54 + 25, 96), 0, 0, 0, "hidden group");
    ExpectColour(Pixel(54 - 25, 96), 76, 76, 76, "greyscale red", 4);
}

TEST_F(RendererTest, ScrollRectsClipTheirContent) {
    Node& view = UiScene::Box(*ui.canvasNode, "View", {0, 0}, {400, 400});
    view.AddComponent<ScrollRect>();
    Box(view, {0, 0}, {1000, 1000}, Color::Hex(0x0000ff));
    Draw();
    ExpectColour(Pixel(54, 96), 0, 0, 255, "inside the view");
    ExpectColour(Pixel(54 + 30, 96), 0, 0, 0, "outside the view");
    view.GetComponent<ScrollRect>()->clipping = false;
    Draw();
    ExpectColour(Pixel(54 + 30, 96), 0, 0, 255, "clipping off");
}

TEST_F(RendererTest, RotationTurnsTheNodeAndItsChildren) {
    Node& arm = UiScene::Box(*ui.canvasNode, "Arm", {0, 0}, {800, 100});
    arm.AddComponent<Image>().color = Color::Hex(0xffff00);
    Box(arm, {350, 0}, {100, 100}, Color::Hex(0x00ffff));  // at the right end
    arm.Transform().localRotationZ = 90;  // counter-clockwise: the right end points up
    Draw();
    ExpectColour(Pixel(54, 96 + 25), 255, 255, 0, "turned bar above the centre");
    ExpectColour(Pixel(54 + 25, 96), 0, 0, 0, "nothing to the right");
    ExpectColour(Pixel(54, 96 + 35), 0, 255, 255, "the child went round with it");
}

TEST_F(RendererTest, FilledImagesDrawOnlyTheirFill) {
    Image& clock = Box(*ui.canvasNode, {0, 0}, {600, 600}, Color::White());
    clock.type = Image::Type::Filled;
    clock.fillMethod = Image::FillMethod::Radial360;
    clock.fillOrigin = Image::RadialBottom;
    clock.fillAmount = 0.5f;  // clockwise from the bottom: the left half
    Draw();
    ExpectColour(Pixel(54 - 20, 96), 255, 255, 255, "left half");
    ExpectColour(Pixel(54 + 20, 96), 0, 0, 0, "right half");
    clock.fillMethod = Image::FillMethod::Horizontal;
    clock.fillOrigin = Image::Right;
    clock.fillAmount = 0.25f;
    Draw();
    ExpectColour(Pixel(54 + 25, 96), 255, 255, 255, "right quarter");
    ExpectColour(Pixel(54, 96), 0, 0, 0, "the rest");
}

TEST_F(RendererTest, TextsDrawTheirGlyphsAndEffects) {
    Node& n = UiScene::Box(*ui.canvasNode, "Label", {0, 0}, {1000, 400});
    auto& text = n.AddComponent<Text>();
    text.font = test::TestFontPath();
    text.text = "WWWW";
    text.fontSize = 300;
    text.alignment = Alignment::MiddleCenter;
    text.color = Color::Hex(0xffffff);
    Draw();
    auto count = [&](auto pred) {
        int found = 0;
        for (int y = 0; y < 192; ++y)
            for (int x = 0; x < 108; ++x) found += pred(Pixel(x, y)) ? 1 : 0;
        return found;
    };
    int white = count([](SDL_Color c) { return c.r > 200 && c.g > 200 && c.b > 200; });
    EXPECT_GT(white, 100);
    // Nothing above or below the label's rectangle.
    for (int x = 0; x < 108; ++x) {
        ExpectColour(Pixel(x, 96 + 25), 0, 0, 0, "above");
        ExpectColour(Pixel(x, 96 - 25), 0, 0, 0, "below");
    }
    text.shadow.enabled = true;
    text.shadow.color = Color::Hex(0xff0000);
    text.shadow.distance = {40, -40};
    Draw();
    int red = count([](SDL_Color c) { return c.r > 200 && c.g < 60; });
    EXPECT_GT(red, 20) << "the shadow shows beside the glyphs";
    EXPECT_NEAR(count([](SDL_Color c) { return c.r > 200 && c.g > 200 && c.b > 200; }), white, white / 10);
    EXPECT_EQ(renderer_->LastStats().drawCalls, 1) << "shadow and glyphs share their texture";
    EXPECT_EQ(renderer_->LastStats().textTextures, 0) << "the glyphs were cached";
}

// A software target draws upright quads as rectangle fills and copies. A
// fill is cut on pixel columns: the cuts must leave neither seam nor
// overlap, and the rectangle covers exactly the pixels the quad did.
TEST_F(RendererTest, SoftwareTargetsFillUprightQuadsAsRectangles) {
    // 70 x 10 pixels from x = 7.5: pixels 7 to 76, cut at columns 16 and 64.
    Box(*ui.canvasNode, {-115, 0}, {700, 100}, Color::Hex(0xff0000));
    Image& half = Box(*ui.canvasNode, {0, 500}, {600, 100}, Color::Hex(0x00ff00).WithAlpha(0.5f));
    Draw();
    EXPECT_EQ(renderer_->LastStats().rects, 2);
    for (int x = 0; x < 108; ++x) {
        bool inside = x >= 7 && x <= 76;
        ExpectColour(Pixel(x, 96), inside ? 255 : 0, 0, 0, inside ? "inside the fill" : "outside the fill");
    }
    ExpectColour(Pixel(54, 146), 0, 128, 0, "a translucent fill still blends");
    // Turned, the quad is no rectangle any more and goes as triangles.
    half.Transform().localRotationZ = 30;
    Draw();
    EXPECT_EQ(renderer_->LastStats().rects, 1);
    ExpectColour(Pixel(54, 146), 0, 128, 0, "turned translucent quad");
}

TEST_F(RendererTest, SpritesDrawUprightFromTheirAtlas) {
    test::TempFolder folder;
    // Green over blue, so a flipped sprite shows.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] =
                y < 4 ? SDL_MapRGBA(s->format, 0, 255, 0, 255) : SDL_MapRGBA(s->format, 0, 0, 255, 255);
    ASSERT_EQ(IMG_SavePNG(s, (folder / "flag.png").c_str()), 0);
    SDL_FreeSurface(s);
    auto atlas = SpriteAtlas::LoadFolder(folder.Path().string());
    ASSERT_TRUE(atlas);
    const Sprite* flag = atlas->Find("flag");
    ASSERT_NE(flag, nullptr);
    Image& image = Box(*ui.canvasNode, {0, 0}, {400, 400}, Color::White());
    image.sprite = flag;
    Draw();
    ExpectColour(Pixel(54, 96 + 10), 0, 255, 0, "top half");
    ExpectColour(Pixel(54, 96 - 10), 0, 0, 255, "bottom half");
    // Mirrored by its scale, it shows mirrored (drawn as a flipped copy).
    image.Transform().localScale = {1, -1, 1};
    Draw();
    ExpectColour(Pixel(54, 96 + 10), 0, 0, 255, "mirrored top half");
    ExpectColour(Pixel(54, 96 - 10), 0, 255, 0, "mirrored bottom half");
    image.Transform().localScale = {1, 1, 1};
    image.greyscale = true;
    Draw();
    ExpectColour(Pixel(54, 96 + 10), 150, 150, 150, "grey green", 4);
    renderer_.reset();  // textures go before the atlas
}

}  // namespace
}  // namespace tw
