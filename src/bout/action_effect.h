#pragma once
// ActionEffect: an effect object that hides itself animTime seconds of game
// time after each time it is shown.
#include "engine/component.h"

namespace tw {

class ActionEffect : public CloneableComponent<ActionEffect> {
public:
    float animTime = 0.3f;

    void OnEnable() override;
};

}  // namespace tw
