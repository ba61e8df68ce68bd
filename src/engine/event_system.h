#pragma once
// Turns the primary pointer into UI events. On a press the topmost (last
// drawn) raycast target under the pointer decides: its nearest Button
// becomes the selected object (none when it has no button), and the nearest
// node handling pointer-down gets it. Pointer-up goes to that same node, a
// click to the pressed clickable node when the release is over it too. A
// press that travels past the drag threshold turns into a drag of the
// nearest drag handler (a scroll rect), which cancels the click.
// Everything runs in a scene early hook, before any Update of the frame.
// While another activity covers the game (Scene::Cover), only the cover's
// nodes are hit.
#include <vector>

#include "engine/component.h"
#include "engine/life_token.h"
#include "engine/math.h"
#include "engine/node_ref.h"

namespace tw {

struct PointerEventData {
    Vector2 position;       // screen pixels, y from the bottom
    Vector2 pressPosition;  // where the press began
    Vector2 delta;          // movement since the previous event, pixels
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& event) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& event) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& event) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& event) = 0;
    virtual void OnDrag(const PointerEventData& event) = 0;
    virtual void OnEndDrag(const PointerEventData& event) = 0;
};

class EventSystem : public CloneableComponent<EventSystem> {
public:
    // Pixels a press may travel before it becomes a drag.
    float dragThreshold = 10;

    // The single live event system, or null.
    static EventSystem* Current() { return current_; }

    // The selected button's node; null when none, or once it is inactive.
    Node* CurrentSelected();
    void SetSelected(Node* node) { selected_ = node; }
    // The button this frame's press selected, or null (no press this frame,
    // or it hit no button). Unlike CurrentSelected it holds for the whole
    // frame, also when the click hides the button in that same frame: raw
    // pointer readers ask what the press was on.
    Node* SelectedAtPress() const { return pressSelected_.Get(); }
    // Drops the selection if it is this node (reads nothing of the node).
    void Deselect(const Node& node) {
        if (selected_.Get() == &node) selected_.Reset();
    }

    // The node of the topmost raycast target under a screen point.
    Node* RaycastAt(Vector2 screenPoint);

    // One frame's pointer input; the scene's early hook calls it.
    void Process();

    EventSystem() = default;
    EventSystem(const EventSystem& other);
    ~EventSystem() override;
    void Awake() override;
    void OnDisable() override;

private:
    void Press(Vector2 position);
    void Move(Vector2 position);
    void Release(Vector2 position);
    void CancelPress();
    Node& TreeRoot() const;
    // True while the node is alive, in this tree and active.
    bool Live(const NodeRef& node) const;
    PointerEventData EventAt(Vector2 position);

    static inline EventSystem* current_ = nullptr;
    LifeToken life_;
    NodeRef selected_;
    NodeRef pressSelected_;  // this frame's press only
    NodeRef pressed_;    // got pointer-down; gets pointer-up
    NodeRef clickable_;  // gets the click when released over it
    NodeRef dragged_;    // the drag handler, once a press may drag
    bool pressing_ = false;
    bool dragging_ = false;
    Vector2 pressPosition_, lastPosition_;
};

}  // namespace tw
