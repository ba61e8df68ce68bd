#pragma once
// The sizes a node asks of its layout: the largest answer of its enabled
// layout elements, 0 when it has none.
namespace tw {

class Node;

class LayoutUtility {
public:
    static float GetMinSize(const Node& node, int axis);
    static float GetPreferredSize(const Node& node, int axis);  // never below the minimum
    static float GetFlexibleSize(const Node& node, int axis);
};

}  // namespace tw
