#pragma once
namespace tw {
class Node;
// The continue offer, hidden, as the last child of parent (the canvas or the
// play screen), registered where the bout finds it.
Node& BuildContinueScreen(Node& parent);
}  // namespace tw
