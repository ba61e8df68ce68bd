#pragma once
// A behaviour attached to a node. The engine calls its hooks:
//   Awake      the first time its node is active in the hierarchy (inside that SetActive call)
//   OnEnable   each time it becomes active-and-enabled, inside the call that caused it
//   OnDisable  each time it stops being so
//   Start      once, before its first Update
//   Update     every frame while active and enabled, in creation order
//   OnApplicationPause / OnApplicationFocus / OnApplicationQuit, OnDestroy
#include <cstdint>
#include <memory>
#include <string>

#include "engine/routine.h"

namespace tw {

class Node;
class RectTransform;
class Scene;

class Component {
public:
    Component();
    virtual ~Component();
    Component(const Component& other);
    Component& operator=(const Component&) = delete;

    Node& GetNode() const { return *node_; }
    bool HasNode() const { return node_ != nullptr; }
    RectTransform& Transform() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool IsActiveAndEnabled() const;

    // Typed sibling lookup on the same node.
    template <class T>
    T* GetComponent() const;

    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnDestroy() {}

    // A copy with the same settings, for Node::Clone. Derive from
    // CloneableComponent<T> to get it from T's copy constructor.
    virtual std::unique_ptr<Component> Clone() const = 0;

    // Engine bookkeeping, read by Node and Scene.
    bool awoken() const { return awoken_; }
    bool started() const { return started_; }
    uint64_t creationOrder() const { return order_; }
    // ComponentRoles bits of its class, known once it is attached.
    uint32_t Roles() const { return roles_; }

private:
    friend class Node;
    friend class Scene;
    Node* node_ = nullptr;
    Scene* scene_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
    uint64_t order_ = 0;
    uint32_t roles_ = 0;
};

template <class Derived>
class CloneableComponent : public Component {
public:
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace tw

#include "engine/node.h"

namespace tw {
template <class T>
T* Component::GetComponent() const {
    return node_ ? node_->GetComponent<T>() : nullptr;
}
}  // namespace tw
