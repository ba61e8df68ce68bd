#pragma once
// The developers' player: strikes on every tap against the scene's
// EnemyTest, with no bout around it. A strike into the enemy's attack frame
// shows the player's hit effect for a moment; any other strike makes the
// character items act and shake.
#include <memory>

#include "bout/player.h"

namespace tw {

class PlayerTest : public Player {
public:
    PlayerTest() = default;
    PlayerTest(const PlayerTest&) = default;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<PlayerTest>(*this); }

    // Real seconds the hit effect shows.
    float hitEffectShowTime = 0.3f;

    void Start() override;
    void Update() override;
    bool JudgeStrike() override;

private:
    Routine HideHitEffectRoutine();
    RoutineSlot hitEffectSlot;
};

}  // namespace tw
