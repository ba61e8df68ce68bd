/*
 * Carries a challenge number from Init, which shows the popup, to the buy press, which hands it to
 * ChallengeScreen.
 */
#include "screens/buy_theme_caution_screen.h"

#include "engine/log.h"
#include "engine/node.h"
#include "engine/text.h"
#include "screens/challenge_screen.h"

namespace tw {

void BuyThemeCautionScreen::Init(int challenge) {
    GetNode().SetActive(true);
    challengeNum = challenge;
    if (head) head->text = Concat("Buy Challenge ", challenge);
    if (body) body->text = Concat("Do you want to buy Challenge ", challenge, "?");
}

void BuyThemeCautionScreen::OnClickBuyButton() {
    ChallengeScreen::BuyChallenge(challengeNum);
    // Closes whether or not the purchase went through, since BuyChallenge returns no result.
    GetNode().SetActive(false);
}

void BuyThemeCautionScreen::OnClickCancelButton() { GetNode().SetActive(false); }

}  // namespace tw
