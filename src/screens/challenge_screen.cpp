/*
 * Runs the vertical challenge list. Awake claims the single instance and works out the row pitch;
 * each OnEnable of that instance sets up the rows again, scrolls to the current challenge and
 * closes the lock screen and the confirmation. Other classes come in through static functions that
 * do nothing without an instance. A purchase passes through ShowBuyThemeCautionScreen and later
 * BuyChallenge, which calls the row's Buy.
 */
#include "screens/challenge_screen.h"

#include <algorithm>

#include "core/game_manager.h"
#include "engine/node.h"
#include "engine/text.h"
#include "screens/buy_theme_caution_screen.h"
#include "screens/challenge_element.h"
#include "screens/challenge_offer.h"
#include "screens/house_ad_native_image.h"

namespace tw {

void ChallengeScreen::Awake() {
    if (!ClaimInstance("older challenge list")) return;
    // ScrollToCurrent multiplies by this, so it has to be set before the first scroll; without a
    // prefab it is the spacing alone.
    pitch = (challengeElementPrefab ? challengeElementPrefab->Transform().sizeDelta.y : 0) + listSpacing;
    if (challengeLockScreen) challengeLockScreen->SetActive(true);
}

void ChallengeScreen::OnDestroy() { ReleaseInstance(); }

bool ChallengeScreen::NativeImageShows() const {
    // The function is tested before the call because calling an empty std::function throws.
    return settings.nativeImageReady && settings.nativeImageReady() && GameManager::InternetEnabled() &&
           !GameManager::VIPState();
}

void ChallengeScreen::OnEnable() {
    if (instance != this) return;
    // Asked once, so the card's visibility and the scroll offset agree.
    const bool card = NativeImageShows();
    if (houseAdNativeImage) {
        if (card)
            houseAdNativeImage->Show();
        else
            houseAdNativeImage->GetNode().SetActive(false);
    }
    if (challengeLockScreen) challengeLockScreen->SetActive(false);
    for (size_t i = 0; i < challengeElements.size(); ++i)
        if (challengeElements[i]) challengeElements[i]->Init(static_cast<int>(i) + 1);
    ScrollToCurrent(card);
    if (buyThemeCautionScreen) buyThemeCautionScreen->GetNode().SetActive(false);
}

void ChallengeScreen::ScrollToCurrent(bool cardShows) {
    if (!challengeElementParent) return;
    const int current = GameManager::ChallengeNum();
    float y = 0;
    if (current != 0) {
        const int m = std::min(current, settings.maxScrollChallenge);
        // With the default limit of 6, challenge 3 scrolls 2 pitches and challenge 9 counts as 6.
        // A showing card adds one pitch from challenge 4 on: challenge 5 scrolls 5 pitches with
        // it, 4 without.
        y = pitch * static_cast<float>(m >= 4 && cardShows ? m : m - 1);
    }
    challengeElementParent->Transform().anchoredPosition.y = y;
}

void ChallengeScreen::ShowBuyThemeCautionScreen(int challenge) {
    if (instance && instance->buyThemeCautionScreen) instance->buyThemeCautionScreen->Init(challenge);
}

void ChallengeScreen::BuyChallenge(int challenge) {
    // Row i holds challenge i + 1; a number without a row buys nothing.
    if (!instance || challenge < 1 || challenge > static_cast<int>(instance->challengeElements.size())) return;
    if (ChallengeElement* row = instance->challengeElements[static_cast<size_t>(challenge - 1)]) row->Buy();
}

void ChallengeScreen::ShowChallengeLockScreen(int challenge) {
    if (!instance || !instance->challengeLockScreen) return;
    instance->challengeLockScreen->SetActive(true);
    if (instance->lockScreenTitle) instance->lockScreenTitle->text = Concat("CHALLENGE ", challenge);
    if (instance->lockScreenContentStage)
        instance->lockScreenContentStage->text = challenge_offer::StagesToClear(challenge);
    if (instance->lockScreenContentChallenge)
        instance->lockScreenContentChallenge->text = Concat("Challenge ", challenge - 1);
}

void ChallengeScreen::OnClickBackButton() {
    // One press closes one layer, the lock screen before the confirmation.
    if (challengeLockScreen && challengeLockScreen->ActiveSelf()) {
        challengeLockScreen->SetActive(false);
        return;
    }
    if (buyThemeCautionScreen && buyThemeCautionScreen->GetNode().ActiveSelf())
        buyThemeCautionScreen->GetNode().SetActive(false);
}

void ChallengeScreen::OnClickChallengeLockScreenButton() {
    if (challengeLockScreen) challengeLockScreen->SetActive(false);
}

}  // namespace tw
