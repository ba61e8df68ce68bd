#include "engine/renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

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
    // The whole target's pixels.
    std::vector<Uint32> Pixels() const {
        const auto* p = static_cast<const Uint32*>(surface_->pixels);
        return {p, p + surface_->h * surface_->pitch / 4};
    }
    // What a renderer with nothing cached draws of the scene now.
    std::vector<Uint32> Uncached() {
        Renderer fresh;
        SDL_SetRenderDrawColor(target_, 0, 0, 0, 255);
        SDL_RenderClear(target_);
        fresh.Draw(ui.scene.Root(), target_);
        SDL_RenderFlush(target_);
        return Pixels();
    }
    // What a renderer without the software target's shortcuts draws of the scene now.
    std::vector<Uint32> WithoutShortcuts() {
        Renderer plain(Renderer::kNoShortcuts);
        SDL_SetRenderDrawColor(target_, 0, 0, 0, 255);
        SDL_RenderClear(target_);
        plain.Draw(ui.scene.Root(), target_);
        SDL_RenderFlush(target_);
        return Pixels();
    }
    // A sprite atlas of one 8 x 8 sprite, green over blue, made in folder.
    static std::unique_ptr<SpriteAtlas> FlagAtlas(const test::TempFolder& folder, Uint8 green = 255) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] =
                    y < 4 ? SDL_MapRGBA(s->format, 0, green, 0, 255) : SDL_MapRGBA(s->format, 0, 0, 255, 255);
        EXPECT_EQ(IMG_SavePNG(s, (folder / "flag.png").c_str()), 0);
        SDL_FreeSurface(s);
        return SpriteAtlas::LoadFolder(folder.Path().string());
    }
    // Draws, changes the scene, draws again: the cached drawing shows the
    // change, and shows exactly what a renderer with nothing cached does.
    void ExpectRedrawnOnChange(const char* what, const std::function<void()>& change) {
        Draw();
        const std::vector<Uint32> before = Pixels();
        change();
        Draw();
        const std::vector<Uint32> after = Pixels();
        EXPECT_NE(after, before) << what << ": the change shows";
        EXPECT_EQ(after, Uncached()) << what << ": drawn as from nothing cached";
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

// A grid's cells scrolled out of its view: no picture is made for them.
TEST_F(RendererTest, SpritesScrolledOutOfViewMakeNoPicture) {
    test::TempFolder folder;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 255, 0, 255));
    ASSERT_EQ(IMG_SavePNG(s, (folder / "cell.png").c_str()), 0);
    SDL_FreeSurface(s);
    auto atlas = SpriteAtlas::LoadFolder(folder.Path().string());
    ASSERT_TRUE(atlas);
    Node& view = UiScene::Box(*ui.canvasNode, "View", {0, 0}, {400, 400});
    view.AddComponent<ScrollRect>();
    Image& cell = Box(view, {0, 300}, {100, 100}, Color::White());
    cell.sprite = atlas->Find("cell");
    Draw();
    EXPECT_EQ(renderer_->LastStats().bakedTextures, 0) << "below the view";
    cell.Transform().anchoredPosition = {0, 0};
    Draw();
    EXPECT_EQ(renderer_->LastStats().bakedTextures, 1) << "scrolled into the view";
    ExpectColour(Pixel(54, 96), 0, 255, 0, "the cell in the view");
    renderer_.reset();  // textures go before the atlas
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

// The sprite cache's budget follows the target's pixels: a phone-sized
// window keeps a quarter of what a 1080 x 1920 target keeps.
TEST_F(RendererTest, TheSpriteCacheBudgetFollowsTheTargetsSize) {
    test::TempFolder folder;
    auto atlas = FlagAtlas(folder);
    Image& flag = Box(*ui.canvasNode, {0, 0}, {400, 400}, Color::White());
    flag.sprite = atlas->Find("flag");
    struct Case {
        int width, height;
        size_t budget;
    };
    const Case cases[] = {{540, 960, Renderer::kSpriteCacheBytes / 4}, {1080, 1920, Renderer::kSpriteCacheBytes}};
    for (const Case& c : cases) {
        SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, c.width, c.height, 32, SDL_PIXELFORMAT_ARGB8888));
        SDL_Renderer* target = SDL_CreateSoftwareRenderer(surface.get());
        ASSERT_NE(target, nullptr);
        {
            Renderer renderer;
            size_t most = 0;
            // A picture of each size: far more than either budget.
            for (int size = 400; size < 1400; size += 25) {
                flag.GetNode().Transform().sizeDelta = {static_cast<float>(size), static_cast<float>(size)};
                renderer.Draw(ui.scene.Root(), target);
                most = std::max(most, renderer.CacheUsage().sprites);
            }
            const size_t picture = static_cast<size_t>(1400.0 * c.width / 1080) * static_cast<size_t>(1400.0 * c.width / 1080) * 4;
            EXPECT_LE(most, c.budget + picture) << c.width << "x" << c.height;
            EXPECT_GE(most, c.budget - picture) << c.width << "x" << c.height << ": the budget is used";
        }
        SpriteAtlas::ReleaseTexturesOf(target);
        SDL_DestroyRenderer(target);
    }
    renderer_.reset();
}

