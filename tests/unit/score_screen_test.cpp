/*
 * Drives the result screen through Init, its buttons and simulated reward videos, and checks what
 * it shows, plays and pays out. GameManager's static state (gold, gift time, costumes, stage) is
 * set first, since Init uses it to choose the parts and the one upper button to show. A bonus then
 * runs as a chain: a button opens the capsule machine or a video, and when that closes the upper
 * button is chosen again.
 */
#include "screens/score_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bout/bout_popups.h"
#include "core/game_manager.h"
#include "engine/text.h"
#include "screens/gacha_machine.h"
#include "screens/gacha_screen.h"
#include "screens/gacha_screen_builder.h"
#include "screens/random_box.h"
#include "screens/random_box_screen.h"
#include "screens/score_screen_builder.h"
#include "support/screen_scene.h"

namespace tw {
namespace {

using GM = GameManager;

// The spellings are node names looked up in the panel, so they have to match it letter for letter.
const std::vector<std::string> kUpperButtons = {"FreeGiftButton",  "GachaButton",     "DiasbledGachaButton",
                                                "ComingSoonButton", "RandomBoxbutton", "RewardButton"};

class ScoreScreenTest : public test::ScreenTest {
protected:
    Node* panel = nullptr;
    ScoreScreen* screen = nullptr;
    GachaScreen* gacha = nullptr;

