/*
 * Composes, turns, scales, crops, tints and measures 32-bit SDL surfaces, and blends fills and
 * turned pictures straight into pixel memory the caller owns. Compose and Transform work in
 * premultiplied floats and end in Store, which goes back to straight 8-bit colour, so their result
 * is rounded once. BlendFill and BlendTurned use integers and Div255 instead, in the manner of
 * SDL's own rounding. No function needs an earlier call; the only state kept between calls is the
 * list of formats BlendFillMatchesSdl has already tested. Functions that make a surface return
 * null when SDL cannot allocate it.
 */
#include "engine/renderer_pixels.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace tw::RendererPixels {

namespace {

// SDL makes a surface's pixels clear.
SurfacePtr MakeSurface(int width, int height) {
    // A width or height of zero or less becomes 1, so callers must size their buffers from the
    // surface's own w and h, not from what they asked for.
    return SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1), 32, SDL_PIXELFORMAT_RGBA32));
}

// The pitch counts bytes and may include padding, so the row is found in bytes before the cast to
// pixels.
Uint32* Row(SDL_Surface& s, int y) { return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s.pixels) + y * s.pitch); }
const Uint32* Row(const SDL_Surface& s, int y) {
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s.pixels) + y * s.pitch);
}

// Premultiplied float pixels, for blending and sampling without rounding
// at every step.
struct Premultiplied {
    float r = 0, g = 0, b = 0, a = 0;
};

// Straight 8-bit channels to and from a 32-bit pixel of the format.
struct Channels {
    int r, g, b, a;  // shifts
    explicit Channels(const SDL_PixelFormat& f) : r(f.Rshift), g(f.Gshift), b(f.Bshift), a(f.Ashift) {}
    Uint32 Pack(Uint32 cr, Uint32 cg, Uint32 cb, Uint32 ca) const { return cr << r | cg << g | cb << b | ca << a; }
    Premultiplied Unpack(Uint32 p) const {
        const float af = static_cast<float>(p >> a & 0xff) / 255.f;
        // One factor both scales a channel to 0..1 and premultiplies it: a channel of 200 under
        // alpha 128 gives 200 * (128 / 255) / 255 = 0.394, the same as 0.784 * 0.502.
        const float k = af / 255.f;
        return {static_cast<float>(p >> r & 0xff) * k, static_cast<float>(p >> g & 0xff) * k,
                static_cast<float>(p >> b & 0xff) * k, af};
    }
};

// Undoes the premultiplication and writes whole pixels in the surface's format. The vector must
// hold out.w * out.h entries with no padding between rows, unlike the surface, whose rows follow
// its pitch.
void Store(SDL_Surface& out, const std::vector<Premultiplied>& pixels) {
    const Channels ch(*out.format);
    // Adding 0.5 before the cast rounds to nearest (0.5 becomes 128), and the clamp catches
    // channels that float error pushed slightly past 1.
    auto byte = [](float v) { return static_cast<Uint32>(std::clamp(v * 255.f + 0.5f, 0.f, 255.f)); };
    for (int y = 0; y < out.h; ++y) {
        Uint32* row = Row(out, y);
        const Premultiplied* from = pixels.data() + static_cast<size_t>(y) * out.w;
        for (int x = 0; x < out.w; ++x) {
            const Premultiplied& p = from[x];
            // A clear pixel has no colour to recover and would divide by zero below.
            if (p.a <= 0) {
                row[x] = 0;
                continue;
            }
            const float k = 1 / p.a;
            row[x] = ch.Pack(byte(p.r * k), byte(p.g * k), byte(p.b * k), byte(p.a));
        }
    }
}

}  // namespace

