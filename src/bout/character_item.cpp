/*
 * Plays a prop's frames once per Action; acting again restarts the round through actionSlot.
 */
#include "bout/character_item.h"

#include "core/routine_utils.h"
#include "engine/node.h"
#include "engine/time.h"

namespace tw {

void CharacterItem::Awake() {
    Unit::Awake();
    for (Node* effect : actionEffect)
        if (effect) effect->SetActive(false);
}

void CharacterItem::Init() { SetCurImageNum(0); }

void CharacterItem::Action() {
    RoutineUtils::RestartRoutine(*this, actionSlot, ActionRoutine());
    for (Node* effect : actionEffect)
        if (effect) effect->SetActive(true);
}

Routine CharacterItem::ActionRoutine() {
    const int frames = static_cast<int>(imageSprites.size());
    if (frames == 0) co_return;
    float elapsed = 0;
    // A single-frame item starts at frame 0 by the modulo. With times {0, 0.09}, frame 1 stays
    // until more than 0.09 s has passed, then frame 0 ends the round.
    SetCurImageNum(1 % frames);
    while (true) {
        if (elapsed > TimeAt(imageTimes, curImageNum)) {
            SetCurImageNum((curImageNum + 1) % frames);
            elapsed = 0;
            if (curImageNum == 0) co_return;
        }
        co_await Wait::NextFrame();
        elapsed += Time::deltaTime;
    }
}

}  // namespace tw
