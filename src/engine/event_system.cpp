#include "engine/event_system.h"

#include <algorithm>
#include <cmath>

#include "engine/button.h"
#include "engine/canvas.h"
#include "engine/canvas_group.h"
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
    if (r.width < 0) r = {r.x + r.width, r.y, -r.width, r.height};
    if (r.height < 0) r = {r.x, r.y + r.height, r.width, -r.height};
    return r;
}

Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

struct RaycastWalk {
    Vector2 screenPoint;
    Node* hit = nullptr;
    std::vector<const Node*> clipNodes;

    void Visit(Node& node, const Canvas* canvas, bool blocks, bool clipped, Rect clip) {
        if (!node.ActiveSelf()) return;
        if (auto* c = node.GetComponent<Canvas>(); c && c->Enabled()) canvas = c;
        for (auto& comp : node.Components()) {
            if (!comp->Enabled()) continue;
            if (auto* g = dynamic_cast<CanvasGroup*>(comp.get())) blocks = blocks && g->blocksRaycasts;
            if (auto* sr = dynamic_cast<ScrollRect*>(comp.get()))
                if (Node* v = sr->ClipNode()) clipNodes.push_back(v);
        }
        if (!canvas) {
            for (auto& child : node.Children()) Visit(*child, canvas, blocks, clipped, clip);
            return;
        }
        Vector2 p = canvas->ScreenToCanvas(screenPoint);
        if (blocks && (!clipped || clip.Contains(p))) {
            Rect r = Normalized(node.Transform().worldRect);
            for (auto& comp : node.Components()) {
                auto* g = dynamic_cast<Graphic*>(comp.get());
                if (g && comp->Enabled() && g->raycastTarget && r.Contains(p)) hit = &node;
            }
        }
        if (std::find(clipNodes.begin(), clipNodes.end(), &node) != clipNodes.end()) {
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
    for (Node* n = node; n; n = n->Parent())
        for (auto& c : n->Components())
            if (dynamic_cast<Handler*>(c.get()) && c->IsActiveAndEnabled()) return n;
    return nullptr;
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

EventSystem::EventSystem(const EventSystem& other) : CloneableComponent<EventSystem>(other), dragThreshold(other.dragThreshold) {}

EventSystem::~EventSystem() {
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
    scene->AddEarlyHook([alive = life_.Watch(), this] {
        if (!alive.expired() && IsActiveAndEnabled()) Process();
    });
}

void EventSystem::OnDisable() {
    CancelPress();
    selected_ = nullptr;
}

Node& EventSystem::TreeRoot() const {
    Node* n = &GetNode();
    while (n->Parent()) n = n->Parent();
    return *n;
}

bool EventSystem::Live(const Node* node) const {
    if (!node) return false;
    auto find = [node](auto& self, const Node& n) -> bool {
        if (&n == node) return true;
        for (auto& c : n.Children())
            if (self(self, *c)) return true;
        return false;
    };
    return find(find, TreeRoot()) && node->ActiveInHierarchy();
}

Node* EventSystem::CurrentSelected() {
    if (selected_ && !Live(selected_)) selected_ = nullptr;
    return selected_;
}

Node* EventSystem::RaycastAt(Vector2 screenPoint) {
    RaycastWalk walk{screenPoint, nullptr, {}};
    walk.Visit(TreeRoot(), nullptr, true, false, {});
    return walk.hit;
}

PointerEventData EventSystem::EventAt(Vector2 position) {
    PointerEventData e{position, pressPosition_, position - lastPosition_};
    lastPosition_ = position;
    return e;
}

void EventSystem::Process() {
    CurrentSelected();
    bool down = Input::PointerDown(), up = Input::PointerUp();
    if (down || up) {
        // Hit-test against this frame's tree, not last frame's layout.
        for (Canvas* c : TreeRoot().GetComponentsInChildren<Canvas>())
            if (c->Enabled()) LayoutRebuilder::ForceRebuild(c->GetNode());
    }
    if (down && up && Input::PointerHeld()) {
        // Released, then pressed again, within the frame.
        Release(Input::ReleasePosition());
        Press(Input::PressPosition());
        return;
    }
    if (down) Press(Input::PressPosition());
    if (pressing_) Move(up ? Input::ReleasePosition() : Input::PointerPosition());
    if (up) Release(Input::ReleasePosition());
    CurrentSelected();
}

void EventSystem::Press(Vector2 position) {
    CancelPress();
    Node* hit = RaycastAt(position);
    Button* button = hit ? hit->GetComponentInParent<Button>() : nullptr;
    selected_ = button && button->IsInteractable() ? &button->GetNode() : nullptr;

    pressing_ = true;
    pressPosition_ = lastPosition_ = position;
    clickable_ = HandlerNode<IPointerClickHandler>(hit);
    dragged_ = HandlerNode<IDragHandler>(hit);
    pressed_ = HandlerNode<IPointerDownHandler>(hit);
    PointerEventData e = EventAt(position);
    Send<IPointerDownHandler>(pressed_, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
    if (!pressed_) pressed_ = clickable_;
}

void EventSystem::Move(Vector2 position) {
    if (!dragged_) return;
    if (!Live(dragged_)) {
        dragged_ = nullptr;
        dragging_ = false;
        return;
    }
    if (!dragging_) {
        Vector2 travel = position - pressPosition_;
        if (travel.Length() < dragThreshold) return;
        dragging_ = true;
        PointerEventData begin{position, pressPosition_, position - lastPosition_};
        Send<IDragHandler>(dragged_, [&](IDragHandler& h) { h.OnBeginDrag(begin); });
        // A drag is not a click: the pressed element lets go now.
        if (pressed_ != dragged_ && Live(pressed_)) {
            PointerEventData upEvent = begin;
            Send<IPointerUpHandler>(pressed_, [&](IPointerUpHandler& h) { h.OnPointerUp(upEvent); });
        }
        if (pressed_ != dragged_) pressed_ = nullptr;
        clickable_ = nullptr;
    }
    if (position == lastPosition_ || !Live(dragged_)) return;
    PointerEventData e = EventAt(position);
    Send<IDragHandler>(dragged_, [&](IDragHandler& h) { h.OnDrag(e); });
}

void EventSystem::Release(Vector2 position) {
    if (!pressing_) return;
    PointerEventData e{position, pressPosition_, position - lastPosition_};
    // What lies under the release is read before any handler changes it.
    bool overClickable = clickable_ && Live(clickable_) &&
                         HandlerNode<IPointerClickHandler>(RaycastAt(position)) == clickable_;
    if (Live(pressed_)) Send<IPointerUpHandler>(pressed_, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    if (overClickable && Live(clickable_))
        Send<IPointerClickHandler>(clickable_, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
    if (dragging_ && Live(dragged_)) Send<IDragHandler>(dragged_, [&](IDragHandler& h) { h.OnEndDrag(e); });
    pressing_ = dragging_ = false;
    pressed_ = clickable_ = dragged_ = nullptr;
}

void EventSystem::CancelPress() {
    pressing_ = dragging_ = false;
    pressed_ = clickable_ = dragged_ = nullptr;
}

}  // namespace tw
