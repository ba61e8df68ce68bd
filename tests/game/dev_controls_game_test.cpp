// The developer controls in the whole game: the DEV tab stands clear of every
// control of the screens a developer walks through, on a phone's and on a
// 4:3 tablet's screen, its panel fits on the screen, and the back key leaves
// each developer scene as its BACK button does.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/game_manager.h"
#include "core/scene_names.h"
#include "core/sound_manager.h"
#include "engine/device.h"
#include "engine/button.h"
#include "engine/layout_rebuilder.h"
#include "engine/node.h"
#include "engine/null_sound_pool.h"
#include "engine/scene_loader.h"
#include "engine/scroll_rect.h"
#include "support/game_harness.h"
#include "support/layout_checks.h"

namespace tw {
namespace {

using test::GameHarness;
using test::Inside;
using test::Overlap;
using test::ScreenSize;
using test::VisibleRect;

// Plays the whole game through a GameHarness with the developer controls switched on, and judges
// layout, navigation and sound by what the scene then shows. The layout tests run once per screen
// size and compare world rectangles after a forced layout rebuild. The scene tests open a
// developer scene from the panel and let two frames pass before they read which scene is loaded.
// Under climbs the parent links and counts a node as under itself, which lets the layout check
// skip the developer controls' own buttons. The quit test needs no game: it works on Device's
// shared state and resets it at both ends.
bool Under(const Node& node, const Node& root) {
    for (const Node* n = &node; n; n = n->Parent())
        if (n == &root) return true;
    return false;
}

class DevControlsLayout : public ::testing::TestWithParam<ScreenSize> {
protected:
    std::unique_ptr<GameHarness> game;

    void SetUp() override {
        GameHarness::Options o = GameHarness::Options::WithDevControls();
        o.screenWidth = GetParam().width;
        o.screenHeight = GetParam().height;
        game = std::make_unique<GameHarness>(o);
        game->Seconds(1);  // the title's buttons pop in
    }

