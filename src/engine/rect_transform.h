#pragma once
// The placement of a node on the canvas, in canvas units with y up.
// Every node has exactly one.
#include "engine/math.h"

namespace tw {

class Node;

class RectTransform {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0, 0};
    Vector2 sizeDelta{100, 100};
    Vector3 localScale{1, 1, 1};
    float localRotationZ = 0;  // degrees, counter-clockwise

    // Stretches between the anchors with these insets from the parent's edges.
    void SetInsets(float left, float right, float top, float bottom);
    float Left() const;
    float Right() const;
    float Top() const;
    float Bottom() const;

    // Size of this rectangle given its parent's size.
    Vector2 SizeIn(Vector2 parentSize) const;
    // This rectangle in its parent's local space (origin at the parent's pivot).
    Rect LocalRectIn(const Rect& parentLocalRect) const;

    // Resolved each layout pass: the rectangle in canvas units, ignoring
    // rotation, the scale accumulated from the ancestors, and the rectangle's
    // own size before any scale (kept apart so that a node scaled to 0, as
    // tweens hide things, still gives its children its real size).
    Rect worldRect{};
    Vector2 worldScale{1, 1};
    Vector2 rectSize{};
    // The rectangle's own size as resolved last (width, height).
    Vector2 RectSize() const { return rectSize; }

    // What the layout pass last placed the rectangle from, so the frame's
    // pass re-places only what changed; not a setting.
    struct Placed {
        Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        float scaleX = 0, scaleY = 0;
        const Node* parent = nullptr;
        bool active = false;
        bool valid = false;
        bool operator==(const Placed&) const = default;
    };
    Placed placed;
};

}  // namespace tw
