#pragma once
// One coin of the gold reward popup's shower: once told to bounce it flies
// up and a little to a side, then falls away under gravity in real time.
#include "engine/component.h"
#include "engine/routine.h"

namespace tw {

class GoldEffect : public CloneableComponent<GoldEffect> {
public:
    struct Settings {
        float bouncePower = 24;  // starting speed, canvas units a frame
        float gravity = 75;      // speed lost each second, canvas units a frame
    };
    static constexpr float kGoneBelow = -1000;  // the fall ends under this height

    GoldEffect() = default;
    explicit GoldEffect(Settings s) : settings(s) {}

    void StartBounce();
    bool Bouncing() const { return bounceRoutine.IsRunning(); }

    Settings settings;

private:
    Routine BounceRoutine();

    RoutineSlot bounceRoutine;
};

}  // namespace tw
