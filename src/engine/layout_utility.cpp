/*
 * Merges what a node's layout elements ask for on one axis, taking each of the three sizes on its
 * own, so minimum and preferred may come from different components.
 */
#include "engine/layout_utility.h"

#include <algorithm>

#include "engine/component.h"
#include "engine/layout_element.h"
#include "engine/layout_plan.h"
#include "engine/node.h"

namespace tw {

LayoutSizes LayoutUtility::GetSizes(const Node& node, int axis) {
    LayoutSizes s;
    auto take = [&](const ILayoutElement& e) {
        s.min = std::max(s.min, e.MinSize(axis));
        s.preferred = std::max(s.preferred, e.PreferredSize(axis));
        s.flexible = std::max(s.flexible, e.FlexibleSize(axis));
    };
    // A planned list is used as it stands; the enabled check applies to the direct walk over the
    // components.
    if (auto planned = LayoutPlan::ElementsOf(node)) {
        for (const ILayoutElement* e : *planned) take(*e);
    } else {
        for (auto& c : node.Components())
            if (auto* e = dynamic_cast<const ILayoutElement*>(c.get()); e && c->Enabled()) take(*e);
    }
    // A minimum of 50 beside a preferred size of 30 gives 50 for both.
    s.preferred = std::max(s.preferred, s.min);
    return s;
}

float LayoutUtility::GetMinSize(const Node& node, int axis) { return GetSizes(node, axis).min; }
float LayoutUtility::GetPreferredSize(const Node& node, int axis) { return GetSizes(node, axis).preferred; }
float LayoutUtility::GetFlexibleSize(const Node& node, int axis) { return GetSizes(node, axis).flexible; }

}  // namespace tw
