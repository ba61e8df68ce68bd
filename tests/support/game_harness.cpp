#include "support/game_harness.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "app/scenes.h"
#include "core/service_hooks.h"
#include "engine/button.h"
#include "engine/canvas.h"
#include "engine/device.h"
#include "engine/files.h"
#include "engine/input.h"
#include "engine/layout_rebuilder.h"
#include "engine/node.h"
#include "engine/player_prefs.h"
#include "engine/random.h"
#include "engine/renderer.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/scene_loader.h"
#include "engine/sprite_atlas.h"
#include "engine/web.h"
#include "platform/analytics.h"
#include "platform/android_bridge.h"
#include "platform/callback_queue.h"
#include "platform/game_services.h"
#include "platform/local_notifications.h"
#include "platform/mediation_layer.h"
#include "support/silent_sound.h"

namespace tw::test {
namespace {

constexpr double kStep = 1.0 / 60.0;
constexpr double kLongestWebWait = 5.0;  // real seconds a frame waits for a reply

// Returns at once when nothing is in flight. It waits on the real clock, since game time stands
// still here; at the deadline the frame goes ahead with the requests still open.
void SettleWeb() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(kLongestWebWait);
    while (Web::InFlight() > 0 && std::chrono::steady_clock::now() < deadline) {
        Web::Pump();
        if (Web::InFlight() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

}  // namespace

GameHarness::GameHarness() : GameHarness(Options{}) {}

GameHarness::GameHarness(Options options) : options_(std::move(options)), dataFolder_(folder_.String()) { Boot(); }

GameHarness::~GameHarness() {
    Shutdown();
    ResetOutsideServices();
    GameManager::SetClock(nullptr);
}

void GameHarness::ResetOutsideServices() {
    CallbackQueue::Clear();
    MediationLayer::Reset();
    AdSimulator::Reset();
    LocalNotifications::Reset();
    AndroidBridge::Reset();
    GameServices::Reset();
    Analytics::Reset();
    ServiceHooks::ClearCalls();
}

void GameHarness::Boot() {
    Resources::SetRoot(TW_TEST_ASSETS_DIR);
    Files::SetDataFolder(dataFolder_);
    PlayerPrefs::Open(dataFolder_ + "/prefs.db");
    Device::Reset();
    Device::SetScreenSize(options_.screenWidth, options_.screenHeight);
    Input::Reset();
    Random::Seed(options_.seed);
    // The clock captures a copy, so it stands still however many frames run, until SetNow installs
    // another.
    const DateTime now = options_.now;
    GameManager::SetClock([now] { return now; });
    // Comes before the settings below, which a later reset would wipe out.
    ResetOutsideServices();
    SetNotificationClock(now);
    AdSimulator::SetScript(options_.ads);
    AndroidBridge::SetOnline(options_.online);
    AndroidBridge::Config bridge = AndroidBridge::Configuration();
    bridge.language = "en";  // not the test machine's locale
    AndroidBridge::Configure(bridge);
    // Runs after the defaults so that its own settings win. It runs on each Restart too, so a save
    // it writes goes over what the last run left.
    if (options_.beforeBoot) options_.beforeBoot();

    scene_ = std::make_unique<Scene>();
    GameSceneOptions scene;
    scene.gameState = options_.gameState;
    scene.logoTime = options_.logoTime;
    scene.sound = SilentSoundSettings();
    scene.devControls = options_.devControls;
    scene.useAdMob = options_.useAdMob;
    SceneLoader::Reset();
    // The scene options are captured by value because the loader may build a scene long after Boot
    // has returned.
    RegisterScenes([scene](Scene& s) { BuildGameSceneWith(s, scene); }, SilentSoundSettings());
    BuildGameSceneWith(*scene_, scene);
}

void GameHarness::Shutdown() {
    if (!scene_) return;
    // The scene goes first, while the save and the web layer its nodes may use are still open.
    scene_.reset();
    Web::Shutdown();
    PlayerPrefs::Close();
    Input::Reset();
    Device::Reset();
}

void GameHarness::Restart() {
    Shutdown();
    Boot();
}

void GameHarness::SetNow(DateTime now) {
    options_.now = now;
    GameManager::SetClock([now] { return now; });
    SetNotificationClock(now);
}

void GameHarness::SetNotificationClock(DateTime now) {
    LocalNotifications::Config c;
    // A fresh Config each time, so openedFrom has to be set again or SetNow would drop it.
    c.clock = [now] { return LocalNotifications::Time{now.year, now.month, now.day, now.hour, now.minute, now.second}; };
    c.openedFrom = options_.openedFromNotification;
    LocalNotifications::Configure(c);
}

// ---- Time ------------------------------------------------------------------------------

void GameHarness::Frame() {
    SettleWeb();
    Input::BeginFrame();
    scene_->Step(kStep);
    // Done after the step, so a scene isn't replaced while its nodes are running. Node pointers
    // taken before a frame may be stale after a switch.
    SceneLoader::SwitchIfRequested(scene_);
}

void GameHarness::Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
}

// The small slack absorbs rounding: 0.1f is slightly over 0.1 and gives 6.00000009 steps, which
// would round up to 7 frames instead of 6. A true fraction still rounds up: 0.11 s is 6.6 steps,
// so 7 frames.
void GameHarness::Seconds(float seconds) { Frames(static_cast<int>(std::ceil(seconds / kStep - 1e-4))); }

// Checks before each frame, so a condition that already holds costs no frame; the last check sees
// the result of the final frame.
bool GameHarness::RunUntil(const std::function<bool()>& condition, float maxSeconds) {
    for (double t = 0; t <= maxSeconds; t += kStep) {
        if (condition()) return true;
        Frame();
    }
    return condition();
}

// ---- Input ------------------------------------------------------------------------------

void GameHarness::Feed(Vector2 pixels, bool down) {
    // Callers count y from the bottom, Input from the top: on a 1920-pixel screen, y 100 is fed as
    // 1820.
    const auto height = static_cast<float>(Device::ScreenHeight());
    Input::FeedPointer(pixels.x, height - pixels.y, down, height);
}

void GameHarness::TapScreen(Vector2 pixels, TapSpeed speed) {
    Feed(pixels, true);
    if (speed == TapSpeed::TwoFrames) Frame();
    Feed(pixels, false);
    Frame();
}

void GameHarness::TapCanvas(Vector2 units) {
    const tw::Canvas* canvas = tw::Canvas::Root();
    TapScreen(canvas ? canvas->CanvasToScreen(units) : units);
}

// Takes one frame more than there are points, the last for the release. An empty list does
// nothing, as it has no last point to release at.
void GameHarness::DragScreen(const std::vector<Vector2>& pixels) {
    if (pixels.empty()) return;
    for (const Vector2& point : pixels) {
        Feed(point, true);
        Frame();
    }
    Feed(pixels.back(), false);
    Frame();
}

void GameHarness::DragCanvas(const std::vector<Vector2>& units) {
    const tw::Canvas* canvas = tw::Canvas::Root();
    std::vector<Vector2> pixels;
    pixels.reserve(units.size());
    for (const Vector2& u : units) pixels.push_back(canvas ? canvas->CanvasToScreen(u) : u);
    DragScreen(pixels);
}

bool GameHarness::Click(std::string_view nameOrPath, TapSpeed speed) {
    Node* node = Find(nameOrPath);
    // Find may return a hidden node, hence the check. True means only that the tap was sent, not
    // that the button reacted.
    if (!node || !node->ActiveInHierarchy() || !node->GetComponent<Button>()) {
        ADD_FAILURE() << "no button '" << nameOrPath << "' shows";
        return false;
    }
    TapScreen(ScreenCentreOf(*node), speed);
    return true;
}

void GameHarness::PressBack() {
    Input::FeedBack();
    Frame();
}

// The second name is looked up after the first click's frames have run; if DevButton doesn't show,
// it isn't tried.
bool GameHarness::ClickOnDevPanel(std::string_view button) { return Click("DevButton") && Click(button); }

void GameHarness::PressKey(int key) {
    Input::FeedKey(key);
    Frame();
}

// ---- Reading ----------------------------------------------------------------------------

Node& GameHarness::Canvas() const {
    Node* canvas = scene_->Root().Find("MainCanvas");
    if (!canvas) throw std::logic_error("the game scene has no MainCanvas");
    return *canvas;
}

Node* GameHarness::Find(std::string_view nameOrPath) const {
    if (nameOrPath.find('/') != std::string_view::npos) return Canvas().Find(nameOrPath);
    // Several screens have a button of the same name; the one on screen wins.
    auto shown = [&](auto& self, Node& node) -> Node* {
        // A hidden node rules out its whole subtree.
        if (!node.ActiveInHierarchy()) return nullptr;
        if (node.Name() == nameOrPath) return &node;
        for (const auto& child : node.Children())
            if (Node* found = self(self, *child)) return found;
        return nullptr;
    };
    if (Node* node = shown(shown, scene_->Root())) return node;
    // Nothing by that name shows, so this may return a hidden node or null.
    return scene_->Root().FindDeep(nameOrPath);
}

bool GameHarness::Shows(std::string_view nameOrPath) const {
    const Node* node = Find(nameOrPath);
    return node && node->ActiveInHierarchy();
}

Vector2 GameHarness::ScreenCentreOf(Node& node) const {
    // Changes since the last layout would otherwise leave worldRect out of date and the tap in the
    // wrong place.
    LayoutRebuilder::ForceRebuild(Canvas());
    const tw::Canvas* canvas = tw::Canvas::Root();
    const Vector2 centre = node.Transform().worldRect.Center();
    return canvas ? canvas->CanvasToScreen(centre) : centre;
}

bool GameHarness::QuitRequested() const { return Device::QuitRequested(); }

bool GameHarness::SaveScreenshot(const std::string& path) const {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, options_.screenWidth, options_.screenHeight, 32,
                                                          SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return false;
    SDL_Renderer* target = SDL_CreateSoftwareRenderer(surface);
    bool ok = false;
    if (target) {
        {
            // The block ends the Renderer's life before the SDL renderer it drew to is destroyed.
            Renderer renderer;
            SDL_SetRenderDrawColor(target, 0, 0, 0, 255);
            SDL_RenderClear(target);
            renderer.Draw(scene_->Root(), target);
            // SDL may batch draw calls; the flush gets them into the surface before it is saved.
            SDL_RenderFlush(target);
        }
        ok = IMG_SavePNG(surface, path.c_str()) == 0;
        // Textures belong to the SDL renderer that made them, so the atlases must let go of theirs
        // before it is destroyed.
        SpriteAtlas::ReleaseTexturesOf(target);
        SDL_DestroyRenderer(target);
    }
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace tw::test
