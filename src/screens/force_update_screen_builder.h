#pragma once
namespace tw {
class Node;
// The update-required popup, built hidden.
Node& BuildForceUpdateScreen(Node& canvas);
}  // namespace tw
