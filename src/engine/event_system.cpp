/*
 * Turns each frame's pointer input into press, drag, release and click calls on component
 * handlers. An early scene hook runs Process, which rebuilds the layout when a press or release
 * arrives and then normally goes through Press, Move and Release. Press raycasts the tree and
 * stores the nodes that will take the rest of the gesture. Handlers may change the tree, so Move
 * and Release test those stored nodes with Live before calling them. One instance is current at a
 * time.
 */
#include "engine/event_system.h"

#include <algorithm>
#include <cmath>

#include "engine/button.h"
#include "engine/canvas.h"
#include "engine/canvas_group.h"
#include "engine/component_roles.h"
#include "engine/graphic.h"
#include "engine/input.h"
#include "engine/layout_rebuilder.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/scroll_rect.h"

namespace tw {

namespace {

// A rectangle with a negative extent (a mirrored node) made positive.
Rect Normalized(Rect r) {
    // x 100 with width -40 becomes x 60 with width 40, the same area.
    if (r.width < 0) r = {r.x + r.width, r.y, -r.width, r.height};
    if (r.height < 0) r = {r.x, r.y + r.height, r.width, -r.height};
    return r;
}

Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    // Rectangles that do not meet give a zero extent, not a negative one.
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

// While another activity covers the game, only its nodes take presses.
bool TakesPresses(const Node& node) {
    const Scene* scene = Scene::Current();
    return !scene || !scene->CoverNode() || scene->InCover(node);
}

// A depth-first walk that finds the topmost node under the point. Each later match overwrites hit,
// so a child wins over its parent and a later sibling over an earlier one. The canvas, blocking
// and clip settings are passed by value, so one branch cannot change them for its siblings; hit
// and clipNodes are shared by the whole walk.
struct RaycastWalk {
    Vector2 screenPoint;
    Node* hit = nullptr;
    std::vector<const Node*> clipNodes;

