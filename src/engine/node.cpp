/*
 * Keeps the tree of nodes, each owning its children and components, and sends components their
 * lifecycle hooks. Changes to the tree or to an active flag end in UpdateActiveInHierarchy, which
 * first settles the state of the whole subtree and then calls hooks. Hooks may change the tree
 * while this runs, so the walk holds NodeRef handles and checks the state again as it goes.
 * Attaching registers a component with the current scene; removal or destruction stops its
 * routines and unregisters it.
 */
#include "engine/node.h"

#include <algorithm>

#include "engine/component.h"
#include "engine/component_roles.h"
#include "engine/log.h"
#include "engine/node_ref.h"
#include "engine/scene.h"

namespace tw {

Node::Node(std::string name) : name_(std::move(name)) {}

NodeRef::NodeRef(Node& node) {
    // The cell is made for the first handle and shared by later ones, so the destructor clears
    // them all with one write.
    if (!node.refCell_) node.refCell_ = std::make_shared<Node*>(&node);
    cell_ = node.refCell_;
}

NodeRef::NodeRef(Node* node) {
    if (node) *this = NodeRef(*node);
}

Node::~Node() {
    // Handles read the node as gone from here on, even from OnDestroy hooks.
    if (refCell_) *refCell_ = nullptr;
    // Children go first, while this node's components still exist for their OnDestroy hooks to
    // reach.
    children_.clear();
    for (auto& c : components_) {
        // A component that was never awake gets no OnDestroy.
        if (c->awoken_) c->OnDestroy();
        if (c->scene_) {
            c->scene_->Routines().StopAll(*c);
            c->scene_->Unregister(*c);
        }
    }
    components_.clear();
}

// A node without a parent counts as under an active one only if it is the scene's root, so a
// detached subtree stays inactive.
bool Node::ParentActive() const { return parent_ ? parent_->activeInHierarchy_ : isSceneRoot_; }

void Node::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    UpdateActiveInHierarchy(ParentActive());
}

// enabledCalled_ keeps OnEnable and OnDisable in strict alternation. It changes before the hook
// runs, so a hook that leads back here does not trigger the same call twice.
void Node::SetEnabledState(Component& c, bool wantEnabled) {
    if (wantEnabled && !c.enabledCalled_) {
        c.enabledCalled_ = true;
        c.OnEnable();
    } else if (!wantEnabled && c.enabledCalled_) {
        c.enabledCalled_ = false;
        c.OnDisable();
    }
}

void Node::CollectActivation(bool parentActive, std::vector<NodeRef>& changed) {
    const bool now = parentActive && activeSelf_;
    // An unchanged node ends the descent, because nothing below it can change either: a child
    // switched off itself stays inactive when its parent shows.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    changed.emplace_back(*this);
    for (auto& child : children_) child->CollectActivation(now, changed);
}

void Node::UpdateActiveInHierarchy(bool parentActive) {
    // The whole subtree takes its new state first, so a hook already sees its
    // children active (or inactive) and may start routines on them.
    std::vector<NodeRef> changed;
    CollectActivation(parentActive, changed);
    if (changed.empty()) return;
    // The list starts with this node and no hook has run yet, so the handle is still good. The
    // other entries changed to the same state.
    const bool now = changed.front()->activeInHierarchy_;
    const bool quiet = Scene::Current() && Scene::Current()->ShuttingDown();
    for (const NodeRef& ref : changed) {
        Node* node = ref.Get();
        // Gone, or switched back by an earlier hook (which then sent its own calls).
        if (!node || node->activeInHierarchy_ != now) continue;
        node->SendActivation(now, quiet);
    }
}

void Node::SendActivation(bool now, bool quiet) {
    // Hooks may add components; iterate by index and re-check the state.
    for (size_t i = 0; i < components_.size(); ++i) {
        // The reference outlasts growth of the vector, which moves the owning pointers and not the
        // components.
        Component& c = *components_[i];
        if (now) {
            if (!activeInHierarchy_) break;
            // Awake comes once, at the first activation. A component that a hook attaches here was
            // already woken by Attach, and the flags keep the loop from repeating its calls.
            if (!c.awoken_) {
                c.awoken_ = true;
                c.Awake();
            }
            // Awake may have switched the node off again, so the state is read afresh.
            if (activeInHierarchy_ && c.enabled_) SetEnabledState(c, true);
        } else {
            if (activeInHierarchy_) break;
            // Routines end when the node is hidden, even those of a disabled component.
            if (c.scene_) c.scene_->Routines().StopAll(c);
            // While the scene shuts down the flag is dropped without calling OnDisable.
            if (quiet) c.enabledCalled_ = false;
            else SetEnabledState(c, false);
        }
    }
}

void Node::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.node_ = this;
    c.roles_ = ComponentRoles::Of(c);
    roles_ |= c.roles_;
    if (Scene* scene = Scene::Current()) scene->Register(c);
    // Stored before any hook runs, so Awake already finds the component on its node.
    components_.push_back(std::move(component));
    // On an inactive node Awake waits for SendActivation.
    if (!activeInHierarchy_) return;
    c.awoken_ = true;
    c.Awake();
    if (activeInHierarchy_ && c.enabled_) SetEnabledState(c, true);
}

void Node::RemoveComponent(Component& component) {
    auto it = std::find_if(components_.begin(), components_.end(),
                           [&](const auto& c) { return c.get() == &component; });
    if (it == components_.end()) return;
    // Taken out of the list before the hooks run, so they no longer find it there; the local
    // pointer keeps it alive until the end.
    std::unique_ptr<Component> owned = std::move(*it);
    components_.erase(it);
    // Recomputed from the rest, since another component may have the same role bits.
    RefreshRoles();
    if (activeInHierarchy_) SetEnabledState(*owned, false);
    if (owned->awoken_) owned->OnDestroy();
    if (owned->scene_) {
        owned->scene_->Routines().StopAll(*owned);
        owned->scene_->Unregister(*owned);
    }
}

