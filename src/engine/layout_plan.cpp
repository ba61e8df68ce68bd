/*
 * Walks a subtree once and flattens its layout components into shared lists, in which each entry
 * owns a contiguous range. While a plan is current, ElementsOf finds a node's range by binary
 * search over node addresses. The plan keeps raw pointers, so its nodes and components must
 * outlive it, and changes to the tree or to enabled flags do not show up in it.
 */
#include "engine/layout_plan.h"

#include <algorithm>

#include "engine/canvas.h"
#include "engine/component_roles.h"
#include "engine/content_size_fitter.h"
#include "engine/layout_group.h"
#include "engine/node.h"

namespace tw {

// Remembers the plan that was current and the destructor restores it, so plans may nest but must
// end in reverse order of creation.
LayoutPlan::LayoutPlan(Node& root) : previous_(current_) {
    Gather(root, -1);
    index_.reserve(entries_.size());
    for (size_t i = 0; i < entries_.size(); ++i) index_.emplace_back(entries_[i].node, static_cast<uint32_t>(i));
    std::sort(index_.begin(), index_.end());
    // Made current last, since lookups rely on a sorted index.
    current_ = this;
}

LayoutPlan::~LayoutPlan() { current_ = previous_; }

void LayoutPlan::Gather(Node& node, int parent) {
    Entry e;
    e.node = &node;
    e.parent = parent;
    e.firstFitter = static_cast<uint32_t>(fitters_.size());
    e.firstGroup = static_cast<uint32_t>(groups_.size());
    e.firstElement = static_cast<uint32_t>(elements_.size());
    using R = ComponentRoles;
    if (node.Roles() & (R::kCanvas | R::kSizeFitter | R::kLayoutGroup | R::kLayoutElement)) {
        for (auto& c : node.Components()) {
            if (!c->Enabled()) continue;
            Component* comp = c.get();
            const uint32_t roles = comp->Roles();
            if (roles & R::kCanvas) e.canvas = static_cast<Canvas*>(comp);
            if (roles & R::kSizeFitter) fitters_.push_back(static_cast<ContentSizeFitter*>(comp));
            // LayoutGroup does not derive from Component; the two are sibling bases of one object,
            // so the cast has to go across at run time.
            if (roles & R::kLayoutGroup) groups_.push_back(dynamic_cast<LayoutGroup*>(comp));
            if (roles & R::kLayoutElement) elements_.push_back(dynamic_cast<const ILayoutElement*>(comp));
        }
    }
    // Counted before the recursion, because children append to the same lists.
    e.fitterCount = static_cast<uint32_t>(fitters_.size()) - e.firstFitter;
    e.groupCount = static_cast<uint32_t>(groups_.size()) - e.firstGroup;
    e.elementCount = static_cast<uint32_t>(elements_.size()) - e.firstElement;
    int self = static_cast<int>(entries_.size());
    // Stored before its children so that parents come first; they refer to it by index, as growth
    // of the vector can move entries.
    entries_.push_back(e);
    for (auto& child : node.Children())
        if (child->ActiveSelf()) Gather(*child, self);
}

Canvas* LayoutPlan::CanvasOf(const Node& node) {
    return ComponentRoles::FirstEnabled<Canvas>(node, ComponentRoles::kCanvas);
}

std::optional<std::span<const ILayoutElement* const>> LayoutPlan::ElementsOf(const Node& node) {
    if (!current_) return std::nullopt;
    auto& index = current_->index_;
    auto it = std::lower_bound(index.begin(), index.end(), &node,
                               [](const auto& entry, const Node* n) { return entry.first < n; });
    // The search can stop at the next higher address, so the match is checked. A planned node
    // without elements yields an empty span, not nullopt.
    if (it == index.end() || it->first != &node) return std::nullopt;
    return current_->Elements(current_->entries_[it->second]);
}

}  // namespace tw