    void Visit(Node& node, const Canvas* canvas, bool blocks, bool clipped, Rect clip) {
        if (!node.ActiveSelf()) return;
        using R = ComponentRoles;
        if (auto* c = R::FirstEnabled<Canvas>(node, R::kCanvas)) canvas = c;
        if (node.Roles() & (R::kCanvasGroup | R::kScrollRect)) {
            for (auto& comp : node.Components()) {
                if (!comp->Enabled()) continue;
                // One enabled group that does not block turns off hits for this node and
                // everything under it, whatever the groups below say.
                if (comp->Roles() & R::kCanvasGroup)
                    blocks = blocks && static_cast<const CanvasGroup*>(comp.get())->blocksRaycasts;
                if (comp->Roles() & R::kScrollRect)
                    if (Node* v = static_cast<const ScrollRect*>(comp.get())->ClipNode()) clipNodes.push_back(v);
            }
        }
        // Without a canvas there is no scale to convert the point with, so nothing is hit until
        // the walk reaches one.
        if (!canvas) {
            for (auto& child : node.Children()) Visit(*child, canvas, blocks, clipped, clip);
            return;
        }
        Vector2 p = canvas->ScreenToCanvas(screenPoint);
        if (blocks && (node.Roles() & R::kGraphic) && (!clipped || clip.Contains(p)) && TakesPresses(node)) {
            Rect r = Normalized(node.Transform().worldRect);
            for (auto& comp : node.Components()) {
                if (!(comp->Roles() & R::kGraphic) || !comp->Enabled()) continue;
                auto* g = dynamic_cast<const Graphic*>(comp.get());
                if (g && g->raycastTarget && r.Contains(p)) hit = &node;
            }
        }
        // The node itself was tested above against the outer clip; its own rectangle limits only
        // its children. Nested clips are intersected.
        if (!clipNodes.empty() && std::find(clipNodes.begin(), clipNodes.end(), &node) != clipNodes.end()) {
            Rect own = Normalized(node.Transform().worldRect);
            clip = clipped ? Intersect(clip, own) : own;
            clipped = true;
        }
        for (auto& child : node.Children()) Visit(*child, canvas, blocks, clipped, clip);
    }
};

// The first node from this one upwards with an enabled handler of that kind.
template <class Handler>
Node* HandlerNode(Node* node) {
    // Climbing lets a press on a label reach the button that holds it.
    for (Node* n = node; n; n = n->Parent())
        for (auto& c : n->Components())
            if (dynamic_cast<Handler*>(c.get()) && c->IsActiveAndEnabled()) return n;
    return nullptr;
}

// Every enabled canvas of the active tree, parents before the canvases nested in them.
void RebuildCanvases(Node& node) {
    if (!node.ActiveInHierarchy()) return;
    if (node.Roles() & ComponentRoles::kCanvas)
        for (auto& c : node.Components())
            if ((c->Roles() & ComponentRoles::kCanvas) && c->Enabled()) LayoutRebuilder::ForceRebuild(node);
    for (auto& child : node.Children()) RebuildCanvases(*child);
}

template <class Handler, class F>
void Send(Node* node, F&& call) {
    if (!node) return;
    // Gathered first: a handler may add or remove components.
    std::vector<Handler*> handlers;
    for (auto& c : node->Components())
        if (auto* h = dynamic_cast<Handler*>(c.get()); h && c->IsActiveAndEnabled()) handlers.push_back(h);
    for (Handler* h : handlers) call(*h);
}

}  // namespace

// Only the enabled flag and the threshold carry over; a press or selection under way stays with
// the original.
EventSystem::EventSystem(const EventSystem& other) : CloneableComponent<EventSystem>(other), dragThreshold(other.dragThreshold) {}

EventSystem::~EventSystem() {
    // An instance that stayed off must not clear the one that is running.
    if (current_ == this) current_ = nullptr;
}

void EventSystem::Awake() {
    if (current_ && current_ != this) {
        Log::Warning("EventSystem: one is already running; the one on '", GetNode().Name(), "' stays off");
        SetEnabled(false);
        return;
    }
    current_ = this;
    Scene* scene = Scene::Current();
    if (!scene) {
        Log::Warning("EventSystem: no scene to run in");
        return;
    }
    // The hook can outlive this object, so the token is tested before any member is touched.
    scene->AddEarlyHook([alive = life_.Watch(), this] {
        if (!alive.expired() && IsActiveAndEnabled()) Process();
    });
}

void EventSystem::OnDisable() {
    CancelPress();
    selected_.Reset();
    pressSelected_.Reset();
}

Node& EventSystem::TreeRoot() const {
    Node* n = &GetNode();
    while (n->Parent()) n = n->Parent();
    return *n;
}

// The node must still exist, be active and hang in the same tree as this event system.
bool EventSystem::Live(const NodeRef& ref) const {
    Node* node = ref.Get();
    if (!node || !node->ActiveInHierarchy()) return false;
    const Node& root = TreeRoot();
    return node == &root || node->IsDescendantOf(root);
}

Node* EventSystem::CurrentSelected() {
    // A selection that was switched off or moved out of the tree is dropped when read.
    if (selected_.Get() && !Live(selected_)) selected_.Reset();
    return selected_.Get();
}

Node* EventSystem::RaycastAt(Vector2 screenPoint) {
    RaycastWalk walk{screenPoint, nullptr, {}};
    walk.Visit(TreeRoot(), nullptr, true, false, {});
    return walk.hit;
}

// Also moves lastPosition_ on, so the event's third value is the travel since the previous call:
// (10, 10) to (14, 10) gives (4, 0).
PointerEventData EventSystem::EventAt(Vector2 position) {
    PointerEventData e{position, pressPosition_, position - lastPosition_};
    lastPosition_ = position;
    return e;
}

void EventSystem::Process() {
    // pressSelected_ lasts only for the frame of the press that set it.
    pressSelected_.Reset();
    CurrentSelected();
    // A press of the game's that a cover interrupts is over for the game.
    const Scene* scene = Scene::Current();
    if (pressing_ && scene && scene->CoverNode() && !(pressed_.Get() && scene->InCover(*pressed_.Get())))
        CancelPress();
    bool down = Input::PointerDown(), up = Input::PointerUp();
    if (down || up) {
        // Hit-test against this frame's tree, not last frame's layout.
        RebuildCanvases(TreeRoot());
    }
    // A tap that starts and ends within one frame also sets both flags, but the pointer is no
    // longer held, so it goes on to Press, Move and Release below.
    if (down && up && Input::PointerHeld()) {
        // Released, then pressed again, within the frame.
        Release(Input::ReleasePosition());
        Press(Input::PressPosition());
        return;
    }
    if (down) Press(Input::PressPosition());
    // On the release frame Move runs first, at the release position. With a threshold of 10, a
    // swipe from x 100 to 150 within one frame thus loses its click before Release looks for one.
    if (pressing_) Move(up ? Input::ReleasePosition() : Input::PointerPosition());
    if (up) Release(Input::ReleasePosition());
    CurrentSelected();
}

void EventSystem::Press(Vector2 position) {
    CancelPress();
    Node* hit = RaycastAt(position);
    Button* button = hit ? hit->GetComponentInParent<Button>() : nullptr;
    // A press on empty space or on an inert button clears the selection.
    selected_ = button && button->IsInteractable() ? &button->GetNode() : nullptr;
    pressSelected_ = selected_;

    pressing_ = true;
    pressPosition_ = lastPosition_ = position;
    // The three targets are looked up separately and may differ, such as a row taking the press
    // and the list around it the drag. They are stored before OnPointerDown runs, as that handler
    // may change the tree.
    clickable_ = HandlerNode<IPointerClickHandler>(hit);
    dragged_ = HandlerNode<IDragHandler>(hit);
    pressed_ = HandlerNode<IPointerDownHandler>(hit);
    PointerEventData e = EventAt(position);
    Send<IPointerDownHandler>(pressed_.Get(), [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
    // With no press handler the click target stands in, which gives the cover test in Process and
    // the later OnPointerUp a node to work with.
    if (!pressed_.Get()) pressed_ = clickable_;
}

void EventSystem::Move(Vector2 position) {
    // A press that travels is a drag, never a click, whether or not
    // anything under it takes the drag (a swipe over a button).
    if (clickable_.Get() && (position - pressPosition_).Length() >= dragThreshold) clickable_.Reset();
    if (!dragged_.Get()) return;
    if (!Live(dragged_)) {
        dragged_.Reset();
        dragging_ = false;
        return;
    }
    if (!dragging_) {
        // Travel is measured from the press, not from the last frame: with a threshold of 10, two
        // moves of 6 the same way start the drag on the second, at 12.
        Vector2 travel = position - pressPosition_;
        if (travel.Length() < dragThreshold) return;
        dragging_ = true;
        // Built without EventAt so that lastPosition_ stays put and the OnDrag sent below in this
        // same call still carries the movement.
        PointerEventData begin{position, pressPosition_, position - lastPosition_};
        Send<IDragHandler>(dragged_.Get(), [&](IDragHandler& h) { h.OnBeginDrag(begin); });
        // A drag is not a click: the pressed element lets go now.
        bool pressedIsDragged = pressed_.Get() == dragged_.Get();
        if (!pressedIsDragged && Live(pressed_)) {
            PointerEventData upEvent = begin;
            Send<IPointerUpHandler>(pressed_.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(upEvent); });
        }
        // A node that takes both the press and the drag keeps its press until Release.
        if (!pressedIsDragged) pressed_.Reset();
        clickable_.Reset();
    }
    // A pointer at rest sends no OnDrag, and OnBeginDrag may have switched the target off.
    if (position == lastPosition_ || !Live(dragged_)) return;
    PointerEventData e = EventAt(position);
    Send<IDragHandler>(dragged_.Get(), [&](IDragHandler& h) { h.OnDrag(e); });
}

void EventSystem::Release(Vector2 position) {
    // A release whose press was cancelled is ignored.
    if (!pressing_) return;
    PointerEventData e{position, pressPosition_, position - lastPosition_};
    // What lies under the release is read before any handler changes it.
    bool overClickable = Live(clickable_) &&
                         HandlerNode<IPointerClickHandler>(RaycastAt(position)) == clickable_.Get();
    // If a handler disables this event system, CancelPress empties the references at once and the
    // Live tests skip the calls that remain.
    if (Live(pressed_)) Send<IPointerUpHandler>(pressed_.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    // Press and release must lead to the same click handler, not to the same hit node: pressing a
    // button's edge and releasing on its label still clicks.
    if (overClickable && Live(clickable_))
        Send<IPointerClickHandler>(clickable_.Get(), [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
    if (dragging_ && Live(dragged_))
        Send<IDragHandler>(dragged_.Get(), [&](IDragHandler& h) { h.OnEndDrag(e); });
    pressing_ = dragging_ = false;
    pressed_.Reset();
    clickable_.Reset();
    dragged_.Reset();
}

// Ends the press silently, with no OnPointerUp, click or OnEndDrag sent, and leaves the selection
// alone.
void EventSystem::CancelPress() {
    pressing_ = dragging_ = false;
    pressed_.Reset();
    clickable_.Reset();
    dragged_.Reset();
}

}  // namespace tw
