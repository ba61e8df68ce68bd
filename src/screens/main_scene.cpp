/*
 * Drives the game's one scene from start-up to the back key. Awake switches the screens on so that
 * they register, and Start hides them again and schedules the change from logo to title. Later
 * switches toggle the nodes held in settings, while the popups are reached through their own
 * instances. The settings pointers may be null, so each use tests them or goes through Shows.
 */
#include "screens/main_scene.h"

#include "bout/ingame_screen.h"
#include "bout/many_gold_effect.h"
#include "core/game_manager.h"
#include "core/routine_utils.h"
#include "core/service_hooks.h"
#include "core/system_popups.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/player_prefs.h"
#include "screens/costume_screen.h"
#include "screens/gacha_screen.h"
#include "screens/gold_shop.h"
#include "screens/rate_app_screen.h"
#include "screens/shop_screen.h"
#include "screens/title_screen.h"
#include "services/admob_banner.h"
#include "ui/common_canvas.h"

namespace tw {

void MainScene::Awake() {
    // A second main scene stops here and leaves the screens alone; Start makes the same test.
    if (!ClaimInstance("main scene")) return;
    // Each screen registers as the single object of its class as it wakes.
    for (Node* screen : {settings.titleScreen, settings.ingameScreen, settings.costumeScreen, settings.gachaScreen,
                         settings.manyGoldEffect})
        if (screen) screen->SetActive(true);
}

void MainScene::Start() {
    if (instance != this) return;
    GameManager::SetCurGameMode(GameMode::Infinite);
    const float logoTime = settings.logoTime;
    if (CommonCanvas::instance && CommonCanvas::instance->logoScreen)
        RoutineUtils::SetActiveDelayed(*this, *CommonCanvas::instance->logoScreen, false, logoTime, true);
    // Started after the logo's, so the logo hides first and the title shows in the same frame.
    if (Node* title = settings.titleScreen) {
        // Awake turned the title on only to register it; it stays hidden until the logo's time is
        // over.
        title->SetActive(false);
        RoutineUtils::SetActiveDelayed(*this, *title, true, logoTime, true);
    }
    // Undoes the switching on in Awake. The blind was not woken there but has to start hidden as
    // well.
    for (Node* object : {settings.ingameScreen, settings.costumeScreen, settings.gachaScreen, settings.manyGoldEffect,
                         settings.blind})
        if (object) object->SetActive(false);
    if (settings.bottomBanner) settings.bottomBanner->GetNode().SetActive(false);
}

void MainScene::Update() {
    if (Input::BackDown()) OnClickBackButton();
}

void MainScene::OnDestroy() { ReleaseInstance(); }

// ---- Top screens ----------------------------------------------------------------------

Node* MainScene::GetScreenObject(ScreenKind kind) const {
    switch (kind) {
        case ScreenKind::Title: return settings.titleScreen;
        case ScreenKind::Ingame: return settings.ingameScreen;
        case ScreenKind::Costume: return settings.costumeScreen;
    }
    // Reached only by a value outside the three kinds. Shows takes the nullptr as not showing, and
    // SwitchScreen then toggles nothing.
    return nullptr;
}

void MainScene::SwitchScreen(ScreenKind from, ScreenKind to) {
    // Must come before the two toggles, which change what Shows reports. For Title and Ingame, a
    // visible title records Title; if the title is hidden, Ingame is recorded, so the same call
    // works in both directions.
    preScreen = Shows(GetScreenObject(from)) ? from : to;
    SwitchScreen(from);
    SwitchScreen(to);
}

// Toggles rather than sets, so calling it twice for one kind brings back the first state.
void MainScene::SwitchScreen(ScreenKind kind) {
    if (settings.bottomBanner) settings.bottomBanner->ShowAd();
    if (Node* screen = GetScreenObject(kind)) GameManager::SwitchGameObject(*screen);
}

void MainScene::ShowManyGoldEffect(int amount, bool offerMultiplier, bool hideBanner, AdmobBanner* banner) {
    // Without the popup the amount is only logged; nothing is credited here.
    if (!ManyGoldEffect::instance) {
        Log::Warning("No gold reward popup in the scene: ", amount, " gold not shown");
        return;
    }
    ManyGoldEffect::instance->Init(amount, offerMultiplier, hideBanner, banner);
}

void MainScene::ShowTopNotificationToUnlock(const UnlockNotice& notice) {
    ServiceHooks::ShowTopNotificationToUnlock(notice);
}

void MainScene::ShowTopNotificationToProgress(const AchievementProgress& progress) {
    ServiceHooks::ShowTopNotificationToProgress(progress);
}

float MainScene::GetManyGoldEffectAnimTime() const {
    // No popup means no animation to wait for, hence 0.
    if (!ManyGoldEffect::instance) return 0;
    const ManyGoldEffect::Settings& s = ManyGoldEffect::instance->settings;
    return s.animTime + s.goldInfoWaitTime + s.goldInfoShowTime;
}

// These static getters also work before a scene registers or after it is gone: the kind falls back
// to Title and the pointers to nullptr, which callers have to test.
ScreenKind MainScene::PreScreen() { return instance ? instance->preScreen : ScreenKind::Title; }
Node* MainScene::Blind() { return instance ? instance->settings.blind : nullptr; }
AdmobBanner* MainScene::BottomBanner() { return instance ? instance->settings.bottomBanner : nullptr; }

// Asks for the state in the hierarchy, so a screen switched on beneath a hidden parent does not
// count as showing.
bool MainScene::Shows(const Node* screen) { return screen && screen->ActiveInHierarchy(); }

// ---- Back key -----------------------------------------------------------------------

void MainScene::OnClickBackButton() {
    if (GameManager::OnClickBackButton()) return;
    // The reward popup swallows the key: it does not close, and nothing beneath it reacts.
    if (Shows(settings.manyGoldEffect)) return;
    if (CloseTopPanel()) return;
    // The first top screen (or screen-sized popup) that shows takes the key;
    // a screen whose own back step has not landed yet still holds it, so
    // the screens under it keep out.
    if (Shows(settings.gachaScreen)) {
        // The return stands outside the instance test, so a visible gacha screen keeps the key
        // even when no instance is registered.
        if (GachaScreen::instance) GachaScreen::instance->OnClickBackButton();
        return;
    }
    if (Shows(settings.titleScreen)) {
        if (TitleScreen::instance) TitleScreen::instance->OnClickBackButton();
        return;
    }
    if (Shows(settings.costumeScreen)) {
        if (CostumeScreen::instance) CostumeScreen::instance->OnClickBackButton();
        return;
    }
    if (Shows(settings.ingameScreen) && IngameScreen::instance) IngameScreen::instance->OnClickBackButton();
}

// The panels open over the top screens, each by its own control; the key
// closes the uppermost, as its close button would.
bool MainScene::CloseTopPanel() {
    // One press closes one panel: with the gold shop open over the shop, the first press closes
    // the gold shop and the next one the shop.
    if (GoldShopScreen::Active()) {
        GoldShopScreen::SetActive(false);
        return true;
    }
    if (ShopScreen::Active()) {
        // Relies on Active() being true only while an instance exists.
        ShopScreen::instance->OnClickCloseButton();
        return true;
    }
    if (Shows(settings.fetchTestPage)) {
        settings.fetchTestPage->SetActive(false);
        return true;
    }
    return false;
}

// ---- Developer controls ---------------------------------------------------------------

void MainScene::OnClickOpenAllButton() {
    // Writes 0 as the clear data of challenges 1 to 10 and of stages 1 to 10 in each, 110 entries
    // in total.
    for (int n = 1; n <= 10; ++n) {
        GameManager::SetChallengeClearData(n, 0);
        for (int m = 1; m <= 10; ++m) GameManager::SetStageClearData(n, m, 0);
    }
}

void MainScene::OnClickTestNoAdsButton() { GameManager::SetVIPState(true); }
void MainScene::OnClickTestAdsButton() { GameManager::SetVIPState(false); }

void MainScene::OnClickResetAcceptButton() {
    // The order matters: initial data set before the wipe would lose whatever it had stored, and
    // saving last lets one write cover both steps.
    PlayerPrefs::DeleteAll();
    GameManager::SetInitData();
    PlayerPrefs::Save();
}

void MainScene::OnClickTestButton(int gold) {
    GameManager::TakeGold(gold);
    GameManager::UpdateGoldInfo();
}

void MainScene::OnClickTestRateButton() { RateAppScreen::Show(); }

}  // namespace tw
