/*
 * Ties start-up work to the logo's disappearance: OnDisable is the trigger, so whoever hides the
 * node starts it.
 */
#include "screens/logo_screen.h"

#include "core/game_manager.h"
#include "core/service_hooks.h"
#include "screens/main_scene.h"
#include "services/admob_banner.h"

namespace tw {

void LogoScreen::Awake() { ClaimInstance("logo screen"); }

void LogoScreen::OnDestroy() { ReleaseInstance(); }

void LogoScreen::OnDisable() {
    // A duplicate that did not become the instance must not sign in or schedule the banner again.
    if (instance != this) return;
    GameManager::RestoreSoundState();
    ServiceHooks::InitGameServices();
    TrySignIn(settings.minSignInApiLevel);
    GameManager::DelayExecute(settings.bannerDelay, [] { ShowBottomBannerUnlessAdsOff(); });
}

void LogoScreen::TrySignIn(int minApiLevel) {
    int level = 0;
    // A system text that does not parse is taken for a new system.
    const bool parsed = GameManager::GetAndroidVersionNum(level);
    // With a limit of 21, level 20 skips the attempt and leaves the flag unset, while 21 signs in.
    if ((!parsed || level >= minApiLevel) && !GameManager::TryLogin()) {
        ServiceHooks::SignIn();
        GameManager::SetTryLogin(true);
    }
}

void LogoScreen::ShowBottomBannerUnlessAdsOff() {
    AdmobBanner* banner = MainScene::BottomBanner();
    if (!banner) return;
    // Read when the delay ends, so a change made during the wait still counts.
    if (GameManager::VIPState()) {
        banner->GetNode().SetActive(false);
        return;
    }
    banner->GetNode().SetActive(true);
    banner->ShowAd();
}

}  // namespace tw
