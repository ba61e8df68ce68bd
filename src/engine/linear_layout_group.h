#pragma once
// A row or a column of children: the shared half of the horizontal and the
// vertical layout group. Children shrink from their preferred towards their
// minimum sizes when space is short, and flexible children share a surplus.
#include "engine/layout_group.h"

namespace tw {

class LinearLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    // Set the children's sizes from their layout sizes (else keep their own).
    bool childControlWidth = true;
    bool childControlHeight = true;
    // Hand the children the surplus space on that axis.
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;

    void CalculateLayoutInput(Node& self, int axis) override;
    void SetLayout(Node& self, int axis, Vector2 ownSize) override;

protected:
    explicit LinearLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    struct ChildSizes {
        float min, preferred, flexible;
    };
    ChildSizes GetChildSizes(const Node& child, int axis, Vector2 ownSize) const;
    int MainAxis() const { return vertical_ ? 1 : 0; }
    bool vertical_;
};

}  // namespace tw
