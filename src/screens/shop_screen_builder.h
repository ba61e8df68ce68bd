#pragma once
namespace tw {
class Node;
// The shop and, inside it, the gold shop panel, hidden, as the last child of
// parent (the canvas). Only their own controls open them: the title's shop
// button and the shop's gold control.
Node& BuildShopScreen(Node& parent);
}  // namespace tw
