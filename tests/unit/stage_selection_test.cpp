// The stage buttons over stored clear values, a stage list, the older paged
// stage screen (its pages, the page it opens on, its turns) and the older
// scrolling grid.
#include <gtest/gtest.h>

#include <string>

#include "core/game_manager.h"
#include "core/object_pool.h"
#include "engine/grid_layout_group.h"
#include "engine/node.h"
#include "engine/player_prefs.h"
#include "engine/text.h"
#include "screens/stage_list.h"
#include "screens/stage_list_scroll_rect.h"
#include "screens/stage_screen.h"
#include "screens/stage_screens_builder.h"
#include "screens/stage_select_button.h"
#include "screens/stars.h"
#include "support/screen_scene.h"
#include "ui/horizontal_slide_list.h"

namespace tw {
namespace {

using GM = GameManager;

class StageSelectionTest : public test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        CanvasNode().CreateChild("ObjectPool").AddComponent<ObjectPool>();
        GM::SetCurGameMode(GameMode::Infinite);
    }
    void TearDown() override {
        // Mode and stage number are static and outlive the test's nodes, so they are put back for
        // the next test.
        GM::SetCurGameMode(GameMode::Infinite);
        GM::SetStageNum(0);
        ScreenTest::TearDown();
    }
    // Reads the node's own flag, not its parents': a child can be on under a parent that is off. A
    // null node counts as off.
    static bool On(const Node* node) { return node && node->ActiveSelf(); }
};

enum class Look { Lock, GoldLock, Number, Check };

struct ButtonCase {
    int stage;
    int stored;  // the stage's clear value
    Look look;
    const char* label;  // the number the look shows ("" for the check)
    bool selectable;
};

TEST_F(StageSelectionTest, StageButtonsShowTheirStoredState) {
    // Stage 10 has its own gold lock, but only while locked. A stored 3 gives the check and
    // refuses selection, while 1, 2 and 5 show the number and allow it.
    const ButtonCase cases[] = {
        {3, GM::Lock, Look::Lock, "3", false},      {9, GM::Lock, Look::Lock, "9", false},
        {10, GM::Lock, Look::GoldLock, "10", false}, {1, GM::Unlock, Look::Number, "1", true},
        {10, GM::Unlock, Look::Number, "10", true},  {4, 1, Look::Number, "4", true},
        {5, 2, Look::Number, "5", true},             {6, 3, Look::Check, "", false},
        {7, 5, Look::Number, "7", true},
    };
    // One button serves all the cases, so Init must also undo the look before it: stage 7 shows
    // its number right after stage 6 showed the check.
    StageSelectButton& button = BuildStageButton(CanvasNode(), 1, {{0.5f, 0.5f}, {0, 0}, {160, 160}});
    Frame();
    for (const ButtonCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "stage " << c.stage << " stored " << c.stored);
        // Written straight to the stored key, for example C4S10, and not through the setter. The
        // assertion after Init then proves that the game reads that same key.
        PlayerPrefs::SetInt(Concat("C4S", c.stage), c.stored);  // the stored key of stage s of challenge 4
        button.Init(4, c.stage);
        ASSERT_EQ(GM::GetStageClearData(4, c.stage), c.stored);
        EXPECT_EQ(On(button.lockImage), c.look == Look::Lock);
        EXPECT_EQ(On(button.goldLockImage), c.look == Look::GoldLock);
        EXPECT_EQ(On(button.unlockImage), c.look == Look::Number || c.look == Look::Check);
        // Both flags are needed, because the check may keep its own flag on while the unlocked
        // image is hidden.
        EXPECT_EQ(On(button.check) && On(button.unlockImage), c.look == Look::Check);
        EXPECT_FALSE(button.stars->GetNode().ActiveInHierarchy());
        // Number and Check both fall through to the button text; the check case then expects that
        // text to be hidden.
        const Text* shown = c.look == Look::Lock ? button.lockText : c.look == Look::GoldLock ? button.goldLockText
                                                                                              : button.buttonText;
        if (c.look != Look::Check) {
            EXPECT_TRUE(shown->GetNode().ActiveInHierarchy());
            EXPECT_EQ(shown->text, c.label);
        } else {
            EXPECT_FALSE(button.buttonText->GetNode().ActiveInHierarchy());
        }
        EXPECT_EQ(button.Selectable(), c.selectable);

        // A press selects exactly the selectable stages.
        GM::SetChallengeNum(0);
        // Cleared in each round, so a selection left by an earlier case can't pass for one made by
        // this click.
        GM::SetStageNum(0);
        GM::SetChangedCurGameMode(false);
        // The node keeps the name it was built with, Stage1, whichever stage Init has given it.
        Click(CanvasNode(), "Stage1");
        EXPECT_EQ(GM::ChallengeNum(), c.selectable ? 4 : 0);
        EXPECT_EQ(GM::StageNum(), c.selectable ? c.stage : 0);
        EXPECT_FALSE(GM::ChangedCurGameMode());  // the mode is set as the challenge number only
        // A click, accepted or refused, must leave the button at its normal size.
        EXPECT_EQ(button.GetNode().Transform().localScale.x, 1.f);
    }
}

