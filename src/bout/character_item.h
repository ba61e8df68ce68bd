#pragma once
// CharacterItem: a small prop figure that plays its frames once, from frame 1
// round to frame 0, when its owner acts (the player's scored strike, the
// enemy's shout), and shows its action effects. Its frame lists and times
// are scene settings.
#include <vector>

#include "bout/unit.h"

namespace tw {

class CharacterItem : public Unit {
public:
    CharacterItem() = default;
    CharacterItem(const CharacterItem&) = default;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<CharacterItem>(*this); }

    // Shown when the item acts; they hide themselves.
    std::vector<Node*> actionEffect;

    void Awake() override;
    // Frame 0, applied.
    void Init();
    void Action();

private:
    Routine ActionRoutine();

    RoutineSlot actionSlot;
};

}  // namespace tw
