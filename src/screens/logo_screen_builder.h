#pragma once
namespace tw {
class Node;
// The start-up logo over the whole canvas, built hidden (the root canvas shows it).
Node& BuildLogoScreen(Node& canvas);
}  // namespace tw
