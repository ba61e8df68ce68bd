#pragma once
// The update-required popup: it blocks the game (no close button, the back
// key passes it by) and offers the store page.
#include "core/single_instance.h"
#include "engine/component.h"

namespace tw {

class ForceUpdateScreen : public CloneableComponent<ForceUpdateScreen>, public InstanceSwitch<ForceUpdateScreen>,
                          public SingleInstance<ForceUpdateScreen> {
public:
    // Nothing while there is no popup in the scene.
    static void Show();

    void OnClickUpdateButton();

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace tw