// Works through the layers in runs of equal colour. Each run first gathers its coverage in joint,
// limited to the box its masks touch, and is then blended over acc; order between runs matters, so
// only neighbours are joined.
SurfacePtr Compose(int width, int height, const std::vector<Layer>& layers) {
    SurfacePtr out = MakeSurface(width, height);
    if (!out) return out;
    std::vector<Premultiplied> acc(static_cast<size_t>(out->w) * out->h);
    std::vector<float> joint;
    const auto sameColour = [](SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; };
    for (size_t first = 0; first < layers.size();) {
        // Layers of one colour in a row (a text's outline copies) blend as
        // one "over" of their joint coverage, 1 - (1 - a1)(1 - a2)...: found
        // a channel at a time, then blended once.
        size_t end = first + 1;
        while (end < layers.size() && sameColour(layers[end].color, layers[first].color)) ++end;
        const SDL_Color colour = layers[first].color;
        if (colour.a == 0) {
            first = end;
            continue;
        }
        // Starts as an inside-out box, so the first mask sets all four sides and a run without any
        // mask on the canvas is still inside out afterwards.
        int x0 = out->w, y0 = out->h, x1 = 0, y1 = 0;
        for (size_t i = first; i < end; ++i) {
            const SDL_Surface* m = layers[i].mask;
            if (!m) continue;
            x0 = std::min(x0, std::max(0, layers[i].x));
            y0 = std::min(y0, std::max(0, layers[i].y));
            x1 = std::max(x1, std::min(out->w, layers[i].x + m->w));
            y1 = std::max(y1, std::min(out->h, layers[i].y + m->h));
        }
        // Catches runs whose masks are all null or wholly off the canvas, before the subtraction
        // below could give a negative size.
        if (x1 <= x0 || y1 <= y0) {
            first = end;
            continue;
        }
        const int span = x1 - x0;
        joint.assign(static_cast<size_t>(span) * (y1 - y0), 0.f);
        // Divided by 255 twice, once for the mask's alpha and once for the colour's: mask 128
        // under colour alpha 255 gives 128 * 255 / 65025 = 0.502.
        const float ca = colour.a / 255.f / 255.f;
        for (size_t i = first; i < end; ++i) {
            const Layer& layer = layers[i];
            const SDL_Surface* m = layer.mask;
            if (!m) continue;
            // Read from each mask's own format, so masks of different channel orders can share one
            // run.
            const Uint32 aMask = m->format->Amask;
            const int aShift = m->format->Ashift;
            const int lx0 = std::max(0, layer.x), lx1 = std::min(out->w, layer.x + m->w);
            const int ly0 = std::max(0, layer.y), ly1 = std::min(out->h, layer.y + m->h);
            for (int y = ly0; y < ly1; ++y) {
                const Uint32* src = Row(*m, y - layer.y);
                // Shifted back by x0 so that j takes canvas x directly, though the buffer starts
                // at the left side of the run's box.
                float* j = joint.data() + static_cast<size_t>(y - y0) * span - x0;
                for (int x = lx0; x < lx1; ++x) {
                    const float a = static_cast<float>((src[x - layer.x] & aMask) >> aShift) * ca;
                    // Equals 1 - (1 - j)(1 - a) without leaving the 0..1 range: two copies at 0.5
                    // give 0.5, then 0.5 + 0.5 - 0.25 = 0.75.
                    j[x] += a - j[x] * a;
                }
            }
        }
        const float cr = colour.r / 255.f, cg = colour.g / 255.f, cb = colour.b / 255.f;
        for (int y = y0; y < y1; ++y) {
            const float* j = joint.data() + static_cast<size_t>(y - y0) * span - x0;
            Premultiplied* dst = acc.data() + static_cast<size_t>(y) * out->w;
            for (int x = x0; x < x1; ++x) {
                const float a = j[x];
                if (a <= 0) continue;
                // Premultiplied "over": the colour enters weighted by its coverage and what was
                // there keeps the rest, alpha included. Red at 0.5 over a clear pixel stores r =
                // 0.5, a = 0.5, which Store turns back into full red at half alpha.
                Premultiplied& d = dst[x];
                const float keep = 1 - a;
                d.r = cr * a + d.r * keep;
                d.g = cg * a + d.g * keep;
                d.b = cb * a + d.b * keep;
                d.a = a + d.a * keep;
            }
        }
        first = end;
    }
    Store(*out, acc);
    return out;
}

