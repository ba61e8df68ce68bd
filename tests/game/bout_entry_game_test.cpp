// How a bout begins, in the whole game: its first tap counts however the
// bout was started, and every bout shows its score caption at its place,
// also the bouts that follow a continue offer or a cleared step.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "bout/bout_popups.h"
#include "bout/ingame_screen.h"
#include "bout/play_screen.h"
#include "bout/player.h"
#include "engine/canvas.h"
#include "engine/canvas_group.h"
#include "engine/node.h"
#include "engine/text.h"
#include "screens/score_screen.h"
#include "screens/title_screen.h"
#include "support/game_harness.h"
#include "support/main_road.h"

namespace tw {
namespace {

using test::GameHarness;
using test::Quiet;

class BoutEntry : public test::MainRoad {
protected:
    // START on the title, then frames until the bout screen shows.
    void StartFromTitle() {
        game->Seconds(0.6f);  // the title's buttons pop in
        ASSERT_TRUE(game->Click("StartButton"));
        ASSERT_TRUE(game->RunUntil([] { return IngameScreen::Active(); }, 3));
    }
    // A press held for that many frames in the middle of the stage.
    void Press(int frames) {
        const Vector2 at = Canvas::Root()->CanvasToScreen({540, 900});
        game->DragScreen(std::vector<Vector2>(static_cast<size_t>(frames), at));
    }
    bool Started() const { return IngameScreen::instance->boutStarted; }
};

TEST_F(BoutEntry, TheFirstTapOnceTheBoutShowsStrikesHoweverTheBoutWasStarted) {
    struct Case {
        const char* what;
        int pressFrames;  // 1: a quick tap; 6: a 100 ms press
    };
    for (const Case& c : {Case{"a quick tap", 1}, Case{"a 100 ms press", 6}}) {
        SCOPED_TRACE(c.what);
        Boot();
        StartFromTitle();
        // The bout shows, inviting the tap; a player taps a moment later.
        ASSERT_TRUE(game->Shows("TouchText"));
        game->Seconds(0.2f);
        Press(c.pressFrames);
        game->Seconds(0.5f);
        EXPECT_TRUE(Started());
        EXPECT_FALSE(game->Shows("TouchText"));
        EXPECT_LT(Play().curTime, Play().settings.maxTime);  // the bar drains
    }
}

TEST_F(BoutEntry, ThePressOnStartNeverStrikesByItself) {
    Boot();
    StartFromTitle();
    game->Seconds(2);
    EXPECT_FALSE(Started());
    EXPECT_FALSE(Play().settings.player->actionAnimation);
    Press(1);
    EXPECT_TRUE(game->RunUntil([this] { return Started(); }, 1));
}

// The remaining score of the step: shown, opaque, at its place and staying there.
class BoutCaption : public test::MainRoad {
protected:
    Vector2 home{0, 0};

    Node& Score() const { return *game->Find("RemainScore"); }
    void RememberHome() { home = Score().Transform().anchoredPosition; }
    void ExpectCaption(const char* when) {
        SCOPED_TRACE(when);
        game->Seconds(1.5f);  // the caption's entry has long played
        Node& score = Score();
        EXPECT_TRUE(score.ActiveInHierarchy());
        EXPECT_EQ(score.GetComponent<Text>()->text, "3");
        EXPECT_FLOAT_EQ(score.GetComponent<CanvasGroup>()->alpha, 1);
        EXPECT_FLOAT_EQ(score.Transform().anchoredPosition.x, home.x);
        EXPECT_FLOAT_EQ(score.Transform().anchoredPosition.y, home.y);
    }
    void DeclineTheOffer() {
        ClearSteps(3);
        GetHit();
        ASSERT_TRUE(game->RunUntil([] { return BoutPopups::ContinueShown(); }, 4));
        ASSERT_TRUE(game->Click("NoThanksButton"));
        ASSERT_TRUE(RunToResults());
    }
};

TEST_F(BoutCaption, EveryBoutShowsItsCaptionAlsoAfterAContinueOffer) {
    GameHarness::Options o = Quiet();
    o.beforeBoot = [] { GameManager::SetFirstPlay(false); };
    Boot(o);
    StartBout();
    RememberHome();

    DeclineTheOffer();
    ASSERT_TRUE(game->Click("ReButton"));
    ExpectCaption("RETRY after a declined offer");

    Strike();
    DeclineTheOffer();
    game->PressBack();
    ASSERT_TRUE(game->RunUntil([] { return TitleScreen::Active(); }, 3));
    game->Seconds(0.6f);
    ASSERT_TRUE(game->Click("StartButton"));
    ASSERT_TRUE(game->RunUntil([] { return IngameScreen::Active(); }, 3));
    ExpectCaption("a new bout from the title");

    ASSERT_TRUE(game->RunUntil([] { return IngameScreen::Play(); }, 3));
    Strike();
    ScoreUntil([] { return Play().boutEnded; });
    ASSERT_TRUE(RunToResults());
    ASSERT_TRUE(game->Click("NextButton"));
    ExpectCaption("the next level after a clear");
}

}  // namespace
}  // namespace tw
