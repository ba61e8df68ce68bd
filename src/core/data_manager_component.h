#pragma once
// The scene object that holds the content tables: creating it loads them
// (DataManager::Create), destroying it drops them. A second one stands aside.
#include "engine/component.h"

namespace tw {

class DataManagerComponent : public CloneableComponent<DataManagerComponent> {
public:
    DataManagerComponent() = default;
    // A copy holds nothing until it is created in a scene of its own.
    DataManagerComponent(const DataManagerComponent& other) : CloneableComponent(other) {}
    ~DataManagerComponent() override;

    void Awake() override;
    void OnDestroy() override;

    bool HoldsTables() const { return holdsTables_; }

private:
    void Release();
    bool holdsTables_ = false;
};

}  // namespace tw