// Walks the output and maps each pixel back through the inverse of m, so no output pixel is left
// as a hole when the picture grows.
SurfacePtr Transform(const SDL_Surface& source, const float m[4]) {
    const float w = static_cast<float>(source.w), h = static_cast<float>(source.h);
    // The corners' extent about the centre.
    const float ex = (std::fabs(m[0]) * w + std::fabs(m[1]) * h) / 2;
    const float ey = (std::fabs(m[2]) * w + std::fabs(m[3]) * h) / 2;
    // The two extra pixels leave room for the soft edge that bilinear sampling adds. A 10 x 10
    // picture turned by 45 degrees spans 14.14, rounded up to 15, and gets a canvas of 17;
    // unturned it gets 12.
    const int ow = static_cast<int>(std::ceil(ex * 2)) + 2, oh = static_cast<int>(std::ceil(ey * 2)) + 2;
    const float det = m[0] * m[3] - m[1] * m[2];
    SurfacePtr out = MakeSurface(ow, oh);
    // A map that flattens the picture has no inverse, so the result is the clear canvas, not null;
    // null means only that the allocation failed.
    if (!out || std::fabs(det) < 1e-6f) return out;
    // Output pixel -> source texel.
    const float i0 = m[3] / det, i1 = -m[1] / det, i2 = -m[2] / det, i3 = m[0] / det;
    // The source is unpacked once, since every texel may be read by several output pixels.
    std::vector<Premultiplied> src(static_cast<size_t>(source.w) * source.h);
    const Channels ch(*source.format);
    for (int y = 0; y < source.h; ++y) {
        const Uint32* row = Row(source, y);
        for (int x = 0; x < source.w; ++x) src[static_cast<size_t>(y) * source.w + x] = ch.Unpack(row[x]);
    }
    auto at = [&](int x, int y) -> Premultiplied {
        // Texels past the border count as clear, which makes the edges fade out instead of ending
        // in a hard step.
        if (x < 0 || y < 0 || x >= source.w || y >= source.h) return {};
        return src[static_cast<size_t>(y) * source.w + x];
    };
    std::vector<Premultiplied> acc(static_cast<size_t>(ow) * oh);
    const float ocx = ow / 2.f, ocy = oh / 2.f;
    for (int y = 0; y < oh; ++y) {
        for (int x = 0; x < ow; ++x) {
            // Measured from centre to centre. With a 10 wide source and the identity map the
            // canvas is 12 wide, so x = 1 gives dx = 1.5 - 6 = -4.5 and sx = -4.5 + 5 - 0.5 = 0,
            // exactly the first texel.
            const float dx = static_cast<float>(x) + 0.5f - ocx, dy = static_cast<float>(y) + 0.5f - ocy;
            // Texel centres sit at half steps.
            const float sx = i0 * dx + i1 * dy + w / 2 - 0.5f, sy = i2 * dx + i3 * dy + h / 2 - 0.5f;
            // Beyond these limits all four neighbours lie outside the source, so the pixel stays
            // clear as acc began.
            if (sx <= -1 || sy <= -1 || sx >= w || sy >= h) continue;
            // Has to be floor, not a plain cast: at sx = -0.5 the left neighbour is -1, while a
            // cast would give 0 and a negative weight.
            const int fx = static_cast<int>(std::floor(sx)), fy = static_cast<int>(std::floor(sy));
            const float tx = sx - fx, ty = sy - fy;
            const Premultiplied p00 = at(fx, fy), p10 = at(fx + 1, fy), p01 = at(fx, fy + 1), p11 = at(fx + 1, fy + 1);
            // Mixes one premultiplied channel, first across and then down. Because clear texels
            // weigh nothing in colour, the edge keeps its hue rather than darkening towards black.
            auto mix = [&](float Premultiplied::*c) {
                return (p00.*c * (1 - tx) + p10.*c * tx) * (1 - ty) + (p01.*c * (1 - tx) + p11.*c * tx) * ty;
            };
            acc[static_cast<size_t>(y) * ow + x] = {mix(&Premultiplied::r), mix(&Premultiplied::g),
                                                    mix(&Premultiplied::b), mix(&Premultiplied::a)};
        }
    }
    Store(*out, acc);
    return out;
}

