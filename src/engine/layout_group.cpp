/*
 * Holds the placement and alignment arithmetic the layout groups build on. Positions come in as
 * distances from the group's upper-left corner and are written as anchored positions of the
 * child's pivot.
 */
#include "engine/layout_group.h"

#include "engine/node.h"

namespace tw {

std::vector<Node*> LayoutGroup::LayoutChildren(const Node& self) {
    std::vector<Node*> out;
    for (auto& c : self.Children())
        if (c->ActiveSelf()) out.push_back(c.get());
    return out;
}

float LayoutGroup::ChildSize(const Node& child, int axis, Vector2 ownSize) {
    Vector2 s = child.Transform().SizeIn(ownSize);
    return axis == 0 ? s.x : s.y;
}

void LayoutGroup::SetChildAlongAxis(Node& child, int axis, float pos, float size, Vector2 ownSize) {
    RectTransform& t = child.Transform();
    const Vector2 pinned{0, 1};
    if (t.anchorMin != pinned || t.anchorMax != pinned) {
        // The size is read while the old anchors still apply; once both anchors are one point,
        // sizeDelta alone holds the size.
        t.sizeDelta = t.SizeIn(ownSize);
        t.anchorMin = pinned;
        t.anchorMax = pinned;
    }
    if (axis == 0) {
        t.sizeDelta.x = size;
        t.anchoredPosition.x = pos + size * t.pivot.x;
    } else {
        t.sizeDelta.y = size;
        // Anchored y grows upwards while pos runs downwards: pos 10, size 40 and pivot 0.5 give
        // -10 - 20 = -30.
        t.anchoredPosition.y = -pos - size * (1 - t.pivot.y);
    }
}

void LayoutGroup::SetTotals(int axis, float min, float preferred, float flexible) {
    totalMin_[axis] = min;
    totalPreferred_[axis] = preferred;
    totalFlexible_[axis] = flexible;
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
    return axis == 0 ? AlignmentX(childAlignment) : AlignmentFromTop(childAlignment);
}

float LayoutGroup::StartOffset(int axis, float requiredWithoutPadding, Vector2 ownSize) const {
    float required = requiredWithoutPadding + padding.Along(axis);
    float available = axis == 0 ? ownSize.x : ownSize.y;
    // With 300 available, 200 required and an alignment of 0.5, content starts 50 past the leading
    // padding. Oversized content makes this negative.
    float surplus = available - required;
    return (axis == 0 ? padding.left : padding.top) + surplus * AlignmentOnAxis(axis);
}

}  // namespace tw
