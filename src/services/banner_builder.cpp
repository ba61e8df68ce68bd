/*
 * Builds the node trees for the ad facade and for the bottom and middle banner places. Each
 * builder assembles its tree detached, wires the component pointers, and only then hands the tree
 * to its parent. The returned references stay valid after that move, because only ownership of the
 * heap node changes hands. Both banner places share FillHolder, which needs the ads component to
 * sit on a child of the holder already.
 */
#include "services/banner_builder.h"

#include <memory>

#include "engine/button.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/text.h"
#include "services/ad_mob_manager.h"
#include "services/iron_source_manager.h"
#include "services/admob_banner.h"
#include "services/advertisement_manager.h"
#include "services/banner_ads.h"
#include "services/banner_box.h"
#include "services/house_ad_banner.h"
#include "platform/video_player.h"
#include "services/middle_banner_ads.h"

namespace tw {
namespace {

// A phone's 50 dp banner is about 130 canvas units high on the reference
// canvas; the place leaves a little room around it.
constexpr float kBottomBannerHeight = 150;
constexpr Color kBackPanelColor = Color::Hex(0x1d1428);

// Back panel, loading text, no-ads text and the banner's place, under a holder.
AdmobBanner& FillHolder(Node& holder, BannerAds& ads, bool turnOnBackPanel) {
    Node& back = ui::Stretch(holder, "BackPanel");
    Image& backImage = ui::AddImage(back, kBackPanelColor);
    // The panel is only a backdrop, so it takes no part in touch hits.
    backImage.raycastTarget = false;
    // The image component is switched off rather than its node, since AdmobBanner is given the
    // Image itself; the two texts are switched through their nodes.
    backImage.SetEnabled(false);
    Node& loading = ui::Stretch(holder, "LoadingImage");
    ui::AddText(loading, "Loading\u2026", ui::FontSize::Small, ui::Palette::TextLight);
    loading.SetActive(false);
    Node& noAds = ui::Stretch(holder, "NoAdsImage");
    ui::AddText(noAds, "Ad-free \u2014 thank you!", ui::FontSize::Small, ui::Palette::Gold);
    noAds.SetActive(false);
    // The place was created before the panel and the texts, so it is moved after them in sibling
    // order.
    ads.GetNode().SetAsLastSibling();

    AdmobBanner& banner = holder.AddComponent<AdmobBanner>();
    banner.settings.turnOnBackPanel = turnOnBackPanel;
    banner.ads = &ads;
    banner.noAdsImage = &noAds;
    banner.backPanel = &backImage;
    banner.loadingImage = &loading;
    return banner;
}

}  // namespace

AdvertisementManager& BuildAdvertisementManager(Node& parent, bool useAdMob) {
    auto tree = std::make_unique<Node>("AdvertisementManager");
    AdvertisementManager& ads = tree->AddComponent<AdvertisementManager>();
    ads.settings.useAdMob = useAdMob;
    Node& adapterNode = tree->CreateChild("AdMobManager");
    // The adapter nodes are made inactive before their components are added, so neither adapter is
    // on an active node until the facade chooses.
    adapterNode.SetActive(false);
    ads.adMobManager = &adapterNode.AddComponent<AdMobManager>();
    Node& secondNode = tree->CreateChild("IronSourceManager");
    secondNode.SetActive(false);
    ads.ironSourceManager = &secondNode.AddComponent<IronSourceManager>();
    parent.AddChild(std::move(tree));
    return ads;
}

AdmobBanner& BuildBottomBanner(Node& canvas) {
    auto tree = std::make_unique<Node>("BottomBanner");
    Node& holder = *tree;
    RectTransform& t = holder.Transform();
    t.anchorMin = {0, 0};
    // The anchors span the full width, so a sizeDelta x of 0 means exactly as wide as the canvas.
    // With the pivot at the bottom edge, the strip rises 150 units from there.
    t.anchorMax = {1, 0};
    t.pivot = {0.5f, 0};
    t.anchoredPosition = {0, 0};
    t.sizeDelta = {0, kBottomBannerHeight};
    Node& place = ui::Stretch(holder, "BannerAds");
    AdmobBanner& banner = FillHolder(holder, place.AddComponent<BannerAds>(), true);
    holder.SetActive(false);
    canvas.AddChild(std::move(tree));
    return banner;
}

BannerBox& BuildMiddleBannerBox(Node& parent, const ui::Place& place) {
    auto tree = std::make_unique<Node>("BannerBox");
    Node& box = *tree;
    RectTransform& t = box.Transform();
    // Equal anchors make sizeDelta the actual size: a place of 600 by 500 gives a box of 600 by
    // 500 whatever the parent measures.
    t.anchorMin = t.anchorMax = place.anchor;
    t.anchoredPosition = place.position;
    t.sizeDelta = place.size;
    Node& rect = ui::Stretch(box, "MiddleBannerAds");
    AdmobBanner& banner = FillHolder(box, rect.AddComponent<MiddleBannerAds>(), true);
    BannerBox& bannerBox = box.AddComponent<BannerBox>();
    bannerBox.admobBanner = &banner;
    // The cross-promotion video banner in the same place, shown instead when due.
    Node& houseAd = ui::Stretch(box, "HouseAdBanner");
    HouseAdBanner& houseAdBanner = houseAd.AddComponent<HouseAdBanner>();
    Node& video = ui::Stretch(houseAd, "Video");
    ui::AddImage(video, Color::White()).preserveAspect = true;
    houseAdBanner.video = &video.AddComponent<VideoPlayer>();
    // The tap goes through HouseAdBanner, which holds the store link of the app on show.
    video.AddComponent<Button>().onClick = [&houseAdBanner] { houseAdBanner.OnClickVideo(); };
    Node& noAds = ui::Stretch(houseAd, "NoAds");
    ui::AddText(noAds, "No ads — thank you!", ui::FontSize::Small, ui::Palette::TextLight);
    noAds.SetActive(false);
    houseAdBanner.noAds = &noAds;
    houseAd.SetActive(false);
    bannerBox.houseAdBanner = &houseAd;
    // Hidden before it joins the parent; BannerBox::Show activates it.
    box.SetActive(false);
    parent.AddChild(std::move(tree));
    return bannerBox;
}

}  // namespace tw
