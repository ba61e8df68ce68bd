#pragma once
// The whole game, headless, for tests: the real scene (BuildGameScene) on a
// save in a temporary folder, fixed 1/60 s frames, seeded random, a fixed
// clock and scripted outside services. It advances time, taps the screen,
// clicks buttons by name, presses the back key and reads state; the game
// state itself is read through GameManager's static accessors, the outside
// services through their stand-ins' records (AdSimulator, GameServices,
// Analytics, AndroidBridge).
//
//   test::GameHarness game;                   // logo time 0: the title comes at once
//   game.Frame();
//   game.Click("StartButton");
//   EXPECT_TRUE(game.Shows("IngameScreen"));
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/game_scene.h"
#include "core/date_time.h"
#include "engine/math.h"
#include "platform/ad_simulator.h"
#include "support/temp_folder.h"

namespace tw {
class Node;
class Scene;
}  // namespace tw

namespace tw::test {

class GameHarness {
public:
    struct Options {
        // Real seconds of the start-up logo; 0 shows the title in the first frame.
        float logoTime = 0;
        uint64_t seed = 12345;
        // The drawing area in pixels; the default is the reference canvas itself.
        int screenWidth = 1080;
        int screenHeight = 1920;
        // Remote files are off (no domain) unless a test points them somewhere.
        GameManager::Settings gameState;
        // Whether the device reports an internet connection.
        bool online = true;
        // What the desktop ad network serves (fills at once-ish by default).
        AdSimulator::Script ads;
        // False: the second ad network serves.
        bool useAdMob = true;
        // "Now" for every dated record.
        DateTime now{2024, 5, 31, 10, 0, 0};
        bool devControls = false;
        // The id of the notification the app is opened from, if any.
        std::optional<int> openedFromNotification;
        // Runs with the save open and the stand-ins reset, before the scene
        // is built: write a saved state, configure the platform stand-ins.
        std::function<void()> beforeBoot;

        // The developers' game (--dev).
        static Options WithDevControls() {
            Options o;
            o.devControls = true;
            return o;
        }
    };

    GameHarness();
    explicit GameHarness(Options options);
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    // Ends the run and starts the app again on the same save.
    void Restart();
    // Moves "now" for the dated records and the notification service, for
    // this run and the next ones.
    void SetNow(DateTime now);
    // Opens the next runs as if from the notification with this id (none: normally).
    void OpenNextFromNotification(std::optional<int> id) { options_.openedFromNotification = id; }

    // ---- Time -----------------------------------------------------------
    // One frame. Web requests in flight are settled first (waiting up to a
    // few real seconds each), so network replies arrive between frames.
    void Frame();
    void Frames(int count);
    // As many frames as cover that many seconds.
    void Seconds(float seconds);
    // Frames until the condition holds; false when maxSeconds of game time pass first.
    bool RunUntil(const std::function<bool()>& condition, float maxSeconds = 10);

    // ---- Input ------------------------------------------------------------
    // How a tap falls into frames: the press in one frame and the release in
    // the next, or both between the same two frames (a quick finger).
    enum class TapSpeed { TwoFrames, OneFrame };
    // A tap at a screen point (pixels, y from the bottom) or a canvas point
    // (canvas units).
    void TapScreen(Vector2 pixels, TapSpeed speed = TapSpeed::TwoFrames);
    void TapCanvas(Vector2 units);
    // A real drag: pressed at the first point, moved through the others one
    // frame each, released at the last (screen pixels, y from the bottom).
    void DragScreen(const std::vector<Vector2>& pixels);
    void DragCanvas(const std::vector<Vector2>& units);
    // Taps the centre of the named (or slash-separated path) button, so the
    // event system delivers the click; false when no such button shows.
    bool Click(std::string_view nameOrPath, TapSpeed speed = TapSpeed::TwoFrames);
    void PressBack();
    // Opens the DEV panel and presses one of its buttons, as a developer does.
    bool ClickOnDevPanel(std::string_view button);
    // A printable key ('a', '\'') goes down in the next frame.
    void PressKey(int key);

    // ---- Reading -----------------------------------------------------------
    // A node by path from the canvas ("ExitScreen/Frame/Card"), or by name
    // anywhere in the scene: the first that shows, else the first of that name.
    Node* Find(std::string_view nameOrPath) const;
    // The node exists and is active in the hierarchy.
    bool Shows(std::string_view nameOrPath) const;
    Node& Canvas() const;
    Scene& GetScene() const { return *scene_; }
    // The screen pixel at a node's centre, after a layout pass.
    Vector2 ScreenCentreOf(Node& node) const;
    bool QuitRequested() const;
    const std::string& DataFolder() const { return dataFolder_; }
    // Draws the current frame to a PNG file (software renderer).
    bool SaveScreenshot(const std::string& path) const;

private:
    void Boot();
    void Shutdown();
    static void ResetOutsideServices();
    // The notification service's clock follows "now" (and knows the opening notification).
    void SetNotificationClock(DateTime now);
    void Feed(Vector2 pixels, bool down);

    Options options_;
    TempFolder folder_;
    std::string dataFolder_;
    std::unique_ptr<Scene> scene_;
};

}  // namespace tw::test
