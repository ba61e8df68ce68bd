#pragma once
// Which of the engine's interfaces a component's class plays, found once per
// class when the component is attached. The passes that run every frame
// (layout, drawing, hit-testing) test these bits instead of casting every
// component of every node: a failed dynamic_cast walks the class hierarchy.
#include <cstdint>
#include <type_traits>

namespace tw {

class Component;
class Node;

class ComponentRoles {
public:
    enum : uint32_t {
        kCanvas = 1u << 0,
        kCanvasGroup = 1u << 1,
        kScrollRect = 1u << 2,
        kImage = 1u << 3,
        kText = 1u << 4,
        kGraphic = 1u << 5,
        kLayoutElement = 1u << 6,
        kLayoutGroup = 1u << 7,
        kSizeFitter = 1u << 8,
        kMeshModifier = 1u << 9,
    };

    static uint32_t Of(const Component& component);

    // The node's first enabled component playing the role, or null. T is the
    // role's class; components of classes derived straight from Component
    // (Canvas, CanvasGroup, ScrollRect, Image, Text) are cast without a search.
    template <class T>
    static T* FirstEnabled(const Node& node, uint32_t role);
};

}  // namespace tw

#include "engine/component.h"

namespace tw {

template <class T>
T* ComponentRoles::FirstEnabled(const Node& node, uint32_t role) {
    if (!(node.Roles() & role)) return nullptr;
    for (auto& c : node.Components()) {
        if (!(c->Roles() & role) || !c->Enabled()) continue;
        if constexpr (std::is_base_of_v<Component, T>)
            return static_cast<T*>(c.get());
        else
            return dynamic_cast<T*>(c.get());
    }
    return nullptr;
}

}  // namespace tw