TEST_F(StageSelectionTest, AStageListInitialisesItsTenButtonsInOrder) {
    StageList& list = BuildStageList(CanvasNode(), {{0.5f, 0.5f}, {0, 0}, {800, 400}}, 5, {150, 170});
    GM::UnlockChallenge(2);
    GM::UnlockStage(2, 2);
    // Stored before Init so that the buttons pick it up: stage 1 gets the check, stage 2 is open,
    // and the untouched stages 3 and 10 show the plain and the gold lock.
    GM::SetStageClearData(2, 1, 3);
    list.Init(2);
    for (int i = 0; i < StageList::kStageCount; ++i) {
        // Index i holds stage i + 1, so stage 10 is at index 9.
        EXPECT_EQ(list.stageButtons[static_cast<size_t>(i)]->challengeNum, 2);
        EXPECT_EQ(list.stageButtons[static_cast<size_t>(i)]->stageNum, i + 1);
    }
    EXPECT_TRUE(On(list.stageButtons[0]->check));
    EXPECT_TRUE(list.stageButtons[1]->Selectable());
    EXPECT_TRUE(On(list.stageButtons[2]->lockImage));
    EXPECT_TRUE(On(list.stageButtons[9]->goldLockImage));
}

class StageScreenTest : public StageSelectionTest {
protected:
    // Null until the first Open, unless a test builds the screen itself to change its settings
    // first.
    StageScreen* screen = nullptr;
    void Open() {
        if (!screen) screen = BuildStageScreen(CanvasNode()).GetComponent<StageScreen>();
        // Switched off and on again, so that the opening code runs on each call, even when the
        // screen is already active.
        screen->GetNode().SetActive(false);
        screen->GetNode().SetActive(true);
        Frame();
    }
    // Needs a screen that has been built; both pointers are followed unchecked.
    HorizontalSlideList& List() { return *screen->stageListParent->GetComponent<HorizontalSlideList>(); }
    void Turn(bool next) {
        if (next)
            screen->OnClickNextButton();
        else
            screen->OnClickPrevButton();
        // Waits a little longer than the slide takes, so the turn is over before a test reads the
        // index.
        Pass(screen->settings.moveAnimTime + 0.1);
    }
};

