#pragma once
// One named image packed into an atlas page. Plain data: the renderer draws
// rect of atlas->Texture(renderer, page).
#include <SDL_rect.h>

#include <string>

namespace tw {

class SpriteAtlas;

// How much room a page asked for ahead may take (SpriteAtlas::Prefetch).
enum class PageAhead { Soon, Spare };

struct Sprite {
    std::string name;                     // the file name without extension
    const SpriteAtlas* atlas = nullptr;   // the atlas that owns this sprite
    int page = 0;                         // which page (surface, texture) of the atlas
    SDL_Rect rect{};                      // pixel rect on that page; w, h are the sprite's size

    int Width() const { return rect.w; }
    int Height() const { return rect.h; }
};

}  // namespace tw
