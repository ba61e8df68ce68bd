#pragma once
// A drawn rectangle: a sprite tinted by the colour, or the plain colour when
// there is no sprite. Filled images show only a part of themselves (a bar, a
// clock-like sweep) by their fill amount.
#include "engine/component.h"
#include "engine/graphic.h"
#include "engine/layout_element.h"
#include "engine/sprite.h"

namespace tw {

class Node;

class Image : public CloneableComponent<Image>, public Graphic, public ILayoutElement {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Where the fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom,
    // 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
    enum FillOrigin { Left = 0, Right = 1, Bottom = 0, Top = 1 };
    enum RadialOrigin { RadialBottom = 0, RadialRight = 1, RadialTop = 2, RadialLeft = 3 };

    const Sprite* sprite = nullptr;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    float fillAmount = 1;
    int fillOrigin = 0;
    bool fillClockwise = true;
    // Shrinks the drawing inside the rectangle to the sprite's proportions.
    bool preserveAspect = false;
    // Draws in shades of grey (locked items).
    bool greyscale = false;

    // The sprite's own size in canvas units (0 without a sprite).
    Vector2 SpriteSize() const;
    // Part of the rectangle (given in any units) that the image covers once
    // preserveAspect is applied; the whole rectangle otherwise.
    Rect DrawnRect(const Rect& rect, Vector2 pivot) const;

    float PreferredSize(int axis) const override;
};

// Asks the atlases ahead for the pages of every image's sprite under root,
// hidden ones included, so a screen about to show finds them decoded.
void PrefetchImagePages(Node& root, PageAhead ahead = PageAhead::Soon);

}  // namespace tw