// The page must have the RGBA32 format of the new surface, as SDL_SoftStretch does not convert;
// when the stretch fails the result is null.
SurfacePtr Scale(const SDL_Surface& page, const SDL_Rect& src, int width, int height, bool grey) {
    SurfacePtr out = MakeSurface(width, height);
    if (!out) return out;
    SDL_Rect from = src;
    SDL_Rect to{0, 0, out->w, out->h};
    // Same format, no blending: a plain nearest stretch.
    if (SDL_SoftStretch(const_cast<SDL_Surface*>(&page), &from, out.get(), &to) != 0) return nullptr;
    if (grey) {
        for (int y = 0; y < out->h; ++y) {
            Uint32* row = Row(*out, y);
            for (int x = 0; x < out->w; ++x) {
                Uint8 r, g, b, a;
                SDL_GetRGBA(row[x], out->format, &r, &g, &b, &a);
                // Grey is worked out after scaling, on straight colour, and alpha is written back
                // as it was. Pure red becomes 0.299 * 255 + 0.5, cut to 76.
                const Uint8 l = Luminance(r, g, b);
                row[x] = SDL_MapRGBA(out->format, l, l, l, a);
            }
        }
    }
    return out;
}

namespace {

// x / 255 rounded down, for x up to 255 * 255 (the vector loop below spells it out).
unsigned Div255(unsigned x) { return (x + 1 + (x >> 8)) >> 8; }

}  // namespace

// Every byte of a pixel is scaled by the same keep, so channel order matters only for the four
// added bytes, which are worked out once. With colour 40, alpha 77 and an old byte of 100: keep is
// 178, 100 * 178 / 255 gives 69, 40 * 77 / 255 gives 12, and the result is 81.
void BlendFill(void* pixels, int pitch, int width, int height, const SDL_PixelFormat& format, SDL_Color over) {
    const unsigned keep = 255u - over.a;
    // What the fill adds to each byte of a pixel (bytes in memory order).
    Uint8 add[4] = {};
    const auto place = [&](Uint32 mask, int shift, unsigned added) {
        // A format without alpha has a zero mask here; its spare byte then gets nothing added,
        // though it is still scaled by keep.
        if (!mask) return;
        // Turns a shift within the 32-bit value into a position in memory: shift 16 is byte 2 on a
        // little-endian machine and byte 1 on a big-endian one.
        const int byte = SDL_BYTEORDER == SDL_LIL_ENDIAN ? shift / 8 : 3 - shift / 8;
        add[byte] = static_cast<Uint8>(added);
    };
    place(format.Rmask, format.Rshift, Div255(over.r * unsigned{over.a}));
    place(format.Gmask, format.Gshift, Div255(over.g * unsigned{over.a}));
    place(format.Bmask, format.Bshift, Div255(over.b * unsigned{over.a}));
    place(format.Amask, format.Ashift, over.a);
    // Sixteen bytes at a time in 16-bit lanes (the compiler's own vectors:
    // SSE2 or NEON as the target has them).
    using Bytes = Uint8 __attribute__((vector_size(16)));
    using Lanes = Uint16 __attribute__((vector_size(32)));
    Lanes addLanes{};
    // Four pixels fill one vector, so the four added bytes repeat along the lanes.
    for (int i = 0; i < 16; ++i) addLanes[i] = add[i & 3];
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y) {
        Uint8* row = static_cast<Uint8*>(pixels) + static_cast<ptrdiff_t>(y) * pitch;
        size_t i = 0;
        for (; i + 16 <= rowBytes; i += 16) {
            Bytes v;
            // Copied in and out because a row need not start on a 16-byte boundary.
            std::memcpy(&v, row + i, sizeof v);
            // The lanes must be 16 bits wide and unsigned: the largest product is 255 * 255 =
            // 65025, and the rounding terms 1 and 254 bring it to 65280, still below 65536.
            const Lanes x = __builtin_convertvector(v, Lanes) * static_cast<Uint16>(keep);
            // The sum cannot pass 255 when narrowed to bytes: the old part is at most keep, the
            // added part at most over.a, and together these make 255.
            v = __builtin_convertvector(((x + 1 + (x >> 8)) >> 8) + addLanes, Bytes);
            std::memcpy(row + i, &v, sizeof v);
        }
        // Finishes the pixels that do not fill a vector: a row of 5 is 20 bytes, 16 above and 4
        // here. As i stops at a multiple of 16, i & 3 still picks the right channel.
        for (; i < rowBytes; ++i) row[i] = static_cast<Uint8>(Div255(keep * row[i]) + add[i & 3]);
    }
}

