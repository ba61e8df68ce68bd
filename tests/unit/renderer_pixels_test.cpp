/*
 * Checks the renderer's pixel helpers on small 32-bit surfaces painted from formulas, reading the
 * results back pixel by pixel. Blending is held against a second way to the same picture: SDL's
 * own fill for one rectangle, and a run with slightly different colours for stacked layers. Boxes
 * found in a picture are held against the formula that painted it, with a least size or an exact
 * box so that too small an answer fails. The tests share no state.
 */
#include "engine/renderer_pixels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace tw {
namespace {

// Every channel value of a strip in the format, under a fill blended once by
// SDL's software renderer and once by the renderer's own pass.
TEST(BlendFillPass, GivesSdlsOwnPixelsInEveryFormatTheRendererCaches) {
    const Uint32 formats[] = {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_ABGR8888, SDL_PIXELFORMAT_RGBA8888,
                              SDL_PIXELFORMAT_BGRA8888};
    // Alpha 0 must leave the strip as it is and 255 must replace it; the others mix.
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
            // Multiplying by 0x01010101 puts the same byte in all four channels, so the first 256
            // pixels hold every value. Each later block of 256 flips bits in two channels so that
            // they differ: pixel 261 is 0x05050505 ^ 0x00ff00ff = 0x05fa05fa. Painted anew for
            // each fill, because SDL blends in place.
            for (int i = 0; i < count; ++i) theirs[i] = static_cast<Uint32>(i % 256) * 0x01010101u ^ static_cast<Uint32>(i / 256) * 0x00ff00ffu;
            // Copied before SDL draws, so both start from the same pixels in the same layout and
            // the strip's pitch fits both.
            std::vector<Uint32> ours(theirs, theirs + count);
            SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(sdl, fill.r, fill.g, fill.b, fill.a);
            SDL_RenderFillRect(sdl, nullptr);
            // SDL may hold drawing back in a queue; without the flush the strip could be compared
            // before it is filled.
            SDL_RenderFlush(sdl);
            RendererPixels::BlendFill(ours.data(), strip->pitch, strip->w, strip->h, *strip->format, fill);
            for (int y = 0; y < strip->h; ++y)
                for (int x = 0; x < strip->w; ++x) {
                    const int i = y * strip->pitch / 4 + x;
                    // Exact equality, with no allowance for rounding.
                    ASSERT_EQ(theirs[i], ours[i]) << name << " fill alpha " << int{fill.a} << " at " << x << "," << y;
                }
        }
        // Destroyed before the strip it draws into, which is freed at the end of the loop body.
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
    // The shares sit just under the best possible box. A disc of radius 32 holds a square of side
    // 45, about 50% of the picture; the cut corners leave 64 x 56, or 87.5%; the bar is 16 of 64
    // rows, 25%; the frame's middle is 52 x 52, 66%; the ring's clear middle of radius 24 holds
    // about 28%.
    const Case cases[] = {
        {"a disc", [](int x, int y) { return (x - 31.5) * (x - 31.5) + (y - 31.5) * (y - 31.5) < 32 * 32; }, false, 0.45},
        {"a square with cut corners", [](int x, int y) { return !((x < 4 || x > 59) && (y < 4 || y > 59)); }, false, 0.85},
        {"a wide bar", [](int, int y) { return y >= 24 && y < 40; }, false, 0.24},
        {"a frame", [](int x, int y) { return x < 6 || x > 57 || y < 6 || y > 57; }, true, 0.65},
        {"a ring", [](int x, int y) {
             // The corners outside the ring are clear too, but a box there is far too small to
             // reach the share.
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
        // An empty box would pass the loop below without a single check, so the size is tested as
        // well.
        EXPECT_GE(box.w * box.h, c.share * 64 * 64) << c.what << ": " << box.w << "x" << box.h;
        for (int y = box.y; y < box.y + box.h; ++y)
            for (int x = box.x; x < box.x + box.w; ++x)
                ASSERT_EQ(c.opaqueAt(x, y), !c.clearMiddle) << c.what << " at " << x << "," << y;
    }
}

// A text's outline copies share a colour and are blended as one; that gives
// what blending them one at a time gives (there, a colour a level apart
// keeps them apart), whatever lies under and over them.
TEST(ComposeLayers, CopiesOfOneColourBlendAsTheyDoOneAtATime) {
    // A glyph-like mask: a soft-edged ring.
    SurfacePtr mask(SDL_CreateRGBSurfaceWithFormat(0, 40, 30, 32, SDL_PIXELFORMAT_RGBA32));
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            // The factor 1.3 flattens the ring into an ellipse that fits the 30 rows. The mask is
            // full within 2.5 of radius 12 and gone at 3: at distance 14.75 the next line gives 6
            // - 5.5 = 0.5, an alpha of 127.
            const double d = std::hypot(x - 19.5, (y - 14.5) * 1.3);
            const double a = std::clamp(6 - std::fabs(d - 12) * 2, 0.0, 1.0);
            static_cast<Uint32*>(mask->pixels)[y * mask->pitch / 4 + x] =
                SDL_MapRGBA(mask->format, 255, 255, 255, static_cast<Uint8>(a * 255));
        }
    struct Case {
        const char* what;
        SDL_Color outline, under, over;
    };
    const Case cases[] = {
        {"black outline, shadow, white fill", {0, 0, 0, 255}, {20, 20, 60, 140}, {255, 255, 255, 255}},
        {"translucent outline", {200, 40, 10, 120}, {0, 0, 0, 0}, {255, 230, 90, 255}},
        {"outline alone", {90, 30, 120, 255}, {0, 0, 0, 0}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SDL_Color apart = c.outline;
        // Flipping the lowest bit moves red by exactly one level, 200 to 201 for instance, and
        // cannot wrap round.
        apart.r = static_cast<Uint8>(apart.r ^ 1);
        const auto compose = [&](SDL_Color second) {
            // From bottom to top: the shadow, four outline copies around (1, 1), and the fill at
            // (1, 1). The second colour goes to every other outline copy, so when it differs no
            // two neighbours share a colour. The furthest layer ends at 43 x 35, inside the 44 x
            // 36 picture.
            std::vector<RendererPixels::Layer> layers = {{mask.get(), 3, 5, c.under}, {mask.get(), 0, 1, c.outline},
                                                         {mask.get(), 2, 1, second},  {mask.get(), 1, 0, c.outline},
                                                         {mask.get(), 1, 2, second},  {mask.get(), 1, 1, c.over}};
            return RendererPixels::Compose(44, 36, layers);
        };
        const SurfacePtr joint = compose(c.outline), oneByOne = compose(apart);
        ASSERT_TRUE(joint && oneByOne);
        int worst = 0;
        for (int y = 0; y < 36; ++y)
            for (int x = 0; x < 44; ++x) {
                const Uint32 a = static_cast<const Uint32*>(joint->pixels)[y * joint->pitch / 4 + x];
                const Uint32 b = static_cast<const Uint32*>(oneByOne->pixels)[y * oneByOne->pitch / 4 + x];
                // Goes byte by byte, so the order of the channels does not matter, and subtracts
                // as int so that a negative difference does not wrap.
                for (int shift = 0; shift < 32; shift += 8)
                    worst = std::max(worst, std::abs(static_cast<int>(a >> shift & 0xff) - static_cast<int>(b >> shift & 0xff)));
            }
        EXPECT_LE(worst, 2) << c.what;  // the red a level apart, and rounding
    }
}

// What a cached picture is cut to: the smallest box holding every pixel
// with some alpha, and whether all of it is opaque.
TEST(PictureVisibleBox, HoldsEveryPixelThatShowsAndSaysWhetherAllIsOpaque) {
    struct Case {
        const char* what;
        Uint8 (*alphaAt)(int x, int y);  // on a 30 x 20 picture
        SDL_Rect box;
        bool opaque;
    };
    // The flag speaks for the whole picture, not for the box: the opaque rows over a clear one
    // fill their box completely and still give false. A picture with nothing to show gives an
    // empty box and false. Alpha 1 is enough to count as visible, and 254 is not opaque. The
    // diagonal runs from (5, 0) to (24, 19), hence a box of 20 x 20.
    const Case cases[] = {
        {"opaque all over", [](int, int) -> Uint8 { return 255; }, {0, 0, 30, 20}, true},
        {"clear all over", [](int, int) -> Uint8 { return 0; }, {0, 0, 0, 0}, false},
        {"one faint pixel", [](int x, int y) -> Uint8 { return x == 17 && y == 4 ? 1 : 0; }, {17, 4, 1, 1}, false},
        {"a frame with a clear middle", [](int x, int y) -> Uint8 {
             return x >= 3 && x < 27 && y >= 2 && y < 18 && (x < 6 || x >= 24 || y < 5 || y >= 15) ? 200 : 0;
         }, {3, 2, 24, 16}, false},
        {"opaque rows over a clear one", [](int, int y) -> Uint8 { return y < 12 ? 255 : 0; }, {0, 0, 30, 12}, false},
        {"opaque but one corner", [](int x, int y) -> Uint8 { return x == 29 && y == 19 ? 254 : 255; }, {0, 0, 30, 20}, false},
        {"a diagonal", [](int x, int y) -> Uint8 { return x == y + 5 ? 90 : 0; }, {5, 0, 20, 20}, false},
    };
    for (const Case& c : cases) {
        SurfacePtr picture(SDL_CreateRGBSurfaceWithFormat(0, 30, 20, 32, SDL_PIXELFORMAT_RGBA32));
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 30; ++x)
                static_cast<Uint32*>(picture->pixels)[y * picture->pitch / 4 + x] =
                    SDL_MapRGBA(picture->format, 10, 20, 30, c.alphaAt(x, y));
        // Starts as the wrong answer, so a call that leaves it unset fails.
        bool opaque = !c.opaque;
        const SDL_Rect box = RendererPixels::VisibleBox(*picture, opaque);
        // SDL_Rect has no equality operator in C++, so the four fields are compared one by one.
        EXPECT_TRUE(box.x == c.box.x && box.y == c.box.y && box.w == c.box.w && box.h == c.box.h)
            << c.what << ": " << box.x << "," << box.y << " " << box.w << "x" << box.h;
        EXPECT_EQ(opaque, c.opaque) << c.what;
    }
}

}  // namespace
}  // namespace tw
