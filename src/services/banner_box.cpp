/*
 * Switches one banner place between the network banner and the house ad, and lets popups do so for
 * the whole scene through the static OnAll methods. The houseAdVideoReady callback decides whether
 * the popup calls touch the network banner at all.
 */
#include "services/banner_box.h"

#include "core/game_manager.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "services/admob_banner.h"

namespace tw {
namespace {

// Does nothing without a current scene, so the OnAll calls need no check of their own.
template <class F>
void ForEachBox(F f) {
    Scene* scene = Scene::Current();
    if (!scene) return;
    for (BannerBox* box : scene->Root().GetComponentsInChildren<BannerBox>()) f(*box);
}

}  // namespace

// The callback is tested before it is called, because calling an empty std::function throws.
bool BannerBox::HouseAdVideoShows() { return houseAdVideoReady && houseAdVideoReady(); }

void BannerBox::Show() {
    GetNode().SetActive(true);
    // In the VIP state the box ends up inactive and neither banner is touched.
    if (GameManager::VIPState()) {
        GetNode().SetActive(false);
        return;
    }
    if (houseAdBanner) houseAdBanner->SetActive(false);
    if (admobBanner) admobBanner->ShowAd(false);
}

void BannerBox::Hide() {
    if (admobBanner) admobBanner->HideAd(false);
}

void BannerBox::HideAdmobAdAndShowBackPannel() {
    if (!HouseAdVideoShows() && admobBanner) admobBanner->HideAd(true);
}

void BannerBox::ShowAdmobAd() {
    if (!HouseAdVideoShows() && admobBanner) admobBanner->ShowLoadedAd();
}

void BannerBox::HideAdmobAdAndShowBackPannelOnAll() {
    ForEachBox([](BannerBox& box) { box.HideAdmobAdAndShowBackPannel(); });
}

void BannerBox::ShowAdmobAdOnAll() {
    ForEachBox([](BannerBox& box) { box.ShowAdmobAd(); });
}

}  // namespace tw
