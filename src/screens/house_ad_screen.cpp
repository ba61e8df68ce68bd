#include "screens/house_ad_screen.h"

#include "core/game_manager.h"
#include "core/system_popups.h"
#include "engine/node.h"
#include "screens/house_ad_box.h"
#include "services/house_ad_manager.h"

namespace tw {

void HouseAdScreen::Awake() {
    if (!ClaimInstance("more-games screen")) return;
    if (houseAdBoxClicked) houseAdBoxClicked->GetNode().SetActive(false);
    if (blind) blind->SetActive(false);
    SystemPopups::Register(SystemPopup::HouseAd, {Active, SetActive, [] { OnClickCloseButton(); }});
    // The grid is built in the background once the catalogue is in.
    if (GameManager::instance && houseAdBoxClicked)
        GameManager::instance->StartRoutine(houseAdBoxClicked->BuildGridWhenLoadedRoutine());
}

void HouseAdScreen::OnDestroy() {
    if (instance == this) SystemPopups::Unregister(SystemPopup::HouseAd);
    ReleaseInstance();
}

bool HouseAdScreen::Show(bool /*fromSettings*/) {
    if (!instance) return false;
    if (!HouseAdManager::ExistNotInstalledPopupImage) {
        GameManager::OpenDeveloperStore();
        return false;
    }
    if (instance->houseAdBoxClicked) instance->houseAdBoxClicked->GetNode().SetActive(false);
    instance->GetNode().SetActive(true);
    // The blind goes before the wait starts: with the grid ready the wait
    // shows it at once, and it must stay under the box to take the presses.
    if (instance->blind) instance->blind->SetActive(false);
    instance->StartRoutine(instance->ShowWhenLoadedRoutine());
    return true;
}

void HouseAdScreen::Hide() {
    if (instance) instance->GetNode().SetActive(false);
}

bool HouseAdScreen::Active() { return instance && instance->GetNode().ActiveInHierarchy(); }

void HouseAdScreen::SetActive(bool value) {
    if (instance) instance->GetNode().SetActive(value);
}

void HouseAdScreen::OnClickCloseButton() {
    if (!instance) return;
    if (instance->houseAdBoxClicked) instance->houseAdBoxClicked->GetNode().SetActive(false);
    instance->GetNode().SetActive(false);
}

Routine HouseAdScreen::ShowWhenLoadedRoutine() {
    while (!HouseAdManager::LoadedPopupData) co_await Wait::NextFrame();
    if (houseAdBoxClicked && houseAdBoxClicked->LoadedGrid) {
        GetNode().SetActive(true);
        if (blind) blind->SetActive(true);
        houseAdBoxClicked->Show(false);
    } else {
        GameManager::OpenDeveloperStore();
    }
}

}  // namespace tw
