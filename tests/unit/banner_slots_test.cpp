// Banner holders: the back panel and loading image until the banner loads,
// the no-ads image while ads are off, and hiding under popups.
#include <gtest/gtest.h>

#include "engine/canvas.h"
#include "engine/device.h"
#include "engine/image.h"
#include "platform/banner_view.h"
#include "services/admob_banner.h"
#include "services/banner_box.h"
#include "services/middle_banner_ads.h"
#include "support/ads_scene.h"
#include "ui/rect_transform_by_resolution.h"

namespace tw {
namespace {

using Script = AdSimulator::Script;

// The latency must be longer than nothing, so that a test can look at the place between the
// request and the banner's arrival.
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

// gtest prints a failed comparison through this operator; without it a mismatch would show the
// struct as raw bytes.
std::ostream& operator<<(std::ostream& out, const Look& l) {
    return out << "{back " << l.backPanel << ", loading " << l.loading << ", no-ads " << l.noAds << ", banner "
               << l.banner << "}";
}

// The banner flag comes from a count over the whole simulator, not from this holder, so it only
// speaks for the holder while no other banner is up. The images report their own active flag,
// whatever their parents' state.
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
    // The flags read back panel, loading, no-ads, banner. A latency of 30 outlasts the 5.5 s wait,
    // so its two looks are equal; offline the back panel stands alone, without the loading image.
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
        // Being offline does not spare the request: one load is still asked for, and only the
        // ads-off case makes none.
        EXPECT_EQ(scene.CountCalls("Load Banner"), c.adsOff ? 0 : 1) << c.name;
        // True in all four cases, so it records that the holder was shown, not that a banner ever
        // appeared in it.
        EXPECT_TRUE(holder.BannerShownOnce()) << c.name;
    }
}

