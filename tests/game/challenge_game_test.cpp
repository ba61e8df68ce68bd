// Challenge mode in the whole game: the title opens the carousel, a drag
// turns to a locked challenge, gold buys it (or the caution says it falls
// short), the stand-in player plays its first stage, and the carousel then
// shows the result and the next stage open; the score screen's paths lead on.
#include <gtest/gtest.h>


#include <map>
#include <memory>
#include <string>

#include "app/autoplay_bot.h"
#include "bout/enemy.h"
#include "bout/level_progress_indicator.h"
#include "bout/ingame_screen.h"
#include "bout/many_gold_effect.h"
#include "bout/play_screen.h"
#include "core/game_manager.h"
#include "engine/node.h"
#include "engine/player_prefs.h"
#include "engine/text.h"
#include "platform/ad_simulator.h"
#include "screens/challenge_element.h"
#include "screens/challenge_info.h"
#include "screens/challenge_screen.h"
#include "screens/new_challenge_screen.h"
#include "screens/score_screen.h"
#include "screens/stage_list.h"
#include "screens/stage_select_button.h"
#include "screens/theme_element.h"
#include "screens/title_screen.h"
#include "support/game_harness.h"
#include "support/saved_ints.h"
#include "ui/horizontal_slide_list.h"

namespace tw {
namespace {

using test::SavedInts;

using test::GameHarness;

int Saved(const std::string& key, int fallback = -100) {
    PlayerPrefs::Save();
    const auto saved = SavedInts(PlayerPrefs::Path());
    const auto it = saved.find(key);
    return it == saved.end() ? fallback : it->second;
}

GameHarness::Options WithGold(int gold) {
    GameHarness::Options o;
    o.gameState.adShowNumPerLevel = 0;
    o.gameState.adShowNumPerFail = 0;
    o.beforeBoot = [gold] { GameManager::TakeGold(gold); };
    return o;
}

class ChallengeMode : public ::testing::Test {
protected:
    std::unique_ptr<GameHarness> game;

    void Boot(GameHarness::Options options) {
        game.reset();  // one game at a time
        game = std::make_unique<GameHarness>(options);
        game->Frame();
        ASSERT_TRUE(game->RunUntil([] { return TitleScreen::Active(); }, 3));
        game->Seconds(0.6f);  // the title's buttons pop in
    }
    void OpenCarousel() {
        ASSERT_TRUE(game->Click("ChallengeButton"));
        ASSERT_TRUE(NewChallengeScreen::Active());
        game->Seconds(0.2f);
    }
    static int PageShown() { return NewChallengeScreen::instance->horizontalSlideList->listIndex; }
    // A drag across the middle of the screen, right to left: the next page.
    void SwipeToNext() {
        game->DragScreen({{800, 960}, {650, 960}, {500, 960}, {350, 960}});
        game->Seconds(0.7f);  // the turn plays out
    }
    StageSelectButton& StageButton(int challenge, int stage) {
        return *NewChallengeScreen::instance->challengeList[static_cast<size_t>(challenge - 1)]
                    .stageList->stageButtons[static_cast<size_t>(stage - 1)];
    }
    std::string Shot(const std::string& name) const { return ::testing::TempDir() + "challenge_" + name + ".png"; }

