#pragma once
namespace tw {
class Node;
// The score screen, hidden, as the last child of parent (the canvas or the
// in-game screen), registered where the in-game screen finds it.
Node& BuildScoreScreen(Node& parent);
}  // namespace tw
