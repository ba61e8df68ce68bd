#pragma once
// What every layout group shares: padding, where the children sit when they
// do not fill the group, and the totals it reports to its own parent. The
// layout rebuild asks for the totals bottom-up, then places children
// top-down, one axis at a time (widths first, so heights can follow them).
// Groups arrange the active children of their node and pin each child's
// anchors to the group's upper-left corner.
#include <vector>

#include "engine/alignment.h"
#include "engine/layout_element.h"
#include "engine/math.h"

namespace tw {

class Node;

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
    float Along(int axis) const { return axis == 0 ? left + right : top + bottom; }
};

class LayoutGroup : public ILayoutElement {
public:
    Padding padding;
    Alignment childAlignment = Alignment::UpperLeft;

    // Gathers the children's sizes on the axis into the totals.
    virtual void CalculateLayoutInput(Node& self, int axis) = 0;
    // Sizes and places the children on the axis inside the group's own size.
    virtual void SetLayout(Node& self, int axis, Vector2 ownSize) = 0;

    float MinSize(int axis) const override { return totalMin_[axis]; }
    float PreferredSize(int axis) const override { return totalPreferred_[axis]; }
    float FlexibleSize(int axis) const override { return totalFlexible_[axis]; }

    // The children a group arranges: those active themselves, in order.
    static std::vector<Node*> LayoutChildren(const Node& self);
    // Places a child with its upper-left edge pos from the group's upper-left
    // corner on the axis (y measured downwards), with that size there. A child
    // whose anchors were elsewhere keeps its current size on the other axis.
    static void SetChildAlongAxis(Node& child, int axis, float pos, float size, Vector2 ownSize);
    // A child's current size inside a group of that size.
    static float ChildSize(const Node& child, int axis, Vector2 ownSize);

protected:
    void SetTotals(int axis, float min, float preferred, float flexible);
    // Where content of the given size (padding excluded) starts on the axis.
    float StartOffset(int axis, float requiredWithoutPadding, Vector2 ownSize) const;
    float AlignmentOnAxis(int axis) const;

private:
    float totalMin_[2]{};
    float totalPreferred_[2]{};
    float totalFlexible_[2]{};
};

}  // namespace tw