TEST_F(StageScreenTest, OpensOnThePageOfTheStageToPlay) {
    struct Case {
        const char* what;
        bool modeChanged, stageDataChanged;
        int cleared;  // the challenge's cleared-stage count
        int stageNum;
        // Pages count from 0 with four stages each, so stage s is on page (s - 1) / 4: stage 4 on
        // 0, stage 5 on 1, stage 9 on 2. After a mode change the cleared count decides and the
        // stage number is ignored: none cleared with stage 5 set still opens page 0.
        int page;
    } const cases[] = {
        {"mode changed, 8 cleared: stage 9 is on page 2", true, false, 8, 0, 2},
        {"mode changed, none cleared: stage 1", true, false, 0, 5, 0},
        {"mode changed, all ten cleared: the first page", true, false, 10, 5, 0},
        {"mode changed, locked: the first page", true, false, GM::Lock, 5, 0},
        {"nothing changed: the page of the current stage", false, false, 0, 5, 1},
        {"stage data changed: the page of the stage after the current", false, true, 0, 4, 1},
        {"stage data changed at stage 10: stays on the last page", false, true, 0, 10, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All of this must be set before Open, since the screen chooses its page as it is enabled.
        GM::SetChallengeNum(6);
        GM::SetChallengeClearData(6, c.cleared);
        GM::SetStageNum(c.stageNum);
        GM::SetChangedCurGameMode(c.modeChanged);
        GM::SetChangedChallengeStageData(c.stageDataChanged);
        Open();
        // Ten stages at four a page make three pages, the last with two stages.
        EXPECT_EQ(screen->maxListNum, 3);  // four stages a page
        EXPECT_EQ(screen->CurListIndex(), c.page);
        // Opening uses up the flag. If it stayed set, the next opening would again take the page
        // from the cleared count.
        EXPECT_FALSE(GM::ChangedCurGameMode());
        if (c.modeChanged || c.stageDataChanged) {
            EXPECT_FALSE(GM::ChangedChallengeStageData());
        }
        for (int p = 0; p < 3; ++p) EXPECT_EQ(List().listElements[static_cast<size_t>(p)]->GetNode().ActiveSelf(), p == c.page);
    }
}

TEST_F(StageScreenTest, PagesTurnAndWrapAroundBothWays) {
    GM::SetChallengeNum(1);
    GM::SetChangedCurGameMode(true);
    Open();
    ASSERT_EQ(screen->CurListIndex(), 0);
    Turn(false);
    EXPECT_EQ(screen->CurListIndex(), 2);  // previous from the first page: the last
    Turn(true);
    EXPECT_EQ(screen->CurListIndex(), 0);  // next from the last: the first
    Turn(true);
    EXPECT_EQ(screen->CurListIndex(), 1);
    // A short drag does nothing; a long one turns.
    ui->Press({700, 960});
    // A move of 40 to the left is too short to turn the page.
    ui->Release({660, 960});
    Pass(0.8);
    EXPECT_EQ(screen->CurListIndex(), 1);
    // A move of 500 to the left turns to the next page, from 1 to 2.
    ui->Press({800, 960});
    ui->Release({300, 960});
    Pass(0.8);
    EXPECT_EQ(screen->CurListIndex(), 2);
    // Each page shows its own four stages of the challenge.
    Node& page = List().listElements[2]->GetNode();
    // Page 2 covers stages 9 to 12, of which 9 and 10 exist. The button of stage 8 is in the page
    // too but switched off, so FindDeep has to find inactive nodes as well.
    EXPECT_FALSE(page.FindDeep("Stage8")->ActiveSelf());
    EXPECT_TRUE(page.FindDeep("Stage9")->ActiveSelf());
    EXPECT_TRUE(page.FindDeep("Stage10")->ActiveSelf());
}

TEST_F(StageScreenTest, NoStagesAPageIsTakenAsOnePage) {
    // Built here so the setting can be changed before Open, which keeps a screen that is already
    // set.
    screen = BuildStageScreen(CanvasNode()).GetComponent<StageScreen>();
    // Zero can't divide the stages into pages. The screen has to settle on one page, where stage 7
    // would otherwise be on a later one.
    screen->settings.maxStageNumPerList = 0;
    GM::SetChallengeNum(1);
    GM::SetStageNum(7);
    GM::SetChangedCurGameMode(true);
    Open();
    EXPECT_EQ(screen->maxListNum, 1);
    EXPECT_EQ(screen->CurListIndex(), 0);
    // With a single page, next wraps around to the same page.
    Turn(true);
    EXPECT_EQ(screen->CurListIndex(), 0);
}

TEST_F(StageSelectionTest, TheScrollingGridScrollsByRowsAndShowsFarRowsOnADrag) {
    Node& root = BuildStageListScrollRect(CanvasNode());
    root.SetActive(true);
    Frame();
    auto* scroll = root.GetComponentInChildren<StageListScrollRect>();
    ASSERT_NE(scroll, nullptr);
    const GridLayoutGroup* grid = scroll->stageListParent->GetComponent<GridLayoutGroup>();
    // A row's height includes the gap below it, so whole multiples of it line up with the top of a
    // row.
    EXPECT_FLOAT_EQ(scroll->rowHeight, grid->cellSize.y + grid->spacing.y);
    // Four buttons a row: stage s scrolls by (s - 1) / 4 rows, so 4 stays at 0, 5 gives 1 and 10
    // gives 2. Stage 0, no stage, also stays at the top.
    for (const auto& [stage, rows] : {std::pair{0, 0}, {1, 0}, {4, 0}, {5, 1}, {9, 2}, {10, 2}}) {
        scroll->ScrollTo(stage);
        EXPECT_FLOAT_EQ(scroll->stageListParent->Transform().anchoredPosition.y, scroll->rowHeight * static_cast<float>(rows))
            << stage;
    }
    // Init scrolls to the current stage: (6 - 1) / 4 is one row.
    GM::SetStageNum(6);
    scroll->Init();
    EXPECT_FLOAT_EQ(scroll->stageListParent->Transform().anchoredPosition.y, scroll->rowHeight);
    // The far rows (8 to 25) lie past one challenge's ten buttons: every button stays.
    for (int i = 0; i < StageList::kStageCount; ++i) EXPECT_TRUE(scroll->stageListParent->GetChild(i)->ActiveSelf());
    // Rows count from 1 here, so row 3 starts at child index (3 - 1) * 4 = 8. The range reaches
    // past the last button, and the call has to cope with that.
    scroll->SetRowsActive(3, 3, false);  // row 3: buttons 9 and 10
    EXPECT_TRUE(scroll->stageListParent->GetChild(7)->ActiveSelf());
    EXPECT_FALSE(scroll->stageListParent->GetChild(8)->ActiveSelf());
    EXPECT_FALSE(scroll->stageListParent->GetChild(9)->ActiveSelf());
    scroll->SetRowsActive(3, 3, true);
    scroll->OnBeginDrag({});
    EXPECT_TRUE(scroll->stageListParent->GetChild(9)->ActiveSelf());
}

}  // namespace
}  // namespace tw
