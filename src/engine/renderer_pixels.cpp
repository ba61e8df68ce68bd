#include "engine/renderer_pixels.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tw::RendererPixels {

namespace {

SurfacePtr MakeSurface(int width, int height) {
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1), 32, SDL_PIXELFORMAT_RGBA32));
    if (s) SDL_FillRect(s.get(), nullptr, 0);
    return s;
}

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
        const float k = af / 255.f;
        return {static_cast<float>(p >> r & 0xff) * k, static_cast<float>(p >> g & 0xff) * k,
                static_cast<float>(p >> b & 0xff) * k, af};
    }
};

void Store(SDL_Surface& out, const std::vector<Premultiplied>& pixels) {
    const Channels ch(*out.format);
    auto byte = [](float v) { return static_cast<Uint32>(std::clamp(v * 255.f + 0.5f, 0.f, 255.f)); };
    for (int y = 0; y < out.h; ++y) {
        Uint32* row = Row(out, y);
        const Premultiplied* from = pixels.data() + static_cast<size_t>(y) * out.w;
        for (int x = 0; x < out.w; ++x) {
            const Premultiplied& p = from[x];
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

SurfacePtr Compose(int width, int height, const std::vector<Layer>& layers) {
    SurfacePtr out = MakeSurface(width, height);
    if (!out) return out;
    std::vector<Premultiplied> acc(static_cast<size_t>(out->w) * out->h);
    for (const Layer& layer : layers) {
        const SDL_Surface* m = layer.mask;
        if (!m || layer.color.a == 0) continue;
        const Uint32 aMask = m->format->Amask;
        const int aShift = m->format->Ashift;
        const float cr = layer.color.r / 255.f, cg = layer.color.g / 255.f, cb = layer.color.b / 255.f;
        const float ca = layer.color.a / 255.f / 255.f;
        const int x0 = std::max(0, layer.x), x1 = std::min(out->w, layer.x + m->w);
        const int y0 = std::max(0, layer.y), y1 = std::min(out->h, layer.y + m->h);
        for (int y = y0; y < y1; ++y) {
            const Uint32* src = Row(*m, y - layer.y);
            Premultiplied* dst = acc.data() + static_cast<size_t>(y) * out->w;
            for (int x = x0; x < x1; ++x) {
                const float a = static_cast<float>((src[x - layer.x] & aMask) >> aShift) * ca;
                if (a <= 0) continue;
                Premultiplied& d = dst[x];
                const float keep = 1 - a;
                d.r = cr * a + d.r * keep;
                d.g = cg * a + d.g * keep;
                d.b = cb * a + d.b * keep;
                d.a = a + d.a * keep;
            }
        }
    }
    Store(*out, acc);
    return out;
}

SurfacePtr Transform(const SDL_Surface& source, const float m[4]) {
    const float w = static_cast<float>(source.w), h = static_cast<float>(source.h);
    // The corners' extent about the centre.
    const float ex = (std::fabs(m[0]) * w + std::fabs(m[1]) * h) / 2;
    const float ey = (std::fabs(m[2]) * w + std::fabs(m[3]) * h) / 2;
    const int ow = static_cast<int>(std::ceil(ex * 2)) + 2, oh = static_cast<int>(std::ceil(ey * 2)) + 2;
    const float det = m[0] * m[3] - m[1] * m[2];
    SurfacePtr out = MakeSurface(ow, oh);
    if (!out || std::fabs(det) < 1e-6f) return out;
    // Output pixel -> source texel.
    const float i0 = m[3] / det, i1 = -m[1] / det, i2 = -m[2] / det, i3 = m[0] / det;
    std::vector<Premultiplied> src(static_cast<size_t>(source.w) * source.h);
    const Channels ch(*source.format);
    for (int y = 0; y < source.h; ++y) {
        const Uint32* row = Row(source, y);
        for (int x = 0; x < source.w; ++x) src[static_cast<size_t>(y) * source.w + x] = ch.Unpack(row[x]);
    }
    auto at = [&](int x, int y) -> Premultiplied {
        if (x < 0 || y < 0 || x >= source.w || y >= source.h) return {};
        return src[static_cast<size_t>(y) * source.w + x];
    };
    std::vector<Premultiplied> acc(static_cast<size_t>(ow) * oh);
    const float ocx = ow / 2.f, ocy = oh / 2.f;
    for (int y = 0; y < oh; ++y) {
        for (int x = 0; x < ow; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - ocx, dy = static_cast<float>(y) + 0.5f - ocy;
            // Texel centres sit at half steps.
            const float sx = i0 * dx + i1 * dy + w / 2 - 0.5f, sy = i2 * dx + i3 * dy + h / 2 - 0.5f;
            if (sx <= -1 || sy <= -1 || sx >= w || sy >= h) continue;
            const int fx = static_cast<int>(std::floor(sx)), fy = static_cast<int>(std::floor(sy));
            const float tx = sx - fx, ty = sy - fy;
            const Premultiplied p00 = at(fx, fy), p10 = at(fx + 1, fy), p01 = at(fx, fy + 1), p11 = at(fx + 1, fy + 1);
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
                const Uint8 l = Luminance(r, g, b);
                row[x] = SDL_MapRGBA(out->format, l, l, l, a);
            }
        }
    }
    return out;
}

SDL_Rect VisibleBox(const SDL_Surface& s, bool& opaque) {
    const Uint32 aMask = s.format->Amask;
    int x0 = s.w, y0 = s.h, x1 = -1, y1 = -1;
    opaque = true;
    for (int y = 0; y < s.h; ++y) {
        const Uint32* row = Row(s, y);
        for (int x = 0; x < s.w; ++x) {
            const Uint32 a = row[x] & aMask;
            if (a != aMask) opaque = false;
            if (a == 0) continue;
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
    }
    if (x1 < 0) {
        opaque = false;
        return {0, 0, 0, 0};
    }
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

SDL_Rect OpaqueInterior(const SDL_Surface& s) {
    const Uint32 aMask = s.format->Amask;
    auto opaque = [&](int x, int y) { return (Row(s, y)[x] & aMask) == aMask; };
    const int cx = s.w / 2, cy = s.h / 2;
    if (s.w <= 0 || s.h <= 0 || !opaque(cx, cy)) return {0, 0, 0, 0};
    int x0 = cx, x1 = cx + 1;
    while (x0 > 0 && opaque(x0 - 1, cy)) --x0;
    while (x1 < s.w && opaque(x1, cy)) ++x1;
    auto rowHolds = [&](int y) {
        for (int x = x0; x < x1; ++x)
            if (!opaque(x, y)) return false;
        return true;
    };
    int y0 = cy, y1 = cy + 1;
    while (y0 > 0 && rowHolds(y0 - 1)) --y0;
    while (y1 < s.h && rowHolds(y1)) ++y1;
    return {x0, y0, x1 - x0, y1 - y0};
}

SurfacePtr Crop(const SDL_Surface& s, const SDL_Rect& box) {
    SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, std::max(box.w, 1), std::max(box.h, 1), 32, s.format->format));
    if (!out) return out;
    const int bytes = s.format->BytesPerPixel;
    for (int y = 0; y < out->h; ++y)
        std::memcpy(static_cast<Uint8*>(out->pixels) + y * out->pitch,
                    static_cast<const Uint8*>(s.pixels) + (box.y + y) * s.pitch + box.x * bytes,
                    static_cast<size_t>(out->w) * bytes);
    return out;
}

}  // namespace tw::RendererPixels
