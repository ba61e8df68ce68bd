// The desktop stand-in of the first ad network: loads answer after their
// latency as scripted, full-screen ads play on an overlay that swallows
// input, rewards are reported as scripted, banners are drawn in their places.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/image.h"
#include "engine/log.h"
#include "platform/ad_network.h"
#include "platform/banner_view.h"
#include "platform/interstitial_ad.h"
#include "platform/rewarded_ad.h"
#include "support/ads_scene.h"

namespace tw {
namespace {

using Script = AdSimulator::Script;
using Fill = AdSimulator::Fill;
using RewardReport = AdSimulator::RewardReport;

// Every event of one ad, in the order it arrived.
struct Events {
    // Error events carry their code in the text, so a single comparison checks the order and the
    // codes together.
    std::vector<std::string> names;
    void Add(const std::string& name) { names.push_back(name); }
};

// The handlers keep a reference to the events, so the events must outlive the ad. The tests
// declare them before the ad, which makes the ad go first.
void Watch(FullScreenAd& ad, Events& events) {
    ad.onAdLoaded = [&] { events.Add("loaded"); };
    ad.onAdFailedToLoad = [&](const AdError& e) { events.Add("failed to load " + std::to_string(e.code)); };
    ad.onAdOpening = [&] { events.Add("opening"); };
    ad.onAdFailedToShow = [&](const AdError& e) { events.Add("failed to show " + std::to_string(e.code)); };
    ad.onAdClosed = [&] { events.Add("closed"); };
}

void Watch(RewardedAd& ad, Events& events) {
    // The cast picks the overload for full-screen ads. Without it this function would call itself
    // without end.
    Watch(static_cast<FullScreenAd&>(ad), events);
    ad.onUserEarnedReward = [&](const AdReward&) { events.Add("reward"); };
}

// Loads the ad, lets it answer and shows it; the overlay is up a frame later.
template <class Ad>
void LoadAndShow(test::AdsScene& scene, Ad& ad, Events& events) {
    Watch(ad, events);
    ad.LoadAd({});
    // One second is enough for the latency of 0.5 s that Quick sets. A script with a longer
    // latency would reach Show before the ad has loaded.
    scene.RunFor(1);
    ad.Show();
    scene.Frame();
}

// Short times keep the tests brief, and the waits in them are chosen around these two numbers: a
// load answers after 0.5 s and an ad's countdown takes 2 s.
Script Quick() {
    Script s;
    s.loadLatency = 0.5;
    s.adLength = 2;
    return s;
}

TEST(AdNetworkStandIn, LoadsAnswerAfterTheirLatencyBetweenFrames) {
    test::AdsScene scene(Quick(), false);
    Events events;
    RewardedAd ad("unit");
    Watch(ad, events);
    ad.LoadAd({});
    EXPECT_TRUE(events.names.empty()) << "no answer inside the call";
    // 0.45 s is just short of the latency of 0.5 s, and the further 0.1 s below goes past it.
    scene.RunFor(0.45);
    EXPECT_TRUE(events.names.empty());
    EXPECT_FALSE(ad.IsLoaded());
    scene.RunFor(0.1);
    EXPECT_EQ(events.names, std::vector<std::string>{"loaded"});
    EXPECT_TRUE(ad.IsLoaded());
}

TEST(AdNetworkStandIn, FillScriptsDecideEveryLoad) {
    struct Case {
        Fill fill;
        bool deviceOnline;
        std::string expected;
    };
    // The number is the error code handed to the handler. A device without a connection gives the
    // same code as the scripted Offline, whatever the fill says.
    const Case cases[] = {
        {Fill::Fill, true, "loaded"},
        {Fill::NoFill, true, "failed to load 3"},
        {Fill::Fail, true, "failed to load 0"},
        {Fill::Offline, true, "failed to load 2"},
        {Fill::Fill, false, "failed to load 2"},  // the device itself is offline
    };
    for (const Case& c : cases) {
        Script s = Quick();
        s.fill = c.fill;
        test::AdsScene scene(s, false);
        AndroidBridge::SetOnline(c.deviceOnline);
        Events events;
        InterstitialAd ad("unit");
        Watch(ad, events);
        ad.LoadAd({});
        scene.RunFor(1);
        EXPECT_EQ(events.names, std::vector<std::string>{c.expected}) << static_cast<int>(c.fill);
        // The expected text doubles as the expected state: only a load that succeeded leaves the
        // ad ready to show.
        EXPECT_EQ(ad.IsLoaded(), c.expected == "loaded");
    }
}

TEST(AdNetworkStandIn, ShowsThatCannotHappenFailWithoutOpening) {
    {
        test::AdsScene scene(Quick(), false);
        Events events;
        InterstitialAd ad("unit");
        Watch(ad, events);
        ad.Show();  // not loaded
        scene.RunFor(0.1);
        // Showing an ad that was never loaded has a code of its own, 4, and no opening or closing
        // event comes with it.
        EXPECT_EQ(events.names, std::vector<std::string>{"failed to show 4"});
    }
    {
        Script s = Quick();
        s.showFails = true;
        test::AdsScene scene(s, false);
        Events events;
        RewardedAd ad("unit");
        Watch(ad, events);
        ad.LoadAd({});
        scene.RunFor(1);
        ad.Show();
        // Longer than the whole ad of 2 s, so an opening or closing that came late would still be
        // caught.
        scene.RunFor(3);
        EXPECT_EQ(events.names, (std::vector<std::string>{"loaded", "failed to show 0"}));
        EXPECT_FALSE(AdSimulator::FullScreenShowing());
        EXPECT_FALSE(ad.IsLoaded()) << "a failed show uses the ad up";
    }
}

TEST(AdNetworkStandIn, RewardedVideoReportsAsScripted) {
    struct Case {
        const char* name;
        RewardReport report;
        double closeAt;  // seconds after the show; the countdown is 2 s
        std::vector<std::string> expected;
    };
    // The countdown of 2 s decides whether a reward is earned at all, and the script only decides
    // when and how often it is reported. Closing at 3 s earns it, closing at 1 s does not, and
    // then even AfterClose reports nothing.
    const Case cases[] = {
        {"watched", RewardReport::OnCompletion, 3, {"opening", "reward", "closed"}},
        {"closed early", RewardReport::OnCompletion, 1, {"opening", "closed"}},
        {"reward after close", RewardReport::AfterClose, 3, {"opening", "closed", "reward"}},
        {"reward twice", RewardReport::Twice, 3, {"opening", "reward", "reward", "closed"}},
        {"early close, no late reward", RewardReport::AfterClose, 1, {"opening", "closed"}},
    };
    for (const Case& c : cases) {
        Script s = Quick();
        s.reward = c.report;
        // The overlay closes by itself at this time, so no tap on the close button is needed.
        s.autoCloseAfter = c.closeAt;
        test::AdsScene scene(s, false);
        Events events;
        RewardedAd ad("unit");
        Watch(ad, events);
        ad.LoadAd({});
        scene.RunFor(1);
        // Forgets "loaded", so the lists above hold only what happens after the show.
        events.names.clear();
        ad.Show();
        // Covers the close at 3 s and leaves time for a reward reported after it.
        scene.RunFor(5);
        EXPECT_EQ(events.names, c.expected) << c.name;
        EXPECT_FALSE(AdSimulator::FullScreenShowing()) << c.name;
    }
}

TEST(AdNetworkStandIn, OverlayCoversTheCanvasAndSwallowsPresses) {
    test::AdsScene scene(Quick(), false);
    int underneathClicks = 0;
    // A button under the overlay counts the presses that get through. The same spot is tapped
    // again at the end, which proves that the button really lies there.
    Node& under = test::UiScene::Box(*scene.canvasNode, "Under", {0, 0}, {1080, 1920});
    under.AddComponent<Image>();
    under.AddComponent<Button>().onClick = [&] { ++underneathClicks; };

    Events events;
    InterstitialAd ad("unit");
    LoadAndShow(scene, ad, events);
    Node* overlay = scene.canvasNode->Find("AdOverlay");
    ASSERT_NE(overlay, nullptr);
    // Later siblings are drawn over earlier ones, so the overlay has to be the last child.
    EXPECT_EQ(overlay->SiblingIndex(), scene.canvasNode->ChildCount() - 1) << "drawn over everything";

    // Taps are matched against laid-out rectangles, so the new overlay needs a layout pass before
    // the press.
    scene.Layout();
    scene.Tap({540, 960});
    EXPECT_EQ(underneathClicks, 0);
    // The bout ignores taps while a UI object is selected.
    EXPECT_EQ(scene.events->CurrentSelected(), overlay) << "the press went to the overlay, not the game";

    // An interstitial's close button shows only once its countdown has run out.
    Node* close = overlay->Find("AdCloseButton");
    ASSERT_NE(close, nullptr);
    EXPECT_FALSE(close->ActiveSelf());
    // Just past the countdown of 2 s, when the button appears. It is laid out before its centre is
    // asked for, since CentreOf reads the rectangle that the layout fills in.
    scene.RunFor(2.1);
    EXPECT_TRUE(close->ActiveSelf());
    scene.Layout();
    scene.Tap(scene.CentreOf(*close));
    scene.RunFor(0.1);
    EXPECT_EQ(events.names, (std::vector<std::string>{"loaded", "opening", "closed"}));
    // Closing must take the overlay out of the canvas, or it would go on swallowing the tap that
    // follows.
    EXPECT_EQ(scene.canvasNode->Find("AdOverlay"), nullptr);
    scene.Tap({540, 960});
    EXPECT_EQ(underneathClicks, 1) << "input reaches the game again";
}

TEST(AdNetworkStandIn, RewardedOverlayCanBeClosedAtOnceForfeitingTheReward) {
    test::AdsScene scene(Quick(), false);
    Events events;
    RewardedAd ad("unit");
    LoadAndShow(scene, ad, events);
    Node* close = scene.canvasNode->Find("AdOverlay/AdCloseButton");
    ASSERT_NE(close, nullptr);
    // Unlike an interstitial, a rewarded ad offers its close button from the start.
    EXPECT_TRUE(close->ActiveSelf());
    scene.Layout();
    scene.Tap(scene.CentreOf(*close));
    // Runs past the moment the countdown would have ended, to show that no reward turns up later.
    scene.RunFor(3);
    EXPECT_EQ(events.names, (std::vector<std::string>{"loaded", "opening", "closed"}));
}

TEST(AdNetworkStandIn, DestroyedAdsHearNothingMore) {
    test::AdsScene scene(Quick(), false);
    Events events;
    // Held by pointer so that it can be destroyed while its load is still pending. The run
    // afterwards passes the latency of 0.5 s, when the answer would have come.
    auto ad = std::make_unique<RewardedAd>("unit");
    Watch(*ad, events);
    ad->LoadAd({});
    ad.reset();
    scene.RunFor(1);
    EXPECT_TRUE(events.names.empty());
}

TEST(AdNetworkStandIn, BannersAreDrawnInTheirPlacesOnceLoaded) {
    test::AdsScene scene(Quick(), false);
    // Banner sizes are given in dp and rectangles in canvas units, so dp are turned into pixels
    // and then divided by the canvas scale. With 3 pixels to a dp and a scale of 1.5, one dp would
    // be 2 units and a banner of 50 dp 100 units high.
    const float unitsPerDp = Canvas::DpToPx(1) / scene.canvas->ScaleFactor();

    BannerView bottom("unit", {320, 50}, AdPosition::Bottom);
    bottom.LoadAd({});
    EXPECT_EQ(scene.canvasNode->Find("AdBanner"), nullptr) << "nothing until it has loaded";
    scene.RunFor(1);
    Node* panel = scene.canvasNode->Find("AdBanner");
    ASSERT_NE(panel, nullptr);
    scene.Layout();
    const Rect r = panel->Transform().worldRect;
    // Heights are measured upwards from the bottom edge, so a banner at the bottom starts at 0.
    EXPECT_NEAR(r.y, 0, 0.01f);
    EXPECT_NEAR(r.height, 50 * unitsPerDp, 0.01f);
    EXPECT_NEAR(r.width, 320 * unitsPerDp, 0.01f);
    EXPECT_NEAR(r.Center().x, scene.canvas->Size().x / 2, 0.01f);
    EXPECT_EQ(AdSimulator::VisibleBannerCount(), 1);

    bottom.Hide();
    scene.Frame();
    EXPECT_EQ(scene.canvasNode->Find("AdBanner"), nullptr);
    EXPECT_EQ(AdSimulator::VisibleBannerCount(), 0);
    // A hidden banner stays loaded: showing it again brings the panel back without another load
    // and without waiting for a frame.
    bottom.Show();
    EXPECT_NE(scene.canvasNode->Find("AdBanner"), nullptr);

    // A custom place: the top-left corner in dp from the screen's top-left.
    bottom.Destroy();
    BannerView middle("unit", {300, 250}, 40, 600);
    middle.LoadAd({});
    scene.RunFor(1);
    panel = scene.canvasNode->Find("AdBanner");
    ASSERT_NE(panel, nullptr);
    scene.Layout();
    const Rect m = panel->Transform().worldRect;
    EXPECT_NEAR(m.x, 40 * unitsPerDp, 0.01f);
    // The place counts down from the top while y grows upwards, so the banner's upper edge, y plus
    // height, is compared with the canvas height less 600 dp.
    EXPECT_NEAR(m.y + m.height, scene.canvas->Size().y - 600 * unitsPerDp, 0.01f);
}

TEST(AdNetworkStandIn, ScriptReadsTheEnvironmentAndRefusesNonsense) {
    struct Case {
        const char* ads;
        const char* latency;
        const char* reward;
        Fill fill;
        double loadLatency;
        RewardReport report;
        bool earlyClose;
        bool warns;
    };
    // An empty latency or reward keeps the default silently. An unknown word, a negative latency
    // or a huge one keeps it too, but with a warning. In the last row only the latency is at
    // fault, and the fill is still read.
    const Case cases[] = {
        {"nofill", "2.5", "twice", Fill::NoFill, 2.5, RewardReport::Twice, false, false},
        {"fail", "0", "after-close", Fill::Fail, 0, RewardReport::AfterClose, false, false},
        {"fill", "", "early-close", Fill::Fill, Script{}.loadLatency, RewardReport::OnCompletion, true, false},
        {"sometimes", "-1", "maybe", Fill::Fill, Script{}.loadLatency, RewardReport::OnCompletion, false, true},
        {"fill", "1e9", "", Fill::Fill, Script{}.loadLatency, RewardReport::OnCompletion, false, true},
    };
    for (const Case& c : cases) {
        setenv("TW_ADS", c.ads, 1);
        setenv("TW_AD_LATENCY", c.latency, 1);
        setenv("TW_AD_REWARD", c.reward, 1);
        Log::Capture log;
        const Script s = AdSimulator::ScriptFromEnvironment();
        EXPECT_EQ(s.fill, c.fill) << c.ads;
        EXPECT_DOUBLE_EQ(s.loadLatency, c.loadLatency) << c.latency;
        EXPECT_EQ(s.reward, c.report) << c.reward;
        // Early close is not a kind of report: it shows as an automatic close set before the ad's
        // end. A negative time means that none is set.
        EXPECT_EQ(s.autoCloseAfter >= 0 && s.autoCloseAfter < s.adLength, c.earlyClose) << c.reward;
        EXPECT_EQ(log.Contains("ignored") || log.Contains("not one of"), c.warns) << c.ads << c.latency;
    }
    // Reading "offline" also changes the device's connection, not just the script, so the bridge
    // starts clean here and is reset again at the end. The variables are removed as well, since
    // they would otherwise last for the rest of the process.
    AndroidBridge::Reset();
    setenv("TW_ADS", "offline", 1);
    EXPECT_EQ(AdSimulator::ScriptFromEnvironment().fill, Fill::Offline);
    EXPECT_FALSE(AndroidBridge::InternetReachable()) << "offline means the device is offline";
    unsetenv("TW_ADS");
    unsetenv("TW_AD_LATENCY");
    unsetenv("TW_AD_REWARD");
    AndroidBridge::Reset();
}

}  // namespace
}  // namespace tw
