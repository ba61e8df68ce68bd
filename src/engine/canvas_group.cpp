/*
 * Combines the settings of the enabled groups on a node and its ancestors, walking up the parents
 * on each query with nothing cached.
 */
#include "engine/canvas_group.h"

#include "engine/node.h"

namespace tw {

template <class F>
static void ForEachGroup(const Node& node, F&& f) {
    for (const Node* n = &node; n; n = n->Parent())
        for (auto& c : n->Components())
            if (auto* g = dynamic_cast<const CanvasGroup*>(c.get()); g && g->Enabled()) f(*g);
}

float CanvasGroup::AlphaAt(const Node& node) {
    float a = 1;
    // Alpha 0.5 on the node and 0.5 on its parent give 0.25; with no group the result stays 1.
    ForEachGroup(node, [&](const CanvasGroup& g) { a *= g.alpha; });
    return a;
}

bool CanvasGroup::InteractableAt(const Node& node) {
    bool on = true;
    ForEachGroup(node, [&](const CanvasGroup& g) { on = on && g.interactable; });
    return on;
}

bool CanvasGroup::BlocksRaycastsAt(const Node& node) {
    bool on = true;
    ForEachGroup(node, [&](const CanvasGroup& g) { on = on && g.blocksRaycasts; });
    return on;
}

}  // namespace tw
