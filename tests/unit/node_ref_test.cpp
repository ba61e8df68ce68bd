/*
 * Checks that a NodeRef gives the node's address while the node lives and null once it is gone.
 * The cases destroy a node through the end-of-frame queue, through its parent and by dropping a
 * detached tree, and also read a handle from inside a destroy hook.
 */
#include "engine/node_ref.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/component.h"
#include "engine/node.h"
#include "engine/scene.h"

namespace tw {
namespace {

// Reads a handle to its own node while being destroyed.
class Watcher : public CloneableComponent<Watcher> {
public:
    NodeRef own;
    // While this is null the hook reports nothing; the test points it at a local flag.
    bool* sawOwnNode = nullptr;
    void OnDestroy() override {
        if (sawOwnNode) *sawOwnNode = own.Get() != nullptr;
    }
};

// Every way a node goes away empties its handles; until then they read it.
TEST(NodeRef, ReadsTheNodeUntilItIsDestroyed) {
    struct Case {
        const char* name;
        std::function<void(Scene&, Node& parent, Node& node)> destroy;
    };
    const Case cases[] = {
        {"destroyed, at the end of the frame",
         [](Scene& scene, Node&, Node& node) {
             node.Destroy();
             scene.Step(1.0 / 60);
         }},
        {"with its parent",
         [](Scene& scene, Node& parent, Node&) {
             parent.Destroy();
             scene.Step(1.0 / 60);
         }},
        {"detached and dropped", [](Scene&, Node& parent, Node& node) { parent.RemoveChild(node).reset(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene;
        Node& parent = scene.Root().CreateChild("Parent");
        Node& node = parent.CreateChild("Node");
        NodeRef ref = node;
        // A copy taken before the destruction has to empty along with the handle it came from.
        NodeRef copy = ref;
        EXPECT_EQ(ref.Get(), &node);
        EXPECT_EQ(copy->Name(), "Node");
        c.destroy(scene, parent, node);
        EXPECT_EQ(ref.Get(), nullptr);
        EXPECT_FALSE(copy);
    }
}

TEST(NodeRef, DetachedAndClonedNodesKeepTheirOwnHandles) {
    Scene scene;
    Node& node = scene.Root().CreateChild("Node");
    NodeRef ref = node;
    // RemoveChild hands ownership to the caller, so leaving the scene alone does not end the
    // node's life.
    std::unique_ptr<Node> held = scene.Root().RemoveChild(node);
    EXPECT_EQ(ref.Get(), held.get()) << "a detached node still lives";
    std::unique_ptr<Node> copy = held->Clone();
    NodeRef copyRef = *copy;
    held.reset();
    EXPECT_FALSE(ref);
    EXPECT_EQ(copyRef.Get(), copy.get()) << "the clone is a node of its own";
    EXPECT_FALSE(NodeRef(nullptr));
    EXPECT_FALSE(NodeRef());
}

TEST(NodeRef, ReadsTheNodeAsGoneFromItsOwnDestroyHooks) {
    Scene scene;
    Node& node = scene.Root().CreateChild("Node");
    // Starts as true, the wrong answer, so the test also fails if the destroy hook never runs.
    bool sawOwnNode = true;
    auto& watcher = node.AddComponent<Watcher>();
    watcher.own = node;
    watcher.sawOwnNode = &sawOwnNode;
    // Dropping the returned pointer destroys the node at once, without a Step. The node reference
    // must not be used after this line.
    scene.Root().RemoveChild(node).reset();
    EXPECT_FALSE(sawOwnNode);
}

}  // namespace
}  // namespace tw
