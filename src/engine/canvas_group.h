#pragma once
// Settings shared by a node and everything under it: the alpha multiplies
// into every drawn child, and a group can make its buttons inert or let
// presses pass through.
#include "engine/component.h"

namespace tw {

class CanvasGroup : public CloneableComponent<CanvasGroup> {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    // Over the node and its ancestors' enabled groups.
    static float AlphaAt(const Node& node);
    static bool InteractableAt(const Node& node);
    static bool BlocksRaycastsAt(const Node& node);
};

}  // namespace tw