    // Every control that shows now, apart from the developer controls.
    void ExpectTabClearOfEveryControl(const std::string& where) {
        // The rectangles below are read straight from the transforms, so any pending layout has to
        // be settled first.
        LayoutRebuilder::ForceRebuild(game->Canvas());
        Node* dev = game->Find("DevControls");
        // A failed ASSERT leaves only this helper; the test that called it goes on with its next
        // step.
        ASSERT_NE(dev, nullptr);
        const Rect tab = game->Find("DevButton")->Transform().worldRect;
        for (Button* button : game->Canvas().GetComponentsInChildren<Button>()) {
            Node& n = button->GetNode();
            // The canvas holds buttons of hidden screens too, and those may share the tab's place.
            if (Under(n, *dev) || !n.ActiveInHierarchy()) continue;
            EXPECT_FALSE(Overlap(tab, VisibleRect(n))) << "the DEV tab covers " << where << "'s " << n.Name();
        }
    }
};

// One game walks through all the screens, so the order matters: each screen is closed again before
// the next click, because the next button belongs to the title. The bout comes last, as nothing
// here leads back from it.
TEST_P(DevControlsLayout, TheTabLeavesEveryScreensControlsFree) {
    ExpectTabClearOfEveryControl("the title");
    ASSERT_TRUE(game->Click("ChallengeButton"));
    game->Seconds(1);
    ASSERT_TRUE(game->Shows("NewChallengeScreen"));
    ExpectTabClearOfEveryControl("the challenge screen");
    game->PressBack();
    game->Seconds(1);
    ASSERT_TRUE(game->Click("CostumeButton"));
    game->Seconds(1);
    ExpectTabClearOfEveryControl("the wardrobe");
    game->PressBack();
    game->Seconds(1);
    ASSERT_TRUE(game->Click("ShopButton"));
    game->Seconds(1);
    ExpectTabClearOfEveryControl("the shop");
    ASSERT_TRUE(game->Click("ShopCloseButton"));
    game->Seconds(1);
    ASSERT_TRUE(game->Click("StartButton"));
    // The bout gets three seconds where the other screens get one.
    game->Seconds(3);
    ExpectTabClearOfEveryControl("the bout");
}

TEST_P(DevControlsLayout, EveryButtonOfThePanelIsOnTheScreen) {
    ASSERT_TRUE(game->Click("DevButton"));
    LayoutRebuilder::ForceRebuild(game->Canvas());
    const Rect screen = game->Canvas().Transform().worldRect;
    Node* panel = game->Find("DevPanel");
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->ActiveInHierarchy());
    const Rect tab = game->Find("DevButton")->Transform().worldRect;
    for (Button* button : panel->GetComponentsInChildren<Button>()) {
        // The full world rectangle is measured here, so a button that reaches past the screen's
        // edge fails even if most of it shows.
        const Rect r = button->GetNode().Transform().worldRect;
        EXPECT_TRUE(Inside(r, screen)) << button->GetNode().Name() << " is off the screen";
        EXPECT_FALSE(Overlap(r, tab)) << button->GetNode().Name() << " lies under the DEV tab";
    }
}

// Both tests above run once for each size in PhoneAndTablet, and ScreenSizeName supplies the name
// of each run.
INSTANTIATE_TEST_SUITE_P(Screens, DevControlsLayout,
                         test::PhoneAndTablet(), test::ScreenSizeName);

// The back key leaves a developer scene for the game, as BACK does.
TEST(DevScenesBackKey, LeavesEachSceneForTheGame) {
    struct Case {
        const char* button;
        const char* scene;
    };
    for (const Case& c : {Case{"DevStageTestButton", SceneNames::StageTest},
                          Case{"DevPatternTestButton", SceneNames::PatternTest},
                          Case{"DevVersusTestButton", SceneNames::VersusTest},
                          Case{"DevSoundPoolButton", SceneNames::SoundPoolTest}}) {
        SCOPED_TRACE(c.scene);
        // Built inside the loop, so one case's game is gone before the next is made and no scene
        // carries over.
        GameHarness game{GameHarness::Options::WithDevControls()};
        game.Frame();
        ASSERT_TRUE(game.ClickOnDevPanel(c.button));
        // The click need not change the scene at once; the loaded name is read two frames later,
        // here and after the back key.
        game.Frames(2);
        ASSERT_EQ(SceneLoader::LoadedName(), c.scene);
        game.PressBack();
        game.Frames(2);
        EXPECT_EQ(SceneLoader::LoadedName(), SceneNames::Main);
        EXPECT_TRUE(game.Shows("TitleScreen"));
    }
}

// The sound pool's test scene: each effect's button plays that effect's file
// through the pool, and the stream controls act on the stream it made.
TEST(SoundPoolTestScene, PlaysEveryEffectThroughThePoolWithItsStreamControls) {
    GameHarness game{GameHarness::Options::WithDevControls()};
    game.Frame();
    ASSERT_TRUE(game.ClickOnDevPanel("DevSoundPoolButton"));
    game.Frames(2);
    ASSERT_EQ(SceneLoader::LoadedName(), SceneNames::SoundPoolTest);
    ASSERT_NE(SoundManager::instance, nullptr);
    // The cast of a pointer gives null for any other kind of pool, and the next line then stops
    // the test. Only NullSoundPool offers the call record read below.
    auto* pool = dynamic_cast<NullSoundPool*>(&SoundManager::instance->Pool());
    ASSERT_NE(pool, nullptr);
    // Finds the newest Play by searching from the back, past any volume, rate or stop calls, and
    // gives null if there is none. The pointer leads into the pool's own list, so it is fetched
    // again after each click.
    auto lastPlay = [&]() -> const SoundPoolCall* {
        for (auto it = pool->Calls().rbegin(); it != pool->Calls().rend(); ++it)
            if (it->op == SoundPoolCall::Op::Play) return &*it;
        return nullptr;
    };

    for (int i = 0; i < SoundManager::kSoundCount; ++i) {
        // The index serves both as the SoundId and as the position in audioClipsPaths, so the two
        // must keep the same order.
        const auto id = static_cast<SoundId>(i);
        const std::string button = std::string("Effect_") + SoundManager::NameOf(id);
        ASSERT_TRUE(game.Click(button)) << button;
        const SoundPoolCall* play = lastPlay();
        ASSERT_NE(play, nullptr) << button;
        EXPECT_EQ(pool->PathOf(play->fileId), SoundManager::DefaultSettings().audioClipsPaths[i]) << button;
        EXPECT_TRUE(pool->IsPlaying(play->streamId)) << button;
    }

    // Drops the plays of the loop above, so that lastPlay sees only what follows.
    pool->ClearCalls();
    ASSERT_TRUE(game.Click("Effect_pancake"));
    // The id is kept because the volume and stop checks ask about this very stream.
    const int stream = lastPlay()->streamId;
    EXPECT_EQ(lastPlay()->loop, 0);
    ASSERT_TRUE(game.Click("VolumeDownButton"));
    // One press brings the playing stream to 0.75, and the choice outlives it: Effect_coin_in
    // below starts at 0.75 as well.
    EXPECT_FLOAT_EQ(pool->VolumeOf(stream)->left, 0.75f);
    ASSERT_TRUE(game.Click("StopButton"));
    EXPECT_FALSE(pool->IsPlaying(stream));

    // Loop and rate are chosen before the effect starts, and are then checked on the new stream:
    // loop -1 where pancake had 0, and rate 1.25.
    ASSERT_TRUE(game.Click("LoopButton"));
    ASSERT_TRUE(game.Click("RateUpButton"));
    ASSERT_TRUE(game.Click("Effect_coin_in"));
    EXPECT_EQ(lastPlay()->loop, -1) << "looping until stopped";
    EXPECT_FLOAT_EQ(*pool->RateOf(lastPlay()->streamId), 1.25f);
    EXPECT_FLOAT_EQ(pool->VolumeOf(lastPlay()->streamId)->left, 0.75f) << "the chosen volume";
    // coin_in was never stopped, so StopAllButton is pressed with a looping stream and a fresh one
    // started.
    ASSERT_TRUE(game.Click("Effect_bounce"));
    ASSERT_TRUE(game.Click("StopAllButton"));
    EXPECT_TRUE(pool->PlayingStreams().empty());
}

// On a 4:3 screen the scene shows whole: every control on the screen, none
// over another.
TEST(SoundPoolTestScene, FitsAFourByThreeScreen) {
    GameHarness::Options o = GameHarness::Options::WithDevControls();
    o.screenWidth = 1440;
    o.screenHeight = 1920;
    GameHarness game{o};
    game.Frame();
    ASSERT_TRUE(game.ClickOnDevPanel("DevSoundPoolButton"));
    game.Frames(2);
    ASSERT_EQ(SceneLoader::LoadedName(), SceneNames::SoundPoolTest);
    LayoutRebuilder::ForceRebuild(game.Canvas());
    const Rect screen = game.Canvas().Transform().worldRect;
    std::vector<Node*> buttons;
    for (Button* b : game.Canvas().GetComponentsInChildren<Button>()) buttons.push_back(&b->GetNode());
    // A scene that came up empty would pass the loops below without a single check; this lower
    // bound rules that out.
    ASSERT_GT(buttons.size(), 25u);
    for (size_t i = 0; i < buttons.size(); ++i) {
        const Rect r = buttons[i]->Transform().worldRect;
        EXPECT_TRUE(Inside(r, screen)) << buttons[i]->Name() << " is off the screen";
        // Starting at i + 1 checks each pair once and never a button against itself.
        for (size_t j = i + 1; j < buttons.size(); ++j)
            EXPECT_FALSE(Overlap(r, buttons[j]->Transform().worldRect))
                << buttons[i]->Name() << " lies over " << buttons[j]->Name();
    }
}

// What the app registers as it loads: a quit-permission handler that lets it quit.
TEST(QuitPermission, TheAppsHandlerAllowsQuittingAndARefusalKeepsItRunning) {
    // Device keeps its state between tests, so a handler or quit request left by another test is
    // cleared first.
    Device::Reset();
    Device::SetQuitPermission([] { return false; });
    Device::Quit();
    EXPECT_FALSE(Device::QuitRequested()) << "a refused quit";
    // This has to replace the refusing handler set above; were that one still in force, the second
    // Quit would leave QuitRequested false.
    GameManager::RunOnStart();
    EXPECT_TRUE(GameManager::AllowQuit());
    EXPECT_TRUE(Device::QuitAllowed());
    Device::Quit();
    EXPECT_TRUE(Device::QuitRequested());
    Device::Reset();
}

}  // namespace
}  // namespace tw
