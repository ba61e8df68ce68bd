#pragma once
// Sets one edge inset of a rectangle and keeps the other three edges where
// they are.
#include "engine/rect_transform.h"

namespace tw {

class RectTransformOffsets {
public:
    static RectTransform& SetLeft(RectTransform& rect, float value);
    static RectTransform& SetRight(RectTransform& rect, float value);
    static RectTransform& SetTop(RectTransform& rect, float value);
    static RectTransform& SetBottom(RectTransform& rect, float value);
};

}  // namespace tw
