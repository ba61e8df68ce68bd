/*
 * Passes the bottom slot to the ad facade; GetNode() is the rect handed over for placement.
 */
#include "services/banner_ads.h"

#include "services/advertisement_manager.h"

namespace tw {

void BannerAds::Show() { AdvertisementManager::ShowBannerAd(BannerSlot::Bottom, GetNode(), BannerAnchor::Bottom); }

void BannerAds::Hide() { AdvertisementManager::HideBannerAd(BannerSlot::Bottom); }

}  // namespace tw
