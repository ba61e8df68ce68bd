#pragma once
// What every drawn UI element has: a colour and whether it catches the
// pointer. Images and texts mix it in beside their component base.
#include "engine/math.h"

namespace tw {

class Graphic {
public:
    virtual ~Graphic() = default;

    Color color = Color::White();
    // Catches presses (and blocks those beneath it) even when transparent.
    bool raycastTarget = true;

    // A multiplier that a button's press tint sets; not a setting.
    Color tint = Color::White();
    // The mesh must be rebuilt (with its modifiers) before the next draw.
    virtual void SetVerticesDirty() {}

    Color TintedColor() const { return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a}; }
};

}  // namespace tw