void Node::RefreshRoles() {
    roles_ = 0;
    for (auto& c : components_) roles_ |= c->roles_;
}

Node& Node::AddChild(std::unique_ptr<Node> child, int index) {
    Node& ref = *child;
    if (ref.parent_) {
        // Its parent owns it already; taking it twice would free it twice.
        Log::Error("AddChild: '", ref.name_, "' already has a parent");
        (void)child.release();
        return ref;
    }
    ref.parent_ = this;
    // A negative index, or one past the end, appends.
    if (index < 0 || index > ChildCount()) children_.push_back(std::move(child));
    else children_.insert(children_.begin() + index, std::move(child));
    ref.UpdateActiveInHierarchy(activeInHierarchy_);
    return ref;
}

Node& Node::CreateChild(std::string name) { return AddChild(std::make_unique<Node>(std::move(name))); }

// Hands ownership to the caller, or returns null if the node is not a direct child here. The
// subtree is unlinked before it turns inactive, so its hooks already see it without a parent.
std::unique_ptr<Node> Node::RemoveChild(Node& child) {
    auto it = std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == &child; });
    if (it == children_.end()) return nullptr;
    std::unique_ptr<Node> owned = std::move(*it);
    children_.erase(it);
    owned->parent_ = nullptr;
    owned->UpdateActiveInHierarchy(false);
    return owned;
}

void Node::SetParent(Node& newParent, int index) {
    if (&newParent == parent_) {
        SetSiblingIndex(index);
        return;
    }
    // Checked before anything moves: a node under its own descendant would form a cycle cut off
    // from the tree. IsDescendantOf does not count the node itself, hence the second test.
    if (newParent.IsDescendantOf(*this) || &newParent == this) {
        Log::Error("SetParent: '", name_, "' cannot move under its own descendant");
        return;
    }
    std::unique_ptr<Node> self;
    if (parent_) {
        // Moving keeps the active state where it can: no disable and enable.
        auto& siblings = parent_->children_;
        auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& c) { return c.get() == this; });
        self = std::move(*it);
        siblings.erase(it);
    } else {
        Log::Error("SetParent: '", name_, "' is a root; use AddChild");
        return;
    }
    parent_ = &newParent;
    auto& siblings = newParent.children_;
    if (index < 0 || index > static_cast<int>(siblings.size())) siblings.push_back(std::move(self));
    else siblings.insert(siblings.begin() + index, std::move(self));
    // Hooks run only if the new parent's state changes this node's own; between two active parents
    // nothing is sent.
    UpdateActiveInHierarchy(newParent.activeInHierarchy_);
}

Node* Node::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return children_[static_cast<size_t>(index)].get();
}

int Node::SiblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    for (size_t i = 0; i < s.size(); ++i)
        if (s[i].get() == this) return static_cast<int>(i);
    return 0;
}

void Node::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    int from = SiblingIndex();
    std::unique_ptr<Node> self = std::move(s[static_cast<size_t>(from)]);
    // The index counts positions after the removal: moving A to 1 in A, B, C leaves B, C and then
    // gives B, A, C.
    s.erase(s.begin() + from);
    if (index < 0 || index > static_cast<int>(s.size())) s.push_back(std::move(self));
    else s.insert(s.begin() + index, std::move(self));
}

// Goes down one direct child per path part, and the first child of that name wins, with no return
// to a later namesake if the rest fails. An empty path gives the node itself.
Node* Node::Find(std::string_view path) const {
    const Node* node = this;
    while (!path.empty() && node) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Node* next = nullptr;
        for (auto& c : node->children_)
            if (c->name_ == part) { next = c.get(); break; }
        node = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Node*>(node);
}

// Searches depth first, starting with the node itself, so a match deep in the first child comes
// before the second child.
Node* Node::FindDeep(std::string_view name) {
    if (name_ == name) return this;
    for (auto& c : children_)
        if (Node* n = c->FindDeep(name)) return n;
    return nullptr;
}

bool Node::IsDescendantOf(const Node& other) const {
    for (const Node* n = parent_; n; n = n->parent_)
        if (n == &other) return true;
    return false;
}

std::string Node::Path() const {
    if (!parent_) return name_;
    return parent_->Path() + "/" + name_;
}

// The copy has no parent and its own flag from the source; the caller places it with AddChild.
// Components are attached before the children are cloned, both in their original order.
std::unique_ptr<Node> Node::Clone() const {
    auto copy = std::make_unique<Node>(name_);
    copy->activeSelf_ = activeSelf_;
    copy->transform_ = transform_;
    for (auto& c : components_) copy->Attach(c->Clone());
    for (auto& child : children_) copy->AddChild(child->Clone());
    return copy;
}

// The node stays in the tree for now and the scene is asked to queue its destruction; repeated
// calls do nothing.
void Node::Destroy() {
    if (destroyPending_) return;
    destroyPending_ = true;
    // Nothing of a doomed subtree steps again, even in the rest of this frame.
    auto stop = [](auto& self, Node& n) -> void {
        // The lambda receives itself as an argument so that it can recurse through the children.
        for (auto& c : n.components_)
            if (c->scene_) c->scene_->Routines().StopAll(*c);
        for (auto& child : n.children_) self(self, *child);
    };
    stop(stop, *this);
    if (Scene* scene = Scene::Current()) scene->QueueDestroy(*this);
}

}  // namespace tw
