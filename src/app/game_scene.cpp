#include "app/game_scene.h"

#include <cstdlib>
#include <memory>
#include <string_view>

#include "app/autoplay_bot.h"
#include "app/command_line.h"
#include "app/ingame_assembly.h"
#include "bout/many_gold_effect.h"
#include "bout/many_gold_effect_builder.h"
#include "core/data_manager_component.h"
#include "core/image_manager.h"
#include "core/object_pool.h"
#include "engine/canvas.h"
#include "engine/device.h"
#include "engine/event_system.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "screens/achievement_manager.h"
#include "screens/attendance_book_screen.h"
#include "screens/attendance_book_screen_builder.h"
#include "screens/blind_builder.h"
#include "screens/bonus_button.h"
#include "screens/caution_screen_builder.h"
#include "screens/challenge_screen.h"
#include "screens/challenge_screens_builder.h"
#include "screens/costume_screen_builder.h"
#include "screens/dev_controls_builder.h"
#include "screens/exit_screen_builder.h"
#include "screens/gacha_screen.h"
#include "screens/gacha_screen_builder.h"
#include "screens/force_update_screen_builder.h"
#include "screens/house_ad_screen_builder.h"
#include "screens/internet_caution_screen.h"
#include "screens/logo_screen.h"
#include "screens/logo_screen_builder.h"
#include "screens/main_scene.h"
#include "screens/pages_ahead.h"
#include "screens/settings_screen_builder.h"
#include "screens/shop_screen_builder.h"
#include "screens/stage_screens_builder.h"
#include "screens/title_screen.h"
#include "screens/title_screen_builder.h"
#include "screens/top_notification_builder.h"
#include "services/account_manager.h"
#include "services/advertisement_manager.h"
#include "services/banner_builder.h"
#include "services/house_ad_manager.h"
#include "services/iron_source_manager.h"
#include "services/notification_manager.h"
#include "ui/common_canvas.h"

