#pragma once
// What one layout rebuild needs of each node it arranges (the active ones
// below its root), gathered in a single walk: looking the layout interfaces
// up among the components on every query would cost the pass most of its
// time. While a rebuild runs its plan is the current one, and the size
// queries of the layout groups read from it.
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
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
        Vector2 size;  // the node's size, as the pass settles it
        // Ranges of the plan's shared lists (one walk, no list per node).
        uint32_t firstFitter = 0, fitterCount = 0;
        uint32_t firstGroup = 0, groupCount = 0;
        uint32_t firstElement = 0, elementCount = 0;
    };

    explicit LayoutPlan(Node& root);
    ~LayoutPlan();
    LayoutPlan(const LayoutPlan&) = delete;
    LayoutPlan& operator=(const LayoutPlan&) = delete;

    // Parents before children (tree order).
    std::vector<Entry>& Entries() { return entries_; }
    std::span<ContentSizeFitter* const> Fitters(const Entry& e) const {
        return {fitters_.data() + e.firstFitter, e.fitterCount};
    }
    std::span<LayoutGroup* const> Groups(const Entry& e) const { return {groups_.data() + e.firstGroup, e.groupCount}; }
    std::span<const ILayoutElement* const> Elements(const Entry& e) const {
        return {elements_.data() + e.firstElement, e.elementCount};
    }

    // The enabled layout elements of a node of the current plan; nullopt when
    // no plan is running or the node is not in it.
    static std::optional<std::span<const ILayoutElement* const>> ElementsOf(const Node& node);
    // The node's enabled canvas, if it has one.
    static Canvas* CanvasOf(const Node& node);

private:
    void Gather(Node& node, int parent);

    std::vector<Entry> entries_;
    std::vector<ContentSizeFitter*> fitters_;
    std::vector<LayoutGroup*> groups_;
    std::vector<const ILayoutElement*> elements_;
    // Entries by node, sorted by address, for the size queries.
    std::vector<std::pair<const Node*, uint32_t>> index_;
    LayoutPlan* previous_ = nullptr;
    static inline LayoutPlan* current_ = nullptr;
};

}  // namespace tw