    // The stage's bout: through the entry wait, then scored straight into the
    // bout controller with the enemy kept calm, until the stage clears.
    void EnterBoutFromCarousel(int challenge, int stage) {
        ASSERT_TRUE(game->Click(Concat("NewChallengeScreen/Pages/List/Challenge", challenge, "/Card/Face/StageList/Stage", stage)));
        ASSERT_TRUE(game->RunUntil([] { return IngameScreen::Play(); }, 5));
    }
    // What a clear showed on its way to the results.
    struct ClearSeen {
        bool multiplierOffer = false;
        bool adBeforeResults = false;
    };
    void ClearStage(ClearSeen* seen = nullptr) {
        ASSERT_TRUE(game->RunUntil([] { return IngameScreen::Play(); }, 5));
        PlayScreen& play = *PlayScreen::instance;
        for (int i = 0; i < 400 && !play.boutEnded; ++i) {
            Calm();
            bool perfect = false;
            play.IncreaseActionNum(perfect);
            game->Frame();
        }
        ASSERT_TRUE(play.boutEnded);
        // The gold popup opens in the frame of the clear.
        if (seen) seen->multiplierOffer = ManyGoldEffect::Active() && ManyGoldEffect::instance->OfferOpen();
        ASSERT_TRUE(RunToResults());
        if (seen) seen->adBeforeResults = IngameScreen::instance->adShownBeforeResult;
    }
    void LoseStage() {
        ASSERT_TRUE(game->RunUntil([] { return IngameScreen::Play(); }, 5));
        PlayScreen::instance->TimeOut();
        ASSERT_TRUE(RunToResults());
    }
    static void Calm() {
        Enemy& enemy = *PlayScreen::instance->settings.enemy;
        enemy.StopAllRoutines();
        enemy.SetCurImageNum(0);
        enemy.isInterrupting = false;
    }
    bool RunToResults() {
        const bool shown = game->RunUntil(
            [] {
                if (ManyGoldEffect::Active() && ManyGoldEffect::instance->OfferOpen()) ManyGoldEffect::instance->OnClickNoThanks();
                if (AdSimulator::FullScreenShowing()) AdSimulator::Close();
                return ScoreScreen::Active();
            },
            20);
        game->Seconds(0.5f);
        return shown;
    }
};

TEST_F(ChallengeMode, BuysChallengeTwoWithGoldPlaysItsFirstStageAndTheCarouselShowsTheResult) {
    Boot(WithGold(2000));
    OpenCarousel();
    EXPECT_EQ(PageShown(), 0);  // never played: challenge 1
    SwipeToNext();
    ASSERT_EQ(PageShown(), 1);
    EXPECT_FALSE(GameManager::GetChallengeUnlocked(2));
    EXPECT_TRUE(game->Shows("NewChallengeScreen/Pages/List/Challenge2/Card/Face/Picture/QuestionMark"));
    game->SaveScreenshot(Shot("locked"));

    ASSERT_TRUE(game->Click("BuyButton"));
    ASSERT_TRUE(game->Shows("BuyThemeCautionScreen"));
    game->SaveScreenshot(Shot("confirm"));
    ASSERT_TRUE(game->Click("BuyThemeCautionScreen/Frame/Card/BuyButton"));
    game->Frame();
    EXPECT_FALSE(game->Shows("BuyThemeCautionScreen"));
    EXPECT_EQ(Saved("Gold"), 2000 - 1000);  // the shop's price
    EXPECT_EQ(Saved("CHALLENGE 2"), 0);
    EXPECT_EQ(Saved("C2S1"), 0);
    // The page redraws as unlocked: no question mark, no price, stage 1 open.
    EXPECT_FALSE(game->Shows("NewChallengeScreen/Pages/List/Challenge2/Card/Face/Picture/QuestionMark"));
    EXPECT_FALSE(game->Shows("NewChallengeScreen/Pages/List/Challenge2/Card/Face/BuyButton"));
    EXPECT_TRUE(StageButton(2, 1).Selectable());
    EXPECT_FALSE(StageButton(2, 2).Selectable());

    // Stage 1 starts the bout in challenge mode with the stage's own table.
    ASSERT_TRUE(game->Click("NewChallengeScreen/Pages/List/Challenge2/Card/Face/StageList/Stage1"));
    ASSERT_TRUE(game->RunUntil([] { return IngameScreen::Active(); }, 3));
    EXPECT_EQ(GameManager::ChallengeNum(), 2);
    EXPECT_EQ(GameManager::StageNum(), 1);
    EXPECT_EQ(GameManager::CurGameMode(), GameMode::Challenge2);
    EXPECT_EQ(PlayScreen::instance->maxScore, 130);
    EXPECT_EQ(GameManager::LastPlayedChallengeNum(), 2);
    // The stage caption names the stage and the challenge.
    Node* caption = game->Find("IngameScreen")->FindDeep("ChallengeText");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->GetComponent<Text>()->text, "SPIDER");

    // The stand-in player plays (and retries) until the stage is cleared.
    Node& botNode = game->Canvas().CreateChild("AutoplayBot");
    botNode.AddComponent<AutoplayBot>();
    ASSERT_TRUE(game->RunUntil([] { return GameManager::GetStageClearData(2, 1) > 0; }, 15 * 60));
    game->Canvas().RemoveChild(botNode);
    const int result = GameManager::GetStageClearData(2, 1);
    EXPECT_EQ(Saved("C2S1"), result);
    EXPECT_EQ(Saved("C2S2"), 0);  // the next stage is open
    EXPECT_EQ(Saved("CHALLENGE 2"), 1);
    ASSERT_TRUE(game->RunUntil(
        [] {
            if (ManyGoldEffect::Active() && ManyGoldEffect::instance->OfferOpen()) ManyGoldEffect::instance->OnClickNoThanks();
            if (AdSimulator::FullScreenShowing()) AdSimulator::Close();
            return ScoreScreen::Active();
        },
        20));
    game->Seconds(0.5f);
    EXPECT_TRUE(game->Shows("NextButton"));
    game->SaveScreenshot(Shot("score"));