bool BlendFillMatchesSdl(Uint32 format) {
    // Answers are kept for the life of the program, including a false that came from a surface or
    // renderer that could not be made.
    static std::vector<std::pair<Uint32, bool>> asked;
    for (const auto& [f, matches] : asked)
        if (f == format) return matches;
    // Every value of every channel, under fills of a few colours and alphas.
    bool matches = false;
    // Declared before the renderer that draws into it, and so still alive when that renderer is
    // destroyed.
    SurfacePtr strip(SDL_CreateRGBSurfaceWithFormat(0, 256, 1, 32, format));
    SDL_Renderer* sdl = strip ? SDL_CreateSoftwareRenderer(strip.get()) : nullptr;
    if (sdl) {
        matches = true;
        std::vector<Uint32> ours(256);
        const SDL_Color fills[] = {{0, 0, 0, 153}, {0, 0, 0, 1}, {0, 0, 0, 254}, {40, 200, 255, 77}, {255, 255, 255, 128}};
        for (const SDL_Color& fill : fills) {
            auto* theirs = static_cast<Uint32*>(strip->pixels);
            // Puts v in all four bytes at once, 0x7f giving 0x7f7f7f7f, so one strip of 256 pixels
            // covers every old value of each channel, whatever the channel order.
            for (Uint32 v = 0; v < 256; ++v) theirs[v] = ours[v] = v * 0x01010101u;
            SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(sdl, fill.r, fill.g, fill.b, fill.a);
            SDL_RenderFillRect(sdl, nullptr);
            // SDL queues draw commands, so the strip must be flushed before its pixels are
            // compared.
            SDL_RenderFlush(sdl);
            BlendFill(ours.data(), 256 * 4, 256, 1, *strip->format, fill);
            // Leaves out bits that belong to no channel, where BlendFill and SDL may differ
            // without any visible effect.
            const Uint32 used = strip->format->Rmask | strip->format->Gmask | strip->format->Bmask | strip->format->Amask;
            for (int v = 0; v < 256; ++v) matches = matches && (theirs[v] & used) == (ours[v] & used);
        }
        SDL_DestroyRenderer(sdl);
    }
    asked.emplace_back(format, matches);
    return matches;
}

