// The ad facade over the first network's adapter: the rules of a rewarded
// request (busy flag, offline, on-finish and on-close in either order, a
// missing video), the forced video, the interstitial cycle and the banners.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log.h"
#include "platform/ad_network.h"
#include "platform/banner_view.h"
#include "support/ads_scene.h"

namespace tw {
namespace {

using Script = AdSimulator::Script;
using Fill = AdSimulator::Fill;
using RewardReport = AdSimulator::RewardReport;

// A caller of a rewarded video as the screens are: a busy flag, counts of
// both actions, and the order they came in.
struct Caller {
    // The request sets this through the reference it gets, and in this struct only the close
    // action clears it. A flow that never closed would leave it true and block every later Ask.
    bool waitingForAd = false;
    int finished = 0;
    int closed = 0;
    std::vector<std::string> order;

    // The lambda holds a pointer to this Caller, so the Caller must stay where it is for as long
    // as an action can still run.
    std::function<void()> OnFinish() {
        return [this] {
            ++finished;
            order.push_back("finish");
        };
    }
    // One request may run this more than once, as the tables below show, so clearing the flag has
    // to be harmless when repeated. The count and the order keep every run visible.
    std::function<void()> OnClose() {
        return [this] {
            ++closed;
            waitingForAd = false;
            order.push_back("close");
        };
    }
    // The bool as last argument selects the player's request. The tests of the forced video pass a
    // wait in seconds in that position instead.
    void Ask() { AdvertisementManager::ShowRewardedVideoAd(RewardedAdSlot::Click, OnFinish(), OnClose(), waitingForAd); }
};

TEST(AdvertisementManager, AdapterLoadsFullScreenAdsOnceOnline) {
    AndroidBridge::Reset();
    test::AdsScene scene(test::QuickAds());
    // CountCalls matches a part of a recorded call: the full line with its unit counts one ad,
    // while "Load Rewarded" alone counts both rewarded units.
    EXPECT_EQ(scene.CountCalls("Initialize thumpwell-android"), 1);
    EXPECT_EQ(scene.CountCalls("Load Interstitial thumpwell/interstitial-skip"), 1);
    EXPECT_EQ(scene.CountCalls("Load Rewarded thumpwell/rewarded-noskip"), 1);
    EXPECT_EQ(scene.CountCalls("Load Rewarded thumpwell/rewarded-click"), 1);
    EXPECT_EQ(scene.CountCalls("Load Banner"), 0) << "banners wait for their first show";
}

TEST(AdvertisementManager, OfflineStartLoadsNothingUntilTheDeviceIsOnline) {
    test::UiScene ui(1080, 1920);
    test::ResetOutsideServices(test::QuickAds());
    // Set after the outside services are reset and before the managers are built, so that no frame
    // of this test runs online by accident.
    AndroidBridge::SetOnline(false);
    BuildAdvertisementManager(ui.scene.Root());
    for (int i = 0; i < 180; ++i) ui.Frame();
    EXPECT_EQ(test::AdsScene::CountCalls("Load"), 0);
    AndroidBridge::SetOnline(true);
    // Nothing here tells the adapter that the network is back. It has to notice by itself within
    // these 61 frames and then make the loads it held back, one interstitial and two rewarded
    // units.
    for (int i = 0; i < 61; ++i) ui.Frame();
    EXPECT_EQ(test::AdsScene::CountCalls("Load Interstitial"), 1);
    EXPECT_EQ(test::AdsScene::CountCalls("Load Rewarded"), 2);
}

TEST(AdvertisementManager, DevelopmentBuildUsesTheSampleUnitsAndBrokenListsFallBackToThem) {
    test::UiScene ui(1080, 1920);
    test::ResetOutsideServices(test::QuickAds());
    auto tree = std::make_unique<Node>("Ads");
    AdvertisementManager& ads = tree->AddComponent<AdvertisementManager>();
    Node& adapter = tree->CreateChild("AdMobManager");
    // The adapter's node is switched off before the component goes on, and this test never
    // switches it on. After a single frame Instance() must answer all the same.
    adapter.SetActive(false);
    AdMobManager::Settings settings;
    settings.developmentBuild = true;
    ads.adMobManager = &adapter.AddComponent<AdMobManager>(settings);
    // Moving the owning pointer leaves the nodes where they are, so the adapter pointer stored in
    // the facade and the ads reference stay valid.
    ui.scene.Root().AddChild(std::move(tree));
    ui.Frame();
    AdMobManager& m = *AdMobManager::Instance();
    EXPECT_EQ(m.BannerUnitId(BannerSlot::Bottom), AdNetwork::kSampleBannerUnit);
    EXPECT_EQ(m.BannerUnitId(BannerSlot::Middle), AdNetwork::kSampleBannerUnit);
    EXPECT_EQ(m.InterstitialUnitId(), AdNetwork::kSampleInterstitialUnit);
    EXPECT_EQ(m.RewardedUnitId(RewardedAdSlot::NoSkip), AdNetwork::kSampleRewardedUnit);
    EXPECT_EQ(m.RewardedUnitId(RewardedAdSlot::Click), AdNetwork::kSampleRewardedUnit);

    // A configured list one id short.
    m.settings.developmentBuild = false;
    // Two rewarded slots share this list, which now holds one id. NoSkip takes the first entry,
    // while Click finds none and falls back to the sample unit with a warning in the log.
    m.settings.androidRewardedIds = {"only-one"};
    Log::Capture log;
    // Run again by hand after the settings change, with the log already being captured, so that
    // the warning about the short list is caught.
    m.Init();
    EXPECT_EQ(m.RewardedUnitId(RewardedAdSlot::NoSkip), "only-one");
    EXPECT_EQ(m.RewardedUnitId(RewardedAdSlot::Click), AdNetwork::kSampleRewardedUnit);
    EXPECT_TRUE(log.Contains("missing"));
}

// Each row runs one player request against its own network script and checks the reward count, the
// flag and the order of the actions.
TEST(AdvertisementManager, PlayerRequestEndsAsTheNetworkReports) {
    struct Case {
        const char* name;
        Script script;
        // How often the reward may be granted. It is 1 even when the network reports the reward
        // twice, and 0 when the video closes before the reward or the reward comes after the
        // close.
        int finished;
        std::vector<std::string> order;  // the first actions, in order
    };
    // Gives a changed copy of the quick script, so that each row states only what differs and the
    // table can stay const.
    auto with = [](auto change) {
        Script s = test::QuickAds();
        change(s);
        return s;
    };
    const Case cases[] = {
        // The game is paused under the video: the reward and the close both
        // reach it as the video closes, the adapter's close wait first.
        {"watched", test::QuickAds(), 1, {"close", "finish", "close"}},
        // The facade's own 3-s wait closes first, while the video still plays.
        {"long video", with([](Script& s) {
             // Both times lie past the 3 s wait and well inside the 8 s the loop runs. The first
             // close therefore comes with the video still up, and the reward that follows must
             // still be granted.
             s.adLength = 4;
             s.autoCloseAfter = 4.5;
         }),
         1, {"close", "finish", "close"}},
        {"closed before the reward", with([](Script& s) { s.autoCloseAfter = 1; }), 0, {"close"}},
        {"reward twice", with([](Script& s) { s.reward = RewardReport::Twice; }), 1, {"close", "finish", "close"}},
        // On this network a reward after the close grants nothing.
        {"reward after close", with([](Script& s) { s.reward = RewardReport::AfterClose; }), 0, {"close", "close"}},
        {"no fill", with([](Script& s) { s.fill = Fill::NoFill; }), 0, {"close", "close"}},
        {"show fails", with([](Script& s) { s.showFails = true; }), 0, {"close"}},
    };
    for (const Case& c : cases) {
        // A new scene for each row, so that no loaded ad or pending wait of the row before can
        // answer this request.
        test::AdsScene scene(c.script);
        scene.RunFor(1);  // the start-up loads have answered
        Caller caller;
        caller.Ask();
        // The flag must be up before the call returns, because a second tap could come before the
        // next frame.
        EXPECT_TRUE(caller.waitingForAd) << c.name;
        EXPECT_TRUE(caller.order.empty()) << c.name << ": nothing runs inside the request";
        scene.RunFor(8);
        EXPECT_EQ(caller.finished, c.finished) << c.name;
        // At least one, not exactly one: the facade and the adapter each keep a wait of their own,
        // and either may close a flow that has already closed.
        EXPECT_GE(caller.closed, 1) << c.name;
        EXPECT_FALSE(caller.waitingForAd) << c.name;
        // Only the first actions are compared. A record of close, finish, close, close is cut to
        // three and matches the "watched" row, while a record shorter than expected is left alone
        // and fails.
        if (caller.order.size() > c.order.size()) caller.order.resize(c.order.size());
        EXPECT_EQ(caller.order, c.order) << c.name;
    }
}

TEST(AdvertisementManager, ASecondTapWhileWaitingIsIgnored) {
    test::AdsScene scene(test::QuickAds());
    scene.RunFor(1);
    Caller caller;
    caller.Ask();
    // No frame has run since the first Ask, so this tap can be refused only because the flag was
    // set inside that call. The third tap, half a second later, meets the same flag.
    caller.Ask();
    scene.RunFor(0.5);
    caller.Ask();
    EXPECT_EQ(scene.CountCalls("Show Rewarded"), 1);
    scene.RunFor(8);
    // The ignored taps must not leave their finish actions behind either, or one video would pay
    // more than once.
    EXPECT_EQ(caller.finished, 1);
    // Once the flag is clear the player may ask again.
    caller.Ask();
    scene.RunFor(8);
    EXPECT_EQ(scene.CountCalls("Show Rewarded"), 2);
    EXPECT_EQ(caller.finished, 2);
}

TEST(AdvertisementManager, OfflineRequestSwitchesWifiOnAndShowsTheCautionOnly) {
    test::AdsScene scene(test::QuickAds());
    int cautions = 0;
    scene.facade->settings.showInternetCaution = [&] { ++cautions; };
    scene.RunFor(1);
    // The network goes away after the start-up loads have answered. A video is ready by then, so
    // the refusal comes from the online check and not from an empty unit.
    AndroidBridge::SetOnline(false);
    Caller caller;
    caller.Ask();
    scene.RunFor(5);
    EXPECT_EQ(cautions, 1);
    EXPECT_TRUE(AndroidBridge::Calls().Contains("SetWifiEnabled 1"));
    // Neither action runs on this path, so nothing would clear the flag later. It has to be false
    // already, or the button would stay dead.
    EXPECT_FALSE(caller.waitingForAd);
    EXPECT_EQ(caller.finished + caller.closed, 0);
    // The bare word "Show" covers every kind of ad, not just the rewarded one.
    EXPECT_EQ(scene.CountCalls("Show"), 0);
}

TEST(AdvertisementManager, PlayerRequestAlwaysUsesTheClickUnit) {
    test::AdsScene scene(test::QuickAds());
    scene.RunFor(1);
    bool busy = false;
    // The slot asked for is NoSkip, yet the click unit has to be shown: the player's request does
    // not follow its slot argument. Both actions are empty, which the request must accept.
    AdvertisementManager::ShowRewardedVideoAd(RewardedAdSlot::NoSkip, {}, {}, busy);
    scene.Frame();
    EXPECT_EQ(scene.CountCalls("Show Rewarded thumpwell/rewarded-click"), 1);
}

// A forced video stands between the player and the next step, so its close action has to come
// whether or not a video could be shown.
TEST(AdvertisementManager, ForcedVideoAlwaysEndsInItsCloseAction) {
    struct Case {
        const char* name;
        Fill fill;
        // Seconds until a load answers. At 0.2 the ad is ready after the first second; at 30 the
        // load is still pending when the 0.5 s wait ends and when the test stops.
        double latency;
        bool shown;
    };
    const Case cases[] = {
        {"filled", Fill::Fill, 0.2, true},
        {"no fill", Fill::NoFill, 0.2, false},
        {"too slow for the wait", Fill::Fill, 30, false},
        {"offline", Fill::Offline, 0.2, false},
    };
    for (const Case& c : cases) {
        Script s = test::QuickAds();
        s.fill = c.fill;
        s.loadLatency = c.latency;
        test::AdsScene scene(s);
        scene.RunFor(1);
        int closed = 0;
        AdvertisementManager::ShowRewardedVideoAd(RewardedAdSlot::NoSkip, {}, [&] { ++closed; }, 0.5f);
        scene.RunFor(6);
        // Exactly one close is allowed here, unlike the player's request. A second one would carry
        // the flow on twice.
        EXPECT_EQ(closed, 1) << c.name;
        EXPECT_EQ(scene.CountCalls("Show Rewarded thumpwell/rewarded-noskip"), c.shown ? 1 : 0) << c.name;
    }
}

TEST(AdvertisementManager, ANewShowAbandonsTheWaitsOfTheLastOne) {
    Script s = test::QuickAds();
    s.loadLatency = 30;  // nothing loads in time
    test::AdsScene scene(s);
    int firstClosed = 0, secondClosed = 0;
    // Asked at 0 s with a 3 s wait, this one would close at 3 s. The second is asked at 1 s and
    // closes at 4 s, and the test runs to 6 s, so a count of 0 means the first was dropped and not
    // merely late.
    AdvertisementManager::ShowRewardedVideoAd(RewardedAdSlot::NoSkip, {}, [&] { ++firstClosed; }, 3);
    scene.RunFor(1);
    AdvertisementManager::ShowRewardedVideoAd(RewardedAdSlot::NoSkip, {}, [&] { ++secondClosed; }, 3);
    scene.RunFor(5);
    // The replaced caller hears nothing at all, not even a close. Code that starts a new show must
    // not count on the old one to end its flow.
    EXPECT_EQ(firstClosed, 0);
    EXPECT_EQ(secondClosed, 1);
}

TEST(AdvertisementManager, ARewardedUnitWhoseLoadFailedIsMadeAnewAtItsNextShow) {
    Script s = test::QuickAds();
    s.fill = Fill::NoFill;
    test::AdsScene scene(s);
    scene.RunFor(1);
    Script filled = test::QuickAds();
    // The start-up loads have already failed by now, and the new script serves the loads that
    // follow. The reward can be reached only if the request itself makes a new unit and loads it.
    AdSimulator::SetScript(filled);
    Caller caller;
    caller.Ask();
    scene.RunFor(8);
    EXPECT_EQ(caller.finished, 1) << "one no-fill does not end videos for the run";
}

TEST(AdvertisementManager, InterstitialShowsWhenLoadedAndIsReloadedAfterItCloses) {
    test::AdsScene scene(test::QuickAds());
    scene.RunFor(1);
    EXPECT_TRUE(AdvertisementManager::IsFinishInterstitialAd());
    AdvertisementManager::ShowInterstitialAd(InterstitialAdSlot::Skip, 0.5f);
    // The show counts as running as soon as it is asked for, before any frame, so a screen that
    // polls this cannot slip past the ad.
    EXPECT_FALSE(AdvertisementManager::IsFinishInterstitialAd());
    // Shorter than the 0.5 s wait, so the ad must come up because it is loaded and not because the
    // wait ran out.
    scene.RunFor(0.1);
    EXPECT_TRUE(AdSimulator::FullScreenShowing());
    scene.RunFor(3);
    EXPECT_FALSE(AdSimulator::FullScreenShowing());
    EXPECT_TRUE(AdvertisementManager::IsFinishInterstitialAd());
    // One load from start-up and one made after the close. The second that follows gives the new
    // ad time to arrive.
    EXPECT_EQ(scene.CountCalls("Load Interstitial"), 2);
    scene.RunFor(1);
    AdvertisementManager::ShowInterstitialAd(InterstitialAdSlot::Skip, 0.5f);
    scene.RunFor(0.1);
    EXPECT_TRUE(AdSimulator::FullScreenShowing()) << "the reloaded one serves the next request";
}

TEST(AdvertisementManager, InterstitialThatCannotShowEndsTheShow) {
    Script s = test::QuickAds();
    s.showFails = true;
    test::AdsScene scene(s);
    scene.RunFor(1);
    AdvertisementManager::ShowInterstitialAd(InterstitialAdSlot::Skip, 0.5f);
    scene.RunFor(1);
    EXPECT_TRUE(AdvertisementManager::IsFinishInterstitialAd());
    // A failed show uses up the interstitial just as a closed one does, so a second load must
    // follow although nothing was seen.
    EXPECT_EQ(scene.CountCalls("Load Interstitial"), 2);
}

TEST(AdvertisementManager, VideosShowWhateverTheAdsOffFlagWhileBannersHideWhenItTurnsOn) {
    test::AdsScene scene(test::QuickAds());
    Node& place = test::UiScene::Box(*scene.canvasNode, "Place", {0, -800}, {1080, 150});
    AdvertisementManager::ShowBannerAd(BannerSlot::Bottom, place, BannerAnchor::Bottom);
    scene.RunFor(1);
    EXPECT_EQ(AdSimulator::VisibleBannerCount(), 1);

    GameManager::SetVIPState(true);
    // No frame runs between the change of the flag and this check, so the banner has to be hidden
    // inside SetVIPState.
    EXPECT_EQ(AdSimulator::VisibleBannerCount(), 0);
    Caller caller;
    caller.Ask();
    scene.RunFor(8);
    EXPECT_EQ(caller.finished, 1);
}

TEST(AdvertisementManager, SecondNetworkChosenMeansNoAdsButFlowsStillEnd) {
    test::UiScene ui(1080, 1920);
    test::ResetOutsideServices(test::QuickAds());
    auto tree = std::make_unique<Node>("Ads");
    AdvertisementManager& ads = tree->AddComponent<AdvertisementManager>();
    // The facade is told not to use the adapter and is given none. This is set before the first
    // frame, in which the facade looks for its adapter and logs that it is missing.
    ads.settings.useAdMob = false;
    ui.scene.Root().AddChild(std::move(tree));
    Log::Capture log;
    ui.Frame();
    EXPECT_TRUE(log.Contains("adapter is missing"));
    Caller caller;
    caller.Ask();
    int forcedClosed = 0;
    AdvertisementManager::ShowRewardedVideoAd(RewardedAdSlot::NoSkip, {}, [&] { ++forcedClosed; }, 0.5f);
    // No time passes between the two requests and these checks. Without an adapter both closes
    // must run inside the calls, where a normal player request runs nothing before it returns.
    EXPECT_EQ(caller.closed, 1);
    EXPECT_FALSE(caller.waitingForAd);
    EXPECT_EQ(forcedClosed, 1);
    EXPECT_FALSE(AdvertisementManager::IsLoadedBannerAd());
}

// ---- Banner size and place -------------------------------------------------------

TEST(AdvertisementManager, BottomBannerIsTallerOnTablets) {
    struct Case {
        int width, height;
        // Turns pixels into inches and dp. The diagonal of the last row is about 1469 px, or 4.6
        // inches at 320 dpi, so it gets the phone height although its dpi equals that of the
        // 8-inch tablet.
        float dpi;
        int bannerHeight;
    };
    const Case cases[] = {
        {1080, 1920, 420, 50},  // a 5.2" phone
        {1200, 1920, 240, 90},  // a 9.4" tablet
        {1536, 2048, 320, 90},  // an 8" tablet
        {720, 1280, 320, 50},
    };
    for (const Case& c : cases) {
        test::AdsScene scene(test::QuickAds());
        Device::SetScreenSize(c.width, c.height);
        Device::SetNativeResolution(c.width, c.height);
        Device::SetDpi(c.dpi);
        GameManager::MeasureScreen();  // as the game state does at creation
        Node& place = test::UiScene::Box(*scene.canvasNode, "Place", {0, 0}, {1080, 150}, {0.5f, 0});
        const AdSize size = AdMobManager::GetBannerAdSize(BannerSlot::Bottom, place);
        EXPECT_EQ(size.height, c.bannerHeight) << c.width << "x" << c.height;
        // Full width of the canvas, in dp.
        EXPECT_EQ(size.width, static_cast<int>(c.width * 160.f / c.dpi)) << c.width;
    }
}

TEST(AdvertisementManager, MiddleBannerTakesItsFirstRectsPlaceAndKeepsIt) {
    test::AdsScene scene(test::QuickAds());
    // 1080 x 1920 at 420 dpi: the canvas is the reference one, 1 px a unit.
    Node& place = test::UiScene::Box(*scene.canvasNode, "Place", {0, 300}, {840, 700});
    // No frame runs before the place is measured, so the canvas is laid out by hand here.
    scene.Layout();
    const AdSize size = AdMobManager::GetBannerAdSize(BannerSlot::Middle, place);
    // 840 units give exactly 320 dp, and 700 units give 266.7, cut to 266. The lost fraction shows
    // again in the bottom-anchored position below.
    EXPECT_EQ(size.width, static_cast<int>(840 * 160.f / 420));
    EXPECT_EQ(size.height, static_cast<int>(700 * 160.f / 420));
    const Vector2 topAnchored = AdMobManager::GetBannerPosition(place, BannerAnchor::Top, size);
    // Canvas y runs up from the centre while a banner's y runs down from the top edge: 960 - 300 =
    // 660 px, or 251.4 dp.
    const float pivotFromTopDp = (1920 / 2.f - 300) * 160.f / 420;
    EXPECT_NEAR(topAnchored.y, pivotFromTopDp - size.height / 2.f, 0.01f) << "centred on the pivot";
    EXPECT_NEAR(topAnchored.x, 1080 * 160.f / 420 / 2 - size.width / 2.f, 0.01f);
    const Vector2 bottomAnchored = AdMobManager::GetBannerPosition(place, BannerAnchor::Bottom, size);
    // 251.4 + 133.3 - 266 gives about 118.8, against 118.4 when centred. The two anchors differ
    // here only by the dp fraction the height lost.
    EXPECT_NEAR(bottomAnchored.y, pivotFromTopDp + 700 * 160.f / 420 / 2 - size.height, 0.01f)
        << "lower edges lined up";

    AdvertisementManager::ShowBannerAd(BannerSlot::Middle, place, BannerAnchor::Top);
    BannerView* view = AdMobManager::Instance()->Banner(BannerSlot::Middle);
    ASSERT_NE(view, nullptr);
    // The place moves and shrinks after the first show. The second show must neither measure it
    // again nor make or load another view.
    place.Transform().anchoredPosition = {0, -500};
    place.Transform().sizeDelta = {400, 100};
    AdvertisementManager::HideBannerAd(BannerSlot::Middle);
    AdvertisementManager::ShowBannerAd(BannerSlot::Middle, place, BannerAnchor::Top);
    EXPECT_EQ(AdMobManager::Instance()->Banner(BannerSlot::Middle), view) << "the view is made once";
    EXPECT_EQ(view->Size(), size);
    EXPECT_EQ(scene.CountCalls("Load Banner"), 1);
}

TEST(AdvertisementManager, ValuesThatAreNoSlotReachNoAdAndEndTheirFlow) {
    test::AdsScene scene(test::QuickAds());
    scene.RunFor(1);  // the start-up loads have answered
    Node& place = test::UiScene::Box(*scene.canvasNode, "Place", {0, 0}, {600, 300});
    // Counted once the start-up loads are done, so any call recorded later must come from the
    // values tried below.
    const int calls = static_cast<int>(AdSimulator::Calls().Lines().size());
    for (int value : {-1, 2, 7, 1 << 30}) {  // 2: each kind's count
        SCOPED_TRACE(value);
        const auto banner = static_cast<BannerSlot>(value);
        AdMobManager::ShowBannerAd(banner, place, BannerAnchor::Top);
        AdMobManager::HideBannerAd(banner);
        EXPECT_EQ(AdMobManager::Instance()->Banner(banner), nullptr);
        EXPECT_EQ(AdMobManager::Instance()->BannerUnitId(banner), "");
        const auto rewarded = static_cast<RewardedAdSlot>(value);
        EXPECT_EQ(AdMobManager::Instance()->RewardedUnitId(rewarded), "");
        int closed = 0, finished = 0;
        AdMobManager::ShowRewardedAd(rewarded, [&] { ++finished; }, [&] { ++closed; }, 1);
        EXPECT_EQ(closed, 1) << "the flow is over at once";
        EXPECT_EQ(finished, 0);
        // Nothing can be checked at once here. The 3 s run after the loop outlasts this 1 s wait,
        // and an unchanged number of calls then shows that no ad came of it.
        AdMobManager::ShowInterstitialAd(static_cast<InterstitialAdSlot>(value), 1);
    }
    scene.RunFor(3);
    EXPECT_EQ(static_cast<int>(AdSimulator::Calls().Lines().size()), calls) << "no ad was loaded or shown";
    EXPECT_EQ(AdSimulator::VisibleBannerCount(), 0);
}

TEST(AdvertisementManager, BannerLoadedFlagIsSharedAndResetByEachNewView) {
    test::AdsScene scene(test::QuickAds());
    Node& place = test::UiScene::Box(*scene.canvasNode, "Place", {0, 0}, {600, 300});
    EXPECT_FALSE(AdvertisementManager::IsLoadedBannerAd());
    AdvertisementManager::ShowBannerAd(BannerSlot::Bottom, place, BannerAnchor::Bottom);
    scene.RunFor(1);
    EXPECT_TRUE(AdvertisementManager::IsLoadedBannerAd());
    AdvertisementManager::ShowBannerAd(BannerSlot::Middle, place, BannerAnchor::Top);
    // The bottom banner is still loaded and visible, but the one flag now speaks for the newest
    // view. A caller cannot use it to ask about a particular slot.
    EXPECT_FALSE(AdvertisementManager::IsLoadedBannerAd());
    scene.RunFor(1);
    EXPECT_TRUE(AdvertisementManager::IsLoadedBannerAd());
    EXPECT_EQ(AdSimulator::VisibleBannerCount(), 2);
}

}  // namespace
}  // namespace tw
