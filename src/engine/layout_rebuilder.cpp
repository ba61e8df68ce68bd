#include "engine/layout_rebuilder.h"

#include <vector>

#include "engine/canvas.h"
#include "engine/content_size_fitter.h"
#include "engine/layout_group.h"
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

Canvas* CanvasOn(const Node& node) {
    Canvas* c = node.GetComponent<Canvas>();
    return c && c->Enabled() ? c : nullptr;
}

// The node's own rectangle, from its parent's frame.
void ResolveOne(Node& node, const Frame& parent) {
    if (Canvas* canvas = CanvasOn(node)) {
        canvas->PlaceOnScreen();
        return;
    }
    RectTransform& t = node.Transform();
    Rect local = t.LocalRectIn(parent.local);
    Vector2 pivotLocal{local.x + local.width * t.pivot.x, local.y + local.height * t.pivot.y};
    Vector2 scale{parent.scale.x * t.localScale.x, parent.scale.y * t.localScale.y};
    Vector2 pivotWorld{parent.pivotWorld.x + pivotLocal.x * parent.scale.x,
                       parent.pivotWorld.y + pivotLocal.y * parent.scale.y};
    float w = local.width * scale.x;
    float h = local.height * scale.y;
    t.worldScale = scale;
    t.worldRect = {pivotWorld.x - w * t.pivot.x, pivotWorld.y - h * t.pivot.y, w, h};
}

void ResolveUnder(Node& node, const Frame& parent) {
    ResolveOne(node, parent);
    Frame frame = FrameOf(node.Transform());
    for (auto& child : node.Children()) ResolveUnder(*child, frame);
}

// The parent's frame, with the chain of ancestors from the nearest canvas
// resolved first, so a tree built this frame is placed right away.
Frame ParentFrame(const Node& node) {
    std::vector<Node*> chain;
    for (Node* p = node.Parent(); p; p = p->Parent()) {
        chain.push_back(p);
        if (CanvasOn(*p)) break;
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

void CalculateInputs(Node& node, int axis) {
    for (auto& child : node.Children())
        if (child->ActiveSelf()) CalculateInputs(*child, axis);
    for (auto& c : node.Components())
        if (auto* group = dynamic_cast<LayoutGroup*>(c.get()); group && c->Enabled())
            group->CalculateLayoutInput(node, axis);
}

void SetLayout(Node& node, int axis, Vector2 parentSize) {
    Vector2 ownSize;
    if (Canvas* canvas = CanvasOn(node)) {
        ownSize = canvas->Size();
    } else {
        for (auto& c : node.Components())
            if (auto* fitter = dynamic_cast<ContentSizeFitter*>(c.get()); fitter && c->Enabled())
                fitter->SetLayout(axis, parentSize);
        ownSize = node.Transform().SizeIn(parentSize);
    }
    for (auto& c : node.Components())
        if (auto* group = dynamic_cast<LayoutGroup*>(c.get()); group && c->Enabled())
            group->SetLayout(node, axis, ownSize);
    for (auto& child : node.Children())
        if (child->ActiveSelf()) SetLayout(*child, axis, ownSize);
}

}  // namespace

void LayoutRebuilder::ResolveRects(Node& node) { ResolveUnder(node, ParentFrame(node)); }

void LayoutRebuilder::ForceRebuild(Node& node) {
    // Rectangles first, so the layout reads current sizes, then each axis
    // resolved before the next reads it (wrapped text needs its width).
    ResolveRects(node);
    for (int axis = 0; axis < 2; ++axis) {
        CalculateInputs(node, axis);
        SetLayout(node, axis, ParentSize(node));
        ResolveRects(node);
    }
}

}  // namespace tw