// Grey copies of whole pages (greyscale images drawn from their page) are
// kept under their own budget: those of earlier frames go, those the frame
// draws from stay whatever the budget.
TEST_F(RendererTest, GreyPagesStayWithinTheirBudget) {
    // Pictures never cached at their size (no room), so drawn from the page.
    renderer_ = std::make_unique<Renderer>(Renderer::kTextCacheBytes, 1, 1);
    std::vector<std::unique_ptr<test::TempFolder>> folders;
    std::vector<std::unique_ptr<SpriteAtlas>> atlases;
    for (Uint8 green : {255, 128, 64}) {
        folders.push_back(std::make_unique<test::TempFolder>());
        atlases.push_back(FlagAtlas(*folders.back(), green));
    }
    Image& first = Box(*ui.canvasNode, {-250, 0}, {400, 400}, Color::White());
    Image& second = Box(*ui.canvasNode, {250, 0}, {400, 400}, Color::White());
    first.greyscale = second.greyscale = true;
    first.sprite = atlases[0]->Find("flag");
    second.sprite = atlases[1]->Find("flag");
    Draw();
    const size_t page = renderer_->CacheUsage().greyPages / 2;
    EXPECT_GT(page, 0u);
    ExpectColour(Pixel(54 - 25, 96 + 10), 150, 150, 150, "grey green", 4);
    for (size_t i : {2, 1, 2}) {
        second.sprite = atlases[i]->Find("flag");
        Draw();
        EXPECT_EQ(renderer_->CacheUsage().greyPages, 2 * page) << "only the two drawn from";
        EXPECT_EQ(Pixels(), WithoutShortcuts());
    }
    ExpectColour(Pixel(54 + 25, 96 + 10), 38, 38, 38, "grey dark green", 4);
    renderer_.reset();  // textures go before the atlases
}

// Every input of a baked text is part of what it is cached under.
TEST_F(RendererTest, CachedTextsRedrawWhenWhatTheyShowChanges) {
    Node& n = UiScene::Box(*ui.canvasNode, "Label", {0, 200}, {1000, 400});
    auto& text = n.AddComponent<Text>();
    text.font = test::TestFontPath();
    text.text = "AB";
    text.fontSize = 200;
    text.alignment = Alignment::MiddleCenter;
    text.outline = {true, Color::Hex(0x0000ff), {20, -20}};
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"text", [&] { text.text = "AC"; }},
        {"font size", [&] { text.fontSize = 260; }},
        {"colour", [&] { text.color = Color::Hex(0xff8800); }},
        {"outline colour", [&] { text.outline.color = Color::Hex(0x00ff00); }},
        {"outline distance", [&] { text.outline.distance = {40, -40}; }},
        {"outline off", [&] { text.outline.enabled = false; }},
        {"shadow on", [&] { text.shadow = {true, Color::Hex(0xff0000), {50, -50}}; }},
        {"shadow alpha", [&] { text.shadow.color.a = 0.25f; }},
        {"bold run", [&] { text.text = "A<b>C</b> D"; }},
        {"second line", [&] { text.text = "A\nCD"; }},
        {"alignment", [&] { text.alignment = Alignment::MiddleLeft; }},
        {"tilt", [&] { n.Transform().localRotationZ = 8; }},
        {"tilt changed", [&] { n.Transform().localRotationZ = -12; }},
        {"scaled while tilted", [&] { n.Transform().localScale = {1.5f, 1.5f, 1}; }},
        {"faded while tilted", [&] { text.color.a = 0.5f; }},
    };
    for (const Case& c : cases) ExpectRedrawnOnChange(c.what, c.change);
}

TEST_F(RendererTest, TiltedTextsAreDrawnFromOnePreTurnedPicture) {
    Node& n = UiScene::Box(*ui.canvasNode, "Label", {0, 0}, {1000, 400});
    auto& text = n.AddComponent<Text>();
    text.font = test::TestFontPath();
    text.text = "WWWW";
    text.fontSize = 300;
    text.alignment = Alignment::MiddleCenter;
    text.outline.enabled = true;
    n.Transform().localRotationZ = 10;
    Draw();
    EXPECT_EQ(renderer_->LastStats().triangles, 2) << "one upright quad";
    EXPECT_EQ(renderer_->LastStats().rects, 1);
    EXPECT_EQ(renderer_->LastStats().bakedTextures, 1);
    Draw();
    EXPECT_EQ(renderer_->LastStats().bakedTextures, 0) << "kept for the next frame";
    // Turned counter-clockwise: the left end lower than the right.
    auto rowsWithInk = [&](int x) {
        int lowest = -1;
        for (int y = 0; y < 192; ++y)
            if (Pixel(x, y).r > 200) {
                lowest = y;
                break;
            }
        return lowest;
    };
    EXPECT_LT(rowsWithInk(20), rowsWithInk(88));
}

