#pragma once
// A weak handle to a node: it reads null once the node has been destroyed,
// so whatever acts on a node later (a delayed routine, a remembered
// selection) never touches a freed one. The node shares a small cell with
// its handles and empties it as its destruction begins.
#include <memory>

namespace tw {

class Node;

class NodeRef {
public:
    NodeRef() = default;
    // Implicit, so a node can be passed where a handle is kept; null gives
    // an empty handle.
    NodeRef(Node& node);
    NodeRef(Node* node);

    // The node, or null once it is gone (or for an empty handle).
    Node* Get() const { return cell_ ? *cell_ : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    Node* operator->() const { return Get(); }
    void Reset() { cell_.reset(); }

private:
    std::shared_ptr<Node*> cell_;
};

}  // namespace tw
