#pragma once
// A software renderer over a 1080 x 1920 surface, so a benchmark draws the
// frames a phone would without a window.
#include <SDL.h>

#include "engine/node.h"
#include "engine/renderer.h"
#include "engine/sprite_atlas.h"

namespace tw {

struct Offscreen {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ~Offscreen() {
        SpriteAtlas::ReleaseTexturesOf(renderer);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }

    // Cleared (where the tree does not cover it), the tree drawn and presented.
    void Frame(Renderer& drawer, Node& root) {
        drawer.DrawFrame(root, renderer, Color::Black());
        SDL_RenderPresent(renderer);
    }
    // Cleared and presented: what a frame costs before anything is drawn.
    void BareFrame() {
        Clear();
        SDL_RenderPresent(renderer);
    }

private:
    void Clear() {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
    }
};

}  // namespace tw
