// The second ad network behind the facade: where its contract differs from
// the first network's (a table run on both), and its own banner, interstitial
// and placement rules over the mediation layer.
#include <gtest/gtest.h>

#include <string>

#include "platform/mediation_layer.h"
#include "services/iron_source_manager.h"
#include "support/ads_scene.h"

namespace tw {
namespace {

using Script = AdSimulator::Script;
using Fill = AdSimulator::Fill;

// What a caller saw of one request.
struct Seen {
    // finished and closed count runs of the caller's own callbacks, so a callback run twice shows
    // up as 2 and does not pass for one.
    int finished = 0;
    int closed = 0;
    bool closedAtOnce = false;  // inside the request call itself
    int fullScreenShows = 0;
    // Compares all four fields, so each row of the table below has to state every one of them.
    bool operator==(const Seen&) const = default;
};

// GoogleTest prints a failed comparison through this operator; without it the message would show
// raw bytes.
std::ostream& operator<<(std::ostream& os, const Seen& s) {
    return os << "{finished " << s.finished << ", closed " << s.closed << ", at once " << s.closedAtOnce
              << ", shows " << s.fullScreenShows << "}";
}

// Summing both kinds lets one column of the table serve the interstitial request and the video
// requests alike.
int FullScreenShows() {
    return test::AdsScene::CountCalls("Show Interstitial") + test::AdsScene::CountCalls("Show Rewarded");
}

enum class Request { ForcedVideoAtOnce, InterstitialBeforeLoad, ForcedVideoLoaded };

// Each call builds its own scene, so nothing loaded, shown or counted for one network reaches the
// run for the other. The callbacks write into seen by reference while the scene's time runs.
Seen RunRequest(bool useAdMob, const Script& script, Request request) {
    test::AdsScene scene(script, true, useAdMob);
    Seen seen;
    auto onFinish = [&] { ++seen.finished; };
    auto onClose = [&] { ++seen.closed; };
    switch (request) {
        // Asked before any time has run, so no video can have loaded yet.
        case Request::ForcedVideoAtOnce:
            AdvertisementManager::ShowRewardedVideoAd(RewardedAdSlot::NoSkip, onFinish, onClose, 0.5f);
            break;
        // This request takes no callbacks, so finished and closed stay 0 in its row and only the
        // show count tells the networks apart.
        case Request::InterstitialBeforeLoad:
            AdvertisementManager::ShowInterstitialAd(InterstitialAdSlot::Skip, 5);
            break;
        case Request::ForcedVideoLoaded:
            // Gives the video time to load before it is asked for.
            scene.RunFor(1);
            AdvertisementManager::ShowRewardedVideoAd(RewardedAdSlot::NoSkip, onFinish, onClose, 0.5f);
            break;
    }
    // Has to be read before time runs on: a close counted by now came from inside the request
    // call. In the "no video" row the first network still has 0 closes here, giving false, and
    // reaches its 1 close during the run below.
    seen.closedAtOnce = seen.closed > 0;
    // Long enough to cover the slow fill's latency of 2 and the first network's wait for a video
    // that never comes.
    scene.RunFor(8);
    seen.fullScreenShows = FullScreenShows();
    return seen;
}

TEST(SecondAdNetwork, DiffersFromTheFirstWhereItsContractSays) {
    Script noFill = test::QuickAds();
    noFill.fill = Fill::NoFill;
    Script slowFill = test::QuickAds();
    slowFill.loadLatency = 2;
    Script lateReward = test::QuickAds();
    lateReward.autoCloseAfter = -1;
    lateReward.reward = AdSimulator::RewardReport::AfterClose;
    // first and second are written in the field order of Seen: finished, closed, closed at once,
    // shows. So {0, 1, true, 0} means no finish, one close inside the call and no ad on screen.
    struct Case {
        const char* name;
        Script script;
        Request request;
        Seen first, second;
    };
    const Case cases[] = {
        // No video: the first network waits out its time, the second closes in the call.
        {"no video", noFill, Request::ForcedVideoAtOnce, {0, 1, false, 0}, {0, 1, true, 0}},
        // No interstitial ready yet: the first shows it once loaded, the second shows nothing.
        {"no interstitial ready", slowFill, Request::InterstitialBeforeLoad, {0, 0, false, 1}, {0, 0, false, 0}},
        // The reward reported after the close: only the second network's finish wait survives it.
        {"reward after close", lateReward, Request::ForcedVideoLoaded, {0, 1, false, 1}, {1, 1, false, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Ads close themselves or are closed here; nobody taps.
        Script script = c.script;
        // Works on a copy because the table is const. Only the late reward script has a negative
        // value; its ad then closes 0.1 after its full length, so the reward is earned but
        // reported after the close.
        if (script.autoCloseAfter < 0) script.autoCloseAfter = script.adLength + 0.1;
        EXPECT_EQ(RunRequest(true, script, c.request), c.first) << "first network";
        EXPECT_EQ(RunRequest(false, script, c.request), c.second) << "second network";
    }
}

// The load calls are checked straight after the scene is built, since they belong to the start;
// whether the ads are ready is checked only after time has run.
TEST(SecondAdNetwork, InitLoadsTheBannerAndInterstitialAndTheLayerItsOwnVideo) {
    test::AdsScene scene(test::QuickAds(), true, false);
    EXPECT_TRUE(MediationLayer::Calls().Contains("Init thumpwell-android-key"));
    EXPECT_TRUE(MediationLayer::Calls().Contains("LoadBanner BottomBanner"));
    EXPECT_TRUE(MediationLayer::Calls().Contains("LoadInterstitial"));
    EXPECT_EQ(scene.CountCalls("Load Rewarded"), 1) << "the layer loads its video by itself";
    EXPECT_EQ(scene.CountCalls("Load Interstitial"), 1);
    EXPECT_EQ(AdMobManager::Instance(), nullptr) << "the first adapter stays asleep";
    scene.RunFor(1);
    EXPECT_TRUE(AdvertisementManager::IsLoadedBannerAd());
    EXPECT_TRUE(MediationLayer::IsRewardedVideoAvailable());
}

// The scene is made without its manager, so that the ads-off state is set before
// BuildAdvertisementManager starts the banner load.
TEST(SecondAdNetwork, OneBottomBannerServesBothSlotsAndHidesWhenLoadedWithAdsOff) {
    for (bool adsOff : {false, true}) {
        SCOPED_TRACE(adsOff ? "ads off" : "ads on");
        test::AdsScene scene(test::QuickAds(), false);
        GameManager::SetVIPState(adsOff);
        BuildAdvertisementManager(scene.scene.Root(), false);
        scene.RunFor(1);
        // With ads off the banner still loads but stays hidden, hence 0 against 1.
        EXPECT_EQ(AdSimulator::VisibleBannerCount(), adsOff ? 0 : 1);
        Node& rect = scene.scene.Root().CreateChild("Rect");
        AdvertisementManager::ShowBannerAd(BannerSlot::Middle, rect, BannerAnchor::Top);
        // Expected in both passes: an explicit show brings the banner up even with ads off.
        EXPECT_EQ(AdSimulator::VisibleBannerCount(), 1) << "the middle slot shows the one bottom banner";
        AdvertisementManager::HideBannerAd(BannerSlot::Middle);
        EXPECT_EQ(AdSimulator::VisibleBannerCount(), 0);
        AdvertisementManager::ShowBannerAd(BannerSlot::Bottom, rect, BannerAnchor::Bottom);
        AdvertisementManager::HideBannerAd(BannerSlot::Bottom);
        EXPECT_EQ(AdSimulator::VisibleBannerCount(), 0);
    }
}

// The flag is read at three times: before any show, 1 after the request while the ad is still up,
// and 3 after it, when the ad has closed by itself.
TEST(SecondAdNetwork, InterstitialFlagMarksTheLastCloseAndTheNextIsLoaded) {
    test::AdsScene scene(test::QuickAds(), true, false);
    scene.RunFor(1);
    EXPECT_FALSE(AdvertisementManager::IsFinishInterstitialAd()) << "false until the first close";
    AdvertisementManager::ShowInterstitialAd(InterstitialAdSlot::Skip, 0.5f);
    EXPECT_TRUE(MediationLayer::Calls().Contains("ShowInterstitial Skip"));
    scene.RunFor(1);
    EXPECT_FALSE(AdvertisementManager::IsFinishInterstitialAd());
    scene.RunFor(2);
    EXPECT_TRUE(AdvertisementManager::IsFinishInterstitialAd());
    // One load from the start and one after the close make 2.
    EXPECT_EQ(scene.CountCalls("Load Interstitial"), 2) << "the next one loads after the close";
}

TEST(SecondAdNetwork, PlayerRequestUsesTheCallersSlotAndANewShowReplacesTheOldWaits) {
    Script s = test::QuickAds();
    // A negative value keeps the ad open until the test calls Close, so the test decides whether
    // the close comes before or after the reward.
    s.autoCloseAfter = -1;
    test::AdsScene scene(s, true, false);
    scene.RunFor(1);
    bool busy = false;
    int firstFinished = 0, secondFinished = 0;
    AdvertisementManager::ShowRewardedVideoAd(RewardedAdSlot::Click, [&] { ++firstFinished; }, [&] { busy = false; },
                                              busy);
    EXPECT_TRUE(MediationLayer::Calls().Contains("ShowRewardedVideo Click"));
    EXPECT_TRUE(AdvertisementManager::IsShowingRewardedVideoAd());
    AdSimulator::Close();  // closed before the reward
    // Time for the close to reach the caller and for the next video to load, which the second show
    // needs.
    scene.RunFor(3.5);
    EXPECT_FALSE(busy);
    EXPECT_FALSE(AdvertisementManager::IsShowingRewardedVideoAd());
    // The layer loads the next video; a new show abandons the first's finish wait.
    ASSERT_TRUE(MediationLayer::IsRewardedVideoAvailable());
    AdvertisementManager::ShowRewardedVideoAd(RewardedAdSlot::NoSkip, [&] { ++secondFinished; }, {}, 0.5f);
    // This time the ad runs long enough to earn its reward before it is closed, unlike the first
    // one.
    scene.RunFor(2.1);
    AdSimulator::Close();
    scene.RunFor(0.5);
    // The first request's finish wait must not take the second video's reward as its own.
    EXPECT_EQ(firstFinished, 0);
    EXPECT_EQ(secondFinished, 1);
}

TEST(SecondAdNetwork, AFailedShowEndsTheFlowInsteadOfWaitingForEver) {
    Script s = test::QuickAds();
    // The video loads as usual and only showing it fails, so the request gets past the
    // availability check.
    s.showFails = true;
    test::AdsScene scene(s, true, false);
    scene.RunFor(1);
    int closed = 0;
    AdvertisementManager::ShowRewardedVideoAd(RewardedAdSlot::NoSkip, {}, [&] { ++closed; }, 0.5f);
    // A short run is enough: the close callback must come from the failure itself and exactly
    // once, and the showing state must be cleared with it.
    scene.RunFor(0.2);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(AdvertisementManager::IsShowingRewardedVideoAd());
}

}  // namespace
}  // namespace tw
