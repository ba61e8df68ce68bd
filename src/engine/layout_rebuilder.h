#pragma once
// The layout pass. Layout groups and size fitters first settle sizes and
// positions (widths, then heights), then every rectangle of the subtree is
// resolved into canvas units (worldRect, worldScale) from its parent's,
// honouring anchors, pivot, anchored position, size delta and local scale.
// A node carrying a Canvas is the root of its tree and covers the screen.
// The canvases rebuild once a frame on their own, re-placing only the
// rectangles whose settings, parent or parent's rectangle changed since they
// were last placed (and every subtree under a layout group or size fitter,
// whose sizes follow their content); inactive subtrees wait until they show.
// Callers that read sizes right after changing a tree force a rebuild first.
namespace tw {

class Node;

class LayoutRebuilder {
public:
    static void ForceRebuild(Node& node);
    // The frame's pass over a canvas's tree: only what changed.
    static void Rebuild(Node& node);
    // Only the rectangles of the subtree, leaving layout groups alone.
    static void ResolveRects(Node& node);
};

}  // namespace tw
