#pragma once
// The sizes a node asks of its layout: the largest answer of its enabled
// layout elements, 0 when it has none.
namespace tw {

class Node;

struct LayoutSizes {
    float min = 0, preferred = 0, flexible = 0;
};

class LayoutUtility {
public:
    // All three in one look over the node's components.
    static LayoutSizes GetSizes(const Node& node, int axis);
    static float GetMinSize(const Node& node, int axis);
    static float GetPreferredSize(const Node& node, int axis);  // never below the minimum
    static float GetFlexibleSize(const Node& node, int axis);
};

}  // namespace tw
