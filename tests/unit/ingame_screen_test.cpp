// The in-game screen's flow around a bout: level clear and its reward, hit
// and time-out with and without the continue offer, ads before results,
// the fever bout, skip by video, pause and leaving.
#include <gtest/gtest.h>

#include "bout/action_num_text.h"
#include "engine/button.h"
#include "support/bout_scene.h"

namespace tw::test {
namespace {

// A bout scene with the given steps and best level and no ads unless asked.
struct Setup {
    // Points needed for each step, in order. A single 3 makes a level that is cleared quickly;
    // steps of 50 keep a bout from being cleared by accident.
    std::vector<int> steps{3};
    int bestLevel = 1;
    int adEveryLevels = 0;
    int adEveryFails = 0;
    bool skippableAds = true;
};

// Returns the setup as a function for BoutScene to run. It captures by value, so it does not
// depend on the caller's object still existing.
std::function<void()> Tune(Setup setup) {
    return [setup] {
        // The data is read, changed and set back, so fields other than the step scores keep their
        // values. The array is replaced by a new one because its length changes too.
        InfiniteData d = DataManager::InfiniteData();
        d.StepScores = SharedArray<int>(setup.steps.size());
        for (size_t i = 0; i < setup.steps.size(); ++i) d.StepScores[i] = setup.steps[i];
        DataManager::SetInfiniteData(d);
        GameManager::SetBestLevel(setup.bestLevel);
        GameManager::Settings& s = GameManager::instance->settings;
        s.adShowNumPerLevel = setup.adEveryLevels;
        s.adShowNumPerFail = setup.adEveryFails;
        s.showSkipAd = setup.skippableAds;
        s.showSkipAdAtFail = setup.skippableAds;
    };
}

class Bout : public BoutScene {
public:
    explicit Bout(Setup setup = {}) : BoutScene(Tune(setup)) {}

