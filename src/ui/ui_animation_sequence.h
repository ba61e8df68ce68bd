#pragma once
// A group of tweened elements that appear one after another: on enabling,
// every element is hidden, and after a wait all are shown at once with a
// hidden delay that grows with their place in the list, so their start
// sequences play in a stagger. On request they vanish in turn.
#include <vector>

#include "engine/component.h"
#include "engine/routine.h"

namespace tw {

class UIAnimation;

class UIAnimationSequence : public CloneableComponent<UIAnimationSequence> {
public:
    struct Settings {
        std::vector<UIAnimation*> animList;  // in the order they appear; may change at run time
        bool useRealTime = true;             // false: waitTime counts game time
        float waitTime = 0;                  // between enabling and showing the elements
        float intervalTime = 0;              // hidden delay added per place in the list
    };
    Settings settings;

    // Enables or disables the elements' tween components (the elements stay shown).
    void SetActiveAnimations(bool active);
    // Shrinks the elements away one after another within `time` seconds.
    void VanishAnimations(float time);

    void OnEnable() override;

private:
    Routine ShowRoutine();
};

}  // namespace tw
