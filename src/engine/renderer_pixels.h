#pragma once
// The pixel work behind the renderer's caches, done once on the CPU so the
// frames only copy: glyph layers composed into one picture, a picture
// turned, a sprite cell scaled to its drawn size and cut to what it shows.
// Every surface made here is RGBA32 with straight (not premultiplied) alpha,
// as SDL blends it.
#include <SDL.h>

#include <memory>
#include <vector>

#include "engine/surface_ptr.h"

namespace tw {

namespace RendererPixels {

// A coverage mask (any 32-bit surface; its alpha is read) drawn at x, y in
// one colour, whose alpha scales the coverage.
struct Layer {
    const SDL_Surface* mask = nullptr;
    int x = 0, y = 0;
    SDL_Color color{};
};
// The layers blended in order ("over", as SDL blends them) into a
// transparent width x height picture.
SurfacePtr Compose(int width, int height, const std::vector<Layer>& layers);

// The picture turned by the linear map m (texel -> output pixel: x' = m[0] x
// + m[1] y, y' = m[2] x + m[3] y, y down), sampled bilinearly, on the
// smallest canvas that holds it; the picture's centre maps to the canvas's.
SurfacePtr Transform(const SDL_Surface& source, const float m[4]);

// The part src of an RGBA32 page scaled (nearest, as SDL scales copies) to
// width x height, in grey when asked.
SurfacePtr Scale(const SDL_Surface& page, const SDL_Rect& src, int width, int height, bool grey);

// The picture's colour channels times tint's, as SDL tints a copy (each
// c * t / 255, rounded down); its alpha stays.
void Tint(SDL_Surface& picture, SDL_Color tint);

// The smallest box holding every pixel with some alpha ({0,0,0,0} when the
// picture is clear), and whether the picture is opaque all over.
SDL_Rect VisibleBox(const SDL_Surface& surface, bool& opaque);

// A box about the picture's middle every pixel of which is opaque: the
// larger of the opaque run through its middle row, grown up and down while
// the rows hold it, and a box grown from the middle on every side while its
// rim holds (inside a round picture) ({0,0,0,0} when the middle is not opaque).
SDL_Rect OpaqueInterior(const SDL_Surface& surface);
// The same for a box every pixel of which is clear (a frame's hollow middle).
SDL_Rect ClearInterior(const SDL_Surface& surface);

// A copy of the part box of the picture, in the format asked (its own when
// unknown), made in one pass.
SurfacePtr Crop(const SDL_Surface& surface, const SDL_Rect& box, Uint32 format = SDL_PIXELFORMAT_UNKNOWN);

// A fill of colour over blended into 32-bit pixels of the format in place,
// as SDL's software renderer blends one: each channel c becomes
// c (255 - a) / 255 + over.c a / 255, both rounded down (alpha too, where
// the format has it), many pixels at a time.
void BlendFill(void* pixels, int pitch, int width, int height, const SDL_PixelFormat& format, SDL_Color over);
// Whether BlendFill gives exactly what this SDL's software renderer draws
// for a fill over the format (asked once per format, of SDL itself).
bool BlendFillMatchesSdl(Uint32 format);

// The part rect of an RGBA32 page drawn through an affine map from target
// pixel centres to page texels (u = map[0] x + map[1] y + map[2],
// v = map[3] x + map[4] y + map[5]) with the nearest texel, as SDL samples
// its triangles, tinted by tint and blended (as SDL blends) into the 32-bit
// pixels of the format that hold the target's part box. Only the pixels
// whose texel falls inside rect are touched.
void BlendTurned(void* pixels, int pitch, const SDL_PixelFormat& format, const SDL_Rect& box, const SDL_Surface& page,
                 const SDL_Rect& rect, const float map[6], SDL_Color tint);

// The luminance that greyscale images draw with.
inline Uint8 Luminance(Uint8 r, Uint8 g, Uint8 b) {
    return static_cast<Uint8>(0.299f * r + 0.587f * g + 0.114f * b + 0.5f);
}

}  // namespace RendererPixels
}  // namespace tw
