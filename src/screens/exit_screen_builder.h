#pragma once
namespace tw {
class Node;
// The quit confirmation, built hidden.
Node& BuildExitScreen(Node& canvas);
}  // namespace tw