TEST_F(RendererTest, CachedSpritesRedrawWhenWhatTheyShowChanges) {
    test::TempFolder folder;
    test::TempFolder otherFolder;
    auto atlas = FlagAtlas(folder);
    auto other = FlagAtlas(otherFolder, 128);
    ASSERT_TRUE(atlas && other);
    Image& image = Box(*ui.canvasNode, {0, 0}, {400, 400}, Color::White());
    image.sprite = atlas->Find("flag");
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"size", [&] { image.Transform().sizeDelta = {600, 300}; }},
        {"tint", [&] { image.color = Color::Hex(0xff8080); }},
        {"alpha", [&] { image.color.a = 0.5f; }},
        {"greyscale", [&] { image.greyscale = true; }},
        {"colour again", [&] { image.greyscale = false; }},
        {"flipped", [&] { image.Transform().localScale = {1, -1, 1}; }},
        {"another atlas's sprite", [&] { image.sprite = other->Find("flag"); }},
        {"filled part", [&] {
             image.type = Image::Type::Filled;
             image.fillMethod = Image::FillMethod::Vertical;
             image.fillAmount = 0.3f;
         }},
        {"moved", [&] { image.Transform().anchoredPosition = {100, -50}; }},
    };
    for (const Case& c : cases) ExpectRedrawnOnChange(c.what, c.change);
    renderer_.reset();
}

