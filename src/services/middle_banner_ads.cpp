#include "services/middle_banner_ads.h"

#include "services/advertisement_manager.h"

namespace tw {

void MiddleBannerAds::Show() { AdvertisementManager::ShowBannerAd(BannerSlot::Middle, GetNode(), BannerAnchor::Top); }

void MiddleBannerAds::Hide() { AdvertisementManager::HideBannerAd(BannerSlot::Middle); }

void MiddleBannerAds::OnDisable() { Hide(); }

}  // namespace tw
