#pragma once
namespace tw {
class Node;
// The pause panel, hidden, as the last child of parent (the canvas or the
// play screen), registered where the bout finds it.
Node& BuildPauseScreen(Node& parent);
}  // namespace tw