namespace tw {
namespace {

// TW_STARTUP_PROBE=1 (a developer's measurement of the start-up): no logo,
// and the game ends once the first frame with the title has been drawn.
bool StartupProbe() {
    const char* probe = std::getenv("TW_STARTUP_PROBE");
    return probe && std::string_view(probe) == "1";
}

// Asks to quit in the first update that sees the title: the loop draws and
// presents that frame, then stops.
class QuitAtTitle : public CloneableComponent<QuitAtTitle> {
public:
    void Update() override {
        if (TitleScreen::Active()) Device::Quit();
    }
};

// The settings a user or a test gives outside the command line.
void ApplyEnvironment(GameSceneOptions& options, const CommandLine& commandLine) {
    if (StartupProbe()) options.logoTime = 0;
    std::string webFolder = commandLine.webFolder;
    if (const char* env = std::getenv("TW_WEB_FOLDER"); webFolder.empty() && env) webFolder = env;
    GameManager::SetWebFolder(options.gameState, webFolder);
    if (const char* network = std::getenv("TW_AD_NETWORK"); network && *network) {
        const std::string_view v = network;
        if (v == "second")
            options.useAdMob = false;
        else if (v != "first")
            Log::Warning("TW_AD_NETWORK=\"", v, "\" is not first or second; the first network serves");
    }
}

}  // namespace

void BuildGameScene(Scene& scene, const CommandLine& commandLine) {
    GameSceneOptions options;
    options.devControls = commandLine.dev;
    ApplyEnvironment(options, commandLine);
    BuildGameSceneWith(scene, options);
    if (commandLine.autoplay)
        if (Node* canvas = scene.Root().Find("MainCanvas")) canvas->CreateChild("AutoplayBot").AddComponent<AutoplayBot>();
    if (StartupProbe()) scene.Root().CreateChild("QuitAtTitle").AddComponent<QuitAtTitle>();
}

void BuildGameSceneWith(Scene& scene, const GameSceneOptions& options) {
    Node& root = scene.Root();
    // The game state wakes first and lives for the whole run.
    root.CreateChild("GameManager").AddComponent<GameManager>(options.gameState);
    root.CreateChild("DataManager").AddComponent<DataManagerComponent>();
    root.CreateChild("SoundManager").AddComponent<SoundManager>(options.sound.value_or(SoundManager::DefaultSettings()));
    root.CreateChild("ImageManager").AddComponent<ImageManager>();
    // As soon as the figures' tables and atlases are there: their pages
    // decode while the rest is built.
    auto& ahead = root.CreateChild("PagesAhead").AddComponent<PagesAhead>();
    root.CreateChild("ObjectPool").AddComponent<ObjectPool>();
    root.CreateChild("HouseAdManager").AddComponent<HouseAdManager>();
    root.CreateChild("AchievementManager").AddComponent<AchievementManager>();
    AdvertisementManager& ads = BuildAdvertisementManager(root, options.useAdMob);
    ads.settings.showInternetCaution = [] { InternetCautionScreen::SetActive(true); };
    ads.ironSourceManager->settings.logoShowing = [] { return LogoScreen::Active(); };
    root.CreateChild("AccountManager").AddComponent<AccountManager>();
    root.CreateChild("NotificationManager").AddComponent<NotificationManager>();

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
    PagesAhead::AskForScreen(*s.titleScreen);
    AttendanceBookScreen& attendance = BuildAttendanceBookScreen(canvas);
    // The title's settings panel, under the system popups it may open.
    Node& settingsPanel = BuildSettingsScreen(canvas);
    s.ingameScreen = &AssembleIngameScreen(canvas);
    Node& challengeCarousel = BuildChallengeCarousel(canvas, *s.titleScreen->GetComponent<TitleScreen>());
    s.costumeScreen = &BuildCostumeScreen(canvas);
    s.gachaScreen = &BuildGachaScreen(canvas).GetNode();

    // The shop, over the title that opens it; registered with the system popups below.
    Node& shop = BuildShopScreen(canvas);

    // Over the top screens: the gold reward popup, the blind, the bottom banner.
    s.manyGoldEffect = &BuildManyGoldEffect(canvas).GetNode();
    s.blind = &BuildBlind(canvas);
    s.bottomBanner = &BuildBottomBanner(canvas);
    s.topNotification = &BuildTopNotification(canvas);

    // System popups: woken at start so each registers, then hidden.
    commonCanvas.preloadObjects = {
        &BuildExitScreen(canvas),
        &BuildForceUpdateScreen(canvas),
        &BuildInternetCautionScreen(canvas),
        &BuildAdCautionScreen(canvas),
        &attendance.GetNode(),
        &BuildHouseAdScreen(canvas),
    };
    // Challenge mode: the carousel, the older containers and the purchase confirmation, woken once to register.
    Node& challengeList = BuildChallengeList(canvas);
    Node& buyChallenge = BuildBuyThemeCautionScreen(canvas, *challengeList.GetComponent<ChallengeScreen>());
    commonCanvas.preloadObjects.insert(commonCanvas.preloadObjects.end(),
                                       {&challengeCarousel, &challengeList, &BuildStageScreen(canvas),
                                        &BuildStageListScrollRect(canvas), &buyChallenge});
    commonCanvas.moneyCautionScreen = &BuildMoneyCautionScreen(canvas);
    commonCanvas.preloadObjects.push_back(&shop);
    commonCanvas.preloadObjects.push_back(&BuildRateAppScreen(canvas));
    commonCanvas.logoScreen = &BuildLogoScreen(canvas);
    if (options.devControls) BuildDevControls(canvas);
    // The title's daily bonus and its calendar know each other.
    if (auto* title = s.titleScreen->GetComponent<TitleScreen>()) {
        title->attendanceBookScreen = &attendance.GetNode();
        title->settingsScreen = &settingsPanel;
        if (Node* bonus = s.titleScreen->FindDeep("BonusButton")) attendance.bonusButton = bonus->GetComponent<BonusButton>();
    }

    ahead.settings.fromTitle = {&settingsPanel, &shop, s.gachaScreen, s.costumeScreen};

    root.AddChild(std::move(canvasTree));
}

}  // namespace tw
