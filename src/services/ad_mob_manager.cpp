/*
 * Serves banners, interstitials and rewarded videos from one ad network, with one ad object per
 * slot. Init settles the unit ids and starts the network, then a routine requests the full-screen
 * ads once the game is online; a banner view is made at its first show instead. The static calls
 * go through the single instance and turn a slot into an array index. A full-screen show prepares
 * its flags first and then starts routines that wait for the load and the close. The close routine
 * replaces the used ad, so the next show finds one already requested.
 */
#include "services/ad_mob_manager.h"

#include <algorithm>
#include <cmath>

#include "core/game_manager.h"
#include "core/routine_utils.h"
#include "engine/canvas.h"
#include "engine/layout_rebuilder.h"
#include "engine/log.h"
#include "engine/node.h"
#include "platform/ad_network.h"
#include "platform/banner_view.h"
#include "platform/interstitial_ad.h"
#include "platform/rewarded_ad.h"
#include "services/banner_rect.h"

namespace tw {
namespace {

// Bottom banners are taller on screens of this diagonal and more (tablets).
constexpr float kTabletDiagonalInches = 7;
constexpr int kPhoneBannerHeight = 50;
constexpr int kTabletBannerHeight = 90;

// Copies the configured ids; a list too short is a broken configuration, and
// the network's sample unit serves in the gap.
template <size_t N>
void TakeIds(std::array<std::string, N>& out, const std::vector<std::string>& ids, const char* sample,
             const char* what) {
    // Ids beyond N are ignored. With N = 2 and a single configured id, slot 0 takes that id and
    // slot 1 takes the sample, so every slot ends up with something to request.
    for (size_t i = 0; i < N; ++i) {
        if (i < ids.size() && !ids[i].empty()) {
            out[i] = ids[i];
        } else {
            Log::Error("Ad unit id ", i, " of the ", what, " ids is missing; the network's sample unit serves instead");
            out[i] = sample;
        }
    }
}

// The canvas the rect is laid out on, laid out now so its size is current.
Canvas* MeasuredCanvas(Node& rect) {
    // A rect outside any canvas is measured against the root canvas. The result can still be null,
    // which CanvasToScreen accepts.
    Canvas* canvas = rect.GetComponentInParent<Canvas>();
    if (!canvas) canvas = Canvas::Root();
    if (canvas && canvas->HasNode()) LayoutRebuilder::ForceRebuild(canvas->GetNode());
    return canvas;
}

// Screen pixels per canvas unit along each axis.
Vector2 CanvasToScreen(const Canvas* canvas) {
    // A 1080 pixel wide screen over a 720 unit wide canvas gives 1.5. Without a canvas the screen
    // size stands in for the canvas size, so the factor is 1; a canvas size of zero also gives 1
    // instead of a division by zero.
    const Vector2 screen = Canvas::ScreenSize();
    const Vector2 size = canvas ? canvas->Size() : screen;
    return {size.x > 0 ? screen.x / size.x : 1, size.y > 0 ? screen.y / size.y : 1};
}

// An enum can hold any number cast to it, so the range is checked before an array is touched. For
// the rewarded ads the count is 2: 0 and 1 pass, while 2, the Count value itself, gives -1.
// Callers must test for the negative result.
int CheckedIndex(int value, int count, const char* what) {
    if (value >= 0 && value < count) return value;
    Log::Error("Ad network adapter: ", value, " is no ", what, " slot; nothing is done");
    return -1;
}

}  // namespace

int AdMobManager::Index(BannerSlot slot) { return CheckedIndex(static_cast<int>(slot), kBannerSlotCount, "banner"); }
int AdMobManager::Index(InterstitialAdSlot slot) {
    return CheckedIndex(static_cast<int>(slot), kInterstitialCount, "interstitial");
}
int AdMobManager::Index(RewardedAdSlot slot) { return CheckedIndex(static_cast<int>(slot), kRewardedCount, "rewarded"); }

const std::string& AdMobManager::BannerUnitId(BannerSlot slot) const {
    // Static, because the function returns a reference that must outlive the call.
    static const std::string none;
    const int i = Index(slot);
    return i < 0 ? none : bannerIds[i];
}

const std::string& AdMobManager::RewardedUnitId(RewardedAdSlot slot) const {
    static const std::string none;
    const int i = Index(slot);
    return i < 0 ? none : rewardedIds[i];
}

// The manager keeps ownership. The pointer is null until the slot's first request and dangles once
// DestroyAllAd or a new request replaces the view.
BannerView* AdMobManager::Banner(BannerSlot slot) const {
    const int i = Index(slot);
    return i < 0 ? nullptr : bannerViews[i].get();
}

// Constructors and destructor are defined here, where the ad classes are complete types; the
// header only declares them, and unique_ptr needs the full type to delete its object.
AdMobManager::AdMobManager() = default;
AdMobManager::AdMobManager(Settings s) : settings(std::move(s)) {}
AdMobManager::AdMobManager(const AdMobManager& other) : CloneableComponent(other), settings(other.settings) {}
AdMobManager::~AdMobManager() = default;

void AdMobManager::Awake() {
    if (!ClaimInstance("ad network adapter")) return;
    // The flags are static and outlive any one manager, so a new instance clears what an earlier
    // one left set.
    LoadedBannerAd = PlayingInterstitialAd = PlayingRewardedAd = FinishRewardedAd = CloseRewardedAd = false;
}

void AdMobManager::OnDestroy() {
    if (instance != this) return;
    // DestroyAllAd works through the instance pointer, so it has to run before ReleaseInstance. It
    // leaves the rewarded ads alone; they are dropped separately because their load-failure
    // callback writes into this object.
    DestroyAllAd();
    rewardedAds = {};
    ReleaseInstance();
}

void AdMobManager::OnApplicationQuit() {
    if (instance == this) DestroyAllAd();
}

void AdMobManager::Init() {
    // The ids come first: the routine started below builds its requests from them.
    SelectAdUnitIds();
    AdNetwork::Initialize(settings.androidAppId);
    StartRoutine(LoadAdsWhenOnlineRoutine());
}

void AdMobManager::SelectAdUnitIds() {
    if (settings.developmentBuild) {
        bannerIds.fill(AdNetwork::kSampleBannerUnit);
        interstitialIds.fill(AdNetwork::kSampleInterstitialUnit);
        rewardedIds.fill(AdNetwork::kSampleRewardedUnit);
        return;
    }
    TakeIds(bannerIds, settings.androidBannerIds, AdNetwork::kSampleBannerUnit, "banner");
    TakeIds(interstitialIds, settings.androidInterstitialIds, AdNetwork::kSampleInterstitialUnit, "interstitial");
    TakeIds(rewardedIds, settings.androidRewardedIds, AdNetwork::kSampleRewardedUnit, "rewarded");
}

AdRequest AdMobManager::CreateAdRequest(bool rewarded) const {
    return AdRequest{rewarded ? settings.rewardedTestDevices : settings.testDevices};
}

// Checks the connection once per second of real time, then requests the interstitial and both
// rewarded ads. Banners are not requested here.
Routine AdMobManager::LoadAdsWhenOnlineRoutine() {
    while (!GameManager::InternetEnabled()) co_await Wait::Realtime(1);
    RequestInterstitialAd(InterstitialAdSlot::Skip);
    RequestRewardedAds();
}

// ---- Banners ---------------------------------------------------------------------

AdSize AdMobManager::GetBannerAdSize(BannerSlot slot, Node& rect) {
    const Canvas* canvas = MeasuredCanvas(rect);
    const Vector2 factor = CanvasToScreen(canvas);
    // The width goes from canvas units to pixels to dp: 600 units at a factor of 1.5 are 900
    // pixels, which PxToDp then converts. For the bottom slot only the width follows the rect; a
    // 6.5 inch screen takes height 50 and a 7 inch one 90, before the device scale is applied. The
    // casts drop fractions.
    const Vector2 size = rect.Transform().RectSize();
    const float scale = BannerRect::DeviceScale(rect);
    const float width = Canvas::PxToDp(size.x * factor.x);
    float height = 0;
    if (slot == BannerSlot::Middle)
        height = Canvas::PxToDp(size.y * factor.x);
    else
        height = GameManager::DiagonalInches() < kTabletDiagonalInches ? kPhoneBannerHeight : kTabletBannerHeight;
    return {static_cast<int>(scale * width), static_cast<int>(scale * height)};
}

Vector2 AdMobManager::GetBannerPosition(Node& rect, BannerAnchor anchor, AdSize size) {
    const Canvas* canvas = MeasuredCanvas(rect);
    const Vector2 factor = CanvasToScreen(canvas);
    const Vector2 screen = Canvas::ScreenSize();
    const RectTransform& t = rect.Transform();
    const Rect& r = t.worldRect;
    const float pivotY = (r.y + t.pivot.y * r.height) * factor.y;  // screen pixels from the bottom
    // Turns a distance from the bottom into dp from the top. On a screen of 2000 pixels or 1000
    // dp, a pivot at 500 pixels gives 1000 * (1 - 0.25) = 750.
    const float top = Canvas::PxToDp(screen.y) * (1 - pivotY / screen.y);
    const float rectHeight = Canvas::PxToDp(t.RectSize().y * factor.y);
    // Bottom puts the banner's lower edge on the rect's lower edge, counting half a rect height
    // down from the pivot, which fits a centered pivot. With top 750, a rect 100 high and a banner
    // 50 high, y is 750. Other anchors center the banner on the pivot: 750 - 25 = 725.
    const float y = anchor == BannerAnchor::Bottom ? top + rectHeight / 2 - size.height : top - size.height / 2.f;
    // Horizontally the banner is centered on the screen, wherever the rect lies.
    const float x = Canvas::PxToDp(screen.x) / 2 - size.width / 2.f;
    return {x, y};
}

void AdMobManager::RequestBannerAd(BannerSlot slot, Node& rect, BannerAnchor anchor) {
    AdMobManager* self = instance;
    const int i = Index(slot);
    if (!self || i < 0) return;
    const AdSize size = GetBannerAdSize(slot, rect);
    std::unique_ptr<BannerView> view;
    if (slot == BannerSlot::Bottom) {
        view = std::make_unique<BannerView>(self->bannerIds[i], size, AdPosition::Bottom);
    } else {
        const Vector2 p = GetBannerPosition(rect, anchor, size);
        // A banner wider than the screen would start left of it: 400 dp on 360 gives x = -20,
        // which becomes 0.
        view = std::make_unique<BannerView>(self->bannerIds[i], size, static_cast<int>(std::max(0.f, p.x)),
                                            static_cast<int>(p.y));
    }
    // Cleared and hooked up before LoadAd, so a load that reports at once is not lost. As the
    // slots share the flag, a request for one also clears it for the other.
    LoadedBannerAd = false;
    view->onAdLoaded = [] { LoadedBannerAd = true; };
    view->LoadAd(self->CreateAdRequest(false));
    self->bannerViews[i] = std::move(view);
}

void AdMobManager::ShowBannerAd(BannerSlot slot, Node& rect, BannerAnchor anchor) {
    AdMobManager* self = instance;
    const int i = Index(slot);
    if (!self || i < 0) return;
    // A slot's view is made once; later shows keep its first size and place.
    if (!self->bannerViews[i]) RequestBannerAd(slot, rect, anchor);
    // RequestBannerAd makes the same instance and slot checks as above, so a view exists by now. A
    // reused view does not touch LoadedBannerAd.
    self->bannerViews[i]->Show();
}

void AdMobManager::HideBannerAd(BannerSlot slot) {
    const int i = Index(slot);
    // The view is hidden but kept, so the next show needs no new request.
    if (instance && i >= 0 && instance->bannerViews[i]) instance->bannerViews[i]->Hide();
}

// ---- Interstitial ------------------------------------------------------------------

void AdMobManager::RequestInterstitialAd(InterstitialAdSlot slot) {
    const int i = Index(slot);
    if (i < 0) return;
    auto ad = std::make_unique<InterstitialAd>(interstitialIds[i]);
    // The callbacks only flip flags. The ad object is destroyed later by the close routine, not
    // from inside its own callback.
    ad->onAdOpening = [] { PlayingInterstitialAd = true; };
    ad->onAdClosed = [] { PlayingInterstitialAd = false; };
    // A show that fails never closes; it ends the show all the same.
    ad->onAdFailedToShow = [](const AdError&) { PlayingInterstitialAd = false; };
    ad->LoadAd(CreateAdRequest(false));
    interstitials[i] = std::move(ad);
}

void AdMobManager::ShowInterstitialAd(InterstitialAdSlot slot, float waitTime) {
    AdMobManager* self = instance;
    const int i = Index(slot);
    if (!self || i < 0) return;
    if (!self->interstitials[i] || !self->interstitials[i]->IsLoaded()) self->RequestInterstitialAd(slot);
    // Set before the ad opens, so IsFinishInterstitialAd is false from the request on and the
    // close routine started below does not end at once.
    PlayingInterstitialAd = true;
    RoutineUtils::StopRoutine(*self, self->interstitialShowRoutine);
    // The lambdas look the ad up by index at each call, so they follow the slot if its object is
    // replaced. The earlier wait is stopped first, so two waits cannot both show an ad.
    self->interstitialShowRoutine.handle = RoutineUtils::WaitUntilOrTimeout(
        *self, [self, i] { self->interstitials[i]->Show(); },
        [self, i] { return self->interstitials[i] && self->interstitials[i]->IsLoaded(); }, {}, waitTime);
    RoutineUtils::RestartRoutine(*self, self->interstitialCloseRoutine, self->WaitInterstitialCloseRoutine(slot));
}

Routine AdMobManager::WaitInterstitialCloseRoutine(InterstitialAdSlot slot) {
    while (PlayingInterstitialAd) co_await Wait::NextFrame();
    // A shown interstitial is used up; the slot is emptied and a fresh ad requested for the next
    // show.
    if (const int i = Index(slot); i >= 0) interstitials[i].reset();
    RequestInterstitialAd(slot);
}

// ---- Rewarded ------------------------------------------------------------------------

void AdMobManager::RequestRewardedAds() {
    CreateRewardedAd(RewardedAdSlot::NoSkip);
    CreateRewardedAd(RewardedAdSlot::Click);
}

void AdMobManager::CreateRewardedAd(RewardedAdSlot slot) {
    const int i = Index(slot);
    if (i < 0) return;
    auto ad = std::make_unique<RewardedAd>(rewardedIds[i]);
    ad->onAdOpening = [] { PlayingRewardedAd = true; };
    ad->onAdClosed = [] {
        CloseRewardedAd = true;
        PlayingRewardedAd = false;
    };
    ad->onUserEarnedReward = [](const AdReward&) { FinishRewardedAd = true; };
    // A show that fails never closes: the flow is over all the same.
    ad->onAdFailedToShow = [](const AdError&) {
        CloseRewardedAd = true;
        PlayingRewardedAd = false;
    };
    ad->onAdFailedToLoad = [this, i](const AdError&) { rewardedLoadFailed[i] = true; };
    // Cleared before LoadAd, so a failure reported during that call stays recorded.
    rewardedLoadFailed[i] = false;
    ad->LoadAd(CreateAdRequest(true));
    rewardedAds[i] = std::move(ad);
}

void AdMobManager::ShowRewardedAd(RewardedAdSlot slot, std::function<void()> onFinish, std::function<void()> onClose,
                                  float waitTime) {
    AdMobManager* self = instance;
    const int i = Index(slot);
    if (!self || i < 0) {
        // No network, or no such ad: the flow is over at once.
        if (onClose) onClose();
        return;
    }
    // An ad still loading is kept and waited for; only a missing or failed one is made anew.
    if (!self->rewardedAds[i] || self->rewardedLoadFailed[i]) self->CreateRewardedAd(slot);
    // Both flags keep their values after a show. They must be cleared before the new waits start,
    // or last time's reward would satisfy the finish wait at once.
    CloseRewardedAd = false;
    FinishRewardedAd = false;
    // A new show abandons the waits of an earlier one.
    RoutineUtils::StopRoutine(*self, self->rewardShowRoutine);
    RoutineUtils::StopRoutine(*self, self->rewardCloseRoutine);
    RoutineUtils::StopRoutine(*self, self->rewardFinishRoutine);
    self->rewardShowRoutine.handle = RoutineUtils::WaitUntilOrTimeout(
        *self, [self, i] { self->rewardedAds[i]->Show(); },
        [self, i] { return self->rewardedAds[i] && self->rewardedAds[i]->IsLoaded(); },
        // No video within the wait: nothing shows, and the caller's flow
        // still ends in its close action.
        [self, onClose] {
            // Stopping both waits keeps a late event from running onClose a second time or
            // granting a reward after the flow has ended.
            RoutineUtils::StopRoutine(*self, self->rewardCloseRoutine);
            RoutineUtils::StopRoutine(*self, self->rewardFinishRoutine);
            if (onClose) onClose();
        },
        waitTime);
    RoutineUtils::RestartRoutine(*self, self->rewardCloseRoutine, self->WaitRewardCloseRoutine(slot, onClose));
    RoutineUtils::RestartRoutine(*self, self->rewardFinishRoutine, self->WaitRewardFinishRoutine(std::move(onFinish)));
}

Routine AdMobManager::WaitRewardCloseRoutine(RewardedAdSlot slot, std::function<void()> onClose) {
    co_await Wait::Until([] { return CloseRewardedAd; });
    if (onClose) onClose();
    // Closed before the reward: a later report grants nothing.
    if (!FinishRewardedAd) RoutineUtils::StopRoutine(*this, rewardFinishRoutine);
    // Replaces the used ad here, outside its own close callback.
    CreateRewardedAd(slot);
}

Routine AdMobManager::WaitRewardFinishRoutine(std::function<void()> onFinish) {
    // The routine ends after one pass, so a show grants its reward at most once even if the event
    // repeats.
    co_await Wait::Until([] { return FinishRewardedAd; });
    if (onFinish) onFinish();
}

void AdMobManager::DestroyAllAd() {
    AdMobManager* self = instance;
    if (!self) return;
    // Emptied slots are null, so a later show makes its ad anew. Rewarded ads are not touched
    // here.
    for (auto& view : self->bannerViews) view.reset();
    for (auto& ad : self->interstitials) ad.reset();
}

}  // namespace tw
