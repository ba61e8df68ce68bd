#include "engine/layout_utility.h"

#include <algorithm>

#include "engine/component.h"
#include "engine/layout_element.h"
#include "engine/node.h"

namespace tw {

template <class F>
static float Largest(const Node& node, F&& read) {
    float best = 0;
    for (auto& c : node.Components()) {
        if (!c->Enabled()) continue;
        if (auto* e = dynamic_cast<const ILayoutElement*>(c.get())) best = std::max(best, read(*e));
    }
    return best;
}

float LayoutUtility::GetMinSize(const Node& node, int axis) {
    return Largest(node, [axis](const ILayoutElement& e) { return e.MinSize(axis); });
}

float LayoutUtility::GetPreferredSize(const Node& node, int axis) {
    return std::max(GetMinSize(node, axis),
                    Largest(node, [axis](const ILayoutElement& e) { return e.PreferredSize(axis); }));
}

float LayoutUtility::GetFlexibleSize(const Node& node, int axis) {
    return Largest(node, [axis](const ILayoutElement& e) { return e.FlexibleSize(axis); });
}

}  // namespace tw
