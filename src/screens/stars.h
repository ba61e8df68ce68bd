#pragma once
// A row of three star images (the node's children) with the colour of a
// won star. The stage buttons keep it hidden; nothing fills it.
#include "engine/component.h"
#include "engine/math.h"

namespace tw {

class Stars : public CloneableComponent<Stars> {
public:
    Color successColor = Color::Hex(0xffd23f);
};

}  // namespace tw
