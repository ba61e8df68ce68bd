/*
 * Runs one banner, one interstitial and one rewarded video on the ad simulator and passes their
 * results to the game's subscribers. All of it shares a single Layer, where each kind of ad has a
 * Forward listener whose callbacks Init fills in through Subscribe. Init must come first, as the
 * load calls start nothing without it. The rewarded video then keeps its own cycle, loading again
 * after a close, a failed show or, with a delay, a failed load.
 */
#include "platform/mediation_layer.h"

#include <memory>

#include "engine/canvas.h"
#include "engine/log.h"
#include "platform/ad_simulator.h"
#include "platform/callback_queue.h"

namespace tw {
namespace {

// Phones get the short strip, screens of this diagonal and more the tall one.
constexpr float kTabletShortSideDp = 600;
constexpr int kPhoneBannerHeight = 50;
constexpr int kTabletBannerHeight = 90;

struct Layer;
Layer& TheLayer();

// The simulator answers each ad object through one of these.
class Forward : public AdListener {
public:
    // Empty callbacks are skipped, so each kind of ad sets only those it needs; the banner sets
    // just loaded and loadFailed.
    std::function<void()> loaded, opening, rewarded, closed;
    std::function<void(const AdError&)> loadFailed, showFailed;

private:
    void AdLoaded() override { if (loaded) loaded(); }
    void AdFailedToLoad(const AdError& e) override { if (loadFailed) loadFailed(e); }
    void AdOpening() override { if (opening) opening(); }
    void AdFailedToShow(const AdError& e) override { if (showFailed) showFailed(e); }
    // The reward's details are dropped here, as the layer's event carries none.
    void AdEarnedReward(const AdReward&) override { if (rewarded) rewarded(); }
    void AdClosed() override { if (closed) closed(); }
};

// Reset clears fields one by one instead of replacing the Layer, so the listeners stay in place
// with their callbacks.
struct Layer {
    bool initialized = false;
    bool paused = false;
    uint64_t generation = 0;  // a Reset voids retries still queued
    MediationLayer::Events events;
    // Null until first registered. The interstitial and the rewarded video are then reused for
    // later loads, while LoadBanner registers a new banner each time.
    std::shared_ptr<AdState> banner, interstitial, rewarded;
    Forward bannerListener, interstitialListener, rewardedListener;
    CallRecord record{"Mediation layer"};
};

Layer& TheLayer() {
    static Layer layer;
    return layer;
}

// Takes a pointer to the member and reads the subscriber at the moment of the event, so one
// replaced after Init is still honoured and an empty one is skipped.
template <class... A, class F>
void Emit(F MediationLayer::Events::*event, A&&... args) {
    if (const F& f = TheLayer().events.*event) f(std::forward<A>(args)...);
}

void LoadRewarded() {
    Layer& l = TheLayer();
    if (!l.rewarded) l.rewarded = AdSimulator::Register(AdFormat::Rewarded, "mediation/rewarded", l.rewardedListener);
    AdSimulator::Load(l.rewarded);
}

void RetryRewardedLater() {
    // The initialized flag alone is not enough: after a Reset and a new Init it is true again, and
    // an old retry would start a load beside the new cycle.
    const uint64_t generation = TheLayer().generation;
    CallbackQueue::Post(
        [generation] {
            if (TheLayer().generation == generation && TheLayer().initialized) LoadRewarded();
        },
        MediationLayer::kRewardedRetrySeconds);
}

void Subscribe(Layer& l) {
    using E = MediationLayer::Events;
    l.bannerListener.loaded = [] { Emit(&E::bannerLoaded); };
    l.bannerListener.loadFailed = [](const AdError& e) { Emit(&E::bannerLoadFailed, e); };
    l.interstitialListener.loaded = [] { Emit(&E::interstitialReady); };
    l.interstitialListener.loadFailed = [](const AdError& e) { Emit(&E::interstitialLoadFailed, e); };
    l.interstitialListener.showFailed = [](const AdError& e) { Emit(&E::interstitialShowFailed, e); };
    l.interstitialListener.closed = [] { Emit(&E::interstitialClosed); };
    // The layer keeps a rewarded video ready by itself.
    l.rewardedListener.loaded = [] { Emit(&E::rewardedVideoAvailabilityChanged, true); };
    // Subscribers hear nothing of a failed load; the layer just tries again after
    // kRewardedRetrySeconds.
    l.rewardedListener.loadFailed = [](const AdError&) { RetryRewardedLater(); };
    // The video is used up once it opens, so availability goes false here and true again with the
    // next load.
    l.rewardedListener.opening = [] { Emit(&E::rewardedVideoAvailabilityChanged, false); };
    l.rewardedListener.rewarded = [] { Emit(&E::rewardedVideoRewarded); };
    // The close is reported before the next load is asked for, so subscribers hear of it first.
    l.rewardedListener.closed = [] {
        Emit(&E::rewardedVideoClosed);
        LoadRewarded();
    };
    l.rewardedListener.showFailed = [](const AdError& e) {
        Emit(&E::rewardedVideoShowFailed, e);
        LoadRewarded();
    };
}

}  // namespace

void MediationLayer::Init(const std::string& appKey) {
    Layer& l = TheLayer();
    l.record.Add(Concat("Init ", appKey));
    // A repeated Init is recorded but otherwise ignored, so the first key stays and no second
    // rewarded load starts.
    if (l.initialized) return;
    AdSimulator::Initialize(appKey);
    l.initialized = true;
    // The callbacks have to be in place before the first load can report back.
    Subscribe(l);
    LoadRewarded();
}

bool MediationLayer::Initialized() { return TheLayer().initialized; }

MediationLayer::Events& MediationLayer::Subscribers() { return TheLayer().events; }

AdSize MediationLayer::AdaptiveBannerSize() {
    const Vector2 screen = Canvas::ScreenSize();
    const float widthDp = Canvas::PxToDp(screen.x);
    const float shortSide = Canvas::PxToDp(std::min(screen.x, screen.y));
    // The height follows the short side, so turning the screen does not change it, while the width
    // is the current one. A screen of 800 by 1280 dp gives 800 by 90, one of 360 by 740 gives 360
    // by 50, and a short side of exactly 600 gets the tall strip.
    return {static_cast<int>(widthDp), shortSide >= kTabletShortSideDp ? kTabletBannerHeight : kPhoneBannerHeight};
}

void MediationLayer::LoadBanner(const std::string& placement) {
    Layer& l = TheLayer();
    l.record.Add(Concat("LoadBanner ", placement));
    if (!l.initialized) {
        Log::Warning("Mediation layer: a banner asked for before Init");
        return;
    }
    // The old banner is destroyed before its pointer is replaced, so the layer holds at most one.
    if (l.banner) AdSimulator::Destroy(l.banner);
    l.banner = AdSimulator::Register(AdFormat::Banner, Concat("mediation/banner/", placement), l.bannerListener);
    l.banner->size = AdaptiveBannerSize();
    l.banner->position = AdPosition::Bottom;
    AdSimulator::Load(l.banner);
}

void MediationLayer::DisplayBanner() {
    Layer& l = TheLayer();
    l.record.Add("DisplayBanner");
    if (l.banner) AdSimulator::SetBannerVisible(l.banner, true);
}

void MediationLayer::HideBanner() {
    Layer& l = TheLayer();
    l.record.Add("HideBanner");
    if (l.banner) AdSimulator::SetBannerVisible(l.banner, false);
}

void MediationLayer::DestroyBanner() {
    Layer& l = TheLayer();
    if (!l.banner) return;
    AdSimulator::Destroy(l.banner);
    l.banner.reset();
}

void MediationLayer::LoadInterstitial() {
    Layer& l = TheLayer();
    l.record.Add("LoadInterstitial");
    if (!l.initialized) return;
    if (!l.interstitial)
        l.interstitial = AdSimulator::Register(AdFormat::Interstitial, "mediation/interstitial", l.interstitialListener);
    AdSimulator::Load(l.interstitial);
}

bool MediationLayer::IsInterstitialReady() {
    const Layer& l = TheLayer();
    return l.interstitial && l.interstitial->loaded;
}

void MediationLayer::ShowInterstitial(const std::string& placement) {
    Layer& l = TheLayer();
    l.record.Add(Concat("ShowInterstitial ", placement));
    // Readiness is not checked here; a failure the simulator reports arrives as
    // interstitialShowFailed. If no interstitial was ever asked for, the call is only recorded.
    if (l.interstitial) AdSimulator::Show(l.interstitial);
}

bool MediationLayer::IsRewardedVideoAvailable() {
    const Layer& l = TheLayer();
    return l.rewarded && l.rewarded->loaded;
}

void MediationLayer::ShowRewardedVideo(const std::string& placement) {
    Layer& l = TheLayer();
    l.record.Add(Concat("ShowRewardedVideo ", placement));
    // Works like ShowInterstitial, except that a reported failure also starts a new load.
    if (l.rewarded) AdSimulator::Show(l.rewarded);
}

void MediationLayer::OnApplicationPause(bool paused) {
    Layer& l = TheLayer();
    l.paused = paused;
    l.record.Add(Concat("OnApplicationPause ", paused ? 1 : 0));
}

const CallRecord& MediationLayer::Calls() { return TheLayer().record; }

void MediationLayer::Reset() {
    Layer& l = TheLayer();
    // The simulator has to let go of each ad while the layer still holds its pointer.
    for (auto* ad : {&l.banner, &l.interstitial, &l.rewarded})
        if (*ad) AdSimulator::Destroy(*ad);
    const uint64_t generation = l.generation + 1;
    l.record.Clear();
    l.initialized = false;
    l.paused = false;
    // Subscribers go too, so the game must set them again before the next Init.
    l.events = {};
    l.banner.reset();
    l.interstitial.reset();
    l.rewarded.reset();
    l.generation = generation;
}

}  // namespace tw
