/*
 * Hides the grid's far rows until a drag begins and scrolls by whole rows to a stage. Awake must
 * measure the row height before Init, or the scroll offset stays 0.
 */
#include "screens/stage_list_scroll_rect.h"

#include "core/game_manager.h"
#include "engine/grid_layout_group.h"
#include "engine/node.h"

namespace tw {

void StageListScrollRect::Awake() {
    if (!stageListParent) return;
    if (const GridLayoutGroup* grid = stageListParent->GetComponent<GridLayoutGroup>())
        rowHeight = grid->cellSize.y + grid->spacing.y;
}

void StageListScrollRect::SetRowsActive(int firstRow, int lastRow, bool value) {
    if (!stageListParent) return;
    // Rows count from 1 but children from 0, so row 8 covers children 28 to 31.
    for (int row = firstRow; row <= lastRow; ++row)
        for (int i = kPerRow * (row - 1); i < kPerRow * row; ++i)
            if (Node* child = stageListParent->GetChild(i)) child->SetActive(value);
}

void StageListScrollRect::OnBeginDrag(const PointerEventData&) { SetRowsActive(kFirstFarRow, kLastFarRow, true); }

void StageListScrollRect::Init() {
    SetRowsActive(kFirstFarRow, kLastFarRow, false);
    ScrollTo(GameManager::StageNum());
}

void StageListScrollRect::ScrollTo(int stage) {
    if (!stageListParent) return;
    // Rows count from 0 here: stage 9 gives row 2, and stages below 1 give row 0.
    const int row = stage >= 1 ? (stage - 1) / kPerRow : 0;
    stageListParent->Transform().anchoredPosition.y = rowHeight * static_cast<float>(row);
}

}  // namespace tw
