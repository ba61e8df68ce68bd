#pragma once
// Builds the capsule screen with its machine and result popup (hidden).
namespace tw {

class GachaScreen;
class Node;

GachaScreen& BuildGachaScreen(Node& parent);

}  // namespace tw
