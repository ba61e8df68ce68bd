// Game state as the scene's single object: creation and first frame, the
// screen metrics, links, platform calls and the back key over system popups.
#include <cmath>

#include "core/game_manager.h"
#include "core/game_manager_store.h"
#include "core/saturating_int.h"
#include "core/service_hooks.h"
#include "core/system_popups.h"
#include "engine/canvas.h"
#include "engine/device.h"
#include "engine/log.h"
#include "engine/node.h"
#include "core/number_text.h"
#include "platform/analytics.h"
#include "platform/android_bridge.h"

namespace tw {

GameManager::~GameManager() { ReleaseInstance(); }

const GameManager::Settings& GameManager::CurrentSettings() {
    static const Settings defaults;
    return instance ? instance->settings : defaults;
}

void GameManager::Awake() {
    if (!ClaimInstance("game-state object")) return;
    ResetRunState();
    ApplySettings(settings);
    // Only started here; creation never waits for the network.
    StartRoutine(VersionCheckRoutine());
    StartRoutine(AdPacingRoutine());
    if (!GetChallengeUnlocked(1)) SetInitData();
    OwnStarterCostumes();
    CountNewDayAccess();
    StartRoutine(NewDayRoutine());
    // The frame loop keeps to 60 frames a second already.
    MeasureScreen();
    savedSoundState = SoundState();
    game_store::Run().soundMuted = true;
}

void GameManager::CountNewDayAccess() {
    if (CheckNextDayAccess()) SetAccessDayNum(SaturatingAdd(AccessDayNum(), 1));
    if (AccessDayNum() == 0) SetAccessDayNum(1);
}

// The clock is looked at once a second, so the day's bonus and popup come
// back at midnight, not at the next start.
Routine GameManager::NewDayRoutine() {
    for (;;) {
        co_await Wait::Realtime(kNewDayCheckSeconds);
        CountNewDayAccess();
    }
}

void GameManager::Start() {
    UpdateAllClearStageNum();
    BuildCostumeLists();
    SetRandomCostume();
    Analytics::CheckAndFixDependencies([](Analytics::DependencyStatus status) {
        if (status == Analytics::DependencyStatus::Available) Analytics::SetAnalyticsCollectionEnabled(true);
        else Log::Error("Analytics not started: its dependencies are ", Analytics::StatusName(status));
    });
    RepairChallengeUnlocks();
}

void GameManager::OnDestroy() { ReleaseInstance(); }

void GameManager::RestoreSoundState() {
    game_store::Run().soundMuted = false;
    if (instance) SetSoundState(instance->savedSoundState);
}

void GameManager::QuitApplication() { Device::Quit(); }

void GameManager::RunOnStart() { Device::SetQuitPermission(&GameManager::AllowQuit); }

bool GameManager::AllowQuit() { return true; }

// ---- Screen metrics ---------------------------------------------------------------

void GameManager::MeasureScreen() {
    auto& run = game_store::Run();
    const auto width = static_cast<float>(Device::ScreenWidth());
    const auto height = static_cast<float>(Device::ScreenHeight());
    run.notchHeight = static_cast<float>(Device::NativeHeight()) - height;
    run.screenRatio = width > 0 && height > 0 ? (Landscape() ? width / height : height / width) : 0;
    const auto nativeW = static_cast<double>(Device::NativeWidth());
    const auto nativeH = static_cast<double>(Device::NativeHeight());
    const float dpi = Device::Dpi();
    run.diagonalInches = dpi > 0 ? static_cast<float>(std::sqrt(nativeW * nativeW + nativeH * nativeH) / dpi) : 0;
}

float GameManager::NotchHeight() { return game_store::Run().notchHeight; }
float GameManager::ScreenRatio() { return game_store::Run().screenRatio; }
float GameManager::DiagonalInches() { return game_store::Run().diagonalInches; }
bool GameManager::Landscape() { return Device::ScreenWidth() > Device::ScreenHeight(); }

bool GameManager::IpadScreen() {
    const float r = ScreenRatio();
    return r > 0 && r < 1.45f;
}
bool GameManager::GalaxyTabScreen() {
    const float r = ScreenRatio();
    return r >= 1.45f && r < 1.7f;
}
bool GameManager::StandardScreen() {
    const float r = ScreenRatio();
    return r >= 1.7f && r < 1.9f;
}
bool GameManager::GalaxyScreen() { return ScreenRatio() >= 1.9f; }

// ---- Unit conversions ----------------------------------------------------------------

namespace {

// The root canvas's size and reference resolution; the reference canvas
// itself while there is none.
Vector2 CanvasSize() {
    const Canvas* canvas = Canvas::Root();
    return canvas ? canvas->Size() : Vector2{1080, 1920};
}
Vector2 ReferenceResolution() {
    const Canvas* canvas = Canvas::Root();
    return canvas ? canvas->referenceResolution : Vector2{1080, 1920};
}
float ScreenW() { return static_cast<float>(Device::ScreenWidth()); }
float ScreenH() { return static_cast<float>(Device::ScreenHeight()); }

}  // namespace

float GameManager::ConvertPxToDp(float px) { return px * 160 / Device::Dpi(); }
float GameManager::ConvertDpToPx(float dp) { return Device::Dpi() * dp / 160; }
float GameManager::ConvertScreenToCanvas(float x) { return x / (ScreenW() / CanvasSize().x); }
float GameManager::ConvertCanvasToScreenX(float v) { return ScreenW() / CanvasSize().x * v; }
float GameManager::ConvertCanvasToScreenY(float v) { return ScreenH() / CanvasSize().y * v; }
float GameManager::ScaleCanvasLengthReferenceToDevice(float v) {
    return CanvasSize().y / ReferenceResolution().y * v;
}

// ---- Links ---------------------------------------------------------------------------

namespace {

bool OpenOnline(const std::string& page) {
    if (GameManager::InternetEnabled()) return Device::OpenURL(page);
    SystemPopups::SetActive(SystemPopup::InternetCaution, true);
    return false;
}

}  // namespace

bool GameManager::OpenFacebookPage() { return OpenOnline(CurrentSettings().facebookPage); }
bool GameManager::OpenInstagramPage() { return OpenOnline(CurrentSettings().instagramPage); }
void GameManager::OpenTwitterPage() { OpenOnline(CurrentSettings().twitterPage); }
void GameManager::OpenProductPage() { Device::OpenURL(CurrentSettings().androidProductPage); }
void GameManager::OpenDeveloperStore() { Device::OpenURL(CurrentSettings().androidDeveloperStore); }
void GameManager::OpenRankingPage() { ServiceHooks::ShowLeaderboard(); }
void GameManager::OpenAchivementPage() { ServiceHooks::ShowAchievements(); }

// ---- Platform calls --------------------------------------------------------------------

bool GameManager::InternetEnabled() { return AndroidBridge::InternetReachable(); }
void GameManager::SetInternetEnabled(bool on) { AndroidBridge::SetWifiEnabled(on); }
bool GameManager::IsPackageInstalled(std::string_view packageName) {
    return AndroidBridge::IsPackageInstalled(packageName);
}

bool GameManager::GetAndroidVersionNum(int& level) {
    const std::string text = AndroidBridge::OperatingSystem();
    const size_t dash = text.find('-');
    const size_t from = dash == std::string::npos ? 0 : dash + 1;
    if (text.size() < from + 2) return false;
    const std::optional<int> parsed = NumberText::ParseInt(std::string_view(text).substr(from, 2));
    if (!parsed) return false;
    level = *parsed;
    return true;
}

void GameManager::Vibrate(int64_t milliseconds) { AndroidBridge::Vibrate(milliseconds); }

void GameManager::LoadScene(std::string_view sceneName) { ServiceHooks::LoadScene(sceneName); }

// ---- Back key ---------------------------------------------------------------------------

bool GameManager::OnClickBackButton() {
    // Closing popups come first; the exit popup's back action quits.
    for (SystemPopup popup : {SystemPopup::InternetCaution, SystemPopup::AdCaution, SystemPopup::RateApp,
                              SystemPopup::HouseAd, SystemPopup::Exit}) {
        if (SystemPopups::Active(popup)) {
            SystemPopups::Back(popup);
            return true;
        }
    }
    return false;
}

}  // namespace tw
