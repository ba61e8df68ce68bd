/*
 * Measures and places children in a line, one axis per call. CalculateLayoutInput adds the
 * children up along the main axis and takes the largest across it, then stores the totals.
 * SetLayout reads those totals back on the main axis, so measuring an axis has to come before
 * placing it. Both passes ask GetChildSizes, which keeps the measured and the placed sizes in
 * agreement.
 */
#include "engine/linear_layout_group.h"

#include <algorithm>

#include "engine/layout_utility.h"
#include "engine/node.h"

namespace tw {

LinearLayoutGroup::ChildSizes LinearLayoutGroup::GetChildSizes(const Node& child, int axis,
                                                               Vector2 ownSize) const {
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    ChildSizes s{};
    if (control) {
        LayoutSizes sizes = LayoutUtility::GetSizes(child, axis);
        s = {sizes.min, sizes.preferred, sizes.flexible};
    } else {
        // An uncontrolled child keeps its current size, so minimum and preferred are equal and it
        // cannot shrink.
        s.min = s.preferred = ChildSize(child, axis, ownSize);
        s.flexible = 0;
    }
    // Forced expansion gives a flexible weight of at least 1; a larger weight of the child's own
    // stays.
    if (expand) s.flexible = std::max(s.flexible, 1.f);
    return s;
}

void LinearLayoutGroup::CalculateLayoutInput(Node& self, int axis) {
    Vector2 ownSize = self.Transform().RectSize();
    auto children = LayoutChildren(self);
    float pad = padding.Along(axis);
    float totalMin = pad, totalPreferred = pad, totalFlexible = 0;
    bool alongMain = axis == MainAxis();
    for (size_t i = 0; i < children.size(); ++i) {
        ChildSizes s = GetChildSizes(*children[i], axis, ownSize);
        if (alongMain) {
            // The gap goes before each child but the first: three children with spacing 10 add 20.
            float gap = i > 0 ? spacing : 0;
            totalMin += s.min + gap;
            totalPreferred += s.preferred + gap;
            totalFlexible += s.flexible;
        } else {
            totalMin = std::max(totalMin, s.min + pad);
            totalPreferred = std::max(totalPreferred, s.preferred + pad);
            totalFlexible = std::max(totalFlexible, s.flexible);
        }
    }
    totalPreferred = std::max(totalMin, totalPreferred);
    SetTotals(axis, totalMin, totalPreferred, totalFlexible);
}

void LinearLayoutGroup::SetLayout(Node& self, int axis, Vector2 ownSize) {
    auto children = LayoutChildren(self);
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    float size = axis == 0 ? ownSize.x : ownSize.y;
    float alignment = AlignmentOnAxis(axis);

    if (axis != MainAxis()) {
        float inner = size - padding.Along(axis);
        for (Node* child : children) {
            ChildSizes s = GetChildSizes(*child, axis, ownSize);
            // With size 120 and padding 20, inner is 100: a child preferring 60 gets 60, a
            // flexible one 100. The inner max keeps the upper bound from falling below s.min,
            // which std::clamp requires.
            float required = std::clamp(inner, s.min, std::max(s.min, s.flexible > 0 ? size : s.preferred));
            float start = StartOffset(axis, required, ownSize);
            if (control) {
                SetChildAlongAxis(*child, axis, start, required, ownSize);
            } else {
                float own = ChildSize(*child, axis, ownSize);
                // The child keeps its own size and is aligned inside its slot: 40 in a slot of 100
                // at alignment 0.5 starts 30 further in.
                SetChildAlongAxis(*child, axis, start + (required - own) * alignment, own, ownSize);
            }
        }
        return;
    }

    float pos = axis == 0 ? padding.left : padding.top;
    float flexibleShare = 0;
    float surplus = size - PreferredSize(axis);
    if (surplus > 0) {
        // Nobody takes the surplus, so the block of children is aligned as a whole. Otherwise a
        // surplus of 100 over a total weight of 2 gives 50 per unit of weight.
        if (FlexibleSize(axis) == 0)
            pos = StartOffset(axis, PreferredSize(axis) - padding.Along(axis), ownSize);
        else
            flexibleShare = surplus / FlexibleSize(axis);
    }
    // Short of space: every child gives up the same share of what lies
    // between its minimum and its preferred size.
    float minToPreferred = 0;
    // Totals of 100 and 200 with 150 available give 0.5, so a child of 50 to 100 gets 75. Equal
    // totals would divide by zero; the 0 then serves, as each child's minimum is its preferred
    // size.
    if (MinSize(axis) != PreferredSize(axis))
        minToPreferred = Mathf::Clamp01((size - MinSize(axis)) / (PreferredSize(axis) - MinSize(axis)));
    for (Node* child : children) {
        ChildSizes s = GetChildSizes(*child, axis, ownSize);
        float childSize = Mathf::Lerp(s.min, s.preferred, minToPreferred) + s.flexible * flexibleShare;
        if (control) {
            SetChildAlongAxis(*child, axis, pos, childSize, ownSize);
        } else {
            float own = ChildSize(*child, axis, ownSize);
            SetChildAlongAxis(*child, axis, pos + (childSize - own) * alignment, own, ownSize);
        }
        // Moves on by the slot, not by the size an uncontrolled child kept.
        pos += childSize + spacing;
    }
}

}  // namespace tw
