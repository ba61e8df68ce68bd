#include "services/middle_banner_ads.h"

#include "services/advertisement_manager.h"
#include "services/banner_rect.h"

namespace tw {

void MiddleBannerAds::Show() {
    // The device-class layout may move or resize the rect: measure it after.
    BannerRect::ApplyDeviceLayout(GetNode());
    AdvertisementManager::ShowBannerAd(BannerSlot::Middle, GetNode(), BannerAnchor::Top);
}

void MiddleBannerAds::Hide() { AdvertisementManager::HideBannerAd(BannerSlot::Middle); }

void MiddleBannerAds::OnDisable() { Hide(); }

}  // namespace tw
