/*
 * Enters the quit popup in SystemPopups while it lives and carries out its buttons. Awake
 * registers only after the instance is claimed, and OnDestroy undoes both.
 */
#include "screens/exit_screen.h"

#include "core/game_manager.h"
#include "core/system_popups.h"
#include "engine/device.h"
#include "screens/internet_caution_screen.h"

namespace tw {

void ExitScreen::Show() { SetActive(true); }

void ExitScreen::Awake() {
    if (!ClaimInstance("exit popup")) return;
    SystemPopups::Register(SystemPopup::Exit, {Active, SetActive, [] { Device::Quit(); }});
}

void ExitScreen::OnDestroy() {
    // Tested before ReleaseInstance, so a copy that failed to claim the instance does not remove
    // the entry of the one that did.
    if (instance == this) SystemPopups::Unregister(SystemPopup::Exit);
    ReleaseInstance();
}

void ExitScreen::OnClickYesButton() { Device::Quit(); }
void ExitScreen::OnClickNoButton() { GetNode().SetActive(false); }
void ExitScreen::OnClickFacebookButton() { GameManager::OpenFacebookPage(); }
void ExitScreen::OnClickInstagramButton() { GameManager::OpenInstagramPage(); }
void ExitScreen::OnClickTwitterButton() { GameManager::OpenTwitterPage(); }

void ExitScreen::OnClickMoreGameButton() {
    if (!GameManager::InternetEnabled()) InternetCautionScreen::SetActive(true);
}

}  // namespace tw