TEST_F(RendererTest, SpritesAreCutToWhatTheyShow) {
    test::TempFolder folder;
    // A 2 x 2 dot in the middle of a clear 8 x 8 sprite.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, 0);
    SDL_Rect dot{3, 3, 2, 2};
    SDL_FillRect(s, &dot, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    ASSERT_EQ(IMG_SavePNG(s, (folder / "dot.png").c_str()), 0);
    SDL_FreeSurface(s);
    auto atlas = SpriteAtlas::LoadFolder(folder.Path().string());
    Image& image = Box(*ui.canvasNode, {0, 0}, {800, 800}, Color::White());
    image.sprite = atlas->Find("dot");
    Draw();
    ExpectColour(Pixel(54, 96), 255, 0, 0, "the dot");
    ExpectColour(Pixel(54 - 15, 96), 0, 0, 0, "clear around it");
    EXPECT_EQ(renderer_->CacheUsage().sprites, 20u * 20u * 4u) << "only the dot's box is kept";
    renderer_.reset();
}

TEST_F(RendererTest, CachesStayWithinTheirBudgets) {
    constexpr size_t kBudget = 64 << 10;
    renderer_ = std::make_unique<Renderer>(kBudget, kBudget);
    Node& n = UiScene::Box(*ui.canvasNode, "Label", {0, 0}, {1000, 400});
    auto& text = n.AddComponent<Text>();
    text.font = test::TestFontPath();
    text.fontSize = 300;
    for (int i = 0; i < 60; ++i) {
        text.text = std::to_string(1000 + i);
        Draw();
        EXPECT_LE(renderer_->CacheUsage().texts, kBudget + 110u * 40 * 4) << "over by one frame's text at most";
    }
    EXPECT_LT(renderer_->LastStats().cachedTextures, 60) << "the oldest went";
    // The one drawn last is still right.
    EXPECT_EQ(Pixels(), Uncached());
}

// A translucent fill over nothing but an opaque plain fill is blended ahead
// and drawn opaque; with anything else beneath it blends on the target.
TEST_F(RendererTest, TranslucentFillsOverAPlainBackgroundArePreBlended) {
    Box(*ui.canvasNode, {0, 0}, {1080, 1920}, Color::Hex(0x204060));
    Image& floor = Box(*ui.canvasNode, {0, -600}, {1080, 600}, Color::Hex(0xffffff).WithAlpha(0.5f));
    Draw();
    EXPECT_EQ(renderer_->LastStats().preblended, 1);
    ExpectColour(Pixel(54, 96 - 60), 0x90, 0xa0, 0xb0, "half white over the background", 2);
    ExpectColour(Pixel(54, 96 + 60), 0x20, 0x40, 0x60, "the background");
    const std::vector<Uint32> blended = Pixels();
    // The same with a sprite beneath part of it: no longer one colour beneath.
    test::TempFolder folder;
    auto atlas = FlagAtlas(folder);
    Node& figure = UiScene::Box(*ui.canvasNode, "Figure", {0, -600}, {100, 100});
    figure.SetSiblingIndex(floor.GetNode().SiblingIndex());
    figure.AddComponent<Image>().sprite = atlas->Find("flag");
    Draw();
    EXPECT_EQ(renderer_->LastStats().preblended, 0);
    ExpectColour(Pixel(54 - 30, 96 - 60), 0x90, 0xa0, 0xb0, "blended on the target beside the figure", 2);
    figure.SetActive(false);
    Draw();
    EXPECT_EQ(Pixels(), blended);
    renderer_.reset();
}

// The bout's floor reaches past the screen's sides: only its part on the
// target counts, and that lies on the background. It draws exactly as the
// same fills cut at the target's sides.
TEST_F(RendererTest, TranslucentFillsWiderThanTheTargetArePreBlended) {
    Box(*ui.canvasNode, {0, 0}, {1080, 1920}, Color::Hex(0x204060));
    Image& floor = Box(*ui.canvasNode, {0, -600}, {2400, 600}, Color::Hex(0x140820).WithAlpha(0.35f));
    Image& edge = Box(*ui.canvasNode, {0, -400}, {2400, 120}, Color::White().WithAlpha(0.12f));  // on the floor
    Draw();
    EXPECT_EQ(renderer_->LastStats().preblended, 2);
    const std::vector<Uint32> wide = Pixels();
    ExpectColour(Pixel(2, 96 - 60), 0x1c, 0x2c, 0x49, "the floor at the target's side", 2);
    floor.Transform().sizeDelta.x = edge.Transform().sizeDelta.x = 1080;
    Draw();
    EXPECT_EQ(Pixels(), wide);
    renderer_.reset();
}

TEST_F(RendererTest, TranslucentFillsOverAnOpaquePictureArePreBlended) {
    test::TempFolder folder;
    auto atlas = FlagAtlas(folder);
    Image& background = Box(*ui.canvasNode, {0, 0}, {1080, 1920}, Color::White());
    background.sprite = atlas->Find("flag");  // green over blue
    Image& panel = Box(*ui.canvasNode, {0, 0}, {600, 600}, Color::Hex(0xff0000).WithAlpha(0.5f));
    Draw();
    EXPECT_EQ(renderer_->LastStats().preblended, 1);
    ExpectColour(Pixel(54, 96 + 20), 128, 127, 0, "half red over green");
    ExpectColour(Pixel(54, 96 - 20), 128, 0, 127, "half red over blue");
    ExpectColour(Pixel(54, 96 + 50), 0, 255, 0, "green beside it");
    // Tinted, the picture is no longer what the page holds: blended on the target.
    background.color = Color::Hex(0xffffff, 0.99f);
    panel.color = Color::Hex(0x0000ff).WithAlpha(0.5f);
    Draw();
    EXPECT_EQ(renderer_->LastStats().preblended, 0);
    ExpectColour(Pixel(54, 96 + 20), 0, 126, 128, "half blue over green", 4);
    renderer_.reset();
}

TEST_F(RendererTest, FramesAreClearedUnlessAnOpaqueBackgroundCoversThem) {
    Image& background = Box(*ui.canvasNode, {0, 0}, {1080, 1920}, Color::Hex(0x204060));
    Box(*ui.canvasNode, {0, 0}, {200, 200}, Color::Hex(0xff0000));
    auto frame = [&] {
        // Something left from the last frame that a clear would take away.
        SDL_SetRenderDrawColor(target_, 0, 255, 0, 255);
        SDL_RenderClear(target_);
        renderer_->DrawFrame(ui.scene.Root(), target_, Color::Black());
        SDL_RenderFlush(target_);
    };
    frame();
    EXPECT_FALSE(renderer_->LastStats().cleared);
    ExpectColour(Pixel(5, 5), 0x20, 0x40, 0x60, "background");
    ExpectColour(Pixel(54, 96), 255, 0, 0, "box");
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"translucent background", [&] { background.color.a = 0.5f; }},
        {"smaller background", [&] { background.Transform().sizeDelta = {1000, 1920}; }},
        {"no background", [&] { background.GetNode().SetActive(false); }},
    };
    for (const Case& c : cases) {
        c.change();
        frame();
        EXPECT_TRUE(renderer_->LastStats().cleared) << c.what;
        EXPECT_LT(Pixel(1, 1).g, 100) << c.what << ": nothing of the last frame";
    }
    // An opaque picture over all of it needs no clear either.
    test::TempFolder folder;
    auto atlas = FlagAtlas(folder, 200);
    background.GetNode().SetActive(true);
    background.Transform().sizeDelta = {1080, 1920};
    background.color = Color::White();
    background.sprite = atlas->Find("flag");
    frame();
    EXPECT_FALSE(renderer_->LastStats().cleared);
    ExpectColour(Pixel(1, 190), 0, 200, 0, "the picture's top");
    renderer_.reset();
}

TEST_F(RendererTest, NothingALaterOpaqueRectangleOverTheWholeTargetHidesIsDrawn) {
    test::TempFolder folder;
    auto atlas = FlagAtlas(folder);
    Box(*ui.canvasNode, {0, 0}, {1080, 1920}, Color::Hex(0x204060));
    Box(*ui.canvasNode, {100, 100}, {300, 300}, Color::Hex(0xff0000).WithAlpha(0.5f)).sprite = atlas->Find("flag");
    Node& cover = UiScene::Box(*ui.canvasNode, "Cover", {0, 0}, {1080, 1920});
    Image& page = cover.AddComponent<Image>();
    page.color = Color::Hex(0x2b1d3a);
    Box(cover, {-200, 0}, {400, 400}, Color::Hex(0x00ff00).WithAlpha(0.5f));
    struct Case {
        const char* what;
        std::function<void()> change;
        bool hides;
    };
    const Case cases[] = {
        {"an opaque page over it all", [] {}, true},
        {"the page as a picture", [&] { page.sprite = atlas->Find("flag"); }, true},
        {"a translucent page", [&] { page.color.a = 0.9f; }, false},
        {"a page short of the edge", [&] {
             page.color.a = 1;
             cover.Transform().sizeDelta = {1070, 1920};
         }, false},
    };
    for (const Case& c : cases) {
        c.change();
        Draw();
        EXPECT_EQ(renderer_->LastStats().hidden > 0, c.hides) << c.what;
        const std::vector<Uint32> drawn = Pixels();
        EXPECT_EQ(drawn, WithoutShortcuts()) << c.what << ": the same pixels as drawing everything";
    }
    renderer_.reset();
}

