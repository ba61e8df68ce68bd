#pragma once
namespace tw {
class Node;
// The title screen, hidden, as the last child of parent (the canvas); the
// shell shows it when the logo hides.
Node& BuildTitleScreen(Node& parent);
}  // namespace tw
