#include "screens/force_update_screen.h"

#include "core/game_manager.h"
#include "core/system_popups.h"

namespace tw {

void ForceUpdateScreen::Show() { SetActive(true); }

void ForceUpdateScreen::Awake() {
    if (!ClaimInstance("update-required popup")) return;
    // Not in the back-key chain: the popup cannot be closed.
    SystemPopups::Register(SystemPopup::ForceUpdate, {Active, SetActive, nullptr});
}

void ForceUpdateScreen::OnDestroy() {
    if (instance == this) SystemPopups::Unregister(SystemPopup::ForceUpdate);
    ReleaseInstance();
}

void ForceUpdateScreen::OnClickUpdateButton() { GameManager::OpenProductPage(); }

}  // namespace tw
