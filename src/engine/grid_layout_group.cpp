/*
 * Reports how much room a grid of equal cells wants, then places the children in it. The totals
 * turn a count of columns or rows into a length with gaps and padding, while placing works out its
 * own counts from the final size. The horizontal pass of SetLayout sets widths only and the
 * vertical pass writes both positions, so the vertical one has to come last. Without a fixed
 * count, the vertical totals read the node's resolved width, so that width must be settled first.
 */
#include "engine/grid_layout_group.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/node.h"

namespace tw {

// Rounds up, so a partly filled line counts as a whole one: 7 children in lines of 3 give (7 + 3 -
// 1) / 3 = 3.
static int CeilDiv(int a, int b) { return b <= 0 ? a : (a + b - 1) / b; }

int GridLayoutGroup::CellsThatFit(int axis, float size) const {
    float cell = axis == 0 ? cellSize.x : cellSize.y;
    float gap = axis == 0 ? spacing.x : spacing.y;
    if (cell + gap <= 0) return INT_MAX;
    // A line of cells has one gap fewer than cells, so one gap is added to the room before
    // dividing: 320 with cells of 100 and gaps of 10 gives 330.001 / 110, hence 3. The 0.001 keeps
    // an exact fit from being lost to float rounding.
    float fits = std::floor((size - padding.Along(axis) + gap + 0.001f) / (cell + gap));
    return std::max(1, static_cast<int>(std::min<float>(fits, INT_MAX / 2)));
}

void GridLayoutGroup::CalculateLayoutInput(Node& self, int axis) {
    int n = static_cast<int>(LayoutChildren(self).size());
    int count = std::max(1, constraintCount);
    int minCells = 1, preferredCells = 1;
    if (axis == 0) {
        if (constraint == Constraint::FixedColumnCount) {
            minCells = preferredCells = count;
        } else if (constraint == Constraint::FixedRowCount) {
            minCells = preferredCells = CeilDiv(n, count);
        } else {
            minCells = 1;
            // Prefers a roughly square block: 10 children ask for ceil(3.16) = 4 columns, while
            // the minimum stays at one.
            preferredCells = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
        }
    } else {
        if (constraint == Constraint::FixedColumnCount)
            minCells = CeilDiv(n, count);
        else if (constraint == Constraint::FixedRowCount)
            minCells = count;
        else
            minCells = CeilDiv(n, CellsThatFit(0, self.Transform().RectSize().x));
        preferredCells = minCells;
    }
    float cell = axis == 0 ? cellSize.x : cellSize.y;
    float gap = axis == 0 ? spacing.x : spacing.y;
    // Takes off the gap after the last cell; the max keeps zero cells from giving a negative
    // length.
    auto extent = [&](int cells) { return padding.Along(axis) + std::max(0.f, (cell + gap) * cells - gap); };
    SetTotals(axis, extent(minCells), extent(preferredCells), 0);
}

void GridLayoutGroup::SetLayout(Node& self, int axis, Vector2 ownSize) {
    auto children = LayoutChildren(self);
    int n = static_cast<int>(children.size());
    // The clamps below need an upper bound of at least 1.
    if (n == 0) return;
    if (axis == 0) {
        // Widths first; every cell is placed once the height is known.
        for (Node* child : children) SetChildAlongAxis(*child, 0, 0, cellSize.x, ownSize);
        return;
    }
    int count = std::max(1, constraintCount);
    int cellsX, cellsY;
    if (constraint == Constraint::FixedColumnCount) {
        cellsX = count;
        cellsY = CeilDiv(n, cellsX);
    } else if (constraint == Constraint::FixedRowCount) {
        cellsY = count;
        cellsX = CeilDiv(n, cellsY);
    } else {
        cellsX = CellsThatFit(0, ownSize.x);
        cellsY = CellsThatFit(1, ownSize.y);
    }
    // Cells fill the main axis as far as they fit; the other axis takes as
    // many lines as the children need, even past the group's edge.
    int perMain, actualX, actualY;
    if (startAxis == Axis::Horizontal) {
        // No more columns than children, so alignment works on the block really used: 2 children
        // where 5 would fit make a block of 2.
        perMain = actualX = std::clamp(cellsX, 1, n);
        actualY = CeilDiv(n, perMain);
    } else {
        perMain = actualY = std::clamp(cellsY, 1, n);
        actualX = CeilDiv(n, perMain);
    }
    float requiredX = actualX * cellSize.x + (actualX - 1) * spacing.x;
    float requiredY = actualY * cellSize.y + (actualY - 1) * spacing.y;
    float startX = StartOffset(0, requiredX, ownSize);
    float startY = StartOffset(1, requiredY, ownSize);
    bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
    bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
    for (int i = 0; i < n; ++i) {
        // With 3 per row, child 4 lands in column 4 % 3 = 1 and row 4 / 3 = 1.
        int col = startAxis == Axis::Horizontal ? i % perMain : i / perMain;
        int row = startAxis == Axis::Horizontal ? i / perMain : i % perMain;
        // Mirrored within the used block, so a partly filled line starts at the chosen corner's
        // side.
        if (fromRight) col = actualX - 1 - col;
        if (fromBottom) row = actualY - 1 - row;
        SetChildAlongAxis(*children[i], 0, startX + (cellSize.x + spacing.x) * col, cellSize.x, ownSize);
        SetChildAlongAxis(*children[i], 1, startY + (cellSize.y + spacing.y) * row, cellSize.y, ownSize);
    }
}

}  // namespace tw
