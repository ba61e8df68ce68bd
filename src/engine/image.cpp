/*
 * Derives from the sprite's pixel size both what an image asks of the layout and which part of its
 * rectangle it covers, and requests the atlas pages of a whole subtree ahead of time.
 */
#include "engine/image.h"

#include "engine/node.h"
#include "engine/sprite.h"
#include "engine/sprite_atlas.h"

namespace tw {

Vector2 Image::SpriteSize() const {
    // A sprite pixel is a canvas unit, as the art is drawn for the reference screen.
    if (!sprite) return {};
    return {static_cast<float>(sprite->Width()), static_cast<float>(sprite->Height())};
}

Rect Image::DrawnRect(const Rect& rect, Vector2 pivot) const {
    Vector2 size = SpriteSize();
    // A missing sprite has size zero, so this return also keeps the divisions below from dividing
    // by zero.
    if (!preserveAspect || size.x <= 0 || size.y <= 0 || rect.width == 0 || rect.height == 0) return rect;
    float spriteAspect = size.x / size.y;
    float rectAspect = rect.width / rect.height;
    Rect r = rect;
    // A 200 by 100 sprite in a 100 by 100 rectangle compares 2 with 1: the width stays, the height
    // becomes 50, and a pivot.y of 0.5 moves y by 25.
    if (spriteAspect > rectAspect) {
        r.height = rect.width / spriteAspect;
        r.y += (rect.height - r.height) * pivot.y;
    } else {
        r.width = rect.height * spriteAspect;
        r.x += (rect.width - r.width) * pivot.x;
    }
    return r;
}

float Image::PreferredSize(int axis) const {
    Vector2 size = SpriteSize();
    return axis == 0 ? size.x : size.y;
}

void PrefetchImagePages(Node& root, PageAhead ahead) {
    for (const Image* image : root.GetComponentsInChildren<Image>(true))
        if (image->sprite && image->sprite->atlas) image->sprite->atlas->Prefetch(image->sprite->page, ahead);
}

}  // namespace tw
