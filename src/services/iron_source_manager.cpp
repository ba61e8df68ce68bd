/*
 * Connects the mediation layer's event callbacks to static flags, and starts ads by placement
 * name. Init registers the handlers and starts the loads; a rewarded show lowers its flags, starts
 * the video and leaves two routines waiting until the events raise them. The handlers and flags
 * are shared state, so a duplicate component must not touch them.
 */
#include "services/iron_source_manager.h"

#include "core/game_manager.h"
#include "core/routine_utils.h"
#include "engine/log.h"
#include "engine/node.h"
#include "platform/mediation_layer.h"

namespace tw {

IronSourceManager::~IronSourceManager() { ReleaseInstance(); }

void IronSourceManager::Awake() {
    // A duplicate leaves before the resets, so it cannot wipe the flags and callbacks of the
    // instance that is running.
    if (!ClaimInstance("second ad network adapter")) return;
    LoadedBannerAd = FinishInterstitialAd = FinishRewardedVideoAd = CloseRewardedVideoAd = false;
    PlayingRewardedVideoAd = false;
    RewardedVideoAdFinishCallback = {};
    RewardedVideoAdCloseCallback = {};
}

void IronSourceManager::OnDestroy() {
    if (instance != this) return;
    // The banner handler captures this, so the handlers must go before the object does. Clearing
    // them ahead of DestroyBanner also keeps its events from reaching the adapter.
    MediationLayer::Subscribers() = {};
    MediationLayer::DestroyBanner();
    RewardedVideoAdFinishCallback = {};
    RewardedVideoAdCloseCallback = {};
    ReleaseInstance();
}

void IronSourceManager::OnApplicationPause(bool paused) {
    if (instance == this) MediationLayer::OnApplicationPause(paused);
}

// With the names NoSkip and Click, index 1 gives Click, while index 2 is logged and gives
// DefaultPlacement.
std::string IronSourceManager::Placement(const std::vector<std::string>& names, int index, const char* what) {
    if (index >= 0 && index < static_cast<int>(names.size())) return names[index];
    Log::Error("IronSourceManager: no ", what, " placement ", index, "; the layer's default placement serves");
    return "DefaultPlacement";
}

// The layer is initialised before anything is loaded. The three steps after it fill different
// members of the same Events object, so none replaces another's handlers.
void IronSourceManager::Init() {
    Log::Info("IronSourceManager.Init");
    MediationLayer::Init(settings.androidAppKey);
    LoadBanner();
    LoadInterstitial();
    SubscribeRewardedVideoEvents();
}

void IronSourceManager::LoadBanner() {
    LoadedBannerAd = false;
    MediationLayer::Events& events = MediationLayer::Subscribers();
    // Registered before the load is requested, so a quick answer is not missed.
    events.bannerLoaded = [this] {
        Log::Info("IronSourceManager.BannerAdLoadedEvent");
        LoadedBannerAd = true;
        // An empty std::function throws when called, so it is tested first. The loaded flag stays
        // up even if the banner is hidden here: it means loaded, not visible.
        const bool logo = settings.logoShowing && settings.logoShowing();
        if (logo || GameManager::VIPState()) MediationLayer::HideBanner();
    };
    events.bannerLoadFailed = [](const AdError& e) { Log::Info(e.message); };
    MediationLayer::LoadBanner(Placement(settings.androidBannerNames, 0, "banner"));
}

void IronSourceManager::LoadInterstitial() {
    MediationLayer::Events& events = MediationLayer::Subscribers();
    events.interstitialReady = [] { Log::Info("IronSourceManager.InterstitialAdReadyEvent"); };
    events.interstitialLoadFailed = [](const AdError& e) { Log::Info(e.message); };
    events.interstitialShowFailed = [](const AdError& e) { Log::Info(e.message); };
    // A closed interstitial is used up, so the next one is requested here for a later show.
    events.interstitialClosed = [] {
        FinishInterstitialAd = true;
        MediationLayer::LoadInterstitial();
    };
    MediationLayer::LoadInterstitial();
}

// Close and reward raise separate flags: a video closed without a reward ends the playing state
// but leaves FinishRewardedVideoAd down.
void IronSourceManager::SubscribeRewardedVideoEvents() {
    MediationLayer::Events& events = MediationLayer::Subscribers();
    events.rewardedVideoClosed = [] {
        Log::Info("IronSourceManager.RewardedVideoAdClosedEvent");
        CloseRewardedVideoAd = true;
        PlayingRewardedVideoAd = false;
    };
    events.rewardedVideoRewarded = [] {
        Log::Info("IronSourceManager.RewardedVideoAdRewardedEvent");
        FinishRewardedVideoAd = true;
    };
    events.rewardedVideoAvailabilityChanged = [](bool available) {
        if (available) Log::Info("IronSourceManager.RewardedVideoAvailabilityChangedEvent : True");
    };
    // A show that fails never closes; the flow is over all the same, or a
    // caller waiting for the close would wait for ever.
    events.rewardedVideoShowFailed = [](const AdError& e) {
        Log::Info(e.message);
        CloseRewardedVideoAd = true;
        PlayingRewardedVideoAd = false;
    };
}

void IronSourceManager::ShowBannerAd() {
    if (instance) MediationLayer::DisplayBanner();
}

void IronSourceManager::HideBannerAd() {
    if (instance) MediationLayer::HideBanner();
}

void IronSourceManager::ShowInterstitialAd(InterstitialAdSlot slot) {
    Log::Info("IronSourceManager.ShowInterstitialAd");
    if (!instance || !MediationLayer::IsInterstitialReady()) return;
    // Lowered before the show, so that a close event reported during the call is not overwritten.
    FinishInterstitialAd = false;
    MediationLayer::ShowInterstitial(
        Placement(instance->settings.androidInterstitialNames, static_cast<int>(slot), "interstitial"));
}

void IronSourceManager::ShowRewarededVideoAd(RewardedAdSlot slot, std::function<void()> onFinish,
                                            std::function<void()> onClose) {
    IronSourceManager* self = instance;
    if (!self || !MediationLayer::IsRewardedVideoAvailable()) {
        // Without a video the close action runs before this method returns, and the finish action
        // does not run, since nothing was earned.
        if (onClose) onClose();
        return;
    }
    Log::Info("IronSourceManager.ShowRewarededVideoAd");
    // The flags must be down before the show: one left up by the last video would end the new
    // waits at once, and lowering them afterwards could erase an event reported during the call.
    CloseRewardedVideoAd = false;
    FinishRewardedVideoAd = false;
    // Copies, because the originals are moved into the routines below.
    RewardedVideoAdFinishCallback = onFinish;
    RewardedVideoAdCloseCallback = onClose;
    // Set before the show, so that a failure reported during the call can lower it again.
    PlayingRewardedVideoAd = true;
    MediationLayer::ShowRewardedVideo(
        Placement(self->settings.androidRewardedNames, static_cast<int>(slot), "rewarded"));
    // Restarting replaces a wait left over from an earlier show; otherwise this video's reward
    // could also run the earlier finish action. The flags stay up once raised, so events that came
    // during the show call are still seen.
    RoutineUtils::RestartRoutine(*self, self->rewardedCloseRoutine, self->WaitCloseRoutine(std::move(onClose)));
    RoutineUtils::RestartRoutine(*self, self->rewardedFinishRoutine, self->WaitFinishRoutine(std::move(onFinish)));
}

// Owns its copy of the action, which therefore survives the wait however long the video lasts.
Routine IronSourceManager::WaitCloseRoutine(std::function<void()> onClose) {
    co_await Wait::Until([] { return CloseRewardedVideoAd; });
    if (onClose) onClose();
}

// Not stopped by the close: a reward reported after it still counts.
Routine IronSourceManager::WaitFinishRoutine(std::function<void()> onFinish) {
    co_await Wait::Until([] { return FinishRewardedVideoAd; });
    if (onFinish) onFinish();
}

}  // namespace tw
