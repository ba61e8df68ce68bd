#pragma once
// One box of the random box screen: closed it shows the gold it holds (until
// the shuffle hides the amount); tapped while a pick is open it opens on a
// coin with the amount under a spinning light and adds the amount to the
// screen's winnings. Its parts are found by name when it wakes, so a box
// cloned from the template finds its own.
#include "engine/component.h"
#include "engine/routine.h"
#include "engine/animation_curve.h"
#include "engine/math.h"

namespace tw {

class Node;
class Text;

class RandomBox : public CloneableComponent<RandomBox> {
public:
    struct Settings {
        float backLightRotateSpeed = 100;  // degrees a second
        // Their sum is how long the opening takes before the pick counts.
        float appearDelayTime = 0.2f;
        float appearAnimTime = 0.6f;
    };

    RandomBox() = default;
    // A copy takes the settings only and finds its own parts when it wakes.
    RandomBox(const RandomBox& other) : CloneableComponent<RandomBox>(other), settings(other.settings) {}

    Settings settings;

    // Resets the box with its amount at a place (anchored position), hidden.
    void Init(int gold, Vector2 place);
    // Moves the box to a place over time real seconds along the curve.
    void Move(float time, Vector2 target, const AnimationCurve& curve);
    void OnClickBox();
    void HideAmount();

    int Gold() const { return gold; }
    bool Opened() const { return opened; }

    void Awake() override;

private:
    Routine MoveRoutine(float time, Vector2 target, AnimationCurve curve);
    Routine OpenRoutine();
    Routine BacklightRoutine();

    Node* randomBoxImage = nullptr;
    Text* smallGoldText = nullptr;
    Node* goldImage = nullptr;
    Text* bigGoldText = nullptr;
    Node* bigGoldBacklightImage = nullptr;
    int gold = 0;
    bool opened = false;
    RoutineSlot moveRoutine;
    RoutineSlot backlightRoutine;
};

}  // namespace tw