namespace {

// The channels' shifts known when compiled, for the usual pair of formats.
template <int R, int G, int B, int A>
struct FixedChannels {
    // Named like the members of Channels, so BlendTurnedRows reads in.r or out.a the same way from
    // either type.
    static constexpr int r = R, g = G, b = B, a = A;
};

// Solves for the stretch of each row that can fall inside rect, then tests and blends just those
// pixels. Nothing but rect bounds the texel reads, so rect has to lie within the page.
template <class In, class Out>
void BlendTurnedRows(const In in, const Out out, void* pixels, int pitch, const SDL_Rect& box, const SDL_Surface& page,
                     const SDL_Rect& rect, const float map[6], SDL_Color tint) {
    const float u0 = static_cast<float>(rect.x), u1 = static_cast<float>(rect.x + rect.w);
    const float v0 = static_cast<float>(rect.y), v1 = static_cast<float>(rect.y + rect.h);
    const bool untinted = tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255;
    // Where along a row a coordinate c + d x stays inside [lo, hi).
    const auto span = [](float c, float d, float lo, float hi, float& from, float& to) {
        // The coordinate does not change along the row, so either the whole row passes or none of
        // it does; from = to marks it empty, and dividing by d is avoided.
        if (d == 0) {
            if (c < lo || c >= hi) from = to;
            return;
        }
        float a = (lo - c) / d, b = (hi - c) / d;
        // A negative step enters at hi and leaves at lo, so the ends trade places.
        if (a > b) std::swap(a, b);
        from = std::max(from, a);
        to = std::min(to, b);
    };
    for (int row = 0; row < box.h; ++row) {
        const float y = static_cast<float>(box.y + row) + 0.5f;
        const float cu = map[1] * y + map[2], cv = map[4] * y + map[5];
        // The pixel centres x + 0.5 whose texel lies inside, a pixel wider
        // each way against rounding; each is checked again below.
        float from = static_cast<float>(box.x) + 0.5f, to = static_cast<float>(box.x + box.w) + 0.5f;
        span(cu, map[0], u0, u1, from, to);
        span(cv, map[3], v0, v1, from, to);
        // Written as a negation so that a NaN from the map also skips the row.
        if (!(from < to)) continue;
        // With from = 10.5 and to = 20.5 the exact pixels are 10 to 19, while the loop tries 8 to
        // 21, cut to the box.
        const int x0 = std::max(box.x, static_cast<int>(std::floor(from)) - 2);
        const int x1 = std::min(box.x + box.w, static_cast<int>(std::ceil(to)) + 1);
        // The memory begins at the box's top left corner, so rows count from 0, while taking off
        // box.x lets dst be indexed by target x.
        Uint32* dst = reinterpret_cast<Uint32*>(static_cast<Uint8*>(pixels) + static_cast<ptrdiff_t>(row) * pitch) - box.x;
        for (int x = x0; x < x1; ++x) {
            const float cx = static_cast<float>(x) + 0.5f;
            const float u = map[0] * cx + cu, v = map[3] * cx + cv;
            // Half-open, so two parts that share an edge on the page never both claim a texel
            // coordinate on it.
            if (!(u >= u0 && u < u1 && v >= v0 && v < v1)) continue;
            const Uint32 texel = Row(page, static_cast<int>(v))[static_cast<int>(u)];
            const unsigned ta = texel >> in.a & 0xff;
            if (ta == 0) continue;
            const unsigned tr = texel >> in.r & 0xff, tg = texel >> in.g & 0xff, tb = texel >> in.b & 0xff;
            // An opaque, untinted texel replaces the pixel outright, which is what the blend below
            // would give with keep = 0.
            if (untinted && ta == 255) {
                dst[x] = tr << out.r | tg << out.g | tb << out.b | 255u << out.a;
                continue;
            }
            const unsigned sa = untinted ? ta : Div255(ta * tint.a);
            // A faint texel can round away under the tint: alpha 1 with tint alpha 128 gives 128 /
            // 255 = 0.
            if (sa == 0) continue;
            const unsigned sr = untinted ? tr : Div255(tr * tint.r), sg = untinted ? tg : Div255(tg * tint.g),
                           sb = untinted ? tb : Div255(tb * tint.b);
            const Uint32 d = dst[x];
            const unsigned keep = 255 - sa;
            // Colour sums both products before the one division, unlike BlendFill, which rounds
            // each down by itself. With 200 at alpha 128 over 100: (25600 + 12700) / 255 = 150,
            // where separate rounding would give 100 + 49 = 149. The sum is at most 255 * 255, the
            // limit of Div255.
            dst[x] = Div255(sr * sa + (d >> out.r & 0xff) * keep) << out.r |
                     Div255(sg * sa + (d >> out.g & 0xff) * keep) << out.g |
                     Div255(sb * sa + (d >> out.b & 0xff) * keep) << out.b | (sa + Div255((d >> out.a & 0xff) * keep)) << out.a;
        }
    }
}

}  // namespace

