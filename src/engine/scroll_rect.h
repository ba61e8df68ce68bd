#pragma once
// A viewport that shows part of a larger content node and lets the pointer
// drag it, clamped so the content never leaves a gap, with optional inertia.
// Children of the viewport are clipped to it, in drawing and in hit-testing.
// Content and viewport are kept as paths below the scroll rect's node, so
// a cloned scroll rect drives its own copies.
#include <string>

#include "engine/component.h"
#include "engine/event_system.h"
#include "engine/math.h"

namespace tw {

class ScrollRect : public CloneableComponent<ScrollRect>, public IDragHandler {
public:
    bool horizontal = true;
    bool vertical = true;
    bool inertia = true;
    float decelerationRate = 0.135f;  // share of the speed left after a second
    bool clipping = true;
    Vector2 velocity;  // of the content's anchored position, per second

    // Both must lie below the scroll rect's node; the viewport defaults to it.
    void SetContent(Node* content);
    void SetViewport(Node* viewport);
    Node* Content() const;
    Node* Viewport() const;
    // The node whose rectangle clips, or null when clipping is off.
    Node* ClipNode() const;

    // 0..1 on each axis: 0 shows the content's left / bottom end, 1 its right / top.
    Vector2 NormalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    void StopMovement() { velocity = {}; }

    void OnBeginDrag(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;
    void OnEndDrag(const PointerEventData& event) override;
    void Update() override;

private:
    std::string PathBelow(const Node* node) const;
    // Moves the content to an anchored position, kept inside the limits.
    void MoveContentTo(Node& content, Vector2 anchoredPosition);
    float CanvasUnitsPerPixel() const;

    std::string contentPath_;
    std::string viewportPath_;
    bool dragging_ = false;
    Vector2 dragStartContent_;
    Vector2 previousContent_;
};

}  // namespace tw
