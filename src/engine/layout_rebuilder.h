#pragma once
// The layout pass. Layout groups and size fitters first settle sizes and
// positions (widths, then heights), then every rectangle of the subtree is
// resolved into canvas units (worldRect, worldScale) from its parent's,
// honouring anchors, pivot, anchored position, size delta and local scale.
// A node carrying a Canvas is the root of its tree and covers the screen.
// The canvases rebuild once a frame on their own; callers that read sizes
// right after changing a tree force a rebuild first.
namespace tw {

class Node;

class LayoutRebuilder {
public:
    static void ForceRebuild(Node& node);
    // Only the rectangles of the subtree, leaving layout groups alone.
    static void ResolveRects(Node& node);
};

}  // namespace tw
