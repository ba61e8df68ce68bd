/*
 * Runs the result panel from the end of a bout until the player moves on. Init clears the last
 * result, picks the upper button and fills in the parts for a win or a loss. The capsule and
 * random box screens get ShowUpperButton as their close callback, so the choice is made afresh
 * from gold, costumes and bonusTaken. Video rewards arrive later through RequestVideo, which ties
 * each request to one resultId.
 */
#include "screens/score_screen.h"

#include "bout/ingame_screen.h"
#include "bout/many_gold_effect.h"
#include "bout/play_screen.h"
#include "core/game_manager.h"
#include "core/sound_manager.h"
#include "engine/button.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/text.h"
#include "engine/time.h"
#include "screens/challenge_info.h"
#include "screens/gacha_screen.h"
#include "screens/random_box_screen.h"
#include "services/advertisement_manager.h"

namespace tw {

ScoreScreen::~ScoreScreen() {
    // The builder registers the screen it makes; another copy going away must leave that
    // registration alone.
    if (BoutPopups::scoreScreen == this) BoutPopups::scoreScreen = nullptr;
}

void ScoreScreen::Awake() {
    // A copy that cannot claim the instance stops here, with its buttons unwired.
    if (!ClaimInstance("score screen")) return;
    if (gachaButton) gachaButton->onClick = [this] { OpenGachaForGold(); };
    if (freeGiftButton) freeGiftButton->onClick = [this] { OpenFreeGift(); };
    // The random box screen readies itself while it shows once.
    SetActiveIf(randomBoxScreen, true);
}

// Ends the short showing that Awake began; the check keeps a copy that lost the claim from
// touching the box.
void ScoreScreen::Start() {
    if (instance == this) SetActiveIf(randomBoxScreen, false);
}

void ScoreScreen::OnDestroy() { ReleaseInstance(); }

void ScoreScreen::Init(int /*gameMode*/, int score, int /*maxScore*/, bool /*continued*/, bool cleared) {
    Time::timeScale = 1;
    bonusTaken = false;
    // Makes callbacks of older requests stale: a video asked for under result 3 finds 4 after the
    // next Init and does nothing.
    ++resultId;
    GetNode().SetActive(true);
    waitingForAd = false;
    HideAllResultParts();
    SetActiveIf(reButton, true);
    ShowUpperButton();
    ShowResult(score, cleared);
    GameManager::AddTouchTimes(PlayScreen::TouchTimes);
}

void ScoreScreen::HideAllResultParts() {
    for (Node* part : {levelClearTexts, clearIcon, newScoreAnim, newScoreEffect, animations, prevAnimation, nextButton,
                       reButton, randomBoxbutton, diasbledGachaButton, comingSoonButton, rewardButton, randomBoxScreen})
        SetActiveIf(part, false);
    SetActiveIf(gachaButton, false);
    SetActiveIf(freeGiftButton, false);
}

// In level mode, clearing level 7 has already moved BestLevel to 8, so the title reads LEVEL 7 and
// the record line BEST LEVEL.8.
void ScoreScreen::ShowResult(int score, bool cleared) {
    const bool challenge = GameManager::CurGameMode() != GameMode::Infinite;
    GameManager::AddAchieveScore(score);
    if (scoreText) scoreText->text = Concat("SCORE ", score);
    if (!cleared) {
        ShowGameOverAnim();
    } else {
        SetActiveIf(newScoreAnim, true);
        SetActiveIf(newScoreEffect, true);
        // Withdrawn below after the very last stage, where neither main button shows and
        // OnClickBackButton is the way out.
        SetActiveIf(nextButton, true);
        SetActiveIf(reButton, false);
        SetActiveIf(levelClearTexts, true);
        // The best level has already moved past the level just cleared.
        // A challenge stage names the stage; the best level has not moved.
        if (levelText)
            levelText->text = challenge ? Concat("STAGE ", GameManager::StageNum())
                                        : Concat("LEVEL ", GameManager::BestLevel() - 1);
        if (cheerText)
            cheerText->text = !challenge                        ? kLevelCheer
                              : GameManager::StageNum() < 10 ? kStageCheer
                                                             : kChallengeCheer;
        SetActiveIf(clearIcon, true);
        SoundManager::PlayOneShot(SoundId::ResultNewScore, 0.5f);
        // Stage 10 of challenge 10 is the last one there is. The stored
        // position means nothing in level mode, so only a challenge looks.
        if (challenge && GameManager::StageNum() == 10 && GameManager::ChallengeNum() == 10)
            SetActiveIf(nextButton, false);
    }
    // A stage's result names its challenge; the climb's record is for levels.
    if (bestText)
        bestText->text = challenge ? Concat("CHALLENGE ", GameManager::ChallengeNum(), ": ",
                                            ChallengeInfo::GetChallengeText(GameManager::ChallengeNum()))
                                   : Concat("BEST LEVEL.", GameManager::BestLevel());
}

void ScoreScreen::ShowGameOverAnim() {
    SoundManager::PlayOneShot(SoundId::GameOver, 0.5f);
    SetActiveIf(animations, true);
    SetActiveIf(prevAnimation, true);
}

// Turns on one button and hides none, so the one that showed before must be hidden separately.
// With a costume left and no free gift due, 100 gold offers the capsule, while 99 offers the
// random box, or the greyed capsule once the bonus is taken.
void ScoreScreen::ShowUpperButton() {
    // The capsule machine opens only while a costume is left to win.
    if (GameManager::FreeGiftTiming() && GameManager::RemainUnownedCostume()) {
        SetActiveIf(freeGiftButton, true);
    } else if (GameManager::RemainUnownedCostume() && GameManager::Gold() >= kGachaPrice) {
        SetActiveIf(gachaButton, true);
    } else if (bonusTaken) {
        if (GameManager::RemainUnownedCostume())
            SetActiveIf(diasbledGachaButton, true);
        else
            SetActiveIf(comingSoonButton, true);
    } else {
        SetActiveIf(randomBoxbutton, true);
    }
}

void ScoreScreen::OpenGachaForGold() {
    if (GameManager::Gold() < kGachaPrice) return;
    // The button goes only if the capsule screen opened; a refusal leaves it up for another tap.
    if (GachaScreen::Show(GachaScreen::kPaidMode, [this] { ShowUpperButton(); })) SetActiveIf(gachaButton, false);
}

void ScoreScreen::OpenFreeGift() {
    if (GachaScreen::Show(GachaScreen::kFreeGiftMode, [this] { ShowUpperButton(); }))
        SetActiveIf(freeGiftButton, false);
}

// Both callbacks may come late. The watch is tested before resultId because that field is read
// through this, which is gone once the screen is destroyed.
void ScoreScreen::RequestVideo(void (ScoreScreen::*onReward)()) {
    const int id = resultId;
    auto alive = life.Watch();
    AdvertisementManager::ShowRewardedVideoAd(
        RewardedAdSlot::Click,
        [this, id, alive, onReward] {
            if (!alive.expired() && id == resultId) (this->*onReward)();
        },
        [this, id, alive] {
            // A stale callback must not clear the flag while a newer result waits for its own
            // video.
            if (!alive.expired() && id == resultId) ClearWaitingForAd();
        },
        waitingForAd);
}

// The id check in RequestVideo does not notice a panel that closed with no new Init, or a second
// reward for the same result; both are caught here.
bool ScoreScreen::RewardDue() const {
    if (!bonusTaken && GetNode().ActiveInHierarchy()) return true;
    Log::Info("ScoreScreen: a reward for a closed or used bonus is ignored");
    return false;
}

void ScoreScreen::OnClickRandomBoxButton() { RequestVideo(&ScoreScreen::OpenRandomBoxAfterAd); }

void ScoreScreen::OpenRandomBoxAfterAd() {
    if (!RewardDue()) return;
    SetActiveIf(randomBoxbutton, false);
    // Set before the box opens, since its close callback runs ShowUpperButton, which would
    // otherwise offer the random box again.
    bonusTaken = true;
    waitingForAd = false;
    if (RandomBoxScreen::instance) RandomBoxScreen::instance->Show([this] { ShowUpperButton(); });
}

void ScoreScreen::OnClickRewardButton() {
    rewardGold = 50;
    RequestVideo(&ScoreScreen::GiveRewardGold);
}

void ScoreScreen::GiveRewardGold() {
    if (!RewardDue()) return;
    if (ManyGoldEffect::instance) ManyGoldEffect::instance->Init(rewardGold, false, false, nullptr);
    GameManager::BookGold(GameManager::kVideoGoldBooking, rewardGold);
    GameManager::UpdateGoldInfo(1.0f);
    SetActiveIf(rewardButton, false);
    SetActiveIf(randomBoxbutton, false);
    // Needed before ShowUpperButton, or the random box button hidden just above could come
    // straight back.
    bonusTaken = true;
    waitingForAd = false;
    ShowUpperButton();
}

void ScoreScreen::ClearWaitingForAd() { waitingForAd = false; }

void ScoreScreen::OnClickNextButton() {
    if (!IngameScreen::instance) return;
    if (GameManager::CurGameMode() != GameMode::Infinite)
        IngameScreen::instance->MoveNextStage();
    else
        IngameScreen::instance->MoveNextLevel();
}

void ScoreScreen::OnClickRestartButton() {
    if (IngameScreen::instance) IngameScreen::instance->Restart();
}

void ScoreScreen::OnClickRankingButton() { GameManager::OpenRankingPage(); }

void ScoreScreen::OnClickBackButton() {
    // While the random box shows, back belongs to it and the bout is not left.
    if (randomBoxScreen && randomBoxScreen->ActiveInHierarchy()) {
        if (RandomBoxScreen::instance) RandomBoxScreen::instance->OnClickBackButton();
    } else if (IngameScreen::instance) {
        IngameScreen::instance->ExitIngame();
    }
}

}  // namespace tw
