#include "engine/sprite_atlas.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/log.h"
#include "support/temp_folder.h"

namespace tw {
namespace {

using Rgba = std::array<uint8_t, 4>;

// Every pixel tells where it came from, so a flipped or shifted copy shows.
Rgba Pattern(int index, int x, int y) {
    return {static_cast<uint8_t>(x * 7), static_cast<uint8_t>(y * 5), static_cast<uint8_t>(index * 40),
            static_cast<uint8_t>(255 - index)};
}

Rgba PixelAt(const SDL_Surface* surface, int x, int y) {
    const auto* p = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

struct Image {
    std::string name;
    int width, height;
};

void SavePng(const test::TempFolder& folder, const Image& image, int index) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, image.width, image.height, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const Rgba c = Pattern(index, x, y);
            std::copy(c.begin(), c.end(), static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4);
        }
    }
    ASSERT_EQ(IMG_SavePNG(s, (folder / (image.name + ".png")).c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
}

const std::vector<Image> kImages = {
    {"enemy_0_1", 10, 20}, {"enemy_0_2", 30, 12}, {"enemy_0_10", 7, 7},
    {"enemy_1_1", 25, 25}, {"icon", 3, 40},       {"dup", 4, 4},
};

class SpriteAtlasTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (size_t i = 0; i < kImages.size(); ++i) SavePng(folder_, kImages[i], static_cast<int>(i));
        folder_.Write("shape.svg",
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"12\" height=\"8\">"
                      "<rect width=\"12\" height=\"8\" fill=\"#00ff00\"/></svg>");
        folder_.Write("dup.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"9\" height=\"9\"/>");
        folder_.Write("broken.png", "this is not an image");
        folder_.Write("notes.txt", "ignored");
    }

    // Each sprite's pixels are its image's, and sprites keep the padding apart.
    static void ExpectPackedFaithfully(const SpriteAtlas& atlas) {
        const auto& sprites = atlas.Sprites();
        for (size_t i = 0; i < kImages.size(); ++i) {
            const Sprite* sprite = atlas.Find(kImages[i].name);
            ASSERT_NE(sprite, nullptr) << kImages[i].name;
            EXPECT_EQ(sprite->atlas, &atlas);
            EXPECT_EQ(sprite->Width(), kImages[i].width) << sprite->name;
            EXPECT_EQ(sprite->Height(), kImages[i].height) << sprite->name;
            const SDL_Surface* page = atlas.PageSurface(sprite->page);
            ASSERT_NE(page, nullptr);
            const SDL_Rect& r = sprite->rect;
            EXPECT_GE(r.x, SpriteAtlas::kPadding);
            EXPECT_GE(r.y, SpriteAtlas::kPadding);
            EXPECT_LE(r.x + r.w + SpriteAtlas::kPadding, page->w);
            EXPECT_LE(r.y + r.h + SpriteAtlas::kPadding, page->h);
            for (int y = 0; y < r.h; ++y) {
                for (int x = 0; x < r.w; ++x) {
                    ASSERT_EQ(PixelAt(page, r.x + x, r.y + y), Pattern(static_cast<int>(i), x, y))
                        << sprite->name << " at " << x << "," << y;
                }
            }
            EXPECT_EQ(PixelAt(page, r.x - 1, r.y)[3], 0) << "padding is transparent";
        }
        for (size_t a = 0; a < sprites.size(); ++a) {
            for (size_t b = 0; b < sprites.size(); ++b) {
                if (a == b || sprites[a].page != sprites[b].page) continue;
                const SDL_Rect& r = sprites[a].rect;
                const int pad = SpriteAtlas::kPadding;
                const SDL_Rect grown{r.x - pad, r.y - pad, r.w + 2 * pad, r.h + 2 * pad};
                EXPECT_FALSE(SDL_HasIntersection(&grown, &sprites[b].rect))
                    << sprites[a].name << " touches " << sprites[b].name;
            }
        }
    }

    test::TempFolder folder_;
};

TEST_F(SpriteAtlasTest, LoadsPngAndSvgAndSkipsTheRest) {
    Log::Capture log;
    auto atlas = SpriteAtlas::LoadFolder(folder_.String());
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->Name(), folder_.Path().filename().string());
    EXPECT_TRUE(log.Contains("broken.png"));
    EXPECT_TRUE(log.Contains("dup.svg"));

    std::vector<std::string> names;
    for (const Sprite& s : atlas->Sprites()) names.push_back(s.name);
    const std::vector<std::string> expected = {"dup",       "enemy_0_1", "enemy_0_10", "enemy_0_2",
                                               "enemy_1_1", "icon",      "shape"};
    EXPECT_EQ(names, expected);
    EXPECT_EQ(atlas->PageCount(), 1);
    EXPECT_EQ(atlas->Find("dup")->Width(), 4) << "the PNG wins over the SVG of the same name";
    ExpectPackedFaithfully(*atlas);

    const Sprite* shape = atlas->Find("shape");
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->Width(), 12);
    EXPECT_EQ(shape->Height(), 8);
    const Rgba green = PixelAt(atlas->PageSurface(0), shape->rect.x + 6, shape->rect.y + 4);
    EXPECT_EQ(green, (Rgba{0, 255, 0, 255}));
}

