#pragma once
// Lays the active children out in cells of one size, filling rows (or
// columns) from a chosen corner. The number of columns or rows can be fixed;
// otherwise as many columns fit as the width allows.
#include "engine/component.h"
#include "engine/layout_group.h"

namespace tw {

class GridLayoutGroup : public CloneableComponent<GridLayoutGroup>, public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 cellSize{100, 100};
    Vector2 spacing{0, 0};
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;  // which way the cells fill first
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void CalculateLayoutInput(Node& self, int axis) override;
    void SetLayout(Node& self, int axis, Vector2 ownSize) override;

private:
    // Cells that fit along the axis in that size (at least 1).
    int CellsThatFit(int axis, float size) const;
};

}  // namespace tw
