/*
 * Draws a challenge row as locked or unlocked and turns a press into a purchase request or a
 * change of game mode. Init picks the state from the stored clear data; ShowProgress draws the
 * unlocked one for both Init and Buy. A purchase goes from AskToBuy to the confirmation and comes
 * back through ChallengeScreen to the row's Buy.
 */
#include "screens/challenge_element.h"

#include <string>

#include "core/game_manager.h"
#include "core/routine_utils.h"
#include "core/sound_manager.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/text.h"
#include "screens/challenge_offer.h"
#include "screens/challenge_screen.h"
#include "ui/common_canvas.h"

namespace tw {
namespace {

void Show(Node* node, bool value) {
    if (node) node->SetActive(value);
}

}  // namespace

void ChallengeElement::AskToBuy(int challenge) {
    // Gold equal to the price is enough: with 1000 gold, Challenge 2 at 1000 gets the
    // confirmation.
    if (GameManager::Gold() < challenge_offer::Price(challenge))
        CommonCanvas::ShowMoneyCautionScreen();
    else
        ChallengeScreen::ShowBuyThemeCautionScreen(challenge);
}

void ChallengeElement::Init(int challenge) {
    challengeNum = challenge;
    GetNode().SetActive(true);
    if (challengeText) challengeText->text = Concat("CHALLENGE ", challenge);
    // Hide the parts of both states first, so a row that is set up again keeps nothing from its
    // previous state.
    for (Node* part : {lockImage, unlockImage, achivementBar, effectLine}) Show(part, false);
    if (infoText) infoText->GetNode().SetActive(false);
    Show(gold, false);
    const int cleared = GameManager::GetChallengeClearData(challenge);
    // Lock is a marker, not a count; an open challenge with 0 stages cleared goes this way and
    // shows 0%.
    if (cleared != GameManager::Lock) {
        ShowProgress(cleared);
        return;
    }
    if (challenge_offer::Price(challenge) > 0) price = challenge_offer::Price(challenge);
    if (goldText) goldText->text = std::to_string(price);
    if (infoText) {
        infoText->text = Concat(challenge_offer::UnlockRule(challenge), " or Buy");
        infoText->GetNode().SetActive(true);
    }
    isLocked = true;
    if (characterImage) characterImage->color = Color::Black();
    Show(lockImage, true);
    Show(gold, true);
}

void ChallengeElement::ShowProgress(int cleared) {
    isLocked = false;
    if (characterImage) characterImage->color = Color::White();
    Show(unlockImage, true);
    Show(achivementBar, true);
    // Ten stages fill the bar: 7 cleared gives 0.7 and "70%".
    if (achivementImage) achivementImage->fillAmount = static_cast<float>(cleared) / 10.f;
    if (achivementText) achivementText->text = Concat(10 * cleared, "%");
}

void ChallengeElement::OnClick() {
    if (isLocked) {
        AskToBuy(challengeNum);
        return;
    }
    if (static_cast<int>(GameManager::CurGameMode()) != challengeNum)
        GameManager::SetCurGameMode(static_cast<GameMode>(challengeNum));
    // Also runs when the mode was already current, so pressing the same row again still resets the
    // stage number.
    GameManager::SetStageNum(0);
}

void ChallengeElement::Buy() {
    const int cost = challenge_offer::Price(challengeNum);
    // A refused purchase leaves the row as it was and plays no sound.
    if (!GameManager::BuyChallenge(challengeNum, cost)) return;
    GameManager::UpdateGoldInfo();
    for (Node* part : {lockImage, unlockImage, achivementBar, effectLine}) Show(part, false);
    if (infoText) infoText->GetNode().SetActive(false);
    Show(gold, false);
    ShowProgress(0);
    SoundManager::PlayOneShot(SoundId::ItemGet, 0.5f);
    // The sweep and the blink play on the row; a row out of sight skips them.
    if (!GetNode().ActiveInHierarchy()) return;
    if (effectLine) {
        effectLine->SetActive(true);
        RoutineUtils::RestartRoutine(*this, effectLineSlot,
                                     GameManager::MoveEffectLineOnce(*effectLine, -150, 150, effectTime));
    }
    if (blinkEffect)
        RoutineUtils::RestartRoutine(*this, blinkSlot, GameManager::BlinkRoutine(*blinkEffect, effectTime));
}

}  // namespace tw
