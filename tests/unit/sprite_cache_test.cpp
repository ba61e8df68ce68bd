// Sprites from image bytes (downloaded icons) and the bounded cache that
// keeps them: decoded once per key, oldest dropped first, never pulled from
// under an image that still shows one.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/image.h"
#include "engine/loaded_image.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/sprite_atlas.h"
#include "engine/sprite_cache.h"
#include "support/png_bytes.h"

namespace tw {
namespace {

std::string Png(int w, int h, uint8_t r, uint8_t g, uint8_t b) { return test::PngBytes(w, h, r, g, b); }

TEST(SpriteFromBytes, DecodesPngsAndRefusesTheRest) {
    auto atlas = SpriteAtlas::FromImageBytes("icon", Png(12, 7, 255, 0, 0));
    ASSERT_NE(atlas, nullptr);
    ASSERT_EQ(atlas->Sprites().size(), 1u);
    const Sprite& sprite = atlas->Sprites().front();
    EXPECT_EQ(sprite.name, "icon");
    EXPECT_EQ(sprite.atlas, atlas.get());
    EXPECT_EQ(sprite.Width(), 12);
    EXPECT_EQ(sprite.Height(), 7);
    const auto* pixels = static_cast<const uint8_t*>(atlas->PageSurface(0)->pixels);
    EXPECT_EQ(pixels[0], 0xff);  // red first: RGBA32 whatever the file's layout

    const std::string png = Png(4, 4, 0, 0, 0);
    for (const std::string& bad : {std::string(), std::string("not an image"), png.substr(0, png.size() / 2),
                                   std::string("\x89PNG\r\n\x1a\n", 8)})
        EXPECT_EQ(SpriteAtlas::FromImageBytes("bad", bad), nullptr);
}

TEST(SpriteCache, KeepsAtMostItsCapacityAndDropsTheLeastRecentlyUsed) {
    SpriteCache cache(2);
    const std::string png = Png(2, 2, 0, 255, 0);
    auto a = cache.FromBytes("a", png);
    auto b = cache.FromBytes("b", png);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(cache.FromBytes("a", "ignored: a is held"), a);  // no second decode; a is now the newest
    auto c = cache.FromBytes("c", png);
    EXPECT_EQ(cache.Size(), 2u);
    EXPECT_EQ(cache.Find("b"), nullptr);  // the oldest went
    EXPECT_EQ(cache.Find("a"), a);
    EXPECT_EQ(cache.Find("c"), c);
    // Garbage is not kept and takes no room.
    EXPECT_EQ(cache.FromBytes("d", "garbage"), nullptr);
    EXPECT_EQ(cache.Size(), 2u);
    EXPECT_NE(cache.Find("a"), nullptr);
}

TEST(SpriteCache, AnImageKeepsItsSpriteWhenTheCacheDropsIt) {
    Scene scene;
    Node& node = scene.Root().CreateChild("Icon");
    auto& image = node.AddComponent<Image>();
    auto& loaded = node.AddComponent<LoadedImage>();
    SpriteCache cache(1);
    const std::string png = Png(3, 3, 0, 0, 255);
    loaded.Set(cache.FromBytes("first", png));
    const Sprite* shown = image.sprite;
    ASSERT_NE(shown, nullptr);
    cache.FromBytes("second", png);
    ASSERT_EQ(cache.Find("first"), nullptr);
    // Still the same live atlas: its name and size read back.
    EXPECT_EQ(image.sprite, shown);
    EXPECT_EQ(loaded.Atlas()->Name(), "first");
    EXPECT_EQ(shown->Width(), 3);
    loaded.Set(nullptr);
    EXPECT_EQ(image.sprite, nullptr);
}

TEST(SpriteAtlasPixels, ReplacedPixelsReachTheTexture) {
    auto atlas = SpriteAtlas::Blank("video", 4, 2);
    ASSERT_NE(atlas, nullptr);
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 4, 2, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(renderer, nullptr);
    auto read = [&] {
        SDL_Texture* texture = atlas->Texture(renderer);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        uint32_t pixel = 0;
        SDL_Rect one{0, 0, 1, 1};
        SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
        return static_cast<const uint8_t*>(static_cast<void*>(&pixel))[0];
    };
    EXPECT_EQ(read(), 0);
    uint8_t frame[4 * 2 * 4];
    for (uint8_t& v : frame) v = 200;
    atlas->ReplacePixels(frame, 16);
    EXPECT_EQ(read(), 200);  // the same texture, updated
    SpriteAtlas::ReleaseTexturesOf(renderer);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}

}  // namespace
}  // namespace tw
