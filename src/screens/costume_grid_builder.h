#pragma once
// Pieces the wardrobe and the costume book build alike: their atlas and a
// scrolling grid of cells.
#include <string>

#include "core/image_manager.h"
#include "ui/ui_kit.h"

namespace tw {

// The wardrobe's art (atlases/Wardrobe): frames, tabs, cells, badges. Copies
// share the loaded atlas; keep one with the screen that shows its sprites.
AtlasSetting WardrobeArt();
// A sprite of that art; null (logged once) when the art is missing, and the
// image then shows its plain colour.
const Sprite* WardrobeSprite(const AtlasSetting& art, std::string_view name);

struct ScrollGridLayout {
    Vector2 cellSize{150, 150};
    Vector2 spacing{18, 18};
    int columns = 6;
    float padding = 16;
};

// A clipped viewport at place that scrolls a grid vertically; returns the
// grid ("Content"), anchored at the viewport's top and as tall as its cells.
Node& ScrollGrid(Node& parent, std::string name, const ui::Place& place, const ScrollGridLayout& layout);

}  // namespace tw