    void SetUp() override {
        ScreenTest::SetUp();
        // With two ids for each type and the starters owned, taking weapon 1 and dress 1 in
        // WinEverything leaves nothing to win.
        GM::SetCostumeIdSource([](CostumeType) { return std::vector<int>{0, 1}; });
        GM::OwnStarterCostumes();
        GM::BuildCostumeLists();
        GM::SetTakeFreeGiftTime(now);  // the gift was just taken
        panel = &BuildScoreScreen(CanvasNode());
        gacha = &BuildGachaScreen(CanvasNode());
        gacha->GetNode().SetActive(true);  // registers
        gacha->GetNode().SetActive(false);
        screen = panel->GetComponent<ScoreScreen>();
        // The in-game screen wakes its result panel once, then hides it.
        panel->SetActive(true);
        panel->SetActive(false);
        // Gives Init something to undo: the lost-bout test expects the scale to be 1 again
        // afterwards.
        Time::timeScale = 0;  // the bout ended frozen
    }
    void WinEverything() {
        GM::TakeWeapon(1);
        GM::TakeDress(1);
        // Ownership has changed since SetUp built the lists, so they are built again.
        GM::BuildCostumeLists();
    }
    // Lists the visible upper buttons in the order of kUpperButtons. Comparing with a list of one
    // name therefore also proves that the others are hidden.
    std::vector<std::string> UpperShown() const {
        std::vector<std::string> out;
        for (const auto& name : kUpperButtons)
            if (Shown(*panel, name)) out.push_back(name);
        return out;
    }
    // Follows each playing stream to its file and path and compares that with the path the sound's
    // enum value indexes in the default settings. It sees only streams that are playing now, so it
    // has to be called before the sound ends.
    bool Played(SoundId id) const {
        for (int stream : pool->PlayingStreams())
            if (pool->PathOf(pool->FileOf(stream)) == SoundManager::DefaultSettings().audioClipsPaths[static_cast<int>(id)])
                return true;
        return false;
    }
    // The name must belong to a node in the panel that has a Text; neither lookup is checked.
    std::string TextOf(const std::string& name) const { return panel->FindDeep(name)->GetComponent<Text>()->text; }
};

TEST_F(ScoreScreenTest, RegistersWhereTheInGameScreenFindsIt) {
    EXPECT_EQ(ScoreScreen::instance, screen);
    EXPECT_EQ(BoutPopups::scoreScreen, screen);
    EXPECT_FALSE(ScoreScreen::Active());
}

TEST_F(ScoreScreenTest, ALostBoutShowsGameOverAndOnlyTheRestartWayOn) {
    // The first argument is the game mode as a number, the second the bout's score and the last
    // whether the level was cleared.
    screen->Init(0, 120, 300, false, false);
    EXPECT_TRUE(ScoreScreen::Active());
    EXPECT_FLOAT_EQ(Time::timeScale, 1);
    EXPECT_TRUE(Played(SoundId::GameOver));
    EXPECT_TRUE(Shown(*panel, "Animations"));
    EXPECT_TRUE(Shown(*panel, "PrevAnimation"));
    EXPECT_TRUE(Shown(*panel, "ReButton"));
    EXPECT_FALSE(Shown(*panel, "NextButton"));
    EXPECT_FALSE(Shown(*panel, "LevelClearTexts"));
    EXPECT_FALSE(Shown(*panel, "ClearIcon"));
    EXPECT_EQ(TextOf("ScoreText"), "SCORE 120");
    // The gift was just taken and there is too little gold for the capsule machine, which leaves
    // the random box.
    EXPECT_EQ(UpperShown(), std::vector<std::string>{"RandomBoxbutton"});
}

TEST_F(ScoreScreenTest, AClearedLevelNamesTheLevelJustClearedAndOffersNext) {
    GM::SetBestLevel(8);  // level 7 was just cleared
    screen->Init(0, 300, 300, false, true);
    // The best level has already moved on to the next one, so the heading shows it less one: 8 - 1
    // = 7.
    EXPECT_EQ(TextOf("LevelText"), "LEVEL 7");
    EXPECT_EQ(TextOf("BestText"), "BEST LEVEL.8");
    EXPECT_TRUE(Played(SoundId::ResultNewScore));
    EXPECT_FALSE(Played(SoundId::GameOver));
    for (const char* part : {"LevelClearTexts", "ClearIcon", "NewScoreAnim", "NewScoreEffect", "NextButton"})
        EXPECT_TRUE(Shown(*panel, part)) << part;
    EXPECT_FALSE(Shown(*panel, "ReButton"));
    EXPECT_FALSE(Shown(*panel, "Animations"));
}

TEST_F(ScoreScreenTest, OnlyTheLastStageOfTheLastChallengeHasNoNext) {
    struct Case {
        int challenge;  // 0: level mode
        int stage;
        bool next;
    };
    // Each case is a cleared stage, so a missing button can come only from the position. Stage 10
    // of challenge 10 has no next, while stage 9 of the same challenge, stage 10 of challenge 9
    // and stage 10 in level mode do.
    for (const Case& c : {Case{10, 10, false}, Case{10, 9, true}, Case{9, 10, true}, Case{0, 10, true}}) {
        GM::SetChallengeNum(c.challenge);
        // The challenge cases before this one leave their mode in static state, so level mode is
        // set explicitly.
        if (c.challenge == 0) GM::SetCurGameMode(GameMode::Infinite);
        GM::SetStageNum(c.stage);
        screen->Init(static_cast<int>(GM::CurGameMode()), 100, 100, false, true);
        EXPECT_EQ(Shown(*panel, "NextButton"), c.next) << "challenge " << c.challenge << " stage " << c.stage;
    }
}

TEST_F(ScoreScreenTest, EveryResultAddsTheBoutsScoreAndTaps) {
    GM::SetAchieveScore(1000);
    GM::SetTouchTimes(40);
    PlayScreen::TouchTimes = 7;
    screen->Init(0, 120, 300, false, false);
    EXPECT_EQ(GM::AchieveScore(), 1120);
    EXPECT_EQ(GM::TouchTimes(), 47);
    // Set anew for each bout, as Init adds it to the stored total: 40 + 7 = 47 for the lost bout,
    // then 47 + 30 = 77 for the cleared one. The score grows the same way, 1000 + 120 + 300 =
    // 1420.
    PlayScreen::TouchTimes = 30;
    screen->Init(0, 300, 300, true, true);
    EXPECT_EQ(GM::AchieveScore(), 1420);
    EXPECT_EQ(GM::TouchTimes(), 77);
}

TEST_F(ScoreScreenTest, TheUpperButtonFitsThePlayersState) {
    struct Case {
        const char* name;
        bool giftDue;
        bool costumesLeft;
        int gold;
        bool bonusTaken;
        const char* shown;
    };
    // A due gift comes first, even after the bonus. Before the bonus, the capsule button needs
    // both a costume left to win and 100 gold; 99 gold, or 500 with nothing left, gives the random
    // box. After the bonus, the costumes left decide between the last two.
    const Case cases[] = {
        {"gift due, no gold", true, true, 0, false, "FreeGiftButton"},
        {"gift due beats the bonus", true, true, 500, true, "FreeGiftButton"},
        {"enough gold", false, true, 100, false, "GachaButton"},
        {"just short of gold", false, true, 99, false, "RandomBoxbutton"},
        {"nothing left to win", false, false, 500, false, "RandomBoxbutton"},
        {"bonus taken, costumes left", false, true, 99, true, "DiasbledGachaButton"},
        {"bonus taken, nothing left", false, false, 500, true, "ComingSoonButton"},
    };
    for (const Case& c : cases) {
        SetUp();
        if (!c.costumesLeft) WinEverything();
        if (c.giftDue) GM::SetTakeFreeGiftTime({2024, 5, 31, 3, 0, 0});
        // Emptying the purse first makes the next line set the gold to the case's value instead of
        // adding to what is there.
        GM::SpendGold(GM::Gold());
        GM::TakeGold(c.gold);
        screen->Init(0, 10, 100, false, false);
        if (c.bonusTaken) {
            // Init has already shown a button for a bout without a bonus. All of them are hidden
            // before the choice is made again, so that only the new one can be found.
            screen->bonusTaken = true;
            for (const auto& name : kUpperButtons) panel->FindDeep(name)->SetActive(false);
            screen->ShowUpperButton();
        }
        EXPECT_EQ(UpperShown(), std::vector<std::string>{c.shown}) << c.name;
        TearDown();
    }
}

TEST_F(ScoreScreenTest, TheFreeGiftLeadsOnToTheCapsuleMachineWhileGoldLasts) {
    GM::SetTakeFreeGiftTime({2024, 5, 31, 3, 0, 0});
    GM::TakeGold(150);
    screen->Init(0, 10, 100, false, false);
    Frame();
    Click(*panel, "FreeGiftButton");
    ASSERT_TRUE(GachaScreen::Active());
    EXPECT_TRUE(gacha->FreeGiftMode());
    EXPECT_TRUE(UpperShown().empty());

    // The machine closes after the gift was drawn.
    gacha->gachaMachine->StartDraw();
    Pass(6);
    gacha->OnClickBackButton();
    EXPECT_FALSE(GachaScreen::Active());
    // The gift is now used up, and 150 gold is enough for the capsule machine, so its button
    // follows.
    EXPECT_EQ(UpperShown(), std::vector<std::string>{"GachaButton"});
    Click(*panel, "GachaButton");
    ASSERT_TRUE(GachaScreen::Active());
    EXPECT_FALSE(gacha->FreeGiftMode());
    EXPECT_TRUE(UpperShown().empty());
    gacha->OnClickBackButton();  // closed before the lever: nothing spent
    EXPECT_EQ(GM::Gold(), 150);

    // Short of gold the capsule button does nothing.
    GM::SpendGold(GM::Gold() - 40);
    // Only 40 gold is left. The handler is called directly, so the refusal has to come from its
    // own check of the gold and not from a hidden button.
    screen->OpenGachaForGold();
    EXPECT_FALSE(GachaScreen::Active());
}

TEST_F(ScoreScreenTest, WithEveryCostumeOwnedNoControlOpensTheCapsuleScreen) {
    WinEverything();
    GM::SetTakeFreeGiftTime({2024, 5, 31, 3, 0, 0});  // the gift is due, but there is nothing to give
    GM::TakeGold(500);
    screen->Init(0, 10, 100, false, false);
    EXPECT_EQ(UpperShown(), std::vector<std::string>{"RandomBoxbutton"});
    // Both buttons are hidden, so the handlers are called directly to show that each refuses by
    // itself, even with the gift due and 500 gold at hand.
    screen->OpenFreeGift();
    screen->OpenGachaForGold();
    EXPECT_FALSE(GachaScreen::Active());
    EXPECT_EQ(GM::Gold(), 500);
}

TEST_F(ScoreScreenTest, TheRandomBoxOpensOnceAfterItsVideoHowEverOftenTheRewardArrives) {
    // Closed before the reward: the button stays for another try.
    AdSimulator::Script early = QuickVideos();
    // Ends the video before its reward. The wait must then be cleared without the bonus being
    // marked as taken, or the second try below could not start.
    early.autoCloseAfter = 1;
    AdSimulator::SetScript(early);
    screen->Init(0, 10, 100, false, false);
    Frame();
    Click(*panel, "RandomBoxbutton");
    EXPECT_TRUE(screen->waitingForAd);
    Pass(4);
    EXPECT_FALSE(screen->waitingForAd);
    EXPECT_FALSE(RandomBoxScreen::Active());
    EXPECT_EQ(UpperShown(), std::vector<std::string>{"RandomBoxbutton"});

    AdSimulator::Script twice = QuickVideos();
    twice.reward = AdSimulator::RewardReport::Twice;
    AdSimulator::SetScript(twice);
    Click(*panel, "RandomBoxbutton");
    Pass(4);
    EXPECT_TRUE(RandomBoxScreen::Active());
    EXPECT_TRUE(screen->bonusTaken);
    EXPECT_FALSE(screen->waitingForAd);
    EXPECT_TRUE(UpperShown().empty());

    // Back goes to the box: blocked until a box is picked, then it closes it.
    screen->OnClickBackButton();
    EXPECT_TRUE(RandomBoxScreen::Active());
    // The boxes cannot be picked at once, so the opening needs this time before the check.
    Pass(6);
    ASSERT_TRUE(RandomBoxScreen::pickable);
    RandomBoxScreen::instance->Boxes()[0]->OnClickBox();
    Pass(2);
    screen->OnClickBackButton();
    EXPECT_FALSE(RandomBoxScreen::Active());
    // The bonus is used up but there are costumes left to win, hence the disabled capsule button
    // and not the coming-soon one.
    EXPECT_EQ(UpperShown(), std::vector<std::string>{"DiasbledGachaButton"});
    // A late reward for a bonus already taken opens nothing.
    screen->OpenRandomBoxAfterAd();
    EXPECT_FALSE(RandomBoxScreen::Active());
}

TEST_F(ScoreScreenTest, TheRewardVideoGivesItsGoldOnce) {
    AdSimulator::Script twice = QuickVideos();
    twice.reward = AdSimulator::RewardReport::Twice;
    AdSimulator::SetScript(twice);
    GM::TakeGold(20);
    screen->Init(0, 10, 100, false, false);
    // Called directly, because with 20 gold and no gift due Init shows the random box button
    // instead of this one.
    screen->OnClickRewardButton();
    Pass(4);
    // The video pays 50, so 20 + 50 = 70 although the reward is reported twice. The direct call
    // below finds the bonus already taken and adds nothing.
    EXPECT_EQ(GM::Gold(), 70);
    EXPECT_TRUE(screen->bonusTaken);
    EXPECT_EQ(UpperShown(), std::vector<std::string>{"DiasbledGachaButton"});
    screen->GiveRewardGold();
    EXPECT_EQ(GM::Gold(), 70);
}

}  // namespace
}  // namespace tw
