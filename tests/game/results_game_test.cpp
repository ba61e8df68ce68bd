// The main road around a bout, in the whole game: the title starts level
// mode, a lost or cleared bout ends on the score screen and its buttons lead
// on, the continue offer comes once three steps are cleared, the pause panel
// resumes or leaves, and the title's back key takes its steps.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bout/bout_popups.h"
#include "bout/enemy.h"
#include "bout/ingame_screen.h"
#include "bout/many_gold_effect.h"
#include "bout/play_screen.h"
#include "bout/player.h"
#include "core/data_manager.h"
#include "core/game_manager.h"
#include "engine/input.h"
#include "engine/node.h"
#include "engine/text.h"
#include "engine/time.h"
#include "platform/ad_simulator.h"
#include "screens/continue_screen.h"
#include "screens/exit_screen.h"
#include "screens/gacha_screen.h"
#include "screens/main_scene.h"
#include "screens/pause_screen.h"
#include "screens/score_screen.h"
#include "screens/title_screen.h"
#include "support/game_harness.h"
#include "support/main_road.h"

namespace tw {
namespace {

using test::GameHarness;
using test::MainRoad;
using test::Quiet;

// The challenge number is stored before the click, and the start must still come out as
// GameMode::Infinite, which is the value these tests take for level mode.
TEST_F(MainRoad, TitleStartSetsLevelModeAndSwitchesToTheInGameScreen) {
    Boot();
    GameManager::SetChallengeNum(3);
    game->Seconds(0.6f);
    ASSERT_TRUE(game->Click("StartButton"));
    EXPECT_EQ(GameManager::CurGameMode(), GameMode::Infinite);
    // RunUntil returns false when its time runs out before the condition holds, so the assert
    // stops the test here instead of checking a screen that has not arrived.
    ASSERT_TRUE(game->RunUntil([] { return IngameScreen::Active(); }, 2));
    EXPECT_FALSE(TitleScreen::Active());
    // PreScreen names the screen that was left, so it reads Title once the in-game screen has
    // taken over.
    EXPECT_EQ(MainScene::PreScreen(), ScreenKind::Title);
    // A bout starts from there.
    ASSERT_TRUE(game->RunUntil([] { return IngameScreen::Play(); }, 5));
    Strike();
    EXPECT_TRUE(IngameScreen::instance->boutStarted);
}

TEST_F(MainRoad, ALostBoutEndsOnTheScoreScreenWhoseRestartPlaysTheLevelAgain) {
    Boot();
    StartBout();
    GetHit();
    ASSERT_TRUE(RunToResults());
    // The two buttons exclude each other: a lost bout shows ReButton without NextButton, a cleared
    // one the reverse.
    EXPECT_TRUE(game->Shows("ReButton"));
    EXPECT_FALSE(game->Shows("NextButton"));
    EXPECT_TRUE(game->Shows("PrevAnimation"));
    EXPECT_FLOAT_EQ(Time::timeScale, 1);

    ASSERT_TRUE(game->Click("ReButton"));
    EXPECT_FALSE(ScoreScreen::Active());
    EXPECT_TRUE(IngameScreen::Active());
    // A restart clears the score but not the progress. The loss also earned none: the best level
    // is still 1.
    EXPECT_EQ(Play().curScore, 0);
    EXPECT_EQ(GameManager::BestLevel(), 1);

    // The back key on the score screen leaves for the title.
    ASSERT_TRUE(game->RunUntil([] { return IngameScreen::Play(); }, 5));
    // The restarted bout takes its first strike once Play() is true, which can come later than the
    // screen itself; hence the wait of up to 5 seconds before it.
    Strike();
    GetHit();
    ASSERT_TRUE(RunToResults());
    game->PressBack();
    ASSERT_TRUE(game->RunUntil([] { return TitleScreen::Active(); }, 2));
    EXPECT_FALSE(IngameScreen::Active());
}

TEST_F(MainRoad, AClearedLevelNamesItselfAndNextGoesToTheLevelAfter) {
    GameHarness::Options o = Quiet();
    // The hook sets the stored values before the game boots, so the bout below is already played
    // at level 7.
    o.beforeBoot = [] {
        GameManager::SetBestLevel(7);
        GameManager::SetTakeFreeGiftTime(GameManager::Now());  // no free gift over the title
    };
    Boot(o);
    StartBout();
    ScoreUntil([] { return Play().boutEnded; });
    ASSERT_TRUE(RunToResults());
    // The screen names the level just cleared while the best level has already moved on: clearing
    // 7 shows "LEVEL 7" and leaves BestLevel at 8.
    EXPECT_EQ(TextOf("ScoreScreen", "LevelText"), "LEVEL 7");
    EXPECT_EQ(GameManager::BestLevel(), 8);
    EXPECT_FALSE(game->Shows("ReButton"));
    ASSERT_TRUE(game->Click("NextButton"));
    EXPECT_FALSE(ScoreScreen::Active());
    EXPECT_TRUE(IngameScreen::Active());
    ASSERT_TRUE(game->RunUntil([] { return IngameScreen::Play(); }, 5));
}

TEST_F(MainRoad, TheContinueOfferComesOnceThreeStepsAreCleared) {
    struct Case {
        int steps;
        bool offered;
    };
    // The cases sit on both sides of the threshold: two cleared steps bring no offer, three bring
    // one.
    for (const Case& c : {Case{2, false}, Case{3, true}}) {
        Boot();
        StartBout();
        ClearSteps(c.steps);
        GetHit();
        // The result is kept rather than asserted because false is the right answer for two steps.
        // That case runs the full 4 seconds to show that no offer turns up.
        const bool offered = game->RunUntil([] { return BoutPopups::ContinueShown(); }, 4);
        EXPECT_EQ(offered, c.offered) << c.steps << " steps";
        if (offered) {
            // Each cleared step counts for 20 percent, so three steps read 60%.
            EXPECT_EQ(TextOf("ContinueScreen", "Info"), "60% COMPLETED");
            // The offer has to be declined before the bout can go on to its results; without an
            // offer the hit leads there directly.
            ASSERT_TRUE(game->Click("NoThanksButton"));
            EXPECT_FALSE(BoutPopups::ContinueShown());
        }
        ASSERT_TRUE(RunToResults()) << c.steps << " steps";
        EXPECT_TRUE(game->Shows("ReButton"));
    }
}

TEST_F(MainRoad, AContinueVideoResumesTheBoutOnceHowEverOftenItRewards) {
    // Each pair joins a way of reporting the reward with the network that shows the video. Both
    // networks get the plain report on completion, the first also a doubled one, the second also
    // one that comes after the video has closed.
    for (auto [report, useAdMob] : {std::pair{AdSimulator::RewardReport::OnCompletion, true},
                                    std::pair{AdSimulator::RewardReport::Twice, true},
                                    std::pair{AdSimulator::RewardReport::OnCompletion, false},
                                    std::pair{AdSimulator::RewardReport::AfterClose, false}}) {
        SCOPED_TRACE(Concat(useAdMob ? "first network, report " : "second network, report ", static_cast<int>(report)));
        GameHarness::Options o = Quiet();
        o.ads.reward = report;
        o.useAdMob = useAdMob;
        Boot(o);
        StartBout();
        ClearSteps(3);
        GetHit();
        ASSERT_TRUE(game->RunUntil([] { return BoutPopups::ContinueShown(); }, 4));
        ASSERT_TRUE(game->Click("ContinueButton"));
        ASSERT_TRUE(game->RunUntil([] { return !BoutPopups::ContinueShown(); }, 6));
        // These seconds leave time for a second or late reward report to arrive. If it disturbed
        // the resumed bout, the checks below would see it.
        game->Seconds(3);
        EXPECT_TRUE(IngameScreen::Play());
        EXPECT_TRUE(Play().continued);
        EXPECT_FALSE(ScoreScreen::Active());
        EXPECT_FLOAT_EQ(Time::timeScale, 1);
        // The one continue is spent: the next hit ends the bout.
        GetHit();
        ASSERT_TRUE(RunToResults());
        EXPECT_FALSE(BoutPopups::ContinueShown());
    }
}

// Three outcomes of one accepted offer. A video watched to its end continues the bout; one closed
// after 1 second, or none to show, leads to the score screen. The back key must change none of
// these results.
TEST_F(MainRoad, TheBackKeyAroundAContinueVideoNeitherPausesNorStartsTheBoutAgain) {
    struct Case {
        const char* what;
        AdSimulator::Fill fill;
        double autoCloseAfter;  // below 0: closed by the player once it has run
        bool continues;
    };
    for (const Case& c : {Case{"watched to the end", AdSimulator::Fill::Fill, -1, true},
                          Case{"closed before its end", AdSimulator::Fill::Fill, 1, false},
                          Case{"no video to show", AdSimulator::Fill::NoFill, -1, false}}) {
        SCOPED_TRACE(c.what);
        GameHarness::Options o = Quiet();
        o.ads.fill = c.fill;
        o.ads.loadLatency = 0.5;  // the key comes while the video loads, shows and closes
        o.ads.autoCloseAfter = c.autoCloseAfter;
        Boot(o);
        StartBout();
        ClearSteps(4);
        GetHit();
        ASSERT_TRUE(game->RunUntil([] { return BoutPopups::ContinueShown(); }, 4));
        ASSERT_EQ(TextOf("ContinueScreen", "Info"), "80% COMPLETED");
        ASSERT_TRUE(game->Click("ContinueButton"));
        // The back key in every frame, until the bout goes on or the offer lapses.
        const bool ended = game->RunUntil(
            [] {
                // The condition has a side effect on purpose: it feeds the key each time it is
                // evaluated, so the presses cover loading, showing and closing alike.
                Input::FeedBack();
                // This plays the part of the player who closes the video once its countdown has
                // run out, which the case with autoCloseAfter at -1 depends on.
                if (AdSimulator::FullScreenShowing() && AdSimulator::CountdownRemaining() <= 0) AdSimulator::Close();
                // The pause panel is among the stopping conditions so that a wrongly opened one
                // ends the wait at once and is caught below, rather than using up the 12 seconds.
                return IngameScreen::Play() || ScoreScreen::Active() || BoutPopups::PauseShown();
            },
            12);
        ASSERT_TRUE(ended);
        EXPECT_FALSE(BoutPopups::PauseShown());
        // The step index stays 4 in all three cases, also when the bout is over and the score
        // screen is up.
        EXPECT_EQ(Play().curStepIndex, 4) << "the bout kept its 80 %";
        EXPECT_EQ(Play().continued, c.continues);
        EXPECT_EQ(IngameScreen::Play(), c.continues);
        EXPECT_EQ(ScoreScreen::Active(), !c.continues) << "an offer without its video lapses as declined";
    }
}

TEST_F(MainRoad, PauseFreezesTheBoutAndResumesOrLeavesForHome) {
    Boot();
    StartBout();
    ASSERT_TRUE(game->Click("PauseButton"));
    ASSERT_TRUE(game->Shows("PauseScreen"));
    EXPECT_EQ(game->Find("HomeButton")->Find("Label")->GetComponent<Text>()->text, "HOME");
    EXPECT_FLOAT_EQ(Time::timeScale, 0);
    // The click is made while the time scale is 0, so the panel's buttons have to work without
    // game time advancing.
    ASSERT_TRUE(game->Click("ResumeButton"));
    EXPECT_FALSE(game->Shows("PauseScreen"));
    EXPECT_FLOAT_EQ(Time::timeScale, 1);
    EXPECT_TRUE(IngameScreen::Play());

    // The bout is paused a second time because resuming closed the panel, and HomeButton is the
    // other way out of it.
    ASSERT_TRUE(game->Click("PauseButton"));
    ASSERT_TRUE(game->Click("HomeButton"));
    ASSERT_TRUE(game->RunUntil([] { return TitleScreen::Active(); }, 2));
    EXPECT_FALSE(IngameScreen::Active());
}

TEST_F(MainRoad, BackKeyStepsOfTheTitle) {
    Boot();
    // The title's own panels, as the later screens will be.
    Node& attendance = game->Canvas().CreateChild("AttendanceBook");
    Node& settings = game->Canvas().CreateChild("SettingsPanel");
    // Both panels are active at once, so the order in which the key closes them can be seen. Four
    // presses follow: attendance, settings, exit popup opens, quit requested.
    TitleScreen::instance->attendanceBookScreen = &attendance;
    TitleScreen::instance->settingsScreen = &settings;

    game->PressBack();  // the attendance popup closes first
    EXPECT_FALSE(attendance.ActiveSelf());
    EXPECT_TRUE(settings.ActiveSelf());
    game->PressBack();  // then the settings panel, and the exit popup stays shut
    EXPECT_FALSE(settings.ActiveSelf());
    EXPECT_FALSE(ExitScreen::Active());
    game->PressBack();
    EXPECT_TRUE(ExitScreen::Active());
    EXPECT_FALSE(game->QuitRequested());
    // With the exit popup open, a further press confirms the exit instead of closing the popup.
    game->PressBack();
    EXPECT_TRUE(game->QuitRequested());
}

TEST_F(MainRoad, BackKeyDoesNothingOnTheTitleOnceAStartIsUnderWay) {
    Boot();
    game->Seconds(0.6f);
    ASSERT_TRUE(game->Click("StartButton"));
    // The key comes right after the click, while the switch is still pending. It must neither open
    // the exit popup nor cancel the start, which the wait below confirms.
    game->PressBack();
    EXPECT_FALSE(ExitScreen::Active());
    ASSERT_TRUE(game->RunUntil([] { return IngameScreen::Active(); }, 2));
}

TEST_F(MainRoad, AFreeGiftDueAtStartWaitsForTheLogoAndNeverComesOnLevelOne) {
    struct Case {
        int best;
        int gifts;
    };
    // At best level 1 the due gift is withheld; at 6 it is shown.
    for (const Case& c : {Case{1, 0}, Case{6, 1}}) {
        GameHarness::Options o = Quiet();
        o.logoTime = 2;
        o.beforeBoot = [c] { GameManager::SetBestLevel(c.best); };  // the gift was never taken: it is due
        // The harness is local to the loop body, so each case's game is destroyed before the next
        // one boots with its own best level.
        GameHarness g(o);
        // With a logo time of 2 seconds, 1.8 is still inside it and no gift may show. The next 1.5
        // bring the total to 3.3, well past the logo.
        g.Seconds(1.8f);
        EXPECT_FALSE(GachaScreen::Active()) << c.best;
        g.Seconds(1.5f);
        EXPECT_EQ(GachaScreen::Active(), c.gifts == 1) << c.best;
        if (c.gifts == 1) {
            // An open gacha screen is not enough: it must have been opened for the free gift.
            EXPECT_TRUE(GachaScreen::instance->FreeGiftMode());
        }
    }
}

}  // namespace
}  // namespace tw
