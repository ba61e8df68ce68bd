/*
 * Reads back the three insets that must stay and writes them together with the new one through a
 * single SetInsets call. Each setter returns the rectangle it was given, so calls can be chained.
 */
#include "ui/rect_transform_offsets.h"

namespace tw {

RectTransform& RectTransformOffsets::SetLeft(RectTransform& rect, float value) {
    rect.SetInsets(value, rect.Right(), rect.Top(), rect.Bottom());
    return rect;
}

RectTransform& RectTransformOffsets::SetRight(RectTransform& rect, float value) {
    rect.SetInsets(rect.Left(), value, rect.Top(), rect.Bottom());
    return rect;
}

RectTransform& RectTransformOffsets::SetTop(RectTransform& rect, float value) {
    rect.SetInsets(rect.Left(), rect.Right(), value, rect.Bottom());
    return rect;
}

RectTransform& RectTransformOffsets::SetBottom(RectTransform& rect, float value) {
    rect.SetInsets(rect.Left(), rect.Right(), rect.Top(), value);
    return rect;
}

}  // namespace tw
