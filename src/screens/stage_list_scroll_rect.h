#pragma once
// The older scrolling grid of stage buttons, four a row. A drag that begins
// shows the far rows; the drag itself moves nothing.
#include "engine/component.h"
#include "engine/event_system.h"

namespace tw {

class Node;

class StageListScrollRect : public CloneableComponent<StageListScrollRect>, public IDragHandler {
public:
    static constexpr int kPerRow = 4;
    static constexpr int kFirstFarRow = 8;
    static constexpr int kLastFarRow = 25;

    Node* stageListParent = nullptr;  // the grid
    float rowHeight = 0;              // computed at creation

    // Hides the far rows, then scrolls to the current stage.
    void Init();
    void ScrollTo(int stage);
    void SetRowsActive(int firstRow, int lastRow, bool value);

    void Awake() override;
    void OnBeginDrag(const PointerEventData& event) override;
    void OnDrag(const PointerEventData&) override {}
    void OnEndDrag(const PointerEventData&) override {}
};

}  // namespace tw