// Both branches run the same arithmetic and differ only in whether the shifts are constants, so a
// change in BlendTurnedRows reaches both. Other pairs of formats take the general branch.
void BlendTurned(void* pixels, int pitch, const SDL_PixelFormat& format, const SDL_Rect& box, const SDL_Surface& page,
                 const SDL_Rect& rect, const float map[6], SDL_Color tint) {
    // Pages are RGBA32; the renderer's caches mostly ARGB8888.
    if (page.format->format == SDL_PIXELFORMAT_ABGR8888 && format.format == SDL_PIXELFORMAT_ARGB8888)
        BlendTurnedRows(FixedChannels<0, 8, 16, 24>{}, FixedChannels<16, 8, 0, 24>{}, pixels, pitch, box, page, rect, map, tint);
    else
        BlendTurnedRows(Channels(*page.format), Channels(format), pixels, pitch, box, page, rect, map, tint);
}

void Tint(SDL_Surface& picture, SDL_Color tint) {
    const Channels ch(*picture.format);
    for (int y = 0; y < picture.h; ++y) {
        Uint32* row = Row(picture, y);
        for (int x = 0; x < picture.w; ++x) {
            const Uint32 p = row[x];
            // The products are taken on straight colour, so 200 under a tint of 128 gives 100;
            // tint.a plays no part.
            row[x] = ch.Pack((p >> ch.r & 0xff) * tint.r / 255, (p >> ch.g & 0xff) * tint.g / 255,
                             (p >> ch.b & 0xff) * tint.b / 255, p >> ch.a & 0xff);
        }
    }
}

