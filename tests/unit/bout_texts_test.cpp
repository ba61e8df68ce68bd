// The texts of a bout: the score caption and its three looks, the step row,
// the floating combo texts and the dropped-gold label.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "bout/action_num_text.h"
#include "bout/dropped_gold_text.h"
#include "bout/floating_text_slots.h"
#include "bout/level_progress_indicator.h"
#include "engine/canvas_group.h"
#include "support/bout_scene.h"

namespace tw::test {
namespace {

class BoutTextsTest : public ::testing::Test {
protected:
    // Declared first because members are initialised in this order and the references below point
    // into the scene; parts likewise needs caption before it.
    BoutScene s;
    ActionNumText& caption = *s.play->settings.actionNumText;
    ActionNumText::Settings& parts = caption.settings;
    LevelProgressIndicator& steps = *s.play->settings.levelProgressIndicator;

    // The pooled object may have been used before and carries its old look until Init is called on
    // it.
    ComboText& PullCombo() {
        Node* n = ObjectPool::Pull(*s.play->settings.comboTextPrefab);
        return *n->GetComponent<ComboText>();
    }
    static Text& TextOf(ComboText& c) { return *c.GetNode().GetComponent<Text>(); }
    static UIAnimationType Flags(ComboText& c) { return c.GetNode().GetComponent<UIAnimation>()->settings.animType; }
};

TEST_F(BoutTextsTest, ComboTextsByKind) {
    Node& parent = *s.play->settings.comboTextParent;
    // Taken from one extra text that is not pushed back, so the pool cannot hand the same object
    // out again as one of the texts under test.
    const ComboText::Settings& look = PullCombo().settings;

    ComboText& one = PullCombo();
    one.Init(parent, 1, false, false);
    EXPECT_EQ(TextOf(one).text, "+1");
    EXPECT_EQ(TextOf(one).fontSize, look.normalFontSize);
    EXPECT_EQ(one.Transform().localRotationZ, 0);
    EXPECT_EQ(one.GetNode().Parent(), &parent);
    EXPECT_TRUE(one.GetNode().ActiveSelf());
    EXPECT_TRUE(HasFlag(Flags(one), UIAnimationType::MoveUp));
    EXPECT_FALSE(HasFlag(Flags(one), UIAnimationType::Scale));

    // Combos tilt 5 to 10 degrees either way at 1 to 1.5 times their size.
    for (int i = 0; i < 40; ++i) {
        ComboText& combo = PullCombo();
        // The counts run through 2 to 10. Tilt and size differ from text to text, which is why
        // forty are checked against ranges rather than fixed values.
        combo.Init(parent, 2 + i % 9, false, false);
        EXPECT_EQ(TextOf(combo).text, Concat("COMBO+", 2 + i % 9));
        const float tilt = std::fabs(combo.Transform().localRotationZ);
        EXPECT_GE(tilt, 5);
        EXPECT_LE(tilt, 10);
        EXPECT_GE(TextOf(combo).fontSize, look.comboFontSize);
        // The upper bound is cut to a whole number like the font size: a base of 45 would allow
        // 67, not 67.5.
        EXPECT_LE(TextOf(combo).fontSize, int(look.comboFontSize * 1.5f));
        // Returned each round, so the loop also runs over reused texts and any growth in tilt or
        // size from one use to the next would leave the ranges.
        ObjectPool::Push(combo.GetNode());
    }

    ComboText& perfect = PullCombo();
    perfect.Init(*s.play->settings.perfectTextParent, 3, true, false);
    // The perfect flag wins over the count: the 3 passed in does not appear in the text.
    EXPECT_EQ(TextOf(perfect).text, "PERFECT+10");
    EXPECT_TRUE(TextOf(perfect).shadow.enabled);
    EXPECT_EQ(TextOf(perfect).color, look.perfectColor);
    EXPECT_EQ(TextOf(perfect).fontSize, look.perfectFontSize);
    EXPECT_TRUE(HasFlag(Flags(perfect), UIAnimationType::Scale | UIAnimationType::ScaleToInitScale));
    EXPECT_FALSE(HasFlag(Flags(perfect), UIAnimationType::MoveUp));

    // The same object used again after a perfect gets the plain look back.
    ObjectPool::Push(perfect.GetNode());
    ComboText& again = PullCombo();
    // The checks below mean something only on the object that was just a perfect text; a fresh one
    // would have the plain look anyway.
    ASSERT_EQ(&again, &perfect);
    again.Init(parent, 1, false, false);
    EXPECT_FALSE(TextOf(again).shadow.enabled);
    EXPECT_EQ(TextOf(again).color, look.initColor);
    EXPECT_FALSE(HasFlag(Flags(again), UIAnimationType::Scale));
}

TEST_F(BoutTextsTest, ComboTextGoesBackToThePoolByItself) {
    ComboText& combo = PullCombo();
    combo.Init(*s.play->settings.comboTextParent, 1, false, false);
    s.Seconds(combo.settings.comboDeleteTime + 0.1f);
    EXPECT_FALSE(combo.GetNode().ActiveSelf());
    // Going back to the pool also takes the text out of the bout's parent, so finished texts do
    // not pile up there.
    EXPECT_NE(combo.GetNode().Parent(), s.play->settings.comboTextParent);
}

TEST_F(BoutTextsTest, DroppedGoldLabel) {
    Node& parent = *s.play->settings.droppedGoldTextParent;
    Node* n = ObjectPool::Pull(*s.play->settings.droppedGoldTextPrefab);
    const std::vector<Vector2> slots = parent.GetComponent<FloatingTextSlots>()->settings.slots;
    ASSERT_FALSE(slots.empty());
    n->GetComponent<DroppedGoldText>()->Init(parent, 3, 12, 0);
    EXPECT_EQ(n->GetComponentInChildren<Text>()->text, "+3");
    // The 12 passed to Init is added to the place's x. It is the first place because no text has
    // taken one yet in this scene.
    EXPECT_EQ(n->Transform().anchoredPosition, (slots[0] + Vector2{12, 0}));
    EXPECT_TRUE(n->ActiveSelf());
}

// Quick strikes take the parent's places in turn and come round again, combo
// and perfect texts alike; a parent without places puts them at its origin.
TEST_F(BoutTextsTest, FloatingTextsTakeTheirParentsPlacesInTurn) {
    Node& parent = *s.play->settings.comboTextParent;
    const std::vector<Vector2> slots = parent.GetComponent<FloatingTextSlots>()->settings.slots;
    ASSERT_GE(slots.size(), 2u);
    // Two more texts than places, to see the turn wrap: with three places, texts 3 and 4 would
    // land on places 0 and 1 again.
    for (std::size_t i = 0; i < slots.size() + 2; ++i) {
        ComboText& text = PullCombo();
        // Odd texts go to the other parent as perfects, yet the expected index runs straight on,
        // so both parents must draw from one common turn.
        text.Init(i % 2 ? *s.play->settings.perfectTextParent : parent, 2, i % 2 == 1, false);
        EXPECT_EQ(text.Transform().anchoredPosition, slots[i % slots.size()]) << "text " << i;
    }
    Node& bare = s.play->GetNode().CreateChild("BareParent");
    ComboText& text = PullCombo();
    text.Init(bare, 1, false, false);
    EXPECT_EQ(text.Transform().anchoredPosition, (Vector2{0, 0}));
}

TEST_F(BoutTextsTest, FeverCountdownDigits) {
    caption.InitFeverTime(30);
    EXPECT_TRUE(parts.feverTime->ActiveSelf());
    EXPECT_FALSE(parts.remainScore->GetNode().ActiveSelf());
    EXPECT_EQ(parts.feverSecond->text, "30");
    EXPECT_EQ(parts.feverMilliSecond->text, "00");
    EXPECT_EQ(parts.feverSecond->color, parts.feverColor);
    // Both fields are padded to two digits, so the caption keeps its width as the numbers fall
    // below ten.
    caption.SetFeverCounter(5, 7);
    EXPECT_EQ(parts.feverSecond->text, "05");
    EXPECT_EQ(parts.feverMilliSecond->text, "07");
}

TEST_F(BoutTextsTest, FeverBoutCountsDownFromItsFullTimeToNothing) {
    s.ingame->StartFeverBout();
    s.StartBout();
    EXPECT_EQ(parts.feverSecond->text, "09");  // a few frames have gone already
    // The 12 s are only a limit for a bout that fails to end; the condition stops the run as soon
    // as the bout is over.
    ASSERT_TRUE(s.RunUntil([&] { return s.play->boutEnded; }, 12));
    // The last frame rarely lands exactly on the end, so the display has to be brought to zero
    // rather than left at a remainder.
    EXPECT_EQ(parts.feverSecond->text, "00");
    EXPECT_EQ(parts.feverMilliSecond->text, "00");
}

TEST_F(BoutTextsTest, StepClearSlidesClearOutAndBringsTheNextScore) {
    caption.UpdateText(0, true, false);
    EXPECT_EQ(parts.remainScore->text, ActionNumText::kClearText);
    // The new score must wait its turn: it replaces the clear text by the end of the slide and
    // must not be lost.
    caption.UpdateText(30, false, false);  // the next step begins during the slide
    s.Seconds(s.play->settings.stepAnimDelayTime + s.play->settings.stepAnimTime + 0.1f);
    EXPECT_EQ(parts.remainScore->text, "30");
    // The slide must leave the caption opaque and back at its resting position, or the next score
    // would be faint or out of place.
    EXPECT_FLOAT_EQ(parts.remainScore->GetNode().GetComponent<CanvasGroup>()->alpha, 1);
    EXPECT_EQ(parts.remainScore->GetNode().Transform().anchoredPosition, (Vector2{0, 10}));

    // With the third argument set no next score follows, so the clear text must still stand two
    // seconds later.
    caption.UpdateText(0, false, true);
    s.Seconds(2);
    EXPECT_EQ(parts.remainScore->text, ActionNumText::kClearText);
}

TEST_F(BoutTextsTest, ChallengeCaptionShowsTheStageUntilTheFirstCount) {
    IngameLinks::Get().challengeText = [](int n) { return Concat("CHALLENGE NO. ", n); };
    // The mode, challenge and stage are set before Init, which builds the caption from them.
    GameManager::SetCurGameMode(GameMode::Challenge2);
    GameManager::SetChallengeNum(2);
    GameManager::SetStageNum(3);
    caption.Init(120, true, 30);
    EXPECT_TRUE(parts.stageInfo->ActiveSelf());
    EXPECT_EQ(parts.stageText->text, "STAGE 3");
    EXPECT_EQ(parts.challengeText->text, "CHALLENGE NO. 2");
    EXPECT_FALSE(parts.multiText->ActiveSelf());
    EXPECT_EQ(parts.maxActionNumText->text, "120");

    caption.UpdateText(1, false, false);
    EXPECT_FALSE(parts.stageInfo->ActiveSelf());
    EXPECT_TRUE(parts.multiText->ActiveSelf());
    EXPECT_EQ(parts.curActionNumText->text, "1");
    // The game mode is static, so it is put back for the tests that run after this one.
    GameManager::SetCurGameMode(GameMode::Infinite);
}

TEST_F(BoutTextsTest, WideChallengeCounterIsScaledToFit) {
    GameManager::SetCurGameMode(GameMode::Challenge1);
    caption.Init(9, false, 3);
    caption.ComputeMultiTextSize();
    EXPECT_FLOAT_EQ(parts.multiText->Transform().localScale.x, 1);

    caption.Init(999999999, false, 3);
    caption.UpdateText(888888888, false, false);
    const float width = parts.multiText->Transform().sizeDelta.x;
    // Makes sure that the counter really overflows; otherwise the scale check below would prove
    // nothing.
    ASSERT_GT(width, parts.textWidth);
    // The scale has to be textWidth / width: a text 800 wide in a space of 600 would shrink to
    // 0.75. Half a unit is left for rounding.
    EXPECT_NEAR(parts.multiText->Transform().localScale.x * width, parts.textWidth, 0.5f);
    GameManager::SetCurGameMode(GameMode::Infinite);
}

TEST_F(BoutTextsTest, StepRowTicksMarksAndNeverPassesTheLastOne) {
    const size_t marks = steps.settings.stepChecks.size();
    ASSERT_GE(marks, 5u);
    steps.Init(4, 5);
    EXPECT_TRUE(steps.settings.stepCurrents[0]->ActiveSelf());
    steps.SetCheckNum(3);
    // The number is a count, not an index: 3 ticks marks 0, 1 and 2 and leaves the others off.
    for (size_t i = 0; i < marks; ++i) EXPECT_EQ(steps.settings.stepChecks[i]->ActiveSelf(), i < 3) << i;

    // More steps cleared than there are marks: every mark ticks, nothing else happens.
    steps.SetCheckNum(int(marks) + 4);
    for (Node* check : steps.settings.stepChecks) EXPECT_TRUE(check->ActiveSelf());
    steps.SetCurNum(int(marks) + 2);
    // Positions past the row and below zero must be ignored; reaching the next call without
    // touching a mark outside the row is part of the check.
    steps.SetCurNum(-1);
    steps.SetCurNum(2);
    EXPECT_TRUE(steps.settings.stepCurrents[2]->ActiveSelf());
    EXPECT_TRUE(steps.settings.stepCurrents[0]->ActiveSelf());  // earlier marks stay
}

TEST(BoutStepMarksTest, LevelWithMoreStepsThanMarksPlaysToItsEnd) {
    // The row is built for the tuning of the time, then the tuning grows.
    BoutScene s;
    InfiniteData d = DataManager::InfiniteData();
    // Seven steps of one point each, so a single score clears a step and the level outgrows the
    // row built with the scene.
    std::vector<int> seven(7, 1);
    d.StepScores = SharedArray<int>(seven.size());
    for (size_t i = 0; i < seven.size(); ++i) d.StepScores[i] = 1;
    DataManager::SetInfiniteData(d);
    s.play->totalStepScore = 0;  // taken again from the tuning
    s.ingame->Restart();
    s.StartBout();
    s.CalmEnemy();
    Log::Capture log;
    while (!s.play->boutEnded) {
        s.Score();
        // Scoring may disturb the time scale, so the loop waits for normal speed, then gives the
        // step change 40 frames before the next score.
        s.RunUntil([] { return Time::timeScale == 1; });
        s.Frames(40);
    }
    // Index 6 is the seventh step: running out of marks must not end the level early.
    EXPECT_EQ(s.play->curStepIndex, 6);
    // The overflow is reported in the log while play goes on. The capture starts after the bout
    // does, so only messages from playing the steps count.
    EXPECT_TRUE(log.Contains("marks"));
}

}  // namespace
}  // namespace tw::test
