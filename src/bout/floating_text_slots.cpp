/*
 * Hands out the slots in rotation; an empty list gives (0, 0).
 */
#include "bout/floating_text_slots.h"

#include "engine/node.h"

namespace tw {

Vector2 FloatingTextSlots::Next() {
    if (settings.slots.empty()) return {};
    // The index is wrapped on reading too, in case the list has shrunk.
    const Vector2 slot = settings.slots[next % settings.slots.size()];
    next = (next + 1) % settings.slots.size();
    return slot;
}

Vector2 FloatingTextSlots::NextOf(Node& parent) {
    FloatingTextSlots* slots = parent.GetComponent<FloatingTextSlots>();
    return slots ? slots->Next() : Vector2{};
}

}  // namespace tw
