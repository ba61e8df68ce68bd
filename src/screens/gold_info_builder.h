#pragma once
// A gold counter as the screens place it: a coin and the amount beside it.
#include "ui/ui_kit.h"

namespace tw {

class Node;

// Builds "GoldInfo" under the parent (the coin "GoldIcon", the amount
// "GoldText") and returns its root; place.size is the whole counter's box.
Node& BuildGoldInfo(Node& parent, const ui::Place& place);

}  // namespace tw
