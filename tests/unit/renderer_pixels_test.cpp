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

// The box a copy can take without blending (or leave out): inside the
// picture's opaque (or clear) middle whatever its shape, and most of it.
TEST(PictureInteriors, HoldOnlyWhatTheirPictureHoldsAndMostOfIt) {
    struct Case {
        const char* what;
        bool (*opaqueAt)(int x, int y);  // on a 64 x 64 picture
        bool clearMiddle;
        double share;  // of the picture the box takes at least
    };
    const Case cases[] = {
        {"a disc", [](int x, int y) { return (x - 31.5) * (x - 31.5) + (y - 31.5) * (y - 31.5) < 32 * 32; }, false, 0.45},
        {"a square with cut corners", [](int x, int y) { return !((x < 4 || x > 59) && (y < 4 || y > 59)); }, false, 0.85},
        {"a wide bar", [](int, int y) { return y >= 24 && y < 40; }, false, 0.24},
        {"a frame", [](int x, int y) { return x < 6 || x > 57 || y < 6 || y > 57; }, true, 0.65},
        {"a ring", [](int x, int y) {
             const double d = (x - 31.5) * (x - 31.5) + (y - 31.5) * (y - 31.5);
             return d > 24 * 24 && d < 32 * 32;
         }, true, 0.25},
    };
    for (const Case& c : cases) {
        SurfacePtr picture(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32));
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                static_cast<Uint32*>(picture->pixels)[y * picture->pitch / 4 + x] =
                    SDL_MapRGBA(picture->format, 200, 100, 50, c.opaqueAt(x, y) ? 255 : 0);
        const SDL_Rect box = c.clearMiddle ? RendererPixels::ClearInterior(*picture) : RendererPixels::OpaqueInterior(*picture);
        EXPECT_GE(box.w * box.h, c.share * 64 * 64) << c.what << ": " << box.w << "x" << box.h;
        for (int y = box.y; y < box.y + box.h; ++y)
            for (int x = box.x; x < box.x + box.w; ++x)
                ASSERT_EQ(c.opaqueAt(x, y), !c.clearMiddle) << c.what << " at " << x << "," << y;
    }
}

}  // namespace
}  // namespace tw
