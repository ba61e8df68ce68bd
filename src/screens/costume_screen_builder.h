#pragma once
namespace tw {
class Node;
// The wardrobe, hidden, as the last child of parent (the canvas); the shell
// swaps it with the title.
Node& BuildCostumeScreen(Node& parent);
}  // namespace tw