TEST_F(RendererTest, UnderAPopupDimmerTheDimmedPictureIsCopiedWhileTheDimmerStays) {
    test::TempFolder folder;
    auto atlas = FlagAtlas(folder);
    Box(*ui.canvasNode, {0, 0}, {1080, 1920}, Color::Hex(0x204060));
    Image& figure = Box(*ui.canvasNode, {0, 300}, {400, 400}, Color::White());
    figure.sprite = atlas->Find("flag");
    Node& popup = UiScene::Box(*ui.canvasNode, "Popup", {0, 0}, {1080, 1920});
    Image& dimmer = popup.AddComponent<Image>();
    dimmer.color = Color(0, 0, 0, 0.6f);
    Box(popup, {0, -300}, {600, 400}, Color::Hex(0xfff4dc));
    // Fading in (each frame blended by the renderer's own pass, kept), then
    // held: copied from the first frame it holds still.
    const bool copied[] = {false, false, true, true, true};
    for (size_t frame = 0; frame < std::size(copied); ++frame) {
        if (frame == 0) dimmer.color.a = 0.3f;
        if (frame == 1) dimmer.color.a = 0.6f;
        Draw();
        EXPECT_EQ(renderer_->LastStats().dimmedCopy, copied[frame]) << "frame " << frame;
        EXPECT_EQ(renderer_->LastStats().dimmedPass, !copied[frame]) << "frame " << frame;
        const std::vector<Uint32> drawn = Pixels();
        EXPECT_EQ(drawn, WithoutShortcuts()) << "frame " << frame << ": the same pixels as drawing it all";
    }
    ExpectColour(Pixel(5, 5), 0x0c, 0x19, 0x26, "the background dimmed", 2);
    // A coloured dimmer fading in over a changing scene: every frame drawn
    // anew and blended by the pass, the same pixels as SDL's own fill.
    for (int frame = 0; frame < 6; ++frame) {
        dimmer.color = Color(0.2f, 0.1f, 0.4f, 0.1f + 0.15f * static_cast<float>(frame));
        figure.GetNode().Transform().anchoredPosition.x = 20.f * static_cast<float>(frame);
        Draw();
        EXPECT_TRUE(renderer_->LastStats().dimmedPass) << "fading, frame " << frame;
        const std::vector<Uint32> fading = Pixels();
        EXPECT_EQ(fading, WithoutShortcuts()) << "fading, frame " << frame;
    }
    dimmer.color = Color(0, 0, 0, 0.6f);
    // A deeper dim is a new picture; no dimmer, none kept.
    dimmer.color.a = 0.8f;
    Draw();
    EXPECT_FALSE(renderer_->LastStats().dimmedCopy);
    const std::vector<Uint32> deeper = Pixels();
    EXPECT_EQ(deeper, WithoutShortcuts());
    Draw();  // kept again
    const size_t held = renderer_->CacheBytes();
    popup.SetActive(false);
    Draw();
    EXPECT_FALSE(renderer_->LastStats().dimmedCopy);
    EXPECT_LT(renderer_->CacheBytes(), held) << "the dimmed picture goes with its dimmer";
    const std::vector<Uint32> bare = Pixels();
    EXPECT_EQ(bare, WithoutShortcuts());
    renderer_.reset();
}

