#pragma once
// A node of the scene tree: a name, an active flag, ordered children, owned
// components and one RectTransform. A node is active in the hierarchy only when
// it and every ancestor are active and the chain reaches the scene's root, so a
// tree built on its own (a template, a screen under construction) wakes nothing
// until it is attached.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/rect_transform.h"

namespace tw {

class Component;
class NodeRef;
class Scene;

class Node {
public:
    explicit Node(std::string name = "Node");
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    // Runs Awake / OnEnable / OnDisable of the affected components inside the call.
    void SetActive(bool value);

    RectTransform& Transform() { return transform_; }
    const RectTransform& Transform() const { return transform_; }

    Node* Parent() const { return parent_; }
    Node& AddChild(std::unique_ptr<Node> child, int index = -1);
    Node& CreateChild(std::string name);
    // Detaches the child and hands it back (deactivating it in the hierarchy).
    std::unique_ptr<Node> RemoveChild(Node& child);
    // Moves this node under newParent, at index (-1: last).
    void SetParent(Node& newParent, int index = -1);

    int ChildCount() const { return static_cast<int>(children_.size()); }
    Node* GetChild(int index) const;
    const std::vector<std::unique_ptr<Node>>& Children() const { return children_; }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(-1); }

    // Finds a descendant by a slash-separated path of names ("Panel/Ok").
    Node* Find(std::string_view path) const;
    // Depth-first search for a descendant (or this node) with the name.
    Node* FindDeep(std::string_view name);
    bool IsDescendantOf(const Node& other) const;
    std::string Path() const;

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false);
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false);
    template <class T>
    T* GetComponentInParent() const {
        for (const Node* n = this; n; n = n->parent_)
            if (auto* t = n->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
    // The ComponentRoles bits of all its components, enabled or not.
    uint32_t Roles() const { return roles_; }
    void RemoveComponent(Component& component);

    // Deep copy of this subtree with every component's settings. The copy is
    // detached, so nothing in it wakes until it is attached and active.
    std::unique_ptr<Node> Clone() const;

    // Removes this node from its parent at the end of the frame.
    void Destroy();
    bool DestroyPending() const { return destroyPending_; }

private:
    friend class Scene;
    friend class NodeRef;
    void Attach(std::unique_ptr<Component> component);
    void UpdateActiveInHierarchy(bool parentActive);
    void CollectActivation(bool parentActive, std::vector<NodeRef>& changed);
    void SendActivation(bool active, bool quiet);
    void SetEnabledState(Component& c, bool wantEnabled);
    bool ParentActive() const;
    void RefreshRoles();

    std::string name_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool isSceneRoot_ = false;
    bool destroyPending_ = false;
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    uint32_t roles_ = 0;
    RectTransform transform_;
    // Shared with the node's NodeRefs, made when the first one is.
    std::shared_ptr<Node*> refCell_;
};

template <class T>
T* Node::GetComponentInChildren(bool includeInactive) {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& c : children_)
        if (auto* t = c->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> Node::GetComponentsInChildren(bool includeInactive) {
    std::vector<T*> out;
    auto visit = [&](auto& self, Node& n) -> void {
        if (!includeInactive && !n.activeInHierarchy_) return;
        for (auto& c : n.components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto& child : n.children_) self(self, *child);
    };
    visit(visit, *this);
    return out;
}

// For optional scene references: the node's (or the component's node's)
// active state, when there is one.
inline void SetActiveIf(Node* node, bool value) {
    if (node) node->SetActive(value);
}
template <class C>
void SetActiveIf(C* component, bool value) {
    if (component) component->GetNode().SetActive(value);
}

}  // namespace tw
