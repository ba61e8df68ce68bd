// Banner holders: the back panel and loading image until the banner loads,
// the no-ads image while ads are off, and hiding under popups.
#include <gtest/gtest.h>

#include "engine/image.h"
#include "services/admob_banner.h"
#include "services/banner_box.h"
#include "services/middle_banner_ads.h"
#include "support/ads_scene.h"

namespace tw {
namespace {

using Script = AdSimulator::Script;

Script Slow(double latency = 1) {
    Script s;
    s.loadLatency = latency;
    return s;
}

// What the player sees in a holder's place.
struct Look {
    bool backPanel, loading, noAds, banner;
    bool operator==(const Look&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Look& l) {
    return out << "{back " << l.backPanel << ", loading " << l.loading << ", no-ads " << l.noAds << ", banner "
               << l.banner << "}";
}

Look LookOf(const AdmobBanner& holder) {
    return {holder.backPanel->Enabled(), holder.loadingImage->ActiveSelf(), holder.noAdsImage->ActiveSelf(),
            AdSimulator::VisibleBannerCount() > 0};
}

TEST(BannerSlots, ShowAdCoversThePlaceUntilTheBannerLoads) {
    struct Case {
        const char* name;
        bool adsOff, online;
        double latency;
        Look during, after;  // at once, and 5.5 s later
    };
    const Case cases[] = {
        {"loads", false, true, 1, {true, true, false, false}, {false, false, false, true}},
        {"never loads in time", false, true, 30, {true, true, false, false}, {true, true, false, false}},
        {"offline", false, false, 1, {true, false, false, false}, {true, false, false, false}},
        {"ads off", true, true, 1, {true, false, true, false}, {true, false, true, false}},
    };
    for (const Case& c : cases) {
        test::AdsScene scene(Slow(c.latency));
        AndroidBridge::SetOnline(c.online);
        AdmobBanner& holder = BuildBottomBanner(*scene.canvasNode);
        holder.ShowAd(c.adsOff);
        EXPECT_TRUE(holder.GetNode().ActiveSelf()) << c.name;
        EXPECT_EQ(LookOf(holder), c.during) << c.name;
        scene.RunFor(5.5);
        EXPECT_EQ(LookOf(holder), c.after) << c.name;
        EXPECT_EQ(scene.CountCalls("Load Banner"), c.adsOff ? 0 : 1) << c.name;
        EXPECT_TRUE(holder.BannerShownOnce()) << c.name;
    }
}

TEST(BannerSlots, ShowAdWithoutArgumentReadsTheStoredFlag) {
    test::AdsScene scene(Slow());
    AdmobBanner& holder = BuildBottomBanner(*scene.canvasNode);
    GameManager::SetVIPState(true);
    holder.ShowAd();
    EXPECT_TRUE(holder.noAdsImage->ActiveSelf());
    EXPECT_EQ(scene.CountCalls("Load Banner"), 0);
}

TEST(BannerSlots, HideAdAndShowLoadedAd) {
    test::AdsScene scene(Slow(0.2));
    AdmobBanner& holder = BuildBottomBanner(*scene.canvasNode);
    holder.ShowLoadedAd();
    EXPECT_FALSE(holder.GetNode().ActiveSelf()) << "never shown: nothing to show again";

    holder.ShowAd(false);
    scene.RunFor(1);
    ASSERT_EQ(LookOf(holder), (Look{false, false, false, true}));
    holder.HideAd(true);
    EXPECT_EQ(LookOf(holder), (Look{true, true, false, false}));
    holder.ShowLoadedAd();
    scene.RunFor(0.1);
    EXPECT_EQ(LookOf(holder), (Look{false, false, false, true})) << "the loaded banner is back";
    holder.HideAd(false);
    EXPECT_EQ(LookOf(holder), (Look{false, false, false, false}));

    // While ads are off hiding does nothing.
    holder.ShowAd(true);
    GameManager::SetVIPState(true);
    holder.HideAd(true);
    EXPECT_TRUE(holder.noAdsImage->ActiveSelf());
    EXPECT_FALSE(holder.loadingImage->ActiveSelf());
}

TEST(BannerSlots, CautionsHideEveryBoxAndShowItAgain) {
    test::AdsScene scene(Slow(0.2));
    Node& screen = test::UiScene::Box(*scene.canvasNode, "Screen", {0, 0}, {1080, 1920});
    BannerBox& box = BuildMiddleBannerBox(screen, {{0.5f, 0.4f}, {0, 0}, {900, 700}});
    // A box that was never shown is told too, and stays as it was.
    BannerBox& hidden = BuildMiddleBannerBox(screen, {{0.5f, 0.8f}, {0, 0}, {900, 300}});
    box.Show();
    scene.RunFor(1);
    ASSERT_EQ(LookOf(*box.admobBanner), (Look{false, false, false, true}));

    BannerBox::HideAdmobAdAndShowBackPannelOnAll();
    EXPECT_EQ(LookOf(*box.admobBanner), (Look{true, true, false, false}));
    BannerBox::ShowAdmobAdOnAll();
    scene.RunFor(0.1);
    EXPECT_EQ(LookOf(*box.admobBanner), (Look{false, false, false, true}));
    EXPECT_FALSE(hidden.GetNode().ActiveSelf());
    EXPECT_FALSE(hidden.admobBanner->BannerShownOnce());

    // While the cross-promotion video fills the boxes, the network banner is left alone.
    BannerBox::houseAdVideoReady = [] { return true; };
    BannerBox::HideAdmobAdAndShowBackPannelOnAll();
    EXPECT_EQ(LookOf(*box.admobBanner), (Look{false, false, false, true}));
    BannerBox::houseAdVideoReady = nullptr;
}

TEST(BannerSlots, BoxStaysHiddenWhileAdsAreOff) {
    test::AdsScene scene(Slow());
    BannerBox& box = BuildMiddleBannerBox(*scene.canvasNode, {{0.5f, 0.5f}, {0, 0}, {900, 700}});
    GameManager::SetVIPState(true);
    box.Show();
    EXPECT_FALSE(box.GetNode().ActiveSelf());
    EXPECT_EQ(scene.CountCalls("Load Banner"), 0);
}

TEST(BannerSlots, DisablingTheMiddlePlaceHidesItsBanner) {
    test::AdsScene scene(Slow(0.2));
    BannerBox& box = BuildMiddleBannerBox(*scene.canvasNode, {{0.5f, 0.5f}, {0, 0}, {900, 700}});
    box.Show();
    scene.RunFor(1);
    ASSERT_EQ(AdSimulator::VisibleBannerCount(), 1);
    box.GetNode().SetActive(false);  // its screen closes
    EXPECT_EQ(AdSimulator::VisibleBannerCount(), 0);
}

}  // namespace
}  // namespace tw