TEST_F(SpriteAtlasTest, LookupByNameAndPrefix) {
    auto atlas = SpriteAtlas::LoadFolder(folder_.String());
    ASSERT_NE(atlas, nullptr);

    std::vector<std::string> names;
    for (const Sprite* s : atlas->FindByPrefix("enemy_0_")) names.push_back(s->name);
    EXPECT_EQ(names, (std::vector<std::string>{"enemy_0_1", "enemy_0_10", "enemy_0_2"}));
    EXPECT_TRUE(atlas->FindByPrefix("enemy_2_").empty());
    EXPECT_TRUE(atlas->FindByPrefix("zzz").empty());
    EXPECT_EQ(atlas->FindByPrefix("").size(), atlas->Sprites().size());

    Log::Capture log;
    EXPECT_EQ(atlas->Find("enemy_0"), nullptr);
    EXPECT_EQ(atlas->Find("enemy_0"), nullptr);
    EXPECT_EQ(atlas->Find("ENEMY_0_1"), nullptr) << "names are case-sensitive";
    const std::string& text = log.Text();
    EXPECT_EQ(text.find("enemy_0"), text.rfind("enemy_0")) << "a missing name is logged once:\n" << text;
    EXPECT_TRUE(log.Contains("ENEMY_0_1"));
}

TEST_F(SpriteAtlasTest, SpillsOntoFurtherPagesAndSkipsOversizedImages) {
    Log::Capture log;
    auto atlas = SpriteAtlas::LoadFolder(folder_.String(), 36);
    ASSERT_NE(atlas, nullptr);
    EXPECT_GT(atlas->PageCount(), 1);
    EXPECT_TRUE(log.Contains("icon"));  // 40 px tall: larger than a page
    EXPECT_EQ(atlas->Find("icon"), nullptr);
    for (int page = 0; page < atlas->PageCount(); ++page) {
        EXPECT_LE(atlas->PageSurface(page)->w, 36);
        EXPECT_LE(atlas->PageSurface(page)->h, 36);
    }
    EXPECT_EQ(atlas->PageSurface(atlas->PageCount()), nullptr);
}

TEST(SpriteAtlasFolder, MissingOrEmptyFolder) {
    test::TempFolder folder;
    Log::Capture log;
    EXPECT_EQ(SpriteAtlas::LoadFolder(folder / "absent"), nullptr);
    EXPECT_TRUE(log.Contains("absent"));
    auto empty = SpriteAtlas::LoadFolder(folder.String() + "/");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->Name(), folder.Path().filename().string());
    EXPECT_TRUE(empty->Sprites().empty());
    EXPECT_EQ(empty->PageCount(), 0);
}

TEST_F(SpriteAtlasTest, TextureIsMadeOncePerRendererAndDrawsThePixels) {
    auto atlas = SpriteAtlas::LoadFolder(folder_.String());
    ASSERT_NE(atlas, nullptr);
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();

    SDL_Texture* texture = atlas->Texture(renderer);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(atlas->Texture(renderer), texture);
    EXPECT_EQ(atlas->Texture(nullptr), nullptr);
    EXPECT_EQ(atlas->Texture(renderer, 5), nullptr);
    int w = 0, h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    EXPECT_EQ(w, atlas->PageSurface(0)->w);
    EXPECT_EQ(h, atlas->PageSurface(0)->h);

    const Sprite* sprite = atlas->Find("enemy_1_1");
    const SDL_Rect destination{0, 0, sprite->Width(), sprite->Height()};
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer, texture, &sprite->rect, &destination);
    SDL_RenderPresent(renderer);
    const Rgba drawn = PixelAt(target, 4, 9);
    const Rgba expected = Pattern(3, 4, 9);
    EXPECT_EQ(drawn[0], expected[0]);
    EXPECT_EQ(drawn[1], expected[1]);
    EXPECT_EQ(drawn[2], expected[2]);

    SpriteAtlas::ReleaseTexturesOf(renderer);
    EXPECT_NE(atlas->Texture(renderer), nullptr) << "made again after a release";
    SpriteAtlas::ReleaseTexturesOf(renderer);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}

}  // namespace
}  // namespace tw
