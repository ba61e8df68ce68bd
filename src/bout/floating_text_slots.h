#pragma once
// FloatingTextSlots: the places, on a parent of floating texts, where the
// texts pop up, taken in turn. With as many places as texts can be alive at
// once (their delete time over the quickest strike), a new text never lands
// on one still floating; the places themselves are chosen clear of the
// fighters' heads and weapons.
#include <cstddef>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"

namespace tw {

class Node;

class FloatingTextSlots : public CloneableComponent<FloatingTextSlots> {
public:
    struct Settings {
        std::vector<Vector2> slots;  // anchored positions in the parent
    };
    Settings settings;

    // The next place, round the list.
    Vector2 Next();
    // The next place of parent's slots; (0, 0) when it has none.
    static Vector2 NextOf(Node& parent);

private:
    std::size_t next = 0;
};

}  // namespace tw
