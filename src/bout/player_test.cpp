/*
 * Runs the player's strike without a bout: taps start the inherited ActionRoutine, which calls the
 * JudgeStrike override here to test the scene's EnemyTest.
 */
#include "bout/player_test.h"

#include "bout/character_item.h"
#include "bout/enemy_test.h"
#include "core/routine_utils.h"
#include "engine/node.h"
#include "engine/scene.h"

namespace tw {

void PlayerTest::Start() {
    Player::Start();
    Player::SetImageData(0, 0);
}

void PlayerTest::Update() {
    // Unlike Player::Update, this does not ask whether a bout is in play.
    Touch();
    if (!actionAnimation && actionTrigger) {
        actionTrigger = false;
        StartRoutine(ActionRoutine());
    }
}

bool PlayerTest::JudgeStrike() {
    const Scene* scene = Scene::Current();
    const EnemyTest* enemy = scene ? const_cast<Scene*>(scene)->Root().GetComponentInChildren<EnemyTest>() : nullptr;
    if (enemy && enemy->isInterrupting) {
        if (hitEffect) {
            hitEffect->SetActive(true);
            // Restarting the timer gives a second hit the full showing time, instead of being
            // hidden by the first one's timer.
            RoutineUtils::RestartRoutine(*this, hitEffectSlot, HideHitEffectRoutine());
        }
        return false;
    }
    for (CharacterItem* item : characterItems) {
        if (!item) continue;
        item->Action();
        item->StartShake(settings.shakeTime, settings.shakeAmount);
    }
    return true;
}

Routine PlayerTest::HideHitEffectRoutine() {
    co_await Wait::Realtime(hitEffectShowTime);
    if (hitEffect) hitEffect->SetActive(false);
}

}  // namespace tw
