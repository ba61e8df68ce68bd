#include "screens/screen_links.h"

#include "engine/log.h"
#include "engine/node.h"
#include "screens/exit_screen.h"
#include "screens/internet_caution_screen.h"
#include "screens/logo_screen.h"
#include "screens/main_scene.h"

namespace tw {
namespace {

std::vector<std::string>& CallList() {
    static std::vector<std::string> calls;
    return calls;
}

}  // namespace

void ScreenLinks::Record(std::string line) {
    Log::Debug("Screen link: ", line);
    constexpr size_t kKeep = 256;
    std::vector<std::string>& calls = CallList();
    if (calls.size() >= kKeep) calls.erase(calls.begin(), calls.begin() + kKeep / 2);
    calls.push_back(std::move(line));
}

const std::vector<std::string>& ScreenLinks::Calls() { return CallList(); }
void ScreenLinks::ClearCalls() {
    CallList().clear();
    LastCloseCallback() = nullptr;
}

void ScreenLinks::Restart() { Record("Restart"); }
void ScreenLinks::MoveNextLevel() { Record("MoveNextLevel"); }
void ScreenLinks::MoveNextStage() { Record("MoveNextStage"); }
void ScreenLinks::ExitIngame() { Record("ExitIngame"); }

void ScreenLinks::OnClickContinue() { Record("OnClickContinue"); }
void ScreenLinks::OnClickNoThanks() { Record("OnClickNoThanks"); }
void ScreenLinks::OnClickResumeButton() { Record("OnClickResumeButton"); }
void ScreenLinks::OnClickHomeButton() { Record("OnClickHomeButton"); }

void ScreenLinks::ShowManyGoldEffect(int amount, bool offerMultiplier, bool hideBanner) {
    Record(Concat("ShowManyGoldEffect ", amount, offerMultiplier ? " offer" : " no-offer",
                  hideBanner ? " hide-banner" : ""));
    if (MainScene::instance) MainScene::ShowManyGoldEffect(amount, offerMultiplier, hideBanner, nullptr);
}

void ScreenLinks::ShowGacha(int mode, std::function<void()> onClose) {
    Record(Concat("ShowGacha ", mode));
    LastCloseCallback() = std::move(onClose);
}

void ScreenLinks::ShowRandomBox(std::function<void()> onClose) {
    Record("ShowRandomBox");
    LastCloseCallback() = std::move(onClose);
}

std::function<void()>& ScreenLinks::LastCloseCallback() {
    static std::function<void()> last;
    return last;
}

void ScreenLinks::RandomBoxBack() { Record("RandomBoxBack"); }

ScreenKind ScreenLinks::PreScreen() { return MainScene::instance ? MainScene::PreScreen() : preScreen; }
bool ScreenLinks::LogoShown() { return LogoScreen::instance ? LogoScreen::Active() : logoShown; }
bool ScreenLinks::ExitScreenShown() { return ExitScreen::instance ? ExitScreen::Active() : exitScreenShown; }

void ScreenLinks::SwitchScreen(ScreenKind from, ScreenKind to) {
    Record(Concat("SwitchScreen ", static_cast<int>(from), " ", static_cast<int>(to)));
    if (MainScene::instance) MainScene::instance->SwitchScreen(from, to);
}
void ScreenLinks::ShowExitScreen() {
    Record("ShowExitScreen");
    exitScreenShown = true;
    ExitScreen::Show();
}
void ScreenLinks::ShowInternetCaution() {
    Record("ShowInternetCaution");
    InternetCautionScreen::SetActive(true);
}

void ScreenLinks::ShowHouseAd() { Record("ShowHouseAd"); }
void ScreenLinks::HideHouseAd() { Record("HideHouseAd"); }
void ScreenLinks::ShowAttendanceBook() { Record("ShowAttendanceBook"); }
bool ScreenLinks::AttendanceCanNotCancel() { return false; }
void ScreenLinks::SettingsBack(Node& settingsScreen) {
    Record("SettingsBack");
    settingsScreen.SetActive(false);
}

}  // namespace tw
