/*
 * Scrolls a content node by changing its anchored position while keeping its bounds over the
 * viewport. Dragging, inertia and SetNormalizedPosition all end in MoveContentTo, which applies
 * the limits and stops the speed on an axis that hits one. Limits are measured in canvas units
 * from world rectangles, while positions are in the parent's units, so values are scaled by the
 * parent's world scale on the way in and divided by it on the way out. During a drag Update
 * samples the speed; afterwards it spends it.
 */
#include "engine/scroll_rect.h"

#include <cmath>

#include "engine/canvas.h"
#include "engine/layout_rebuilder.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/time.h"

namespace tw {

namespace {

// The content's extent as the limits see it: never smaller than the view,
// growing away from the content's pivot.
Rect ContentBounds(const RectTransform& content, const Rect& view) {
    // A content 60 wide in a view of 100 counts as 100 wide: with pivot 1 its left edge moves 40
    // to the left and the right edge stays, with pivot 0 only the right edge moves.
    Rect b = content.worldRect;
    if (b.width < view.width) {
        b.x -= (view.width - b.width) * content.pivot.x;
        b.width = view.width;
    }
    if (b.height < view.height) {
        b.y -= (view.height - b.height) * content.pivot.y;
        b.height = view.height;
    }
    return b;
}

// How far content bounds must move (canvas units) to leave no gap in the view.
float Overshoot(float min, float max, float viewMin, float viewMax) {
    // With a view of 0..100, content at 10..210 gives -10 and content at -150..50 gives 50. Gaps
    // within 0.001 count as none, which absorbs rounding.
    if (viewMin - min < -0.001f) return viewMin - min;
    if (viewMax - max > 0.001f) return viewMax - max;
    return 0;
}

}  // namespace

std::string ScrollRect::PathBelow(const Node* node) const {
    if (!node) return {};
    std::string path;
    // Climbs from the node to this one. Reaching the top of the tree first means the node lies
    // elsewhere; passing this node itself gives an empty path, which Viewport() reads as this node
    // and Content() as none.
    for (const Node* n = node; n != &GetNode(); n = n->Parent()) {
        if (!n) {
            Log::Warning("ScrollRect '", GetNode().Name(), "': '", node->Name(), "' is not below it; ignored");
            return {};
        }
        path = path.empty() ? n->Name() : n->Name() + "/" + path;
    }
    return path;
}

void ScrollRect::SetContent(Node* content) { contentPath_ = PathBelow(content); }
void ScrollRect::SetViewport(Node* viewport) { viewportPath_ = PathBelow(viewport); }

Node* ScrollRect::Content() const { return contentPath_.empty() ? nullptr : GetNode().Find(contentPath_); }

Node* ScrollRect::Viewport() const {
    if (viewportPath_.empty()) return &GetNode();
    Node* v = GetNode().Find(viewportPath_);
    return v ? v : &GetNode();
}

Node* ScrollRect::ClipNode() const { return clipping && Enabled() ? Viewport() : nullptr; }

float ScrollRect::CanvasUnitsPerPixel() const {
    Canvas* canvas = GetNode().GetComponentInParent<Canvas>();
    return canvas ? canvas->ScreenToCanvasLength(1) : 1;
}

void ScrollRect::MoveContentTo(Node& content, Vector2 target) {
    RectTransform& t = content.Transform();
    Vector2 parentScale = content.Parent() ? content.Parent()->Transform().worldScale : Vector2{1, 1};
    // A zero scale cannot be divided out again, so the content stays put.
    if (parentScale.x == 0 || parentScale.y == 0) return;
    if (!horizontal) target.x = t.anchoredPosition.x;
    if (!vertical) target.y = t.anchoredPosition.y;
    // Where the content would be, in canvas units, and how far past a limit.
    Vector2 shift{(target.x - t.anchoredPosition.x) * parentScale.x, (target.y - t.anchoredPosition.y) * parentScale.y};
    Rect view = Viewport()->Transform().worldRect;
    Rect b = ContentBounds(t, view);
    b.x += shift.x;
    b.y += shift.y;
    float ox = horizontal ? Overshoot(b.x, b.xMax(), view.x, view.xMax()) : 0;
    float oy = vertical ? Overshoot(b.y, b.yMax(), view.y, view.yMax()) : 0;
    if (ox != 0) velocity.x = 0;
    if (oy != 0) velocity.y = 0;
    // With a parent scale of 2, a target 10 units further on shifts the bounds by 20; an overshoot
    // of -6 then takes 3 back off the target.
    t.anchoredPosition = {target.x + ox / parentScale.x, target.y + oy / parentScale.y};
    // The next move measures from worldRect again, so it has to follow the new position.
    LayoutRebuilder::ResolveRects(content);
}

Vector2 ScrollRect::NormalizedPosition() const {
    Node* content = Content();
    if (!content) return {};
    Rect view = Viewport()->Transform().worldRect;
    Rect b = ContentBounds(content->Transform(), view);
    auto axis = [](float min, float size, float viewMin, float viewSize) {
        // Content that fits leaves no range to divide by, so the answer is one of the two ends.
        // Otherwise content 300 wide starting at -50 in a view of 0..100 gives 50 / 200 = 0.25.
        if (size <= viewSize + 0.001f) return viewMin > min ? 1.f : 0.f;
        return (viewMin - min) / (size - viewSize);
    };
    return {axis(b.x, b.width, view.x, view.width), axis(b.y, b.height, view.y, view.height)};
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    Node* content = Content();
    if (!content) return;
    // The limits come from world rectangles, so pending layout changes must be applied before they
    // are read.
    LayoutRebuilder::ForceRebuild(GetNode());
    RectTransform& t = content->Transform();
    Vector2 parentScale = content->Parent() ? content->Parent()->Transform().worldScale : Vector2{1, 1};
    if (parentScale.x == 0 || parentScale.y == 0) return;
    Rect view = Viewport()->Transform().worldRect;
    Rect b = ContentBounds(t, view);
    Vector2 target = t.anchoredPosition;
    // The inverse of NormalizedPosition: 0.25 with 200 to spare puts the content's left edge 50
    // before the view's.
    if (horizontal) target.x += (view.x - Mathf::Clamp01(position.x) * (b.width - view.width) - b.x) / parentScale.x;
    if (vertical) target.y += (view.y - Mathf::Clamp01(position.y) * (b.height - view.height) - b.y) / parentScale.y;
    velocity = {};
    MoveContentTo(*content, target);
}

void ScrollRect::OnBeginDrag(const PointerEventData&) {
    Node* content = Content();
    if (!content) return;
    dragging_ = true;
    velocity = {};
    dragStartContent_ = previousContent_ = content->Transform().anchoredPosition;
}

void ScrollRect::OnDrag(const PointerEventData& event) {
    Node* content = Content();
    if (!dragging_ || !content) return;
    Vector2 parentScale = content->Parent() ? content->Parent()->Transform().worldScale : Vector2{1, 1};
    if (parentScale.x == 0 || parentScale.y == 0) return;
    // The whole way since the press, not the step since the last event: after pushing past a
    // limit, the content moves again only when the pointer has come back.
    Vector2 moved = (event.position - event.pressPosition) * CanvasUnitsPerPixel();
    MoveContentTo(*content, {dragStartContent_.x + moved.x / parentScale.x, dragStartContent_.y + moved.y / parentScale.y});
}

void ScrollRect::OnEndDrag(const PointerEventData&) { dragging_ = false; }

void ScrollRect::Update() {
    Node* content = Content();
    // Unscaled time keeps scrolling alive at time scale 0.
    float dt = Time::unscaledDeltaTime;
    if (!content || dt <= 0) return;
    Vector2 pos = content->Transform().anchoredPosition;
    if (dragging_) {
        // The speed of the last frames, smoothed, carries on after release.
        if (inertia) velocity = Mathf::Lerp(velocity, (pos - previousContent_) / dt, dt * 10);
        previousContent_ = pos;
        return;
    }
    if (!inertia || (velocity.x == 0 && velocity.y == 0)) return;
    // The power makes the slowdown independent of the frame rate: at 0.135, two half seconds keep
    // about 0.367 each, together the same 0.135 as one full second.
    float keep = std::pow(decelerationRate, dt);
    velocity = velocity * keep;
    // Decay alone never reaches zero, so speeds under 1 unit per second are cut off.
    if (std::fabs(velocity.x) < 1) velocity.x = 0;
    if (std::fabs(velocity.y) < 1) velocity.y = 0;
    MoveContentTo(*content, pos + velocity * dt);
}

}  // namespace tw
