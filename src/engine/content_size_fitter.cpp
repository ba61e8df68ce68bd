/*
 * Sets one axis of the node's sizeDelta from its minimum or preferred size.
 */
#include "engine/content_size_fitter.h"

#include "engine/layout_utility.h"
#include "engine/node.h"

namespace tw {

void ContentSizeFitter::SetLayout(int axis, Vector2 parentSize) {
    FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    if (mode == FitMode::Unconstrained) return;
    Node& node = GetNode();
    float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(node, axis)
                                          : LayoutUtility::GetPreferredSize(node, axis);
    RectTransform& t = node.Transform();
    // The share of the parent spanned by the anchors is taken off: size 300, anchors 0 to 0.5 and
    // a parent 400 wide give 300 - 200 = 100.
    if (axis == 0)
        t.sizeDelta.x = size - (t.anchorMax.x - t.anchorMin.x) * parentSize.x;
    else
        t.sizeDelta.y = size - (t.anchorMax.y - t.anchorMin.y) * parentSize.y;
}

}  // namespace tw