TEST_F(RendererTest, ATurnedSpriteThatHoldsStillIsDrawnFromOnePreTurnedPicture) {
    test::TempFolder folder;
    auto atlas = FlagAtlas(folder);
    Box(*ui.canvasNode, {0, 0}, {1080, 1920}, Color::Hex(0x204060));
    Image& flag = Box(*ui.canvasNode, {0, 0}, {600, 600}, Color::White());
    flag.sprite = atlas->Find("flag");
    flag.GetNode().Transform().localRotationZ = 30;
    // Its first frames are drawn as triangles; a picture is made once it holds still.
    const int baked[] = {0, 1, 0};
    for (int frame = 0; frame < 3; ++frame) {
        Draw();
        EXPECT_EQ(renderer_->LastStats().bakedTextures, baked[frame]) << "frame " << frame;
    }
    EXPECT_EQ(renderer_->LastStats().triangles, 4) << "the background and one upright quad";
    // As much of the target as SDL's own turn covers (its nearest sampling
    // sits half a texel off, so the split is not compared pixel by pixel),
    // and green and blue on their sides of the turned split.
    const std::vector<Uint32> turned = Pixels();
    const std::vector<Uint32> plain = WithoutShortcuts();
    const Uint32 background = plain[0];
    const auto covered = [&](const std::vector<Uint32>& pixels) {
        return std::count_if(pixels.begin(), pixels.end(), [&](Uint32 p) { return p != background; });
    };
    // Its 60 x 60 pixels, give or take half its edge pixels (bilinear, and SDL's own a little short).
    EXPECT_NEAR(static_cast<double>(covered(turned)), 3600, 0.05 * 3600);
    EXPECT_NEAR(static_cast<double>(covered(turned)), static_cast<double>(covered(plain)), 0.08 * 3600);
    ExpectColour(Pixel(54 - 20, 96 + 20), 0, 255, 0, "green far above the turned split");
    ExpectColour(Pixel(54 + 20, 96 - 20), 0, 0, 255, "blue far below it");
    ExpectColour(Pixel(54 - 10, 96 + 10), 0, 255, 0, "green above the turned split");
    ExpectColour(Pixel(54 + 10, 96 - 10), 0, 0, 255, "blue below it");
    // Turning on, it goes back to triangles and makes nothing.
    for (int step = 1; step <= 3; ++step) {
        flag.GetNode().Transform().localRotationZ = 30.f + 7.f * static_cast<float>(step);
        Draw();
        EXPECT_EQ(renderer_->LastStats().bakedTextures, 0) << "step " << step;
    }
    renderer_.reset();
}

// A sprite turning (and growing) every frame is drawn by the renderer's own
// turn, which samples the page at pixel centres as the still picture does:
// where SDL's triangles put it (they sit half a pixel off, so edges are not
// compared pixel by pixel), in the same colours, tinted and clipped alike.
TEST_F(RendererTest, ATurningSpriteIsDrawnByTheRenderersOwnTurnWhereSdlDrawsIt) {
    test::TempFolder folder;
    auto atlas = FlagAtlas(folder);
    Box(*ui.canvasNode, {0, 0}, {1080, 1920}, Color::Hex(0x204060));
    Node& view = UiScene::Box(*ui.canvasNode, "View", {0, 0}, {1080, 1920});
    ScrollRect& scroll = view.AddComponent<ScrollRect>();
    Image& flag = Box(view, {0, 0}, {600, 600}, Color::White());
    flag.sprite = atlas->Find("flag");
    struct Case {
        const char* what;
        float size, angle;
        Color tint;
        Vector2 view;  // the clipping view's size (0: not clipping)
    };
    const Case cases[] = {
        {"turned a little", 600, 10, Color::White(), {}},
        {"turned past a right angle", 640, 100, Color::White(), {}},
        {"grown and turned back", 900, -35, Color::White(), {}},
        {"tinted and translucent", 700, 52, Color(1, 0.5f, 0.25f, 0.6f), {}},
        {"reaching past the target", 2400, 20, Color::White(), {}},
        {"clipped by a view", 800, 33, Color::White(), {300, 500}},
    };
    const Uint32 background = SDL_MapRGBA(surface_->format, 0x20, 0x40, 0x60, 255);
    // The drawn pixels' count and centre.
    struct Cover {
        double count = 0, x = 0, y = 0;
    };
    const auto cover = [&](const std::vector<Uint32>& pixels) {
        Cover c;
        for (size_t i = 0; i < pixels.size(); ++i) {
            if (pixels[i] == background) continue;
            ++c.count;
            c.x += static_cast<double>(i % 108);
            c.y += static_cast<double>(i / 108);
        }
        if (c.count > 0) c.x /= c.count, c.y /= c.count;
        return c;
    };
    for (const Case& c : cases) {
        flag.GetNode().Transform().sizeDelta = {c.size, c.size};
        flag.GetNode().Transform().localRotationZ = c.angle;
        flag.color = c.tint;
        scroll.clipping = c.view.x > 0;
        view.Transform().sizeDelta = scroll.clipping ? c.view : Vector2{1080, 1920};
        Draw();
        EXPECT_EQ(renderer_->LastStats().ownTurns, 1) << c.what;
        EXPECT_EQ(renderer_->LastStats().bakedTextures, 0) << c.what << ": nothing made for a frame";
        const std::vector<Uint32> own = Pixels();
        const SDL_Color green = Pixel(54 - 12, 96 + 12), blue = Pixel(54 + 12, 96 - 12);
        const std::vector<Uint32> sdl = WithoutShortcuts();
        const Cover a = cover(own), b = cover(sdl);
        const double rim = 4 * c.size / 10;  // pixels along its edges, about
        EXPECT_NEAR(a.count, b.count, rim) << c.what << ": as much covered";
        EXPECT_NEAR(a.x, b.x, 1) << c.what << ": the same place across";
        EXPECT_NEAR(a.y, b.y, 1) << c.what << ": the same place up";
        // Well inside each half, SDL's own colours (its split lies half a
        // texel off, too far to probe beside it once a texel is large).
        if (c.angle > 0 && c.size <= 700) {
            const SDL_Color sdlGreen = Pixel(54 - 12, 96 + 12), sdlBlue = Pixel(54 + 12, 96 - 12);
            ExpectColour(green, sdlGreen.r, sdlGreen.g, sdlGreen.b, c.what, 1);
            ExpectColour(blue, sdlBlue.r, sdlBlue.g, sdlBlue.b, c.what, 1);
        }
        if (scroll.clipping) {
            for (const auto& [x, y] : {std::pair{54 + 16, 96}, std::pair{54, 96 + 26}, std::pair{54 - 16, 96 - 26}})
                ExpectColour(Pixel(x, y), 0x20, 0x40, 0x60, "outside the view, untouched", 0);
        }
    }
    renderer_.reset();
}

