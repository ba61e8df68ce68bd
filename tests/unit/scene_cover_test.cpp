// Another activity over the game (Scene::Cover): the game gets its pause and
// focus calls, its frames stop and it sees no press, while the cover goes on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/image.h"
#include "engine/time.h"
#include "support/ui_scene.h"

namespace tw {
namespace {

using test::UiScene;

// Counts its frames and routine steps and logs the application calls.
class Probe : public CloneableComponent<Probe> {
public:
    // The log is borrowed, not owned. The game's and the cover's probes write to the same one, so
    // a call that reached the cover as well would show up in the comparisons.
    explicit Probe(std::vector<std::string>* log) : log_(log) {}
    int updates = 0;
    int routineSteps = 0;
    int presses = 0;
    void Start() override { StartRoutine(Count()); }
    void Update() override {
        ++updates;
        // Asks the shared input and not this node's button, so it counts presses the game could
        // see anywhere on the screen.
        if (Input::PointerDown()) ++presses;
    }
    void OnApplicationPause(bool paused) override { Log(paused ? "pause" : "resume"); }
    void OnApplicationFocus(bool focused) override { Log(focused ? "focus" : "focus lost"); }

private:
    void Log(const char* what) { log_->push_back(GetNode().Name() + " " + what); }
    Routine Count() {
        for (;;) {
            co_await Wait::NextFrame();
            ++routineSteps;
        }
    }
    std::vector<std::string>* log_;
};

class SceneCover : public ::testing::Test {
protected:
    SceneCover() {
        Node& gameButton = UiScene::Box(*ui.canvasNode, "GameButton", {0, 0}, {1080, 1920});
        gameButton.AddComponent<Image>();
        gameButton.AddComponent<Button>().onClick = [this] { clicks.push_back("game"); };
        game = &gameButton.AddComponent<Probe>(&calls);
        // Lets the probe's Start run, so its routine is already counting when a test opens the
        // cover.
        ui.Frame();
    }

    // A full-screen page with a close button in its middle, as a full-screen ad is.
    Node& OpenCover() {
        Node& page = UiScene::Box(*ui.canvasNode, "Cover", {0, 0}, {1080, 1920});
        // The image and a button without a handler make the whole page take presses while
        // recording no click.
        page.AddComponent<Image>();
        page.AddComponent<Button>();
        cover = &page.AddComponent<Probe>(&calls);
        Node& close = UiScene::Box(page, "Close", {0, 0}, {200, 200});
        close.AddComponent<Image>();
        close.AddComponent<Button>().onClick = [this, &page] {
            clicks.push_back("close");
            ui.scene.Uncover(page);
            // The node goes at the end of the frame and not here, so the close button that holds
            // this handler outlives the call.
            page.Destroy();
        };
        ui.scene.Cover(page);
        return page;
    }

    UiScene ui{540, 960};
    std::vector<std::string> calls;
    std::vector<std::string> clicks;
    Probe* game = nullptr;
    Probe* cover = nullptr;
};

TEST_F(SceneCover, TheGamePausesUnderTheCoverAndResumesAfterIt) {
    OpenCover();
    EXPECT_TRUE(calls.empty()) << "the calls wait for the next frame";
    // Taken before the frame that delivers the pause, so the checks below show that this frame,
    // too, adds nothing to the game's counts or clock.
    const double gameTime = Time::time;
    const int frames = Time::frameCount;
    const int updates = game->updates, steps = game->routineSteps;
    ui.Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"GameButton pause", "GameButton focus lost"}));
    EXPECT_TRUE(ui.scene.GameCovered());
    const double wallClock = Time::realtimeSinceStartup;
    for (int i = 0; i < 120; ++i) ui.Frame();
    EXPECT_EQ(game->updates, updates);
    EXPECT_EQ(game->routineSteps, steps);
    EXPECT_EQ(Time::time, gameTime);
    EXPECT_EQ(Time::frameCount, frames);
    EXPECT_EQ(Time::deltaTime, 0);
    // 120 frames of 1/60 s give the 2.0 s, although the game's own clock stood still.
    EXPECT_NEAR(Time::realtimeSinceStartup - wallClock, 2.0, 1e-6) << "the wall clock goes on";
    EXPECT_GT(cover->updates, 100) << "the cover's own nodes go on";

    calls.clear();
    ui.Tap(ui.CentreOf(*ui.canvasNode->Find("Cover/Close")));
    EXPECT_EQ(clicks, (std::vector<std::string>{"close"}));
    ui.Frame();
    // The reverse of the order on the way in: pause came before the loss of focus, and now focus
    // comes before resume.
    EXPECT_EQ(calls, (std::vector<std::string>{"GameButton focus", "GameButton resume"}));
    EXPECT_FALSE(ui.scene.GameCovered());
    // The frame that delivers the resume calls is already a full game frame, so the count rises by
    // one here and the routine has made two steps after the next frame.
    EXPECT_EQ(game->updates, updates + 1);
    EXPECT_GT(Time::time, gameTime);
    ui.Frame();
    EXPECT_EQ(game->routineSteps, steps + 2);
}

// The first tap is 200, 300 away from the centre, clear of the close box, which reaches 100 units
// from its middle. It would hit the game's full-size button if the cover let it through.
TEST_F(SceneCover, EveryPressUnderTheCoverIsTheCoversOwn) {
    OpenCover();
    // Where the game's button lies, and beside the close button.
    ui.Tap(ui.CentreOf(*ui.canvasNode->Find("GameButton")) + Vector2{200, 300});
    ui.Tap({10, 10});
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(game->presses, 0);
    EXPECT_EQ(ui.events->RaycastAt({10, 10}), ui.canvasNode->Find("Cover"));
}

// Press and release are at the same spot, which without the cover would be a click. The frames
// after Uncover let the game run again before the release, so the missing click comes from the
// press having been dropped.
TEST_F(SceneCover, APressOfTheGameThatACoverInterruptsClicksNothing) {
    const Vector2 corner{30, 30};
    ui.Press(corner);
    Node& page = OpenCover();
    ui.Frame();
    ui.scene.Uncover(page);
    page.Destroy();
    ui.Frame();
    ui.Frame();
    ui.Release(corner);  // over the game's button again
    EXPECT_TRUE(clicks.empty());
}

// Uncover is not called here. The node is still there while its last frame runs, so it takes one
// more frame for the scene to find the cover gone and send the calls.
TEST_F(SceneCover, ACoverThatIsDestroyedEndsByItself) {
    Node& page = OpenCover();
    ui.Frame();
    ASSERT_TRUE(ui.scene.GameCovered());
    page.Destroy();
    ui.Frame();  // the node goes at the end of this frame
    // Drops the pause calls of the first frame, leaving just what the end of the cover sends.
    calls.clear();
    ui.Frame();
    EXPECT_FALSE(ui.scene.GameCovered());
    EXPECT_EQ(calls, (std::vector<std::string>{"GameButton focus", "GameButton resume"}));
}

// Cover and Uncover do not send calls themselves; the next frame does, from the state it finds. A
// pair between two frames leaves nothing to report, and both frames count for the game.
TEST_F(SceneCover, ACoverOpenedAndClosedInOneFrameIsNoPause) {
    Node& page = OpenCover();
    ui.scene.Uncover(page);
    page.Destroy();
    const int updates = game->updates;
    ui.Frame();
    ui.Frame();
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(game->updates, updates + 2);
}

}  // namespace
}  // namespace tw
