#include "ui/fit_reference_height.h"

#include <algorithm>

#include "engine/node.h"
#include "engine/rect_transform.h"

namespace tw {

void FitReferenceHeight::Fit() {
    Node* parent = GetNode().Parent();
    if (!parent || referenceHeight <= bottomMargin) return;
    const Vector2 size = parent->Transform().RectSize();
    // As tall as the parent where it is tall enough (the stage then lies as
    // a stretched node would), else the reference height, scaled down.
    const float height = std::max(size.y, referenceHeight);
    const float scale = size.y >= referenceHeight || size.y <= bottomMargin
                            ? 1.0f
                            : (size.y - bottomMargin) / (referenceHeight - bottomMargin);
    RectTransform& t = GetNode().Transform();
    // The stage's point at the margin's top stays at the margin's top.
    t.anchorMin = t.anchorMax = {0.5f, 0};
    t.pivot = {0.5f, bottomMargin / height};
    t.anchoredPosition = {0, bottomMargin};
    t.sizeDelta = {size.x, height};
    t.localScale.x = scale;
    t.localScale.y = scale;
}

}  // namespace tw
