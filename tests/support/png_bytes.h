// A PNG of one colour, made in memory: test stand-in for a downloaded image.
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tw::test {

inline std::string PngBytes(int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return {};
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, r, g, b, a));
    // Written to memory, not a file: tests run side by side in many processes.
    std::vector<char> buffer(static_cast<size_t>(w) * h * 8 + 4096);
    SDL_RWops* out = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
    std::string bytes;
    if (out && IMG_SavePNG_RW(surface, out, 0) == 0)
        bytes.assign(buffer.data(), static_cast<size_t>(SDL_RWtell(out)));
    if (out) SDL_RWclose(out);
    SDL_FreeSurface(surface);
    return bytes;
}

}  // namespace tw::test
