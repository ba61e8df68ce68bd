#include "engine/layout_plan.h"

#include <typeindex>

#include "engine/canvas.h"
#include "engine/content_size_fitter.h"
#include "engine/layout_group.h"
#include "engine/node.h"

namespace tw {

namespace {

// Which layout roles a component's class plays, found once per class: a
// failed dynamic_cast walks the whole class hierarchy, and most components
// play none.
struct Roles {
    bool canvas, fitter, group, element;
};

const Roles& RolesOf(Component& c) {
    static std::unordered_map<std::type_index, Roles> known;
    auto [it, added] = known.try_emplace(typeid(c), Roles{});
    if (added)
        it->second = {dynamic_cast<Canvas*>(&c) != nullptr, dynamic_cast<ContentSizeFitter*>(&c) != nullptr,
                      dynamic_cast<LayoutGroup*>(&c) != nullptr, dynamic_cast<ILayoutElement*>(&c) != nullptr};
    return it->second;
}

}  // namespace

LayoutPlan::LayoutPlan(Node& root) : previous_(current_) {
    Gather(root, -1);
    current_ = this;
}

LayoutPlan::~LayoutPlan() { current_ = previous_; }

void LayoutPlan::Gather(Node& node, int parent) {
    Entry e;
    e.node = &node;
    e.parent = parent;
    for (auto& c : node.Components()) {
        if (!c->Enabled()) continue;
        Component* comp = c.get();
        const Roles& roles = RolesOf(*comp);
        if (roles.canvas) e.canvas = dynamic_cast<Canvas*>(comp);
        if (roles.fitter) e.fitters.push_back(dynamic_cast<ContentSizeFitter*>(comp));
        if (roles.group) e.groups.push_back(dynamic_cast<LayoutGroup*>(comp));
        if (roles.element) e.elements.push_back(dynamic_cast<const ILayoutElement*>(comp));
    }
    int self = static_cast<int>(entries_.size());
    index_.emplace(&node, entries_.size());
    entries_.push_back(std::move(e));
    for (auto& child : node.Children())
        if (child->ActiveSelf()) Gather(*child, self);
}

Canvas* LayoutPlan::CanvasOf(const Node& node) {
    for (auto& c : node.Components())
        if (c->Enabled() && RolesOf(*c).canvas) return dynamic_cast<Canvas*>(c.get());
    return nullptr;
}

const std::vector<const ILayoutElement*>* LayoutPlan::ElementsOf(const Node& node) {
    if (!current_) return nullptr;
    auto it = current_->index_.find(&node);
    return it == current_->index_.end() ? nullptr : &current_->entries_[it->second].elements;
}

}  // namespace tw
