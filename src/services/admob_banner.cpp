/*
 * Switches one banner place between the banner, a cover panel with a loading image, and a no-ads
 * image. Showing first clears the place, then either stops at the no-ads look or requests the
 * banner and waits for the facade's loaded flag before uncovering it.
 */
#include "services/admob_banner.h"

#include "core/game_manager.h"
#include "core/routine_utils.h"
#include "engine/image.h"
#include "engine/log.h"
#include "engine/node.h"
#include "services/advertisement_manager.h"
#include "services/banner_ads.h"

namespace tw {

void AdmobBanner::ShowAd() { ShowAd(GameManager::VIPState()); }

void AdmobBanner::ShowAd(bool adsOff) {
    GetNode().SetActive(true);
    if (ads) ads->GetNode().SetActive(false);
    if (noAdsImage) noAdsImage->SetActive(false);
    // Set on the ads-off path too, so ShowLoadedAd can refresh the place later.
    bannerShownOnce = true;

    if (adsOff) {
        if (noAdsImage) noAdsImage->SetActive(true);
        if (backPanel) backPanel->SetEnabled(true);
        if (loadingImage) loadingImage->SetActive(false);
        return;
    }
    if (!ads) {
        Log::Warning("Banner holder ", GetNode().Name(), " has no banner place");
        return;
    }
    ads->GetNode().SetActive(true);
    ads->Show();
    if (backPanel && settings.turnOnBackPanel) {
        backPanel->SetEnabled(true);
        if (GameManager::InternetEnabled()) {
            if (loadingImage)
                loadingImage->SetActive(true);
            else
                Log::Warning("Banner holder ", GetNode().Name(), " has a back panel but no loading image");
        }
        // An earlier wait must not uncover the place for this new request.
        RoutineUtils::StopRoutine(*this, loadWait);
        // A banner loaded after 2 seconds removes the panel then; after 5 seconds without one the
        // wait ends and the panel stays.
        loadWait.handle = RoutineUtils::WaitUntilOrTimeout(
            *this, [this] { TurnOffBackPanel(); }, [] { return AdvertisementManager::IsLoadedBannerAd(); }, {},
            kLoadWait);
    }
}

void AdmobBanner::HideAd(bool showBackPanel) {
    // Leaves the no-ads image as it is.
    if (GameManager::VIPState()) return;
    if (ads) ads->Hide();
    if (showBackPanel) {
        if (backPanel) backPanel->SetEnabled(true);
        if (loadingImage) loadingImage->SetActive(true);
    }
}

void AdmobBanner::ShowLoadedAd() {
    if (bannerShownOnce) ShowAd(GameManager::VIPState());
}

void AdmobBanner::TurnOffBackPanel() {
    if (backPanel) backPanel->SetEnabled(false);
    if (loadingImage) loadingImage->SetActive(false);
}

}  // namespace tw
