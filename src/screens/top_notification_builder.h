#pragma once
namespace tw {

class Node;
class TopNotification;

// The top notification banner, hidden above the canvas's top edge; its
// reward icons come from the achievement manager.
TopNotification& BuildTopNotification(Node& canvas);

}  // namespace tw