SDL_Rect VisibleBox(const SDL_Surface& s, bool& opaque) {
    const Uint32 aMask = s.format->Amask;
    // x1 = -1 stands for nothing seen yet, and is tested after the loop.
    int x0 = s.w, y0 = s.h, x1 = -1, y1 = -1;
    opaque = s.w > 0 && s.h > 0;
    for (int y = 0; y < s.h; ++y) {
        const Uint32* row = Row(s, y);
        // Opaque so far: every pixel is looked at; after, only a row's ends
        // from either side in to what shows (a frame's clear middle unread).
        if (opaque) {
            // Stops at the first pixel that is not fully opaque, and the same row is then scanned
            // again from its ends. In a format without an alpha mask every pixel passes, so the
            // whole picture counts as opaque.
            for (int x = 0; x < s.w && opaque; ++x) opaque = (row[x] & aMask) == aMask;
            if (opaque) {
                x0 = 0;
                x1 = s.w - 1;
                y0 = std::min(y0, y);
                y1 = y;
                continue;
            }
        }
        int left = 0;
        while (left < s.w && (row[left] & aMask) == 0) ++left;
        if (left == s.w) continue;
        // Needs no lower bound: the scan from the left has already found a pixel that shows, so
        // this one stops there at the latest.
        int right = s.w - 1;
        while ((row[right] & aMask) == 0) --right;
        x0 = std::min(x0, left);
        x1 = std::max(x1, right);
        y0 = std::min(y0, y);
        y1 = y;
    }
    if (x1 < 0) {
        opaque = false;
        return {0, 0, 0, 0};
    }
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

namespace {

// A box about the picture's middle every pixel of which has the alpha held:
// the larger of the run of it through the middle row grown up and down while
// the rows hold it, and a box grown from the middle on every side.
template <class Holds>
SDL_Rect InteriorWhere(const SDL_Surface& s, Holds holds) {
    const Uint32 aMask = s.format->Amask;
    auto at = [&](int x, int y) { return holds(Row(s, y)[x] & aMask, aMask); };
    const int cx = s.w / 2, cy = s.h / 2;
    // The size is tested first, because an empty picture has no middle pixel to read.
    if (s.w <= 0 || s.h <= 0 || !at(cx, cy)) return {0, 0, 0, 0};
    int x0 = cx, x1 = cx + 1;
    while (x0 > 0 && at(x0 - 1, cy)) --x0;
    while (x1 < s.w && at(x1, cy)) ++x1;
    auto rowHolds = [&](int y) {
        for (int x = x0; x < x1; ++x)
            if (!at(x, y)) return false;
        return true;
    };
    int y0 = cy, y1 = cy + 1;
    while (y0 > 0 && rowHolds(y0 - 1)) --y0;
    while (y1 < s.h && rowHolds(y1)) ++y1;
    const SDL_Rect run{x0, y0, x1 - x0, y1 - y0};
    // The threshold is a quarter of the area: in a 100 x 100 picture a run of 100 x 25 is returned
    // at once and the second search is skipped.
    if (run.w * run.h >= s.w * s.h / 4) return run;  // most of it: enough
    // A round picture's middle row spans it all and no row above holds
    // that: a box grown from the middle a ring at a time, as long as each
    // ring holds, finds what lies inside the circle.
    int left = cx, right = cx + 1, top = cy, bottom = cy + 1;
    const auto columnHolds = [&](int x, int from, int to) {
        for (int y = from; y < to; ++y)
            if (!at(x, y)) return false;
        return true;
    };
    const auto rowSpanHolds = [&](int y, int from, int to) {
        for (int x = from; x < to; ++x)
            if (!at(x, y)) return false;
        return true;
    };
    // Each side moves by itself, so one that is blocked does not stop the others. A strip is
    // tested over the box's current span, with the rows using the columns just gained, so corners
    // are covered and the box holds throughout. It ends after a pass in which no side moved.
    for (bool grew = true; grew;) {
        grew = false;
        if (left > 0 && columnHolds(left - 1, top, bottom)) --left, grew = true;
        if (right < s.w && columnHolds(right, top, bottom)) ++right, grew = true;
        if (top > 0 && rowSpanHolds(top - 1, left, right)) --top, grew = true;
        if (bottom < s.h && rowSpanHolds(bottom, left, right)) ++bottom, grew = true;
    }
    const SDL_Rect grown{left, top, right - left, bottom - top};
    // On equal areas the run through the middle row wins.
    return grown.w * grown.h > run.w * run.h ? grown : run;
}

}  // namespace

SDL_Rect OpaqueInterior(const SDL_Surface& s) {
    // Alpha is compared in place, still under its mask, so no shift is needed.
    return InteriorWhere(s, [](Uint32 alpha, Uint32 full) { return alpha == full; });
}

SDL_Rect ClearInterior(const SDL_Surface& s) {
    return InteriorWhere(s, [](Uint32 alpha, Uint32) { return alpha == 0; });
}

// The box is not clipped, so it must lie inside the picture. A failed conversion gives null.
SurfacePtr Crop(const SDL_Surface& s, const SDL_Rect& box, Uint32 format) {
    if (format == SDL_PIXELFORMAT_UNKNOWN) format = s.format->format;
    SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, std::max(box.w, 1), std::max(box.h, 1), 32, format));
    if (!out) return out;
    // Points at the box's first pixel: box 3, 2 with a pitch of 256 and 4 bytes a pixel starts at
    // 2 * 256 + 12 = 524. The source pitch stays the full row's, which steps over what lies beside
    // the box.
    const auto* from = static_cast<const Uint8*>(s.pixels) + box.y * s.pitch + box.x * s.format->BytesPerPixel;
    if (SDL_ConvertPixels(box.w, box.h, s.format->format, from, s.pitch, format, out->pixels, out->pitch) != 0) return nullptr;
    return out;
}

}  // namespace tw::RendererPixels