TEST_F(RendererTest, ASpritesOpaqueMiddleIsCopiedAndOnlyItsEdgesBlended) {
    // An 8 x 8 tile, opaque but for its cut corners and a half-clear rim.
    test::TempFolder folder;
    SDL_Surface* tile = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const bool corner = (x == 0 || x == 7) && (y == 0 || y == 7);
            const bool rim = x == 0 || x == 7 || y == 0 || y == 7;
            static_cast<Uint32*>(tile->pixels)[y * tile->pitch / 4 + x] =
                SDL_MapRGBA(tile->format, 200, 40 * y, 30 * x, corner ? 0 : rim ? 128 : 255);
        }
    ASSERT_EQ(IMG_SavePNG(tile, (folder / "tile.png").c_str()), 0);
    SDL_FreeSurface(tile);
    auto atlas = SpriteAtlas::LoadFolder(folder.Path().string());
    ASSERT_NE(atlas, nullptr);
    // Tinted pictures aside (they round as SDL's untinted blend does).
    Renderer::Shortcuts shortcuts;
    shortcuts.tintedSprites = false;
    renderer_ = std::make_unique<Renderer>(shortcuts);
    Box(*ui.canvasNode, {0, 0}, {1080, 1920}, Color::Hex(0x204060));
    Image& image = Box(*ui.canvasNode, {55, 33}, {700, 500}, Color::White());
    image.sprite = atlas->Find("tile");
    struct Case {
        const char* what;
        std::function<void()> change;
        bool copied;
    };
    const Case cases[] = {
        {"untinted", [] {}, true},
        {"tinted", [&] { image.color = Color::Hex(0x80ff40); }, true},
        {"translucent", [&] { image.color.a = 0.5f; }, false},
        {"shown in part", [&] {
             image.color = Color::White();
             image.type = Image::Type::Filled;
             image.fillMethod = Image::FillMethod::Horizontal;
             image.fillAmount = 0.6f;
         }, true},
    };
    for (const Case& c : cases) {
        c.change();
        Draw();
        Draw();
        EXPECT_EQ(renderer_->LastStats().opaqueMiddles, c.copied ? 1 : 0) << c.what;
        const std::vector<Uint32> drawn = Pixels();
        EXPECT_EQ(drawn, WithoutShortcuts()) << c.what << ": the same pixels as blending all of it";
    }
    renderer_.reset();
}

// A sprite that holds its tint is drawn from a picture baked in it (SDL
// blends a tinted copy several times slower): within two levels of what SDL's
// own tinted blend gives; a tint that changes every frame is SDL's to apply.
TEST_F(RendererTest, ASteadilyTintedSpriteIsDrawnFromAPictureBakedInItsTint) {
    test::TempFolder folder;
    auto atlas = FlagAtlas(folder);
    Box(*ui.canvasNode, {0, 0}, {1080, 1920}, Color::Hex(0x204060));
    Image& flag = Box(*ui.canvasNode, {0, 0}, {500, 500}, Color::White());
    flag.sprite = atlas->Find("flag");
    // Its edges half clear, so the blend's rounding shows.
    Image& soft = Box(*ui.canvasNode, {-300, 500}, {300, 300}, Color::White());
    SDL_Surface* ring = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    for (int i = 0; i < 64; ++i) static_cast<Uint32*>(ring->pixels)[i] = SDL_MapRGBA(ring->format, 250, 180, 90, static_cast<Uint8>(i * 4));
    ASSERT_EQ(IMG_SavePNG(ring, (folder / "ramp.png").c_str()), 0);
    SDL_FreeSurface(ring);
    auto ramp = SpriteAtlas::LoadFolder(folder.Path().string());
    soft.sprite = ramp->Find("ramp");
    const auto within = [&](const std::vector<Uint32>& a, const std::vector<Uint32>& b) {
        int worst = 0;
        for (size_t i = 0; i < a.size(); ++i)
            for (int shift = 0; shift < 32; shift += 8)
                worst = std::max(worst, std::abs(static_cast<int>(a[i] >> shift & 0xff) - static_cast<int>(b[i] >> shift & 0xff)));
        return worst;
    };
    struct Case {
        const char* what;
        Color tint;
    };
    const Case cases[] = {
        {"dark", Color::Hex(0x38334a)},
        {"warm and translucent", Color(1, 0.6f, 0.3f, 0.7f)},
        {"one channel", Color(1, 1, 0.5f, 1)},
    };
    for (const Case& c : cases) {
        flag.color = soft.color = c.tint;
        const int pictures[] = {0, 2, 2};  // SDL's tint the first frame, then a picture each
        for (int frame = 0; frame < 3; ++frame) {
            Draw();
            EXPECT_EQ(renderer_->LastStats().tintedPictures, pictures[frame]) << c.what << ", frame " << frame;
            const std::vector<Uint32> drawn = Pixels();
            EXPECT_LE(within(drawn, WithoutShortcuts()), 2) << c.what << ", frame " << frame;
        }
    }
    // Fading through tints: SDL's own tint every frame, nothing made.
    for (int frame = 0; frame < 4; ++frame) {
        flag.color = soft.color = Color(1, 0.2f + 0.2f * static_cast<float>(frame), 0.5f, 1);
        Draw();
        EXPECT_EQ(renderer_->LastStats().tintedPictures, 0) << "fading, frame " << frame;
        EXPECT_EQ(renderer_->LastStats().bakedTextures, 0) << "fading, frame " << frame;
    }
    renderer_.reset();
}

