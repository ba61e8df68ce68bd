#pragma once
namespace tw {
class Node;
// The full-screen input blocker: see-through, built hidden.
Node& BuildBlind(Node& canvas);
}  // namespace tw
