// The bout's own buttons never strike: a tap on the pause button, on RESUME
// of the pause panel or on the skip button does its job and nothing more,
// whether the finger's press and release fall into two frames or into one
// (then the click hides the pause panel in the very frame of the press).
#include <gtest/gtest.h>

#include <string>

#include "bout/bout_popups.h"
#include "bout/ingame_screen.h"
#include "bout/play_screen.h"
#include "bout/player.h"
#include "engine/node.h"
#include "engine/time.h"
#include "support/game_harness.h"
#include "support/main_road.h"

namespace tw {
namespace {

using test::GameHarness;
using test::MainRoad;
using TapSpeed = GameHarness::TapSpeed;

TEST_F(MainRoad, TheBoutsOwnButtonsNeverStrike) {
    struct Case {
        const char* button;
        TapSpeed speed;
    };
    const Case cases[] = {
        {"PauseButton", TapSpeed::TwoFrames}, {"PauseButton", TapSpeed::OneFrame},
        {"ResumeButton", TapSpeed::TwoFrames}, {"ResumeButton", TapSpeed::OneFrame},
        {"SkipButton", TapSpeed::TwoFrames}, {"SkipButton", TapSpeed::OneFrame},
    };
    for (const Case& c : cases) {
        const std::string name = std::string(c.button) + (c.speed == TapSpeed::OneFrame ? " in one frame" : "");
        GameHarness::Options o = test::Quiet();
        o.ads.loadLatency = 5;  // no skip video comes while the test looks
        Boot(o);
        StartBout();
        CalmEnemy();
        ASSERT_TRUE(game->RunUntil([] { return !Play().settings.player->actionAnimation; }, 2)) << name;
        if (std::string(c.button) == "ResumeButton") {
            ASSERT_TRUE(game->Click("PauseButton"));
            ASSERT_TRUE(BoutPopups::PauseShown());
        }
        if (std::string(c.button) == "SkipButton") game->Find("SkipButton")->SetActive(true);
        const int score = Play().curScore;
        const int touches = PlayScreen::TouchTimes;

        ASSERT_TRUE(game->Click(c.button, c.speed)) << name;
        bool struck = false;
        for (int frame = 0; frame < 30; ++frame) {
            struck = struck || Play().settings.player->actionAnimation;
            game->Frame();
        }
        EXPECT_FALSE(struck) << name;
        EXPECT_EQ(Play().curScore, score) << name;
        EXPECT_EQ(PlayScreen::TouchTimes, touches) << name;
        // Each button still did its own job.
        if (std::string(c.button) == "PauseButton") {
            EXPECT_TRUE(BoutPopups::PauseShown()) << name;
        }
        if (std::string(c.button) == "ResumeButton") {
            EXPECT_FALSE(BoutPopups::PauseShown()) << name;
            EXPECT_FLOAT_EQ(Time::timeScale, 1) << name;
        }
        if (std::string(c.button) == "SkipButton") {
            EXPECT_TRUE(Play().waitingForAd) << name;
        }
    }
}

}  // namespace
}  // namespace tw