TEST_F(RendererTest, AFramesClearMiddleIsLeftOutAndOnlyItsRimBlended) {
    // A 16 x 16 frame: a two-texel rim, half clear at its corners, around a clear middle.
    test::TempFolder folder;
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const bool rim = x < 2 || x > 13 || y < 2 || y > 13;
            const bool corner = (x < 2 || x > 13) && (y < 2 || y > 13);
            static_cast<Uint32*>(frame->pixels)[y * frame->pitch / 4 + x] =
                SDL_MapRGBA(frame->format, 90, 16 * y, 10 * x, !rim ? 0 : corner ? 128 : 255);
        }
    ASSERT_EQ(IMG_SavePNG(frame, (folder / "frame.png").c_str()), 0);
    SDL_FreeSurface(frame);
    auto atlas = SpriteAtlas::LoadFolder(folder.Path().string());
    ASSERT_NE(atlas, nullptr);
    Box(*ui.canvasNode, {0, 0}, {1080, 1920}, Color::Hex(0x204060));
    Box(*ui.canvasNode, {40, 20}, {500, 500}, Color::Hex(0xfff4dc));  // what shows through it
    Image& image = Box(*ui.canvasNode, {55, 33}, {700, 640}, Color::White());
    image.sprite = atlas->Find("frame");
    struct Case {
        const char* what;
        std::function<void()> change;
        bool leftOut;
    };
    const Case cases[] = {
        {"untinted", [] {}, true},
        {"tinted and translucent", [&] { image.color = Color(0.5f, 1, 0.25f, 0.5f); }, true},
        {"mirrored", [&] { image.GetNode().Transform().localScale = {-1, 1, 1}; }, false},
    };
    for (const Case& c : cases) {
        c.change();
        Draw();
        EXPECT_EQ(renderer_->LastStats().hollowMiddles, c.leftOut ? 1 : 0) << c.what;
        const std::vector<Uint32> drawn = Pixels();
        EXPECT_EQ(drawn, WithoutShortcuts()) << c.what << ": the same pixels as blending all of it";
    }
    renderer_.reset();
}

TEST_F(RendererTest, AnOpaqueFillIsDrawnOnlyAroundWhatALaterOpaqueRectangleCovers) {
    test::TempFolder folder;
    auto atlas = FlagAtlas(folder);
    Box(*ui.canvasNode, {0, 0}, {1080, 1920}, Color::Hex(0x2b1d3a));             // the background
    Box(*ui.canvasNode, {0, 0}, {800, 1220}, Color::Hex(0x5a3b1e));  // a page's rim...
    Image& between = Box(*ui.canvasNode, {100, 100}, {300, 300}, Color::Hex(0xff0000).WithAlpha(0.5f));
    between.sprite = atlas->Find("flag");
    Node& pageNode = UiScene::Box(*ui.canvasNode, "Page", {0, 0}, {780, 1200});
    Image& page = pageNode.AddComponent<Image>();  // ...and the page on it
    page.color = Color::Hex(0xfff4dc);
    Box(*ui.canvasNode, {0, -300}, {200, 200}, Color::Hex(0x00ff00).WithAlpha(0.5f));  // over the page
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"a page on its rim on the background", [] {}},
        {"the page translucent", [&] { page.color.a = 0.8f; }},
        {"the page small", [&] {
             page.color.a = 1;
             pageNode.Transform().sizeDelta = {100, 100};
         }},
        {"the page past the rim", [&] { pageNode.Transform().sizeDelta = {900, 1200}; }},
        {"the page under the rim", [&] {
             pageNode.Transform().sizeDelta = {780, 1200};
             pageNode.SetSiblingIndex(1);
         }},
    };
    for (const Case& c : cases) {
        c.change();
        Draw();
        EXPECT_GT(renderer_->LastStats().filledAround, 0) << c.what << ": the background at least";
        const std::vector<Uint32> drawn = Pixels();
        EXPECT_EQ(drawn, WithoutShortcuts()) << c.what << ": the same pixels as filling all of it";
    }
    renderer_.reset();
}

}  // namespace
}  // namespace tw
