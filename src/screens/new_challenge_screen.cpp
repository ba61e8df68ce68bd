/*
 * Fills the carousel's pages from the progress GameManager holds and answers the buy and back
 * taps. Enabling the screen moves the list to the last played challenge and runs InitPages, which
 * Refresh runs again while the screen is active. Pages are indexed from 0 and challenges numbered
 * from 1, so every crossing between the two adds or subtracts one.
 */
#include "screens/new_challenge_screen.h"

#include <string>

#include "core/game_manager.h"
#include "engine/node.h"
#include "engine/text.h"
#include "screens/buy_theme_caution_screen.h"
#include "screens/challenge_element.h"
#include "screens/challenge_offer.h"
#include "screens/challenge_info.h"
#include "screens/stage_list.h"
#include "ui/common_canvas.h"
#include "ui/horizontal_slide_list.h"

namespace tw {

void NewChallengeScreen::Awake() { ClaimInstance("challenge carousel"); }

void NewChallengeScreen::OnDestroy() { ReleaseInstance(); }

void NewChallengeScreen::OnEnable() {
    // A copy that did not win the claim in Awake leaves its pages alone.
    if (instance != this) return;
    if (horizontalSlideList) horizontalSlideList->ShowListElement(GameManager::LastPlayedChallengeNum() - 1);
    InitPages();
}

void NewChallengeScreen::InitPages() {
    for (size_t i = 0; i < challengeList.size(); ++i) {
        const int challenge = static_cast<int>(i) + 1;
        const Page& page = challengeList[i];
        if (page.info) {
            page.info->lockChallengeColor = settings.lockChallengeColor;
            page.info->Init(challenge);
        }
        if (page.stageList) page.stageList->Init(challenge);
        const bool locked = !GameManager::GetChallengeUnlocked(challenge);
        // Both conditions must hold: a locked challenge with a price of 0 shows no buy button.
        if (page.buyButton) page.buyButton->SetActive(locked && challenge_offer::Price(challenge) > 0);
        if (page.priceText) page.priceText->text = std::to_string(challenge_offer::Price(challenge));
    }
}

void NewChallengeScreen::Refresh() {
    if (Active()) instance->InitPages();
}

const Sprite* NewChallengeScreen::GetChallengePreview(int challenge) {
    // The range is tested before the cast to size_t, where challenge 0 would wrap to a huge index.
    // With ten pages, 0 and 11 both give null.
    if (!instance || challenge < 1 || challenge > static_cast<int>(instance->challengeList.size())) return nullptr;
    const ChallengeInfo* info = instance->challengeList[static_cast<size_t>(challenge - 1)].info;
    return info ? info->GetChallengePreview() : nullptr;
}

void NewChallengeScreen::OnClickBuyButton(int challenge) { ChallengeElement::AskToBuy(challenge); }

void NewChallengeScreen::OnClickBackButton() {
    // Each call closes one layer only: the theme caution first, then the money caution, then the
    // screen itself.
    if (BuyThemeCautionScreen::Active()) {
        BuyThemeCautionScreen::SetActive(false);
        return;
    }
    if (Node* caution = CommonCanvas::instance ? CommonCanvas::instance->moneyCautionScreen : nullptr;
        caution && caution->ActiveInHierarchy()) {
        caution->SetActive(false);
        return;
    }
    GetNode().SetActive(false);
}

}  // namespace tw
