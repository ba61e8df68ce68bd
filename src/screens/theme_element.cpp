#include "screens/theme_element.h"

#include "core/game_manager.h"
#include "engine/node.h"
#include "screens/challenge_offer.h"
#include "engine/text.h"
#include "screens/item_element.h"
#include "ui/ui_animation.h"

namespace tw {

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
    if ((checkImage && checkImage->ActiveSelf()) || challengeNum < 2 || challengeNum > 10) return;
    if (!GameManager::BuyChallenge(challengeNum, price)) return;
    GameManager::UpdateGoldInfo();
    ShowOwned();
    PlayPurchaseEffect(*this, effectLine, blinkEffect, effectTime, lineSlot_, blinkSlot_);
}

}  // namespace tw
