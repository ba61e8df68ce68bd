/*
 * Converts between a rectangle's stored position, size and pivot and its insets from the anchors,
 * and resolves it against a parent's rectangle. Results depend on the current pivot, which both
 * directions must share.
 */
#include "engine/rect_transform.h"

namespace tw {

// Corners relative to the anchors, as the insets are defined.
static Vector2 OffsetMin(const RectTransform& t) {
    return {t.anchoredPosition.x - t.sizeDelta.x * t.pivot.x, t.anchoredPosition.y - t.sizeDelta.y * t.pivot.y};
}
static Vector2 OffsetMax(const RectTransform& t) {
    return {t.anchoredPosition.x + t.sizeDelta.x * (1 - t.pivot.x),
            t.anchoredPosition.y + t.sizeDelta.y * (1 - t.pivot.y)};
}

void RectTransform::SetInsets(float left, float right, float top, float bottom) {
    Vector2 min{left, bottom};
    Vector2 max{-right, -top};
    // Size beyond the anchor box: insets of 10 left and right give -20. Changing the pivot
    // afterwards shifts the insets.
    sizeDelta = max - min;
    anchoredPosition = {min.x + sizeDelta.x * pivot.x, min.y + sizeDelta.y * pivot.y};
}

float RectTransform::Left() const { return OffsetMin(*this).x; }
float RectTransform::Bottom() const { return OffsetMin(*this).y; }
float RectTransform::Right() const { return -OffsetMax(*this).x; }
float RectTransform::Top() const { return -OffsetMax(*this).y; }

Vector2 RectTransform::SizeIn(Vector2 parentSize) const {
    return {(anchorMax.x - anchorMin.x) * parentSize.x + sizeDelta.x,
            (anchorMax.y - anchorMin.y) * parentSize.y + sizeDelta.y};
}

Rect RectTransform::LocalRectIn(const Rect& parent) const {
    Vector2 size = SizeIn({parent.width, parent.height});
    // The anchor reference point is the pivot's share of the anchor box.
    float ax = parent.x + parent.width * (anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x);
    float ay = parent.y + parent.height * (anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y);
    float px = ax + anchoredPosition.x;
    float py = ay + anchoredPosition.y;
    // With anchors 0 to 1, pivot 0.5, sizeDelta -20 and anchoredPosition 0, a parent 200 wide from
    // x -100 gives width 180, the pivot at 0 and the left edge at -90.
    return {px - size.x * pivot.x, py - size.y * pivot.y, size.x, size.y};
}

}  // namespace tw
