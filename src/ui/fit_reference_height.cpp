#include "ui/fit_reference_height.h"

#include <algorithm>

#include "engine/node.h"
#include "engine/rect_transform.h"

namespace tw {

void FitReferenceHeight::Fit() {
    Node* parent = GetNode().Parent();
    if (!parent || referenceHeight <= 0) return;
    const float height = parent->Transform().RectSize().y;
    const float scale = height > 0 ? std::min(1.0f, height / referenceHeight) : 1.0f;
    RectTransform& t = GetNode().Transform();
    if (t.localScale.x != scale || t.localScale.y != scale) {
        t.localScale.x = scale;
        t.localScale.y = scale;
    }
}

}  // namespace tw