    // Back to the title; the carousel opens on the challenge last played.
    game->PressBack();
    ASSERT_TRUE(game->RunUntil([] { return TitleScreen::Active(); }, 3));
    game->Seconds(0.6f);
    OpenCarousel();
    EXPECT_EQ(PageShown(), 1);
    StageSelectButton& first = StageButton(2, 1);
    EXPECT_TRUE(first.unlockImage->ActiveSelf());
    EXPECT_EQ(first.check->ActiveSelf(), result == StageSelectButton::kCheckResult);
    EXPECT_EQ(first.buttonText->GetNode().ActiveSelf(), result != StageSelectButton::kCheckResult);
    EXPECT_TRUE(StageButton(2, 2).Selectable());
    EXPECT_EQ(StageButton(2, 2).buttonText->text, "2");
    EXPECT_TRUE(StageButton(2, 3).lockImage->ActiveSelf());
    EXPECT_EQ(NewChallengeScreen::instance->challengeList[1].info->achivementText->text, "10%");
    game->SaveScreenshot(Shot("after"));
}

TEST_F(ChallengeMode, TooLittleGoldShowsTheCautionAndSpendsNothing) {
    Boot(WithGold(999));
    OpenCarousel();
    SwipeToNext();
    ASSERT_EQ(PageShown(), 1);
    ASSERT_TRUE(game->Click("BuyButton"));
    EXPECT_TRUE(game->Shows("MoneyCautionScreen"));
    EXPECT_FALSE(game->Shows("BuyThemeCautionScreen"));
    game->SaveScreenshot(Shot("caution"));
    game->PressBack();  // the back key closes the caution, then the carousel
    EXPECT_FALSE(game->Shows("MoneyCautionScreen"));
    EXPECT_TRUE(NewChallengeScreen::Active());
    game->PressBack();
    EXPECT_FALSE(NewChallengeScreen::Active());
    EXPECT_EQ(Saved("Gold"), 999);
    EXPECT_EQ(Saved("CHALLENGE 2"), -100);  // never written
    EXPECT_FALSE(GameManager::GetChallengeUnlocked(2));
}

// Gold spent between the confirmation and the press, and a second press, buy nothing more.
TEST_F(ChallengeMode, TheBuyPressChecksTheGoldAgainAndChargesOnce) {
    Boot(WithGold(1100));
    OpenCarousel();
    SwipeToNext();
    ASSERT_TRUE(game->Click("BuyButton"));
    ASSERT_TRUE(game->Shows("BuyThemeCautionScreen"));
    GameManager::SpendGold(200);
    ASSERT_TRUE(game->Click("BuyThemeCautionScreen/Frame/Card/BuyButton"));
    EXPECT_FALSE(GameManager::GetChallengeUnlocked(2));
    EXPECT_EQ(GameManager::Gold(), 900);

    GameManager::TakeGold(3000);
    ASSERT_TRUE(game->Click("BuyButton"));
    ASSERT_TRUE(game->Click("BuyThemeCautionScreen/Frame/Card/BuyButton"));
    EXPECT_TRUE(GameManager::GetChallengeUnlocked(2));
    EXPECT_EQ(GameManager::Gold(), 3900 - 1000);
    // The confirmation kept its number: another buy on the bought row does nothing.
    ChallengeScreen::BuyChallenge(2);
    EXPECT_EQ(GameManager::Gold(), 3900 - 1000);
}

// From the score screen: next plays the following stage, retry the same one,
// back leads to the title; after stage 10 next moves to the next challenge.
TEST_F(ChallengeMode, TheScoreScreenLeadsToTheNextStageTheSameStageOrTheTitle) {
    Boot(WithGold(0));
    OpenCarousel();
    EnterBoutFromCarousel(1, 1);
    ClearStage();
    EXPECT_EQ(game->Find("ScoreScreen")->FindDeep("LevelText")->GetComponent<Text>()->text, "STAGE 1");
    ASSERT_TRUE(game->Click("NextButton"));
    ASSERT_TRUE(game->RunUntil([] { return !ScoreScreen::Active(); }, 2));
    EXPECT_EQ(GameManager::StageNum(), 2);
    EXPECT_EQ(PlayScreen::instance->maxScore, 140);  // Challenge1, stage 2
    EXPECT_EQ(GameManager::LastPlayedStageNum(), 2);

    LoseStage();
    EXPECT_FALSE(game->Shows("NextButton"));
    EXPECT_EQ(GameManager::GetStageClearData(1, 2), GameManager::Unlock);  // a loss keeps nothing
    ASSERT_TRUE(game->Click("ReButton"));
    ASSERT_TRUE(game->RunUntil([] { return !ScoreScreen::Active(); }, 2));
    EXPECT_EQ(GameManager::StageNum(), 2);
    EXPECT_EQ(GameManager::ChallengeNum(), 1);

    // The last stage of a challenge leads on to the first of the next, now open.
    LoseStage();
    GameManager::SetStageNum(10);  // as if stages 3 to 9 were played
    PlayerPrefs::SetInt("C1S10", GameManager::Unlock);
    ASSERT_TRUE(game->Click("ReButton"));
    ClearStage();
    EXPECT_GT(GameManager::GetStageClearData(1, 10), 0);
    EXPECT_TRUE(GameManager::GetChallengeUnlocked(2));
    EXPECT_EQ(GameManager::GetStageClearData(2, 1), GameManager::Unlock);
    ASSERT_TRUE(game->Click("NextButton"));
    ASSERT_TRUE(game->RunUntil([] { return !ScoreScreen::Active(); }, 2));
    EXPECT_EQ(GameManager::ChallengeNum(), 2);
    EXPECT_EQ(GameManager::StageNum(), 1);

    LoseStage();
    game->PressBack();
    ASSERT_TRUE(game->RunUntil([] { return TitleScreen::Active(); }, 3));
    game->Seconds(0.6f);
    OpenCarousel();
    EXPECT_EQ(PageShown(), 1);  // challenge 2 was played last
}

// The rule as a screen states it, without the label's markup.
std::string PlainText(std::string text) {
    for (const char* tag : {"<b>", "</b>"})
        for (size_t at; (at = text.find(tag)) != std::string::npos;) text.erase(at, std::string(tag).size());
    return text;
}

// The carousel, the older list and the shop offer each locked challenge for
// the shop's price and state the one rule that opens it by play; the rule
// then opens it when it is met, without waiting for the next start.
TEST_F(ChallengeMode, EveryScreenAsksOnePriceAndStatesTheRuleThatOpensIt) {
    Boot(WithGold(0));
    OpenCarousel();
    std::map<int, std::string> carouselPrice, carouselRule;
    for (int n = 2; n <= 10; ++n) {
        const NewChallengeScreen::Page& page = NewChallengeScreen::instance->challengeList[static_cast<size_t>(n - 1)];
        carouselPrice[n] = page.priceText->text;
        carouselRule[n] = PlainText(page.info->howToUnlockText->text);
    }
    game->PressBack();
    ChallengeScreen::instance->GetNode().SetActive(true);  // no control of the game opens the older list
    std::map<int, std::string> listPrice, listRule;
    for (int n = 2; n <= 10; ++n) {
        const ChallengeElement& row = *ChallengeScreen::instance->challengeElements[static_cast<size_t>(n - 1)];
        listPrice[n] = row.goldText->text;
        listRule[n] = row.infoText->text;
    }
    ChallengeScreen::instance->GetNode().SetActive(false);
    ASSERT_TRUE(game->Click("ShopButton"));
    game->Frame();
    const std::map<int, int> shopTable = {{2, 1000},  {3, 3000},  {4, 6000},  {5, 10000}, {6, 15000},
                                          {7, 21000}, {8, 28000}, {9, 36000}, {10, 45000}};
    for (const auto& [n, price] : shopTable) {
        SCOPED_TRACE(n);
        Node* cell = game->Find(Concat("Theme", n));
        ASSERT_NE(cell, nullptr);
        const ThemeElement& theme = *cell->GetComponent<ThemeElement>();
        EXPECT_EQ(theme.price, price);
        EXPECT_EQ(theme.goldText->text, std::to_string(price));
        EXPECT_EQ(carouselPrice[n], std::to_string(price));
        EXPECT_EQ(listPrice[n], std::to_string(price));
        const std::string rule = n == 10 ? "Clear All Stages of Challenge 9"
                                         : Concat("Clear Stages 1-", n, " of Challenge ", n - 1);
        EXPECT_EQ(theme.infoText->text, rule);
        EXPECT_EQ(carouselRule[n], rule);
        EXPECT_EQ(listRule[n], rule + " or Buy");
    }
    ASSERT_TRUE(game->Click("ShopCloseButton"));
    game->Seconds(0.6f);

    // "Clear Stages 1-2 of Challenge 1": stage 1 alone does not open challenge 2, stage 2 does, at once.
    OpenCarousel();
    EnterBoutFromCarousel(1, 1);
    ClearStage();
    EXPECT_FALSE(GameManager::GetChallengeUnlocked(2));
    ASSERT_TRUE(game->Click("NextButton"));
    ClearStage();
    EXPECT_TRUE(GameManager::GetChallengeUnlocked(2));
    EXPECT_EQ(GameManager::GetStageClearData(2, 1), GameManager::Unlock);
}

struct StageClearCase {
    int bestLevel;
    int stage;
    bool multiplierOffer;  // stages ending in 5 or 0
    bool adBeforeResults;  // every third stage, as every third level
};

// A stage's clear follows its own number, whatever the best level of the
// climb: the offer, the ad, the progress row and the results.
TEST_F(ChallengeMode, AStageClearFollowsItsOwnNumber) {
    const StageClearCase cases[] = {
        {1, 1, false, false}, {5, 2, false, false}, {5, 3, false, true},
        {1, 5, true, false},  {1, 6, false, true},  {7, 10, true, false},
    };
    for (const StageClearCase& c : cases) {
        SCOPED_TRACE(Concat("best level ", c.bestLevel, ", stage ", c.stage));
        GameHarness::Options o;
        o.gameState.adShowNumPerLevel = 3;
        o.gameState.adShowNumPerFail = 0;
        o.beforeBoot = [c, now = o.now] {
            GameManager::SetBestLevel(c.bestLevel);
            GameManager::SetTakeFreeGiftTime(now);  // no free gift over the title
            GameManager::UnlockStage(1, c.stage);
        };
        Boot(o);
        OpenCarousel();
        EnterBoutFromCarousel(1, c.stage);
        const LevelProgressIndicator& row = *PlayScreen::instance->settings.levelProgressIndicator;
        EXPECT_EQ(row.settings.curLevelText->text, std::to_string(c.stage));
        const Node& nextBadge = *row.settings.nextLevelText->GetNode().Parent();
        EXPECT_EQ(nextBadge.ActiveSelf(), c.stage < 10) << "no stage after the last";
        if (c.stage < 10) {
            EXPECT_EQ(row.settings.nextLevelText->text, std::to_string(c.stage + 1));
        }

        game->SaveScreenshot(Shot(Concat("stage", c.stage, "_row")));
        ClearSeen seen;
        ClearStage(&seen);
        EXPECT_EQ(seen.multiplierOffer, c.multiplierOffer);
        EXPECT_EQ(seen.adBeforeResults, c.adBeforeResults);
        for (const Node* check : row.settings.stepChecks) EXPECT_TRUE(check->ActiveSelf()) << "the row fills with the stage";

        game->SaveScreenshot(Shot(Concat("stage", c.stage, "_results")));
        Node& results = *game->Find("ScoreScreen");
        EXPECT_EQ(results.FindDeep("LevelText")->GetComponent<Text>()->text, Concat("STAGE ", c.stage));
        EXPECT_EQ(results.FindDeep("NewScoreAnim")->FindDeep("Label")->GetComponent<Text>()->text,
                  c.stage < 10 ? "NEXT STAGE!" : "ALL CLEAR!");
        EXPECT_EQ(results.FindDeep("BestText")->GetComponent<Text>()->text, "CHALLENGE 1: HIDE");
        EXPECT_EQ(GameManager::BestLevel(), c.bestLevel) << "a stage is no level of the climb";
    }
}

TEST_F(ChallengeMode, ALostStageNamesItsChallengeNotTheBestLevel) {
    Boot(WithGold(0));
    OpenCarousel();
    EnterBoutFromCarousel(1, 1);
    LoseStage();
    EXPECT_EQ(game->Find("ScoreScreen")->FindDeep("BestText")->GetComponent<Text>()->text, "CHALLENGE 1: HIDE");
}

}  // namespace
}  // namespace tw
