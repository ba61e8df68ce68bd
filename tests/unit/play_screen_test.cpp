// The bout controller: set-up from the level tuning, combo, perfect window,
// score, refill, steps and their change, boss speed-ups, the time bar.
#include <gtest/gtest.h>

#include "bout/action_num_text.h"
#include "bout/level_progress_indicator.h"
#include "engine/image.h"
#include "ui/ui_kit.h"
#include "support/bout_scene.h"

namespace tw::test {
namespace {

// Small steps make the step tests short; the rest of the tuning is shipped.
std::function<void()> Steps(std::vector<int> scores, int bestLevel = 1) {
    return [scores, bestLevel] {
        InfiniteData d = DataManager::InfiniteData();
        d.StepScores = SharedArray<int>(scores.size());
        for (size_t i = 0; i < scores.size(); ++i) d.StepScores[i] = scores[i];
        DataManager::SetInfiniteData(d);
        GameManager::SetBestLevel(bestLevel);
    };
}

Text& RemainScore(BoutScene& s) { return *s.play->settings.actionNumText->settings.remainScore; }

TEST(PlayScreenTest, FirstTapStrikesAndStartsTheBout) {
    BoutScene s;
    EXPECT_FALSE(s.ingame->boutStarted);
    // A tap before the entry is over does not start the bout.
    s.Tap();
    s.Frames(3);
    EXPECT_FALSE(s.ingame->boutStarted);
    EXPECT_FALSE(s.player().actionAnimation);

    s.Seconds(s.ingame->settings.screenChangeAnimationTime);
    EXPECT_TRUE(s.ingame->play);
    EXPECT_EQ(GameManager::PlayNum(), 1);
    s.Tap();
    EXPECT_TRUE(s.ingame->boutStarted);
    EXPECT_TRUE(GameManager::PlayGame());
    EXPECT_FALSE(GameManager::FirstPlay());
    // The bar drains from the first tap on, and the tap's strike scores once it lands.
    s.RunUntil([&] { return !s.player().actionAnimation; }, 2);
    EXPECT_EQ(PlayScreen::TouchTimes, 1);
    EXPECT_EQ(s.play->curScore, 1);
    EXPECT_EQ(BoutScene::LastText(s.play->settings.comboTextParent), "+1");
    const float before = s.play->curTime;
    s.Frames(30);
    EXPECT_LT(s.play->curTime, before);
}

TEST(PlayScreenTest, TapOnAControlNeverStartsTheBout) {
    BoutScene s;
    // Any control in the striking area: the figure swings, the bout waits.
    ui::TextButton(*s.canvasNode, "InfoButton", "?", {{0.5f, 0.5f}, {0, 0}, {600, 600}}, ui::Palette::Secondary, [] {});
    s.Layout();
    s.Seconds(s.ingame->settings.screenChangeAnimationTime);
    s.Tap();
    s.Frames(3);
    EXPECT_TRUE(s.player().actionAnimation);
    EXPECT_FALSE(s.ingame->boutStarted);
}

TEST(PlayScreenTest, ComboGrowsWhileStrikesFollowAndStopsAtTen) {
    BoutScene s(Steps({1000}));
    s.StartBout();
    s.CalmEnemy();
    s.Frames(int(s.play->settings.comboTimingTime * 60) + 2);  // the first strike's combo has lapsed

    struct Case {
        int combo;
        const char* text;
    };
    const Case cases[] = {{1, "+1"},       {2, "COMBO+2"}, {3, "COMBO+3"}, {4, "COMBO+4"},
                          {5, "COMBO+5"},  {6, "COMBO+6"}, {7, "COMBO+7"}, {8, "COMBO+8"},
                          {9, "COMBO+9"},  {10, "COMBO+10"}, {10, "COMBO+10"}, {10, "COMBO+10"}};
    int score = s.play->curScore;
    for (const Case& c : cases) {
        EXPECT_FALSE(s.Score());
        score += c.combo;
        EXPECT_EQ(s.play->comboNum, c.combo);
        EXPECT_EQ(s.play->curScore, score);
        EXPECT_EQ(BoutScene::LastText(s.play->settings.comboTextParent), c.text);
        s.Frames(6);  // well inside the combo window
    }
    // A pause longer than the window starts again at 1.
    s.Seconds(s.play->settings.comboTimingTime);
    s.Score();
    EXPECT_EQ(s.play->comboNum, 1);
    EXPECT_EQ(BoutScene::LastText(s.play->settings.comboTextParent), "+1");
}

TEST(PlayScreenTest, PerfectWindowScoresTenAndStillRaisesTheCombo) {
    BoutScene s;
    s.StartBout();
    s.CalmEnemy();
    s.Score();  // combo 2
    s.play->curTime = 10;
    const int before = s.play->curScore;

    s.play->StartCountPerfectTiming();  // the enemy left an attack frame
    s.Frames(5);
    s.play->curTime = 10;
    EXPECT_TRUE(s.Score());
    EXPECT_EQ(s.play->curScore, before + 10);
    EXPECT_EQ(s.play->comboNum, 3);
    EXPECT_FLOAT_EQ(s.play->curTime, 10 + s.play->settings.perfectIncreaseTime);
    EXPECT_EQ(BoutScene::LastText(s.play->settings.perfectTextParent), ComboText::kPerfectText);
    // The window is used up by the strike.
    EXPECT_FALSE(s.Score());

    // A strike after the window has closed is a plain one.
    s.play->StartCountPerfectTiming();
    s.Seconds(s.play->settings.perfectTimingTime);
    EXPECT_FALSE(s.Score());
}

TEST(PlayScreenTest, RefillNeverPassesAFullBar) {
    BoutScene s;
    s.StartBout();
    s.CalmEnemy();
    s.play->curTime = s.play->settings.maxTime - 0.1f;
    s.Score();
    EXPECT_FLOAT_EQ(s.play->curTime, s.play->settings.maxTime);
    s.play->StartCountPerfectTiming();
    s.Score();
    EXPECT_FLOAT_EQ(s.play->curTime, s.play->settings.maxTime);
}

TEST(PlayScreenTest, FullBarAtLevelOneLastsTheTunedTimeAndStepsDrainFaster) {
    BoutScene s;
    const InfiniteData d = DataManager::InfiniteData();
    const float seconds = Mathf::Lerp(float(d.MaxTime), float(d.MinTime), 1.f / float(d.MaxLevel));
    EXPECT_NEAR(s.play->timeSpeed, s.play->settings.maxTime / seconds, 1e-4);
    const float first = s.play->timeSpeed;
    s.StartBout();
    s.CalmEnemy();
    while (s.play->curStepIndex == 0) s.Score();
    EXPECT_NEAR(s.play->timeSpeed, first * (1 + d.TimeDecreaseRatio), 1e-4);
}

TEST(PlayScreenTest, StepChangeDropsTheSurplusAndFreezesTheGameForItsAnimation) {
    BoutScene s(Steps({20, 30}));
    s.StartBout();
    s.CalmEnemy();
    s.Frames(40);  // the first combo lapses
    // The first tap scored 1; combos 1 to 5 leave 4 of 20, and 6 points overshoot by 2.
    for (int i = 0; i < 5; ++i) {
        s.Score();
        s.Frames(2);
    }
    ASSERT_EQ(s.play->remainStepScore, 4);
    s.Score();
    ASSERT_EQ(s.play->curStepIndex, 1);
    EXPECT_EQ(s.play->curScore, 20);
    EXPECT_EQ(s.play->remainStepScore, 0);
    EXPECT_EQ(Time::timeScale, 0);
    EXPECT_TRUE(s.ingame->pause);
    EXPECT_FALSE(s.ingame->play);
    EXPECT_EQ(RemainScore(s).text, ActionNumText::kClearText);

    // Frozen: nothing drains while the figures slide out and back in.
    const float bar = s.play->curTime;
    const float frozen = s.play->settings.stepAnimDelayTime + s.play->settings.stepAnimTime;
    s.Seconds(frozen - 0.1f);
    EXPECT_EQ(Time::timeScale, 0);
    EXPECT_FLOAT_EQ(s.play->curTime, bar);
    EXPECT_EQ(s.play->remainStepScore, 30);
    s.Seconds(0.2f);
    EXPECT_EQ(Time::timeScale, 1);
    EXPECT_TRUE(s.ingame->play);
    EXPECT_FALSE(s.ingame->pause);
    EXPECT_EQ(s.play->comboNum, 0);
    // The bar waits full for the next strike, which restarts it.
    EXPECT_FLOAT_EQ(s.play->settings.timeBarSlider->fillAmount, 1);
    s.Score();
    EXPECT_FLOAT_EQ(s.play->curTime, s.play->settings.maxTime);
    s.Frames(10);
    EXPECT_LT(s.play->curTime, s.play->settings.maxTime);
}

TEST(PlayScreenTest, StepMarksTickAsStepsClear) {
    BoutScene s(Steps({3, 3, 3}, 4));
    const auto& marks = s.play->settings.levelProgressIndicator->settings;
    EXPECT_EQ(marks.curLevelText->text, "4");
    EXPECT_EQ(marks.nextLevelText->text, "5");
    s.StartBout();
    s.CalmEnemy();
    s.Frames(40);
    while (s.play->curStepIndex == 0) s.Score();
    EXPECT_TRUE(marks.stepChecks[0]->ActiveSelf());
    EXPECT_FALSE(marks.stepChecks[1]->ActiveSelf());
    s.Seconds(s.play->settings.stepAnimDelayTime + s.play->settings.stepAnimTime);
    EXPECT_TRUE(marks.stepCurrents[1]->ActiveSelf());
}

TEST(PlayScreenTest, BossLevelSpeedsTheEnemyUpAtEveryStepOtherLevelsKeepTheirSpeed) {
    const InfiniteData d = DataManager::LoadInfiniteDataFromResources();
    struct Case {
        int level;
        bool boss;
    };
    for (const Case c : {Case{10, true}, Case{11, false}, Case{5, false}, Case{15, true}}) {
        SCOPED_TRACE(c.level);
        BoutScene s(Steps({3, 3, 3}, c.level));
        const float start = s.play->enemyAnimSpeed;
        const float tuned = 1 / Mathf::Lerp(1 / d.MinSpeed, 1 / d.MaxSpeed, float(c.level) / 1000);
        EXPECT_FLOAT_EQ(start, c.boss ? 1.f : tuned);
        s.StartBout();
        s.CalmEnemy();
        for (int step = 1; step <= 2; ++step) {
            s.Frames(40);
            while (s.play->curStepIndex < step) s.Score();
            const float expected = c.boss ? start * std::pow(1 + d.SpeedIncreseRatio, float(step)) : start;
            EXPECT_NEAR(s.play->enemyAnimSpeed, expected, 1e-5);
            EXPECT_NEAR(s.enemy().animationSpeed, c.boss ? expected : s.enemy().animationSpeed, 1e-5);
            s.Seconds(s.play->settings.stepAnimDelayTime + s.play->settings.stepAnimTime);
        }
    }
}

TEST(PlayScreenTest, LowTimeWarningStartsOnceAndStopsWhenStrikesLiftTheBar) {
    BoutScene s;
    s.StartBout();
    s.CalmEnemy();
    const float ratio = s.play->settings.startBlinkRatio;
    s.play->curTime = s.play->settings.maxTime * (ratio - 0.01f);
    s.Frames(3);
    EXPECT_TRUE(s.play->timeBarBlinking);
    EXPECT_EQ(BoutScene::LoopPlays(), 1);
    EXPECT_TRUE(BoutScene::Loop().IsPlaying());
    s.Frames(10);
    EXPECT_EQ(BoutScene::LoopPlays(), 1);
    // Strikes lift the fill over the line: the warning and its sound stop.
    while (s.play->settings.timeBarSlider->fillAmount <= ratio + 0.02f) {
        s.Score();
        s.Frames(1);
    }
    s.Frames(2);
    EXPECT_FALSE(s.play->timeBarBlinking);
    EXPECT_FALSE(BoutScene::Loop().IsPlaying());
}

TEST(PlayScreenTest, StepChangeShorterThanAFrameStillBringsTheNextStep) {
    BoutScene s(Steps({1, 5}));
    s.play->settings.stepAnimTime = 0.001f;
    s.play->settings.stepAnimDelayTime = 0;
    s.StartBout();  // the first strike clears step 1
    s.Frames(3);
    EXPECT_EQ(s.play->curStepIndex, 1);
    EXPECT_EQ(s.play->remainStepScore, 5);
    EXPECT_EQ(Time::timeScale, 1);
}

TEST(PlayScreenTest, TuningWithoutStepsPlaysOneStepWithALogLine) {
    Log::Capture log;
    BoutScene s(Steps({}));
    EXPECT_TRUE(log.Contains("no step scores"));
    EXPECT_EQ(s.play->maxScore, 100);
    EXPECT_EQ(s.play->remainStepScore, 100);
}

// A challenge stage plays its own row of the challenge's table (bar time,
// target, enemy speed and pattern string), counts its score without steps
// and clears at the target; the clear keeps the stage's result and opens
// the next stage. A stage the tables lack counts on with no clear.
TEST(PlayScreenTest, ChallengeStagePlaysItsTableRowAndClearsAtItsTarget) {
    BoutScene s([] {
        GameManager::SetCurGameMode(GameMode::Challenge3);
        GameManager::SetChallengeNum(3);
        GameManager::SetStageNum(2);
        GameManager::UnlockChallenge(3);
        GameManager::UnlockStage(3, 2);
    });
    EXPECT_EQ(s.play->gameMode, 3);
    EXPECT_TRUE(s.play->stageBout);
    EXPECT_EQ(s.play->maxScore, 200);  // Challenge3, stage 2
    EXPECT_FLOAT_EQ(s.play->enemyAnimSpeed, 1.14f);
    EXPECT_FLOAT_EQ(s.play->timeSpeed, s.play->settings.maxTime / 27.f);
    EXPECT_EQ(s.play->settings.enemy->stagePattern, "C42");
    s.StartBout();
    for (int i = 0; i < 400 && !s.play->boutEnded; ++i) {
        s.CalmEnemy();
        s.Score();
    }
    EXPECT_TRUE(s.play->boutEnded);
    EXPECT_EQ(s.play->curStepIndex, 0);
    EXPECT_EQ(s.play->curScore, s.play->maxScore);
    EXPECT_EQ(s.play->settings.actionNumText->settings.curActionNumText->text, "200");
    EXPECT_GT(GameManager::GetStageClearData(3, 2), 0);
    EXPECT_EQ(GameManager::GetStageClearData(3, 3), GameManager::Unlock);
    EXPECT_EQ(GameManager::GetChallengeClearData(3), 1);
    GameManager::SetCurGameMode(GameMode::Infinite);
}

TEST(PlayScreenTest, ChallengeStageOutsideTheTablesCountsItsScoreWithoutAClear) {
    BoutScene s([] {
        GameManager::SetCurGameMode(GameMode::Challenge3);
        GameManager::SetChallengeNum(3);
        GameManager::SetStageNum(0);  // a list opened the challenge, no stage chosen
    });
    EXPECT_FALSE(s.play->stageBout);
    s.StartBout();
    s.CalmEnemy();
    for (int i = 0; i < 40; ++i) s.Score();
    EXPECT_EQ(s.play->curStepIndex, 0);
    EXPECT_FALSE(s.play->boutEnded);
    EXPECT_GT(s.play->curScore, s.play->maxScore);
    EXPECT_EQ(s.play->settings.actionNumText->settings.curActionNumText->text, Concat(s.play->curScore));
    GameManager::SetCurGameMode(GameMode::Infinite);
}

}  // namespace
}  // namespace tw::test
