#pragma once
// Calls from the title and the result screens into parts of the game that are
// not in place yet: the in-game screen and the bout controller, the shell, the
// capsule machine and the random box. Each logs what it would
// do and is recorded, so the flows around it run and tests read the record;
// a call leaves this file once its target exists.
#include <functional>
#include <string>
#include <vector>

#include "core/game_types.h"

namespace tw {

class Node;

class ScreenLinks {
public:
    // ---- In-game screen ----------------------------------------------------
    static void Restart();
    static void MoveNextLevel();
    static void MoveNextStage();
    static void ExitIngame();

    // ---- Bout controller ---------------------------------------------------
    // Strikes scored in the bout that just ended.
    static inline int boutTouchTimes = 0;
    static void OnClickContinue();
    static void OnClickNoThanks();
    static void OnClickResumeButton();
    static void OnClickHomeButton();

    // ---- Shell ---------------------------------------------------------------
    // These reach the shell and its popups when they are in the scene; the
    // values below stand in for them while they are not (tests set them).
    static inline ScreenKind preScreen = ScreenKind::Title;
    static inline bool logoShown = false;
    static inline bool exitScreenShown = false;
    // The top screen that showed before the last switch.
    static ScreenKind PreScreen();
    // The start-up logo shows.
    static bool LogoShown();
    static bool ExitScreenShown();
    static void ShowManyGoldEffect(int amount, bool offerMultiplier, bool hideBanner);
    static void SwitchScreen(ScreenKind from, ScreenKind to);
    static void ShowExitScreen();
    static void ShowInternetCaution();

    // ---- Later screens --------------------------------------------------------
    // Capsule machine: mode 0 for gold, 1 for the free gift.
    static void ShowGacha(int mode, std::function<void()> onClose);
    static void ShowRandomBox(std::function<void()> onClose);
    // The close callback handed to the last of the two, for tests that close it.
    static std::function<void()>& LastCloseCallback();
    static void RandomBoxBack();
    // Cross-promotion screen.
    static void ShowHouseAd();
    static void HideHouseAd();
    // Attendance popup and settings panel of the title.
    static void ShowAttendanceBook();
    static bool AttendanceCanNotCancel();
    static void SettingsBack(Node& settingsScreen);

    static const std::vector<std::string>& Calls();
    static void ClearCalls();

private:
    static void Record(std::string line);
};

}  // namespace tw
