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

// The drawn rims of the wardrobe, the book and the shop stretch over their
// frame, so their inner edge lies a share of the frame's size in from each
// edge (28 of the sprite's 512, and a little room).
constexpr float kRimOpening = 32.0f / 512;
// A child covering the part of `framed` that its rim leaves open, where
// headings and controls stand clear of the rim whatever the frame's size.
Node& InsideRim(Node& framed, std::string name);

// Stretches a node over its parent's height, less `bottom` below and `top`
// above, so it fits a short screen as well as a tall one; width and x stay.
void SpanHeight(Node& node, float bottom, float top);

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
