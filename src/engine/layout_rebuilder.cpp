#include "engine/layout_rebuilder.h"

#include <vector>

#include "engine/canvas.h"
#include "engine/component_roles.h"
#include "engine/content_size_fitter.h"
#include "engine/layout_group.h"
#include "engine/layout_plan.h"
#include "engine/node.h"

namespace tw {

namespace {

// The parent's placement as its children need it.
struct Frame {
    Vector2 pivotWorld;  // the parent's pivot in canvas units
    Vector2 scale;       // the parent's accumulated scale
    Rect local;          // the parent's rectangle about its own pivot
};

Frame FrameOf(const RectTransform& t) {
    Vector2 size = t.RectSize();
    return {{t.worldRect.x + t.worldRect.width * t.pivot.x, t.worldRect.y + t.worldRect.height * t.pivot.y},
            t.worldScale,
            {-t.pivot.x * size.x, -t.pivot.y * size.y, size.x, size.y}};
}

// A rectangle from its parent's frame.
void Place(RectTransform& t, const Frame& parent) {
    Rect local = t.LocalRectIn(parent.local);
    Vector2 pivotLocal{local.x + local.width * t.pivot.x, local.y + local.height * t.pivot.y};
    Vector2 scale{parent.scale.x * t.localScale.x, parent.scale.y * t.localScale.y};
    Vector2 pivotWorld{parent.pivotWorld.x + pivotLocal.x * parent.scale.x,
                       parent.pivotWorld.y + pivotLocal.y * parent.scale.y};
    float w = local.width * scale.x;
    float h = local.height * scale.y;
    t.worldScale = scale;
    t.worldRect = {pivotWorld.x - w * t.pivot.x, pivotWorld.y - h * t.pivot.y, w, h};
    t.rectSize = {local.width, local.height};
}

// The node's own rectangle: over the screen for a canvas, else from its parent's frame.
void ResolveOne(Node& node, const Frame& parent) {
    if (Canvas* canvas = LayoutPlan::CanvasOf(node))
        canvas->PlaceOnScreen();
    else
        Place(node.Transform(), parent);
}

void ResolveUnder(Node& node, const Frame& parent) {
    ResolveOne(node, parent);
    Frame frame = FrameOf(node.Transform());
    for (auto& child : node.Children()) ResolveUnder(*child, frame);
}

// Whether the node has an enabled layout group or size fitter.
bool Arranges(const Node& node) {
    constexpr uint32_t roles = ComponentRoles::kLayoutGroup | ComponentRoles::kSizeFitter;
    if (!(node.Roles() & roles)) return false;
    for (auto& c : node.Components())
        if ((c->Roles() & roles) && c->Enabled()) return true;
    return false;
}

// ResolveUnder that also collects the topmost arranging nodes a layout plan
// would reach (through nodes active themselves).
void ResolveFindingArranged(Node& node, const Frame& parent, bool reachable, std::vector<Node*>& arranged) {
    ResolveOne(node, parent);
    bool arranges = reachable && Arranges(node);
    if (arranges) arranged.push_back(&node);
    Frame frame = FrameOf(node.Transform());
    for (auto& child : node.Children())
        ResolveFindingArranged(*child, frame, reachable && !arranges && child->ActiveSelf(), arranged);
}

// The parent's frame, with the chain of ancestors from the nearest canvas
// resolved first, so a tree built this frame is placed right away.
Frame ParentFrame(const Node& node) {
    // Kept between rebuilds: nothing below calls back in here.
    static std::vector<Node*> chain;
    chain.clear();
    for (Node* p = node.Parent(); p; p = p->Parent()) {
        chain.push_back(p);
        if (LayoutPlan::CanvasOf(*p)) break;
    }
    Frame frame{{0, 0}, {1, 1}, {}};
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        ResolveOne(**it, frame);
        frame = FrameOf((*it)->Transform());
    }
    return frame;
}

// Size of the node's parent, as the anchors read it.
Vector2 ParentSize(const Node& node) {
    if (Node* p = node.Parent()) return p->Transform().RectSize();
    return {};
}

void ResolvePlanned(LayoutPlan& plan, const Frame& rootFrame) {
    auto& entries = plan.Entries();
    for (auto& e : entries) {
        if (e.canvas) {
            e.canvas->PlaceOnScreen();
            continue;
        }
        Place(e.node->Transform(), e.parent < 0 ? rootFrame : FrameOf(entries[static_cast<size_t>(e.parent)].node->Transform()));
    }
}

// Children before parents: a group totals what its children ask for.
void CalculateInputs(LayoutPlan& plan, int axis) {
    auto& entries = plan.Entries();
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
        for (LayoutGroup* group : plan.Groups(*it)) group->CalculateLayoutInput(*it->node, axis);
}

// Parents before children: a node's size is settled (its fitter, then its
// parent's group) before its own group arranges its children.
void SetLayout(LayoutPlan& plan, int axis, Vector2 rootParentSize) {
    auto& entries = plan.Entries();
    for (auto& e : entries) {
        Vector2 parentSize = e.parent < 0 ? rootParentSize : entries[static_cast<size_t>(e.parent)].size;
        if (e.canvas) {
            e.size = e.canvas->Size();
        } else {
            for (ContentSizeFitter* fitter : plan.Fitters(e)) fitter->SetLayout(axis, parentSize);
            e.size = e.node->Transform().SizeIn(parentSize);
        }
        for (LayoutGroup* group : plan.Groups(e)) group->SetLayout(*e.node, axis, e.size);
    }
}

// The settings a rectangle was placed from.
RectTransform::Placed PlacedFrom(const Node& node) {
    const RectTransform& t = node.Transform();
    return {t.anchorMin, t.anchorMax, t.pivot, t.anchoredPosition, t.sizeDelta, t.localScale.x, t.localScale.y,
            node.Parent(), node.ActiveSelf(), true};
}

bool SameFrame(const Frame& a, const Frame& b) {
    return a.pivotWorld == b.pivotWorld && a.scale == b.scale && a.local == b.local;
}

// A layout group's or size fitter's subtree, arranged whole.
void Arrange(Node& root, const Frame& frame) {
    LayoutPlan plan(root);
    for (int axis = 0; axis < 2; ++axis) {
        CalculateInputs(plan, axis);
        SetLayout(plan, axis, ParentSize(root));
        if (axis == 0) ResolvePlanned(plan, frame);
    }
    ResolveUnder(root, frame);
}

// Re-places the node when its settings, its parent or the parent's frame
// changed, then goes on into its children when it is active. A node that
// shows again re-places its subtree: nothing under it was kept up while
// it was hidden.
void Update(Node& node, const Frame& parent, bool parentMoved) {
    RectTransform& t = node.Transform();
    const RectTransform::Placed now = PlacedFrom(node);
    const bool shown = now.active && !(t.placed.valid && t.placed.active);
    bool moved = false;
    if (LayoutPlan::CanvasOf(node) || parentMoved || !(t.placed == now)) {
        const Frame before = FrameOf(t);
        ResolveOne(node, parent);
        moved = !t.placed.valid || !SameFrame(before, FrameOf(t));
    }
    t.placed = now;
    if (!now.active) return;
    if (Arranges(node)) {
        Arrange(node, parent);
        return;
    }
    const Frame frame = FrameOf(t);
    for (auto& child : node.Children()) Update(*child, frame, moved || shown);
}

}  // namespace

void LayoutRebuilder::ResolveRects(Node& node) { ResolveUnder(node, ParentFrame(node)); }

void LayoutRebuilder::Rebuild(Node& node) { Update(node, ParentFrame(node), false); }

void LayoutRebuilder::ForceRebuild(Node& node) {
    // Rectangles first, so the layout reads current sizes. Only the subtrees
    // under a layout group or size fitter can change after that, and what
    // they change stays inside them: each is arranged on its own, each axis
    // resolved before the next reads it (wrapped text needs its width).
    // Between the passes only the arranged (active) nodes need placing; the
    // last pass places all of the subtree. A tree without any arranges
    // nothing, and one pass over it is the whole rebuild.
    Frame rootFrame = ParentFrame(node);
    std::vector<Node*> arranged;
    ResolveFindingArranged(node, rootFrame, true, arranged);
    for (Node* root : arranged) Arrange(*root, root == &node ? rootFrame : FrameOf(root->Parent()->Transform()));
}

}  // namespace tw
