#include "screens/costume_screen.h"

#include "core/game_manager.h"
#include "core/sound_manager.h"
#include "engine/node.h"
#include "screens/costume_book.h"
#include "screens/costume_lists.h"
#include "screens/logo_screen.h"
#include "screens/main_scene.h"
#include "screens/pages_ahead.h"
#include "ui/common_canvas.h"

namespace tw {
namespace {

// The logo shows, or is about to: at start-up the shell wakes the top
// screens before the logo has woken.
bool LogoShows() {
    if (LogoScreen::Active()) return true;
    const Node* logo = CommonCanvas::instance ? CommonCanvas::instance->logoScreen : nullptr;
    return logo && logo->ActiveSelf() && !LogoScreen::instance;
}

void SetScale(Node* node, float scale) {
    if (node) node->Transform().localScale = {scale, scale, scale};
}

}  // namespace

void CostumeScreen::Awake() {
    if (!ClaimInstance("wardrobe")) return;
    // The grids make their cells as they wake, before the first opening.
    for (CostumeLists* grid : {weaponLists, dressLists})
        if (grid) grid->GetNode().SetActive(true);
}

void CostumeScreen::OnDestroy() { ReleaseInstance(); }

void CostumeScreen::OnEnable() {
    if (instance != this || LogoShows()) return;
    if (weaponLists) weaponLists->Init();
    if (dressLists) dressLists->Init();
    if (costumeBook) {
        costumeBook->Init();
        costumeBook->CloseBook();
    }
    HideTabBadges();
    if (weaponTabNewIcon) weaponTabNewIcon->SetActive(GameManager::UnlockedNewWeapon());
    if (dressTabNewIcon) dressTabNewIcon->SetActive(GameManager::UnlockedNewDress());
    GameManager::SetUnlockedNewWeapon(false);
    GameManager::SetUnlockedNewDress(false);
    ShowTab(weaponTabActive, false);
    // The icons just put on the cells: their pages decode side by side
    // while this frame goes on, not one after another as they are drawn.
    PagesAhead::AskForScreen(GetNode());
}

void CostumeScreen::UpdateSelected() {
    if (!instance) return;
    for (CostumeLists* grid : {instance->weaponLists, instance->dressLists})
        if (grid) grid->UpdateSelected();
}

void CostumeScreen::HideTabBadges() {
    for (Node* badge : {weaponTabNewIcon, dressTabNewIcon})
        if (badge) badge->SetActive(false);
}

void CostumeScreen::OnClickWeaponTab(bool userTap) { ShowTab(true, userTap); }
void CostumeScreen::OnClickDressTab(bool userTap) { ShowTab(false, userTap); }

void CostumeScreen::ShowTab(bool weapon, bool userTap) {
    if (userTap) {
        HideTabBadges();
        SoundManager::PlayOneShot(SoundId::ButtonClick, 0.5f);  // silent while the sound is off
    }
    CostumeLists* shown = weapon ? weaponLists : dressLists;
    CostumeLists* hidden = weapon ? dressLists : weaponLists;
    if (shown) shown->Show();
    if (hidden) hidden->GetNode().SetActive(false);
    SetScale(weapon ? weaponTab : dressTab, settings.tabActiveScale);
    SetScale(weapon ? dressTab : weaponTab, settings.tabDeactiveScale);
    weaponTabActive = weapon;
}

void CostumeScreen::OnClickBookButton() {
    if (!costumeBook || costumeBook->Shows()) return;
    costumeBook->Show();
    for (CostumeLists* grid : {weaponLists, dressLists})
        if (grid) grid->GetNode().SetActive(false);
}

void CostumeScreen::OnClickBackButton() {
    if (costumeBook && costumeBook->Shows()) {
        costumeBook->CloseBook();
        ShowTab(weaponTabActive, false);
        return;
    }
    GameManager::SetUnlockedNewWeapon(false);
    GameManager::SetUnlockedNewDress(false);
    if (MainScene::instance) MainScene::instance->SwitchScreen(ScreenKind::Title, ScreenKind::Costume);
}

}  // namespace tw
