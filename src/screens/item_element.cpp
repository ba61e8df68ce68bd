/*
 * Sells boost time for gold from one shop cell and plays the cell's feedback. Init and a
 * successful purchase both read the stored seconds back from GameManager, so the label follows the
 * stored value instead of a local sum. The sweep and the blink use separate routine slots, so one
 * does not replace the other.
 */
#include "screens/item_element.h"

#include <cstdio>

#include "core/game_manager.h"
#include "core/routine_utils.h"
#include "core/sound_manager.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/text.h"

namespace tw {
namespace {

constexpr float kSweepFrom = -150;
constexpr float kSweepTo = 150;

}  // namespace

void PlayPurchaseEffect(Component& cell, Node* effectLine, Image* blinkEffect, float effectTime,
                        RoutineSlot& lineSlot, RoutineSlot& blinkSlot) {
    SoundManager::PlayOneShot(SoundId::ItemGet, 0.5f);
    if (effectLine) {
        effectLine->SetActive(true);
        RoutineUtils::RestartRoutine(cell, lineSlot,
                                     GameManager::MoveEffectLineOnce(*effectLine, kSweepFrom, kSweepTo, effectTime));
    }
    if (blinkEffect) RoutineUtils::RestartRoutine(cell, blinkSlot, GameManager::BlinkRoutine(*blinkEffect, effectTime));
}

// Splits the total into whole minutes and a rest below 60: 135 becomes 2 and 15, shown as 02:15.
void ItemElement::ShowTime(int totalSeconds) {
    minutes = totalSeconds / 60;
    seconds = totalSeconds % 60;
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d", minutes, seconds);
    if (numText) numText->text = text;
}

void ItemElement::Init() {
    ShowTime(GameManager::GetItemTime(itemType));
    if (effectLine) effectLine->SetActive(false);
    if (goldText) goldText->text = Concat(price);
}

void ItemElement::OnClickBuyButton() {
    // A refused purchase leaves the label, the gold display and the effects untouched.
    if (!GameManager::BuyItemTime(itemType, kSecondsPerPurchase, price)) return;
    ShowTime(GameManager::GetItemTime(itemType));
    GameManager::UpdateGoldInfo();
    PlayPurchaseEffect(*this, effectLine, blinkEffect, effectTime, lineSlot_, blinkSlot_);
}

}  // namespace tw
