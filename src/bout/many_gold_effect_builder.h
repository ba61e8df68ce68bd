#pragma once
// Builds the gold reward popup under the canvas (hidden) and returns it.
namespace tw {

class ManyGoldEffect;
class Node;

ManyGoldEffect& BuildManyGoldEffect(Node& canvas);

}  // namespace tw