    // Scores until the level is cleared (the bout must be running).
    void ClearLevel() {
        CalmEnemy();
        while (!play->boutEnded) {
            Score();
            // Clearing the level also leaves the time scale at 0. Without the boutEnded test this
            // would wait for a 1 that does not come by itself.
            if (Time::timeScale == 0 && !play->boutEnded)  // a step change: let it play out
                RunUntil([this] { return Time::timeScale == 1; });
        }
    }
    // The enemy shows an attack frame and the player strikes into it.
    void GetHit() {
        CalmEnemy();
        // The flag is set by hand so that the tap lands in an attack frame at once, with no need
        // to wait for the enemy to attack.
        enemy().isInterrupting = true;
        Tap();
        // The bout stops when play turns false. The wait is limited and its result is dropped, so
        // callers check the state themselves.
        RunUntil([this] { return !ingame->play; }, 1);
    }
    void CloseGoldPopup() { DeclineGoldOffer(); }
    bool ResultShown() const { return !results->calls.empty(); }
    // Valid only after a result has been shown, as back() on an empty list is undefined; the tests
    // assert ResultShown or RunToResult first.
    const ScoreCall& Result() const { return results->calls.back(); }
    // Plays through to the score screen, closing the gold popup on the way.
    bool RunToResult() {
        // The popup opens at some point along the way and holds the results back, so closing it is
        // tried on each check and not once beforehand.
        return RunUntil([this] {
            CloseGoldPopup();
            return ResultShown();
        });
    }
};

TEST(IngameScreenTest, LevelClearGivesTenGoldRaisesTheBestLevelAndShowsTheScoreScreen) {
    Bout s({.steps = {3}, .bestLevel = 7});
    s.StartBout();
    s.ClearLevel();
    ASSERT_TRUE(ManyGoldEffect::Active());
    EXPECT_EQ(BoutScene::GoldPopup().Amount(), 10);
    EXPECT_FALSE(BoutScene::GoldPopup().OfferOpen());
    // The gold is already credited while the popup is still open; the popup only shows the amount.
    EXPECT_EQ(GameManager::Gold(), 10);
    EXPECT_EQ(GameManager::BestLevel(), 8);
    EXPECT_EQ(Time::timeScale, 0);
    EXPECT_FALSE(s.ingame->play);
    EXPECT_EQ(s.play->settings.actionNumText->settings.remainScore->text, ActionNumText::kClearText);

    // The results wait for the clear time and for the popup to close by itself.
    s.Seconds(s.ingame->settings.clearWaitTime + 0.2f);
    EXPECT_TRUE(ManyGoldEffect::Active());
    EXPECT_FALSE(s.ResultShown());
    ASSERT_TRUE(s.RunUntil([&] { return !ManyGoldEffect::Active(); }, 5));
    // The results follow the popup's closing, so they get two frames to appear.
    s.Frames(2);
    ASSERT_TRUE(s.ResultShown());
    EXPECT_TRUE(s.Result().cleared);
    EXPECT_EQ(s.Result().score, s.play->maxScore);
    EXPECT_EQ(s.interstitialsAndVideos(), 0);
}

TEST(IngameScreenTest, GoldMultiplierIsOfferedOnLevelsEndingInFiveOrZero) {
    struct Case {
        int level;
        bool offer;
    };
    // The level that counts is the one being played, before the clear raises it: 15 gets the offer
    // although the best level is 16 by then.
    for (const Case c : {Case{15, true}, Case{16, false}, Case{20, true}, Case{5, true}, Case{9, false}}) {
        SCOPED_TRACE(c.level);
        Bout s({.steps = {3}, .bestLevel = c.level});
        s.StartBout();
        s.ClearLevel();
        // The popup opens in either case; only the multiplier offer in it differs.
        ASSERT_TRUE(ManyGoldEffect::Active());
        EXPECT_EQ(BoutScene::GoldPopup().OfferOpen(), c.offer);
        EXPECT_EQ(GameManager::BestLevel(), c.level + 1);
    }
}

TEST(IngameScreenTest, HitBeforeTheThirdStepEndsTheBoutWithoutAnOffer) {
    Bout s({.steps = {50, 50, 50, 50, 50}});
    s.StartBout();
    s.GetHit();
    EXPECT_EQ(Time::timeScale, 0);
    EXPECT_FALSE(s.ingame->play);
    s.Seconds(s.play->settings.gameOverWaitTime + 0.1f);
    EXPECT_TRUE(s.continueOffer->progress.empty());
    ASSERT_TRUE(s.ResultShown());
    EXPECT_FALSE(s.Result().cleared);
    EXPECT_EQ(s.ingame->failCount, 1);
    EXPECT_EQ(GameManager::BestLevel(), 1);
}

TEST(IngameScreenTest, HitOnTheFourthStepOffersAContinueThatResumesTheBout) {
    Bout s({.steps = {50, 50, 50, 50, 50}});
    s.StartBout();
    // Step indexes start at zero, so 3 is the fourth step. Setting it directly saves scoring
    // through three steps of 50.
    s.play->curStepIndex = 3;
    s.play->curTime = 12;
    s.GetHit();
    s.Seconds(s.play->settings.gameOverWaitTime);
    // Outside fever the offer receives the step index as its progress.
    ASSERT_EQ(s.continueOffer->progress, std::vector<int>{3});
    EXPECT_EQ(Time::timeScale, 0);

    s.continueOffer->Accept();
    s.Frames(2);
    EXPECT_EQ(Time::timeScale, 1);
    EXPECT_TRUE(s.ingame->play);
    EXPECT_FALSE(s.ingame->pause);
    EXPECT_TRUE(s.play->continued);
    // After a hit the bar goes on from where it stood, less a few frames of drain.
    EXPECT_NEAR(s.play->curTime, 12, s.play->timeSpeed * 0.1f);
    EXPECT_FALSE(s.ResultShown());

    // A second hit is final.
    s.GetHit();
    s.Seconds(s.play->settings.gameOverWaitTime + 0.1f);
    // Still the one entry from the first hit: a bout that was continued gets no second offer.
    EXPECT_EQ(s.continueOffer->progress.size(), 1u);
    ASSERT_TRUE(s.ResultShown());
    EXPECT_FALSE(s.Result().cleared);
}

TEST(IngameScreenTest, DeclinedOfferEndsTheBoutAndALateRewardContinuesNothing) {
    Bout s({.steps = {50, 50, 50, 50, 50}});
    s.StartBout();
    s.play->curStepIndex = 4;
    s.GetHit();
    s.Seconds(s.play->settings.gameOverWaitTime);
    ASSERT_EQ(s.continueOffer->progress, std::vector<int>{4});
    // Declining leads straight to the results, with no further wait.
    s.continueOffer->Decline();
    s.Frames(2);
    ASSERT_TRUE(s.ResultShown());
    // The video's reward arrives after the popup has gone.
    PlayScreen::instance->OnClickContinue();
    PlayScreen::instance->OnClickContinue();
    s.Frames(2);
    EXPECT_FALSE(s.play->continued);
    EXPECT_FALSE(s.ingame->play);
    // Neither late call may revive the finished bout or report it a second time.
    EXPECT_EQ(s.results->calls.size(), 1u);
}

TEST(IngameScreenTest, TimeOutEndsTheBoutAfterTheTimeOutAnimation) {
    Bout s({.steps = {50, 50, 50, 50, 50}});
    s.StartBout();
    // An almost empty bar runs out within the next few frames, so the time-out comes without
    // waiting for the full time.
    s.play->curTime = 0.05f;
    s.Frames(10);
    EXPECT_FALSE(s.ingame->play);
    // Time-out animation (1 s), then the game over's own wait (1 s).
    s.Seconds(1.8f);
    // The two waits make about 2 s. After 1.8 s nothing may show yet, and the 0.4 s that follow
    // pass the mark.
    EXPECT_FALSE(s.ResultShown());
    s.Seconds(0.4f);
    ASSERT_TRUE(s.ResultShown());
    EXPECT_FALSE(s.Result().cleared);
    EXPECT_TRUE(s.continueOffer->progress.empty());
}

TEST(IngameScreenTest, ContinueAfterATimeOutStartsAFullDrainingBarAndTheNextTimeOutIsFinal) {
    Bout s({.steps = {50, 50, 50, 50, 50}});
    s.StartBout();
    s.play->curStepIndex = 3;
    s.play->curTime = 0.05f;
    ASSERT_TRUE(s.RunUntil([&] { return s.continueOffer->IsShown(); }, 3));
    s.continueOffer->Accept();
    s.Frames(2);
    EXPECT_TRUE(s.ingame->play);
    // A time-out left the bar empty, so continuing refills it, unlike after a hit, where it goes
    // on from its old value. The margin of 1 allows for the frames already drained.
    EXPECT_GT(s.play->curTime, s.play->settings.maxTime - 1);
    const float full = s.play->curTime;
    s.Frames(30);
    EXPECT_LT(s.play->curTime, full);

    s.play->curTime = 0.05f;
    ASSERT_TRUE(s.RunToResult());
    // The count stays at one, so the second time-out went to the results without an offer.
    EXPECT_EQ(s.continueOffer->progress.size(), 1u);
}

TEST(IngameScreenTest, ContinuedBoutNeverShowsAnAdBeforeItsResults) {
    // The same best level and ad interval bring an ad in the forced video test below, so here it
    // is the continue that keeps it away.
    Bout s({.steps = {50, 50, 50, 50, 3}, .bestLevel = 3, .adEveryLevels = 1});
    s.StartBout();
    s.play->curStepIndex = 4;
    // The remaining score has to be set along with the index; otherwise the last step would still
    // ask for the first step's 50 points.
    s.play->remainStepScore = 3;
    s.GetHit();
    ASSERT_TRUE(s.RunUntil([&] { return s.continueOffer->IsShown(); }, 3));
    s.continueOffer->Accept();
    s.Frames(2);
    s.ClearLevel();
    ASSERT_TRUE(s.RunToResult());
    EXPECT_TRUE(s.Result().cleared);
    EXPECT_EQ(s.interstitialsAndVideos(), 0);
}

TEST(IngameScreenTest, EveryThirdCountedAdTurnsTheResultIntoAFeverBout) {
    Bout s({.steps = {3}, .bestLevel = 4, .adEveryLevels = 1});
    // With two ads already counted, the one after this clear is the third. It starts the fever
    // bout and sets the counter back to 0.
    GameManager::SetShowedAdNumForFever(2);
    s.StartBout();
    s.ClearLevel();
    ASSERT_TRUE(s.RunUntil([&] {
        s.CloseGoldPopup();
        return PlayScreen::FeverMode;
    }));
    EXPECT_EQ(s.outside.interstitials, 1);
    EXPECT_EQ(GameManager::ShowedAdNumForFever(), 0);
    // The fever bout takes the place of the result, which is held back until the fever is over.
    EXPECT_FALSE(s.ResultShown());
    EXPECT_EQ(s.play->enemyImageNum, Enemy::kFeverLook);

    // Fever strikes give gold but no score, and the timer ends the bout with its gold.
    const int gold = GameManager::Gold();
    s.StartBout();
    s.CalmEnemy();
    for (int i = 0; i < 4; ++i) s.Strike();
    EXPECT_EQ(s.play->curScore, 0);
    // The gold is paid as the strikes land, so the total has already grown by the same 5 before
    // the bout ends.
    EXPECT_EQ(s.play->FeverGold(), 5);
    EXPECT_EQ(GameManager::Gold(), gold + 5);
    EXPECT_EQ(BoutScene::Shown(s.play->settings.comboTextParent), 0);
    ASSERT_TRUE(s.RunUntil([&] { return s.play->boutEnded; }, s.play->settings.feverMaxTime + 1));
    ASSERT_TRUE(ManyGoldEffect::Active());
    EXPECT_EQ(BoutScene::GoldPopup().Amount(), 5);
    EXPECT_FALSE(BoutScene::GoldPopup().OfferOpen());
    EXPECT_EQ(GameManager::Gold(), gold + 5);  // the popup shows the fever gold, it adds none
    // The normal clear raised it from 4 to 5; the fever bout adds no level.
    EXPECT_EQ(GameManager::BestLevel(), 5);
    // The fever bout is no level of its own: its result tells no clear.
    ASSERT_TRUE(s.RunToResult());
    EXPECT_FALSE(s.Result().cleared);
}

TEST(IngameScreenTest, ForcedVideoBeforeTheResultShowsOneResultHoweverOftenItCloses) {
    // With skippable ads switched off, the ad before the result is a forced video and not an
    // interstitial.
    Bout s({.steps = {3}, .bestLevel = 3, .adEveryLevels = 1, .skippableAds = false});
    s.StartBout();
    s.ClearLevel();
    ASSERT_TRUE(s.RunUntil([&] {
        s.CloseGoldPopup();
        return s.outside.forcedVideos == 1;
    }));
    EXPECT_FALSE(s.ResultShown());
    // The close callback is called twice on purpose; the result must appear on the first call and
    // not be repeated on the second.
    s.outside.forcedClose();
    s.outside.forcedClose();
    EXPECT_EQ(s.results->calls.size(), 1u);
}

TEST(IngameScreenTest, FailAdComesWithTheFailCountAndResetsIt) {
    Bout s({.steps = {50}, .adEveryFails = 2});
    s.StartBout();
    s.GetHit();
    ASSERT_TRUE(s.RunToResult());
    EXPECT_EQ(s.interstitialsAndVideos(), 0);
    EXPECT_EQ(s.ingame->failCount, 1);

    // A restart keeps the fail count, so the second hit brings it to 2, shows the ad and sets it
    // back to 0.
    s.ingame->Restart();
    s.StartBout();
    s.GetHit();
    ASSERT_TRUE(s.RunUntil([&] { return s.interstitialsAndVideos() == 1; }, 4));
    EXPECT_EQ(s.ingame->failCount, 0);
}

TEST(IngameScreenTest, FeverHitOffersAContinueOnlyWithMoreThanFiveSecondsLeft) {
    struct Case {
        float left;
        bool offer;
    };
    // Exactly 5 seconds is already too little, so the limit itself belongs to the case without an
    // offer.
    for (const Case c : {Case{6.5f, true}, Case{5.0f, false}}) {
        SCOPED_TRACE(c.left);
        Bout s({.steps = {50}});
        s.ingame->StartFeverBout();
        s.StartBout();
        ASSERT_TRUE(PlayScreen::FeverMode);
        // Set after the start so that the bout's own start value does not replace it.
        s.play->remainFeverTime = c.left;
        s.GetHit();
        s.Seconds(s.play->settings.gameOverWaitTime + 0.1f);
        if (c.offer) {
            // In fever the progress is the whole seconds left, not a step index: 6.5 less a few
            // frames of play is passed as 6.
            ASSERT_EQ(s.continueOffer->progress, std::vector<int>{6});
            EXPECT_TRUE(s.continueOffer->fever.back());
            // While the offer is open the bout is only held. Without an offer it ends at once and
            // its gold popup opens.
            EXPECT_FALSE(s.play->boutEnded);
        } else {
            EXPECT_TRUE(s.continueOffer->progress.empty());
            EXPECT_TRUE(s.play->boutEnded);
            EXPECT_EQ(BoutScene::GoldPopup().Amount(), s.play->FeverGold());
        }
    }
}

TEST(IngameScreenTest, FirstPlayTurnsAFeverRequestIntoANormalBoutWithTheTouchHint) {
    BoutScene s([] { GameManager::SetFirstPlay(true); });
    s.ingame->StartFeverBout();
    EXPECT_FALSE(PlayScreen::FeverMode);
    const auto& caption = s.play->settings.actionNumText->settings;
    // The touch hint and the remaining score share the caption, and exactly one of them is
    // visible; starting the bout swaps them.
    EXPECT_TRUE(caption.touchText->ActiveSelf());
    EXPECT_FALSE(caption.remainScore->GetNode().ActiveSelf());
    s.StartBout();
    // Starting the first bout uses up the first-play flag, so later fever requests are no longer
    // turned down for it.
    EXPECT_FALSE(GameManager::FirstPlay());
    EXPECT_FALSE(caption.touchText->ActiveSelf());
    EXPECT_TRUE(caption.remainScore->GetNode().ActiveSelf());
}

TEST(IngameScreenTest, EntryFromTheTitleSlidesOnlyTheCaptionIn) {
    struct Case {
        ScreenKind from;
        GameMode mode;
        bool figuresSlide, captionSlides;
    };
    const Case cases[] = {{ScreenKind::Title, GameMode::Infinite, false, true},
                          {ScreenKind::Title, GameMode::Challenge1, false, false},
                          {ScreenKind::Ingame, GameMode::Infinite, true, false}};
    for (const Case& c : cases) {
        BoutScene s;
        s.outside.preScreen = c.from;
        GameManager::SetCurGameMode(c.mode);
        // The scene was built before the origin and mode were set, so the screen is switched off
        // and on to make its entry run again with them.
        s.root->SetActive(false);
        s.root->SetActive(true);
        auto* figures = s.play->settings.characters->GetComponent<UIAnimation>();
        auto* caption = s.play->settings.actionNumText->GetNode().GetComponent<UIAnimation>();
        EXPECT_EQ(!figures->DoNotAnimate(), c.figuresSlide);
        EXPECT_EQ(!caption->DoNotAnimate(), c.captionSlides);
        // The mode outlives the scene, so it is put back for the next case and for later tests.
        GameManager::SetCurGameMode(GameMode::Infinite);
    }
}

TEST(IngameScreenTest, PauseFreezesTheBoutAndTheBackKeyResumesIt) {
    Bout s({.steps = {50}});
    s.StartBout();
    s.CalmEnemy();
    s.play->OnClickPauseButton();
    EXPECT_EQ(Time::timeScale, 0);
    EXPECT_TRUE(s.ingame->pause);
    EXPECT_TRUE(s.pause->IsShown());
    // The bar and the touch count are noted while paused; a tap and 20 frames must leave both
    // unchanged.
    const float bar = s.play->curTime;
    const int touches = PlayScreen::TouchTimes;
    s.Tap();
    s.Frames(20);
    EXPECT_EQ(PlayScreen::TouchTimes, touches);
    EXPECT_FLOAT_EQ(s.play->curTime, bar);

    s.ingame->OnClickBackButton();  // the back key with the panel open resumes
    EXPECT_EQ(Time::timeScale, 1);
    EXPECT_FALSE(s.ingame->pause);
    EXPECT_FALSE(s.pause->IsShown());
    s.Strike();
    // One strike counts as one touch again, and the tap made during the pause is not added
    // afterwards.
    EXPECT_EQ(PlayScreen::TouchTimes, touches + 1);
    s.ingame->OnClickBackButton();  // and pauses again without it
    EXPECT_TRUE(s.pause->IsShown());
    s.play->OnClickResumeButton();
    EXPECT_FALSE(s.ingame->pause);
}

TEST(IngameScreenTest, PauseDoesNothingOnceTheBoutHasEnded) {
    Bout s({.steps = {50}});
    s.StartBout();
    s.GetHit();
    s.play->OnClickPauseButton();
    EXPECT_FALSE(s.pause->IsShown());
}

TEST(IngameScreenTest, HomeLeavesForTheTitleAndTheBoutIsNotCounted) {
    Bout s({.steps = {50}});
    s.StartBout();
    EXPECT_EQ(GameManager::PlayNum(), 1);
    s.play->OnClickPauseButton();
    s.play->OnClickHomeButton();
    // The start counted this play, and leaving through Home takes it back, from 1 to 0.
    EXPECT_EQ(GameManager::PlayNum(), 0);
    EXPECT_EQ(s.outside.exits, 1);
}

TEST(IngameScreenTest, SkipVideoOnARestartClearsTheLevelOnceWithoutGold) {
    Bout s({.steps = {50}, .bestLevel = 6});
    // The skip button is hidden on a first try and appears only once the level is restarted after
    // a failed bout.
    EXPECT_FALSE(s.play->settings.skipButton->GetNode().ActiveSelf());
    s.StartBout();
    s.GetHit();
    ASSERT_TRUE(s.RunToResult());
    s.ingame->Restart();
    Button* skip = s.play->settings.skipButton;
    ASSERT_TRUE(skip->GetNode().ActiveInHierarchy());
    // The handler is called directly, so the second call arrives while the first video is still
    // pending.
    skip->onClick();
    skip->onClick();  // busy: one request
    EXPECT_EQ(s.outside.rewardedVideos, 1);
    s.outside.rewardFinish();
    s.outside.rewardFinish();  // a reward reported twice skips once
    // The reward comes before the close, and only after the close is the screen expected to have
    // stopped waiting for the ad.
    s.outside.rewardClose();
    EXPECT_FALSE(s.play->waitingForAd);
    // Two reported rewards still make one skip, 6 to 7 and not 8, and the video counts once
    // towards the next fever bout.
    EXPECT_EQ(GameManager::BestLevel(), 7);
    EXPECT_EQ(GameManager::ShowedAdNumForFever(), 1);
    EXPECT_FALSE(ManyGoldEffect::Active());
    EXPECT_EQ(GameManager::Gold(), 0);
    ASSERT_TRUE(s.RunToResult());
    EXPECT_TRUE(s.Result().cleared);
}

}  // namespace
TEST(IngameScreenTest, AClearedStageIsGradedByTheTimeBarLeft) {
    for (const auto& [left, result] : {std::pair{0.f, 1}, {0.33f, 1}, {1.f / 3.f, 2}, {0.66f, 2}, {2.f / 3.f, 3}, {1.f, 3}})
        EXPECT_EQ(IngameScreen::StageResult(left), result) << left;
}

}  // namespace tw::test
