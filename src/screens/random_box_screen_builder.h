#pragma once
// Builds the random box screen into the given node (the score screen's slot
// for it), with the template of its boxes.
namespace tw {

class Node;
class RandomBoxScreen;

RandomBoxScreen& BuildRandomBoxScreen(Node& root);

}  // namespace tw
