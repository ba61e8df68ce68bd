#include "app/game_scene.h"

#include <memory>

#include "app/autoplay_bot.h"
#include "app/command_line.h"
#include "app/ingame_assembly.h"
#include "bout/many_gold_effect.h"
#include "bout/many_gold_effect_builder.h"
#include "core/data_manager_component.h"
#include "core/image_manager.h"
#include "core/object_pool.h"
#include "engine/canvas.h"
#include "engine/event_system.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "screens/blind_builder.h"
#include "screens/caution_screen_builder.h"
#include "screens/dev_controls_builder.h"
#include "screens/exit_screen_builder.h"
#include "screens/force_update_screen_builder.h"
#include "screens/house_ad_screen_builder.h"
#include "screens/internet_caution_screen.h"
#include "screens/logo_screen_builder.h"
#include "screens/main_scene.h"
#include "screens/title_screen_builder.h"
#include "services/advertisement_manager.h"
#include "services/banner_builder.h"
#include "services/house_ad_manager.h"
#include "ui/common_canvas.h"

namespace tw {

void BuildGameScene(Scene& scene, const CommandLine& commandLine) {
    GameSceneOptions options;
    options.devControls = commandLine.dev;
    BuildGameSceneWith(scene, options);
    if (commandLine.autoplay)
        if (Node* canvas = scene.Root().Find("MainCanvas")) canvas->CreateChild("AutoplayBot").AddComponent<AutoplayBot>();
}

void BuildGameSceneWith(Scene& scene, const GameSceneOptions& options) {
    Node& root = scene.Root();
    // The game state wakes first and lives for the whole run.
    root.CreateChild("GameManager").AddComponent<GameManager>(options.gameState);
    root.CreateChild("DataManager").AddComponent<DataManagerComponent>();
    root.CreateChild("SoundManager").AddComponent<SoundManager>(options.sound.value_or(SoundManager::DefaultSettings()));
    root.CreateChild("ImageManager").AddComponent<ImageManager>();
    root.CreateChild("ObjectPool").AddComponent<ObjectPool>();
    root.CreateChild("HouseAdManager").AddComponent<HouseAdManager>();
    BuildAdvertisementManager(root).settings.showInternetCaution = [] { InternetCautionScreen::SetActive(true); };

    // The canvas tree is built detached and attached last, so every screen
    // wakes with its settings filled in.
    auto canvasTree = std::make_unique<Node>("MainCanvas");
    Node& canvas = *canvasTree;
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<EventSystem>();
    auto& commonCanvas = canvas.AddComponent<CommonCanvas>();
    auto& shell = canvas.AddComponent<MainScene>();
    MainScene::Settings& s = shell.settings;
    if (options.logoTime) s.logoTime = *options.logoTime;

    // Top screens, in drawing order (each screen's builder adds its line here).
    s.titleScreen = &BuildTitleScreen(canvas);
    s.ingameScreen = &AssembleIngameScreen(canvas);

    // Over the top screens: the gold reward popup, the blind, the bottom banner.
    s.manyGoldEffect = &BuildManyGoldEffect(canvas).GetNode();
    s.blind = &BuildBlind(canvas);
    s.bottomBanner = &BuildBottomBanner(canvas);

    // System popups: woken at start so each registers, then hidden.
    commonCanvas.preloadObjects = {
        &BuildExitScreen(canvas),
        &BuildForceUpdateScreen(canvas),
        &BuildInternetCautionScreen(canvas),
        &BuildAdCautionScreen(canvas),
        &BuildHouseAdScreen(canvas),
    };
    commonCanvas.logoScreen = &BuildLogoScreen(canvas);
    if (options.devControls) BuildDevControls(canvas);

    root.AddChild(std::move(canvasTree));
}

}  // namespace tw
