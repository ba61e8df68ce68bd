/*
 * Fills a shop cell for one challenge and sells that challenge for gold. Init chooses between the
 * owned and for-sale looks; OnClick buys at the price stored by SetPrice, then switches to the
 * owned look and plays the effect.
 */
#include "screens/theme_element.h"

#include "core/game_manager.h"
#include "core/routine_utils.h"
#include "core/sound_manager.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/text.h"
#include "screens/challenge_offer.h"
#include "ui/ui_animation.h"

namespace tw {
namespace {

constexpr float kSweepFrom = -150;
constexpr float kSweepTo = 150;

// The purchase effect of a cell: a light line sweeps across and the cell
// blinks, each in a routine slot of the cell.
void PlayPurchaseEffect(Component& cell, Node* effectLine, Image* blinkEffect, float effectTime,
                        RoutineSlot& lineSlot, RoutineSlot& blinkSlot) {
    SoundManager::PlayOneShot(SoundId::ItemGet, 0.5f);
    // The line is activated before its routine starts, then travels from -150 to 150 over
    // effectTime.
    if (effectLine) {
        effectLine->SetActive(true);
        RoutineUtils::RestartRoutine(cell, lineSlot,
                                     GameManager::MoveEffectLineOnce(*effectLine, kSweepFrom, kSweepTo, effectTime));
    }
    if (blinkEffect) RoutineUtils::RestartRoutine(cell, blinkSlot, GameManager::BlinkRoutine(*blinkEffect, effectTime));
}

}  // namespace

void ThemeElement::Init(int n) {
    challengeNum = n;
    SetActiveIf(effectLine, false);
    if (chellengeText) chellengeText->text = Concat("CHALLENGE ", n);
    if (infoText) {
        infoText->text = challenge_offer::UnlockRule(n);
        infoText->fontSize = infoFontSize;
    }
    if (GameManager::GetChallengeUnlocked(n)) {
        ShowOwned();
    } else {
        ShowForSale();
        SetPrice(n);
    }
}

void ThemeElement::ShowOwned() {
    SetActiveIf(checkImage, true);
    SetActiveIf(gold, false);
    SetActiveIf(lockImage, false);
    // Clears only the press bit, so other animation kinds set on the cell stay.
    if (animation) animation->settings.animType &= ~UIAnimationType::Button;
}

void ThemeElement::ShowForSale() {
    SetActiveIf(checkImage, false);
    SetActiveIf(gold, true);
    SetActiveIf(lockImage, true);
}

void ThemeElement::SetPrice(int n) {
    if (n < 2 || n > 10) return;
    price = challenge_offer::Price(n);
    if (goldText) goldText->text = Concat(price);
}

void ThemeElement::OnClick() {
    // The visible check mark is what counts as owned, so a second tap after a purchase stops here.
    // Challenge 1 and numbers above 10 have no price and cannot be bought.
    if ((checkImage && checkImage->ActiveSelf()) || challengeNum < 2 || challengeNum > 10) return;
    // A refused purchase leaves the cell as it was, with no effect played and the gold display not
    // updated.
    if (!GameManager::BuyChallenge(challengeNum, price)) return;
    GameManager::UpdateGoldInfo();
    ShowOwned();
    PlayPurchaseEffect(*this, effectLine, blinkEffect, effectTime, lineSlot_, blinkSlot_);
}

}  // namespace tw
