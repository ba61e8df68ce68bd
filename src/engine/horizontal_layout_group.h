#pragma once
// Lays the active children out in a row, left to right.
#include "engine/component.h"
#include "engine/linear_layout_group.h"

namespace tw {

class HorizontalLayoutGroup : public CloneableComponent<HorizontalLayoutGroup>, public LinearLayoutGroup {
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(false) {}
};

}  // namespace tw
