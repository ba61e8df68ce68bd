/*
 * Drives the continue offer and the pause panel of a bout through a simulated screen, checking
 * what is shown, what sounds and which clicks take effect. Each fixture builds its popup under the
 * scene's canvas and keeps the screen component; the tests then call Show, step time with Pass or
 * Frame and press buttons by node name. The offer runs through a silent delay, then a countdown
 * with a looping sound, and hides itself at the end. A rewarded video, whose behaviour is scripted
 * before the offer is shown, suspends that sequence while it is up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bout/bout_popups.h"
#include "core/sound_manager.h"
#include "engine/image.h"
#include "engine/text.h"
#include "screens/continue_screen.h"
#include "screens/continue_screen_builder.h"
#include "screens/pause_screen.h"
#include "screens/pause_screen_builder.h"
#include "support/screen_scene.h"

namespace tw {
namespace {

class ContinueScreenTest : public test::ScreenTest {
protected:
    Node* popup = nullptr;
    ContinueScreen* screen = nullptr;

    // The base SetUp comes first because the popup is built under its canvas. The times are pinned
    // here: 1.2 s of delay plus 5 s of counting means an untouched offer closes after 6.2 s, and
    // the waits in the tests are chosen around that.
    void SetUp() override {
        ScreenTest::SetUp();
        popup = &BuildContinueScreen(CanvasNode());
        screen = popup->GetComponent<ContinueScreen>();
        screen->settings.waitTime = 5;
        screen->settings.countDelayTime = 1.2f;
        // A countdown driven by scaled time would stand still here, so these tests also prove that
        // it runs on real time.
        Time::timeScale = 0;  // the bout is frozen while the offer shows
    }
    std::string Count() const { return screen->count->text; }
    float Gauge() const { return screen->gauge->fillAmount; }
};

TEST_F(ContinueScreenTest, RegistersWhereTheBoutFindsItAndStartsHidden) {
    EXPECT_EQ(BoutPopups::continueScreen, screen);
    EXPECT_FALSE(BoutPopups::ContinueShown());
}

TEST_F(ContinueScreenTest, CountsDownInRealTimeAfterItsDelayThenDeclinesByItself) {
    screen->Show(false, 2);
    EXPECT_TRUE(BoutPopups::ContinueShown());
    EXPECT_EQ(Count(), "5");
    EXPECT_FLOAT_EQ(Gauge(), 1);

    Pass(1.1);  // still the delay: full and silent
    EXPECT_EQ(Count(), "5");
    EXPECT_FLOAT_EQ(Gauge(), 1);
    EXPECT_FALSE(CountdownLooping());

    // From here on every shown second is recorded once, in order.
    std::vector<std::string> shown;
    float lastGauge = 1;
    bool drained = true;
    // About 5.1 s are left at this point. The limit of 480 frames, 8 s at 60 a second, ends the
    // loop if the popup fails to close, and the check after it then reports that.
    for (int frame = 0; frame < 60 * 8 && screen->IsShown(); ++frame) {
        Frame();
        // The frame just run may have closed the popup; its texts must not be recorded after that.
        if (!screen->IsShown()) break;
        // Only a change from the last entry is recorded, so a number that came back later would
        // appear twice and break the comparison. Zero is not expected to show.
        if (shown.empty() || shown.back() != Count()) shown.push_back(Count());
        drained = drained && Gauge() <= lastGauge;
        lastGauge = Gauge();
        // Roughly 1.6 s after Show, safely past the 1.2 s delay, so the sound must have begun.
        if (frame == 30) {
            EXPECT_TRUE(CountdownLooping());
        }
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"5", "4", "3", "2", "1"}));
    EXPECT_TRUE(drained);
    EXPECT_FALSE(screen->IsShown());
    EXPECT_FLOAT_EQ(Time::timeScale, 0);  // the bout controller unfreezes, not the popup
    EXPECT_FALSE(CountdownLooping());
}

TEST_F(ContinueScreenTest, ProgressLineReadsSecondsInAFeverBoutAndPercentOtherwise) {
    struct Case {
        bool fever;
        int progress;
        const char* text;
    };
    for (const Case& c : {Case{true, 7, "7 SEC  REMAINING"}, Case{false, 3, "60% COMPLETED"},
                          Case{false, 0, "0% COMPLETED"}, Case{false, 2, "40% COMPLETED"}}) {
        // Outside a fever bout the number counts steps out of five: 3 gives 3 / 5 = 60%. In a
        // fever bout it is the seconds themselves.
        screen->Show(c.fever, c.progress);
        EXPECT_EQ(screen->info->text, c.text);
    }
}

TEST_F(ContinueScreenTest, AWatchedVideoHidesTheOfferAtOnceAndReportsTheContinueOnce) {
    // The second round reuses the popup closed by the first, so a wait or sound left over from one
    // video would spoil the next offer.
    for (auto report : {AdSimulator::RewardReport::OnCompletion, AdSimulator::RewardReport::Twice}) {
        AdSimulator::Script script = QuickVideos();
        script.reward = report;
        AdSimulator::SetScript(script);
        screen->Show(false, 3);
        Pass(2);
        ASSERT_TRUE(CountdownLooping());
        Click(*popup, "ContinueButton");
        EXPECT_TRUE(screen->waitingForAd);
        EXPECT_FALSE(CountdownLooping());  // the video has the sound
        Pass(3);
        EXPECT_FALSE(screen->IsShown());
        EXPECT_FALSE(CountdownLooping());
        EXPECT_FALSE(screen->waitingForAd);
    }
}

TEST_F(ContinueScreenTest, TheCountdownHoldsWhileItsVideoShowsAndResumesWhenItCloses) {
    // A long video the player closes before its end: no reward.
    AdSimulator::Script script = QuickVideos();
    script.adLength = 20;
    script.autoCloseAfter = 8;
    AdSimulator::SetScript(script);
    screen->Show(false, 3);
    Pass(1.2 + 1.5);  // 3.5 s left
    // Kept as the reference for the whole test: the time left must be the same under the video and
    // just after it closes.
    const float before = screen->Remaining();
    Click(*popup, "ContinueButton");
    Pass(0.5);
    ASSERT_TRUE(VideoShowing());
    EXPECT_FALSE(CountdownLooping());

    // The game is paused under the video: even the facade's own 3-s wait
    // lets its caller go only once the video has closed.
    Pass(5.5);
    EXPECT_TRUE(screen->waitingForAd);
    ASSERT_TRUE(VideoShowing());
    EXPECT_TRUE(screen->IsShown());
    // Six seconds have gone since the click, more than the 3.5 s that were left, so a countdown
    // running under the video would have closed the offer. The tolerance covers the few frames
    // around the click.
    EXPECT_NEAR(screen->Remaining(), before, 0.05f);

    while (VideoShowing()) Frame();
    Frame();  // the close reaches the game,
    Frame();  // then its waits
    EXPECT_FALSE(screen->waitingForAd);
    EXPECT_TRUE(CountdownLooping());
    EXPECT_NEAR(screen->Remaining(), before, 0.05f);
    // With about 3.5 s left this stops 0.3 s short of the end, and the next 0.4 s carries it 0.1 s
    // past.
    Pass(before - 0.3);
    EXPECT_TRUE(screen->IsShown());
    Pass(0.4);
    EXPECT_FALSE(screen->IsShown());
}

TEST_F(ContinueScreenTest, AVideoAskedDuringTheDelayKeepsTheCountdownFromStarting) {
    AdSimulator::Script script = QuickVideos();
    script.adLength = 20;
    script.autoCloseAfter = 6;
    AdSimulator::SetScript(script);
    screen->Show(false, 3);
    // Clicked with no time passed, so the whole delay is still to run when the video is asked for.
    Click(*popup, "ContinueButton");
    Pass(6);
    EXPECT_TRUE(screen->IsShown());
    EXPECT_FLOAT_EQ(screen->Remaining(), 5);
    EXPECT_FALSE(CountdownLooping());
    // The delay stood still under the video too: the rest of it runs first.
    while (VideoShowing()) Frame();
    Pass(0.5);
    EXPECT_TRUE(screen->IsShown());
    EXPECT_FLOAT_EQ(screen->Remaining(), 5);
    // A full delay on top of the 0.5 s already passed is enough however little of it ran before
    // the video.
    Pass(screen->settings.countDelayTime);
    EXPECT_TRUE(CountdownLooping());
}

TEST_F(ContinueScreenTest, AVideoThatCannotShowLeavesTheOfferUpAndTheCountdownGoingOn) {
    AdSimulator::Script script = QuickVideos();
    script.showFails = true;
    AdSimulator::SetScript(script);
    screen->Show(false, 3);
    Pass(1.5);
    Click(*popup, "ContinueButton");
    Pass(0.5);
    EXPECT_FALSE(screen->waitingForAd);
    EXPECT_TRUE(screen->IsShown());
    EXPECT_TRUE(CountdownLooping());
    // 1.5 + 0.5 + 5 = 7 s since Show against the 6.2 s needed, so the failed video may cost the
    // countdown at most 0.8 s.
    Pass(5);
    EXPECT_FALSE(screen->IsShown());
}

TEST_F(ContinueScreenTest, DecliningEarlyLeavesNoStopArmedForALaterLoop) {
    screen->Show(false, 3);
    Pass(1.2 + 1);
    ASSERT_TRUE(CountdownLooping());
    Click(*popup, "NoThanksButton");
    EXPECT_FALSE(screen->IsShown());
    EXPECT_FALSE(CountdownLooping());

    // A fever bout starts its own countdown loop right after.
    SoundManager::PlayLoop(0, SoundId::Countdown);
    // About 4 s of the declined countdown were left. Both loops play the same sound, so a stop
    // still timed for the old one would silence the new one within these 8 s.
    Pass(8);
    EXPECT_TRUE(CountdownLooping());
}

TEST_F(ContinueScreenTest, HidingThePopupAnyOtherWayStopsItsCountdown) {
    screen->Show(false, 3);
    Pass(2);
    // This bypasses the buttons and the countdown's own end, so the sound has to be stopped by the
    // deactivation itself.
    popup->SetActive(false);  // the bout left under it
    EXPECT_FALSE(CountdownLooping());
    Pass(6);
    EXPECT_FALSE(CountdownLooping());
    // Shown again, it starts from the full time.
    screen->Show(false, 3);
    EXPECT_EQ(Count(), "5");
}

class PauseScreenTest : public test::ScreenTest {
protected:
    Node* panel = nullptr;
    PauseScreen* screen = nullptr;
    void SetUp() override {
        ScreenTest::SetUp();
        // Building alone registers the screen with BoutPopups; the test reads that entry before
        // the first Show.
        panel = &BuildPauseScreen(CanvasNode());
        screen = panel->GetComponent<PauseScreen>();
    }
};

TEST_F(PauseScreenTest, ShowsAndHidesWhereTheBoutFindsIt) {
    EXPECT_EQ(BoutPopups::pauseScreen, screen);
    screen->Show();
    EXPECT_TRUE(BoutPopups::PauseShown());
    EXPECT_EQ(screen->bottomText->text, "HOME");  // no shell: nothing came before the title
    screen->Hide();
    EXPECT_FALSE(BoutPopups::PauseShown());
}

}  // namespace
}  // namespace tw
