#pragma once
// Lays the active children out in a column, top to bottom.
#include "engine/component.h"
#include "engine/linear_layout_group.h"

namespace tw {

class VerticalLayoutGroup : public CloneableComponent<VerticalLayoutGroup>, public LinearLayoutGroup {
public:
    VerticalLayoutGroup() : LinearLayoutGroup(true) {}
};

}  // namespace tw
