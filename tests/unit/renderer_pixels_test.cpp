#include "engine/renderer_pixels.h"

#include <gtest/gtest.h>

#include <vector>

namespace tw {
namespace {

// Every channel value of a strip in the format, under a fill blended once by
// SDL's software renderer and once by the renderer's own pass.
TEST(BlendFillPass, GivesSdlsOwnPixelsInEveryFormatTheRendererCaches) {
    const Uint32 formats[] = {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_ABGR8888, SDL_PIXELFORMAT_RGBA8888,
                              SDL_PIXELFORMAT_BGRA8888};
    const SDL_Color fills[] = {{0, 0, 0, 153}, {0, 0, 0, 0}, {0, 0, 0, 255}, {10, 20, 30, 200}, {255, 128, 0, 99}};
    for (Uint32 format : formats) {
        const char* name = SDL_GetPixelFormatName(format);
        EXPECT_TRUE(RendererPixels::BlendFillMatchesSdl(format)) << name;
        SurfacePtr strip(SDL_CreateRGBSurfaceWithFormat(0, 255, 3, 32, format));  // odd width: the tail too
        ASSERT_TRUE(strip) << name;
        SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(strip.get());
        ASSERT_NE(sdl, nullptr) << name;
        for (const SDL_Color& fill : fills) {
            auto* theirs = static_cast<Uint32*>(strip->pixels);
            const int count = strip->h * strip->pitch / 4;
            for (int i = 0; i < count; ++i) theirs[i] = static_cast<Uint32>(i % 256) * 0x01010101u ^ static_cast<Uint32>(i / 256) * 0x00ff00ffu;
            std::vector<Uint32> ours(theirs, theirs + count);
            SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(sdl, fill.r, fill.g, fill.b, fill.a);
            SDL_RenderFillRect(sdl, nullptr);
            SDL_RenderFlush(sdl);
            RendererPixels::BlendFill(ours.data(), strip->pitch, strip->w, strip->h, *strip->format, fill);
            for (int y = 0; y < strip->h; ++y)
                for (int x = 0; x < strip->w; ++x) {
                    const int i = y * strip->pitch / 4 + x;
                    ASSERT_EQ(theirs[i], ours[i]) << name << " fill alpha " << int{fill.a} << " at " << x << "," << y;
                }
        }
        SDL_DestroyRenderer(sdl);
    }
}

}  // namespace
}  // namespace tw