TEST(BannerSlots, ShowAdWithoutArgumentReadsTheStoredFlag) {
    test::AdsScene scene(Slow());
    AdmobBanner& holder = BuildBottomBanner(*scene.canvasNode);
    // Stored before the call, because ShowAd without an argument has nothing else to decide by;
    // the outcome must match ShowAd(true).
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
    // With true, hiding puts the back panel and loading image over the place; with false, as
    // further down, the place is left empty.
    holder.HideAd(true);
    EXPECT_EQ(LookOf(holder), (Look{true, true, false, false}));
    holder.ShowLoadedAd();
    // Half the load latency of 0.2 s: a banner visible by now has to be the one already loaded, as
    // a fresh load would still be under way.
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

// The two static calls work on the boxes as a group, so one shown box and one untouched box are
// enough to see both the effect and the exception.
TEST(BannerSlots, CautionsHideEveryBoxAndShowItAgain) {
    test::AdsScene scene(Slow(0.2));
    Node& screen = test::UiScene::Box(*scene.canvasNode, "Screen", {0, 0}, {1080, 1920});
    BannerBox& box = BuildMiddleBannerBox(screen, {{0.5f, 0.4f}, {0, 0}, {900, 700}});
    // A box that was never shown (inactive) is left as it was.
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
    // Showing all boxes must not count as a first showing for a box that nobody opened.
    EXPECT_FALSE(hidden.admobBanner->BannerShownOnce());

    // While the cross-promotion video fills the boxes, the network banner is left alone.
    BannerBox::houseAdVideoReady = [] { return true; };
    BannerBox::HideAdmobAdAndShowBackPannelOnAll();
    EXPECT_EQ(LookOf(*box.admobBanner), (Look{false, false, false, true}));
    // The hook is static and would outlive this test. The check above is an EXPECT, which does not
    // return on failure, so this reset is still reached.
    BannerBox::houseAdVideoReady = nullptr;
}

TEST(BannerSlots, CautionsLeaveTheBoxesOfHiddenScreensAlone) {
    test::AdsScene scene(Slow(0.2));
    Node& screen = test::UiScene::Box(*scene.canvasNode, "Screen", {0, 0}, {1080, 1920});
    BannerBox& box = BuildMiddleBannerBox(screen, {{0.5f, 0.4f}, {0, 0}, {900, 700}});
    box.Show();
    scene.RunFor(1);
    ASSERT_EQ(AdSimulator::VisibleBannerCount(), 1);
    // Only the parent is switched off; the box keeps its own active flag, so that flag alone
    // cannot tell whether the box is on screen.
    screen.SetActive(false);  // the screen closes; its banner goes with it
    ASSERT_EQ(AdSimulator::VisibleBannerCount(), 0);

    // A caution opens and closes over another screen.
    BannerBox::HideAdmobAdAndShowBackPannelOnAll();
    BannerBox::ShowAdmobAdOnAll();
    // Five times the load latency, so a banner wrongly requested for the closed screen would be
    // visible by now.
    scene.RunFor(1);
    EXPECT_EQ(AdSimulator::VisibleBannerCount(), 0) << "no middle banner for a screen nobody sees";
    EXPECT_TRUE(box.admobBanner->GetNode().ActiveSelf());
    // The panel went off when the banner loaded. Had the caution covered this box, it would be on
    // again.
    EXPECT_FALSE(box.admobBanner->backPanel->Enabled()) << "the hidden box was not touched";
}

// The expected scale is the popup's scale times the place's for the device class, with a zero
// factor left out. The tall phone gives 0.8 * 0.5 = 0.4, so a 600 unit wide place asks for a
// banner 240 units wide; multiplying by the unset zero on the tablets would ask for no width at
// all.
TEST(BannerSlots, TheMiddleBannerIsMeasuredAfterTheDeviceClassLayoutAndTakesItsScales) {
    struct Case {
        const char* name;
        int width, height;  // screen pixels
        float scale;        // the product the classes give
        Vector2 size;       // the place's size in canvas units once laid out
    };
    const Case cases[] = {
        {"common phone", 1080, 1920, 1, {900, 700}},
        {"tall phone", 1080, 2280, 0.8f * 0.5f, {600, 500}},
        {"16:10 tablet", 1200, 1920, 0.5f, {640, 480}},  // the place's own scale is 0: skipped
        {"4:3 tablet", 1536, 2048, 0.9f, {700, 400}},    // the popup's scale is 0: skipped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::AdsScene scene(Slow(0.2));
        Device::SetScreenSize(c.width, c.height);
        // Measured after the new screen size is in place and before the popup is built, so that
        // its layouts meet the right device class.
        GameManager::MeasureScreen();
        Node& popup = test::UiScene::Box(*scene.canvasNode, "Popup", {0, 0}, {1080, 1920});
        auto& popupLayout = popup.AddComponent<RectTransformByResolution>();
        popupLayout.scaleGalaxy = 0.8f;
        popupLayout.scaleGalaxyTab = 0.5f;
        BannerBox& box = BuildMiddleBannerBox(popup, {{0.5f, 0.5f}, {0, 0}, {900, 700}});
        auto& placeLayout = box.GetNode().AddComponent<RectTransformByResolution>();
        placeLayout.scaleGalaxy = 0.5f;
        placeLayout.sizeGalaxy = {600, 500};
        placeLayout.sizeGalaxyTab = {640, 480};
        placeLayout.scaleIpad = 0.9f;
        placeLayout.sizeIpad = {700, 400};

        // Shown before any frame has run the layouts' own start.
        box.Show();
        // No frame runs between Show and this look, so Show itself has to bring the layouts up to
        // date before it sizes the banner. Otherwise the tall phone would be measured at the built
        // 900 x 700 instead of 600 x 500.
        const BannerView* view = AdMobManager::Instance()->Banner(BannerSlot::Middle);
        ASSERT_NE(view, nullptr);
        // Both sides are converted with the canvas's horizontal factor.
        const float pixelsPerUnit = Canvas::ScreenSize().x / scene.canvas->Size().x;
        const float width = Canvas::PxToDp(c.size.x * pixelsPerUnit);
        const float height = Canvas::PxToDp(c.size.y * pixelsPerUnit);
        EXPECT_NEAR(view->Size().width, c.scale * width, 1);
        EXPECT_NEAR(view->Size().height, c.scale * height, 1);
        GameManager::ResetRunState();
    }
}

TEST(BannerSlots, BoxStaysHiddenWhileAdsAreOff) {
    test::AdsScene scene(Slow());
    BannerBox& box = BuildMiddleBannerBox(*scene.canvasNode, {{0.5f, 0.5f}, {0, 0}, {900, 700}});
    GameManager::SetVIPState(true);
    box.Show();
    // Unlike a bare holder, which fills its place with the no-ads image, the box does not open at
    // all.
    EXPECT_FALSE(box.GetNode().ActiveSelf());
    EXPECT_EQ(scene.CountCalls("Load Banner"), 0);
}

TEST(BannerSlots, DisablingTheMiddlePlaceHidesItsBanner) {
    test::AdsScene scene(Slow(0.2));
    BannerBox& box = BuildMiddleBannerBox(*scene.canvasNode, {{0.5f, 0.5f}, {0, 0}, {900, 700}});
    box.Show();
    scene.RunFor(1);
    ASSERT_EQ(AdSimulator::VisibleBannerCount(), 1);
    // The banner has to go in the same call: no frame runs before the count is read.
    box.GetNode().SetActive(false);  // its screen closes
    EXPECT_EQ(AdSimulator::VisibleBannerCount(), 0);
}

}  // namespace
}  // namespace tw
