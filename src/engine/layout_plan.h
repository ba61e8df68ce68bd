#pragma once
// What one layout rebuild needs of each node it arranges (the active ones
// below its root), gathered in a single walk: looking the layout interfaces
// up among the components on every query would cost the pass most of its
// time. While a rebuild runs its plan is the current one, and the size
// queries of the layout groups read from it.
#include <unordered_map>
#include <vector>

#include "engine/math.h"

namespace tw {

class Canvas;
class ContentSizeFitter;
class ILayoutElement;
class LayoutGroup;
class Node;

class LayoutPlan {
public:
    struct Entry {
        Node* node = nullptr;
        int parent = -1;  // index of the parent's entry; -1 for the root
        Canvas* canvas = nullptr;
        std::vector<ContentSizeFitter*> fitters;
        std::vector<LayoutGroup*> groups;
        std::vector<const ILayoutElement*> elements;
        Vector2 size;  // the node's size, as the pass settles it
    };

    explicit LayoutPlan(Node& root);
    ~LayoutPlan();
    LayoutPlan(const LayoutPlan&) = delete;
    LayoutPlan& operator=(const LayoutPlan&) = delete;

    // Parents before children (tree order).
    std::vector<Entry>& Entries() { return entries_; }

    // The enabled layout elements of a node of the current plan; null when
    // no plan is running or the node is not in it.
    static const std::vector<const ILayoutElement*>* ElementsOf(const Node& node);
    // The node's enabled canvas, if it has one.
    static Canvas* CanvasOf(const Node& node);

private:
    void Gather(Node& node, int parent);

    std::vector<Entry> entries_;
    std::unordered_map<const Node*, size_t> index_;
    LayoutPlan* previous_ = nullptr;
    static inline LayoutPlan* current_ = nullptr;
};

}  // namespace tw
