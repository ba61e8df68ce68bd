/*
 * Finds the role bits of a component's class with a run of casts and keeps them in a map by class,
 * so later components of that class cost one lookup.
 */
#include "engine/component_roles.h"

#include <typeindex>
#include <unordered_map>

#include "engine/canvas.h"
#include "engine/canvas_group.h"
#include "engine/content_size_fitter.h"
#include "engine/graphic.h"
#include "engine/image.h"
#include "engine/layout_element.h"
#include "engine/layout_group.h"
#include "engine/scroll_rect.h"
#include "engine/text.h"
#include "engine/ui_mesh.h"

namespace tw {

uint32_t ComponentRoles::Of(const Component& c) {
    static std::unordered_map<std::type_index, uint32_t> known;
    // typeid on a polymorphic reference gives the object's real class. The 0 put in here is
    // replaced once the casts are done.
    auto [it, added] = known.try_emplace(typeid(c), 0u);
    if (!added) return it->second;
    auto* p = const_cast<Component*>(&c);
    uint32_t roles = 0;
    // Roles add up: a class that casts to both Image and Graphic gets 8 | 32 = 40.
    if (dynamic_cast<Canvas*>(p)) roles |= kCanvas;
    if (dynamic_cast<CanvasGroup*>(p)) roles |= kCanvasGroup;
    if (dynamic_cast<ScrollRect*>(p)) roles |= kScrollRect;
    if (dynamic_cast<Image*>(p)) roles |= kImage;
    if (dynamic_cast<Text*>(p)) roles |= kText;
    if (dynamic_cast<Graphic*>(p)) roles |= kGraphic;
    if (dynamic_cast<ILayoutElement*>(p)) roles |= kLayoutElement;
    if (dynamic_cast<LayoutGroup*>(p)) roles |= kLayoutGroup;
    if (dynamic_cast<ContentSizeFitter*>(p)) roles |= kSizeFitter;
    if (dynamic_cast<IMeshModifier*>(p)) roles |= kMeshModifier;
    it->second = roles;
    return roles;
}

}  // namespace tw
