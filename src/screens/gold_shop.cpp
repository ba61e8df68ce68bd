/*
 * Passes the panel's clicks to its video offer, and ties the offer and the banners to the panel
 * going on and off.
 */
#include "screens/gold_shop.h"

#include "engine/node.h"
#include "services/banner_box.h"

namespace tw {

void GoldShop::OnClickAdButton() { video.Request(*this, settings.video); }

void GoldShop::OnClickCloseButton() {
    // A panel placed without the holder screen has only its own node to hide.
    if (GoldShopScreen::instance)
        GoldShopScreen::SetActive(false);
    else
        GetNode().SetActive(false);
}

void GoldShop::OnEnable() { BannerBox::HideAdmobAdAndShowBackPannelOnAll(); }

void GoldShop::OnDisable() {
    video.Close();
    BannerBox::ShowAdmobAdOnAll();
}

void GoldShopScreen::Awake() { ClaimInstance("gold shop"); }
void GoldShopScreen::OnDestroy() { ReleaseInstance(); }

}  // namespace tw
