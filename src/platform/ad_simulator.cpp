/*
 * Plays the ad network on the desktop, following a script of outcomes and delays. One shared Sim
 * holds the script, weak links to the registered ads and at most one full-screen showing. An ad is
 * registered, loaded and then shown; each call changes state at once, while listeners are answered
 * from CallbackQueue. Delayed callbacks carry a load or show id and do nothing once that load or
 * showing is over. Callers own the AdState, and Destroy cuts its listener off.
 */
#include "platform/ad_simulator.h"

#include <cmath>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "engine/canvas.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "platform/ad_network.h"
#include "platform/ad_banner_panel.h"
#include "platform/ad_overlay.h"
#include "platform/android_bridge.h"
#include "platform/callback_queue.h"

namespace tw {
namespace {

// A reward reported "after the close" comes this long after the closed event.
constexpr double kLateRewardDelay = 0.3;

// The full-screen ad now open. The format is copied so that Close can still record it after the ad
// itself is gone. The overlay stays null when there was no active canvas, and may be used only
// while overlayAlive has not expired, since the node can be destroyed along with its canvas.
struct Showing {
    std::weak_ptr<AdState> ad;
    AdFormat format = AdFormat::Interstitial;
    uint64_t showId = 0;
    double openedAt = 0;
    bool completed = false;
    AdOverlay* overlay = nullptr;
    std::weak_ptr<char> overlayAlive;
};

struct Sim {
    std::optional<AdSimulator::Script> script;
    bool initialized = false;
    std::vector<std::weak_ptr<AdState>> ads;
    std::optional<Showing> showing;
    // Keeps counting through Reset, so a timer left over from before it cannot match a later
    // showing.
    uint64_t nextShowId = 1;
    CallRecord record{"Ad network"};
};

Sim& TheSim() {
    static Sim sim;
    return sim;
}

const char* FormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Banner: return "Banner";
        case AdFormat::Interstitial: return "Interstitial";
        case AdFormat::Rewarded: return "Rewarded";
    }
    return "?";
}

// Answers the ad's listener from the queue, if the ad still exists then.
template <class F>
void Notify(const std::shared_ptr<AdState>& ad, double delay, F action) {
    // The weak link keeps a queued answer from prolonging the ad's life. The listener is tested on
    // delivery because Destroy clears it while others may still hold the state.
    std::weak_ptr<AdState> weak = ad;
    CallbackQueue::Post(
        [weak, action = std::move(action)] {
            if (std::shared_ptr<AdState> a = weak.lock(); a && a->listener) action(*a);
        },
        delay);
}

// Null when there is no active canvas to draw on. A showing then still runs its timers and events,
// just without a picture.
Node* CanvasNode() {
    Canvas* canvas = Canvas::Root();
    if (!canvas || !canvas->HasNode() || !canvas->GetNode().ActiveInHierarchy()) return nullptr;
    return &canvas->GetNode();
}

std::optional<double> ReadSeconds(const char* name) {
    const char* text = std::getenv(name);
    if (!text || !*text) return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    // Rejects text with no number, trailing characters such as "5s", and "nan" or "inf", which
    // strtod accepts; 0 and 600 themselves pass.
    if (end == text || *end != '\0' || !std::isfinite(value) || value < 0 || value > 600) {
        Log::Warning(name, "=\"", text, "\" is not a number of seconds from 0 to 600; ignored");
        return std::nullopt;
    }
    return value;
}

void CloseOverlay(Showing& s) {
    if (s.overlay && !s.overlayAlive.expired()) {
        // The scene is uncovered first, while the overlay's node is still there to name.
        if (Scene* scene = Scene::Current()) scene->Uncover(s.overlay->GetNode());
        s.overlay->GetNode().Destroy();
    }
    s.overlay = nullptr;
}

}  // namespace

AdSimulator::Script AdSimulator::ScriptFromEnvironment() {
    Script s;
    if (const char* ads = std::getenv("TW_ADS"); ads && *ads) {
        const std::string_view v = ads;
        if (v == "fill") {
            s.fill = Fill::Fill;
        } else if (v == "nofill") {
            s.fill = Fill::NoFill;
        } else if (v == "fail") {
            s.fill = Fill::Fail;
        } else if (v == "offline") {
            s.fill = Fill::Offline;
            AndroidBridge::SetOnline(false);
        } else {
            Log::Warning("TW_ADS=\"", v, "\" is not one of fill, nofill, fail, offline; ads fill");
        }
    }
    if (const char* reward = std::getenv("TW_AD_REWARD"); reward && *reward) {
        const std::string_view v = reward;
        if (v == "complete") {
            s.reward = RewardReport::OnCompletion;
        } else if (v == "after-close") {
            s.reward = RewardReport::AfterClose;
        } else if (v == "twice") {
            s.reward = RewardReport::Twice;
        } else if (v == "early-close") {
            // Half the default length for now; a TW_AD_LENGTH read further down works it out
            // again.
            s.autoCloseAfter = s.adLength / 2;
        } else {
            Log::Warning("TW_AD_REWARD=\"", v, "\" is not one of complete, early-close, after-close, twice; ignored");
        }
    }
    if (auto latency = ReadSeconds("TW_AD_LATENCY")) s.loadLatency = *latency;
    if (auto length = ReadSeconds("TW_AD_LENGTH")) {
        // A negative autoCloseAfter means no automatic close, so only an early close already
        // chosen is rescaled: length 20 moves it to 10. TW_AD_AUTOCLOSE is read last and overrides
        // both.
        if (s.autoCloseAfter >= 0) s.autoCloseAfter = *length / 2;
        s.adLength = *length;
    }
    if (auto close = ReadSeconds("TW_AD_AUTOCLOSE")) s.autoCloseAfter = *close;
    return s;
}

void AdSimulator::SetScript(const Script& script) { TheSim().script = script; }

const AdSimulator::Script& AdSimulator::CurrentScript() {
    Sim& sim = TheSim();
    // The environment is read once, on first need, and not at all if SetScript came earlier.
    if (!sim.script) sim.script = ScriptFromEnvironment();
    return *sim.script;
}

void AdSimulator::Reset() {
    Sim& sim = TheSim();
    // Pictures go first: once the list and the showing are cleared, nothing here leads to their
    // nodes any more.
    if (sim.showing) CloseOverlay(*sim.showing);
    for (auto& weak : sim.ads)
        if (auto ad = weak.lock()) RemovePanel(*ad);
    // A default script rather than an empty one, so the environment is not read again after a
    // reset.
    sim.script = Script{};
    sim.initialized = false;
    sim.ads.clear();
    sim.showing.reset();
    sim.record.Clear();
}

void AdSimulator::Initialize(const std::string& appId) {
    Sim& sim = TheSim();
    CurrentScript();
    sim.record.Add(Concat("Initialize ", appId));
    sim.initialized = true;
}

bool AdSimulator::Initialized() { return TheSim().initialized; }

std::shared_ptr<AdState> AdSimulator::Register(AdFormat format, std::string unitId, AdListener& listener) {
    Sim& sim = TheSim();
    auto ad = std::make_shared<AdState>();
    ad->format = format;
    ad->unitId = std::move(unitId);
    ad->listener = &listener;
    // Dropping dead links at each registration keeps the list from growing with ads long gone.
    std::erase_if(sim.ads, [](const std::weak_ptr<AdState>& w) { return w.expired(); });
    sim.ads.push_back(ad);
    return ad;
}

void AdSimulator::Load(const std::shared_ptr<AdState>& ad) {
    Sim& sim = TheSim();
    const Script& s = CurrentScript();
    sim.record.Add(Concat("Load ", FormatName(ad->format), " ", ad->unitId));
    // Marks this load as the current one. If loads 4 and 5 overlap, the answer to 4 finds loadId
    // at 5 and is dropped, so only the latest load reports.
    const uint64_t id = ++ad->loadId;
    ad->loading = true;
    ad->loaded = false;
    if (ad->format == AdFormat::Banner) RemovePanel(*ad);

    std::optional<AdError> error;
    // The outcome is settled here, not when the answer is delivered, so a script changed during
    // the latency does not affect a load under way. Being offline outranks the other failures.
    if (s.fill == Fill::Offline || !AndroidBridge::InternetReachable())
        error = AdError{AdError::NetworkError, "Network error"};
    else if (s.fill == Fill::NoFill)
        error = AdError{AdError::NoFill, "No fill"};
    else if (s.fill == Fill::Fail)
        error = AdError{AdError::InternalError, "Internal error"};

    Notify(ad, s.loadLatency, [id, error](AdState& a) {
        if (a.loadId != id) return;
        a.loading = false;
        if (error) {
            TheSim().record.Add(Concat("FailedToLoad ", FormatName(a.format), " ", error->message));
            a.listener->AdFailedToLoad(*error);
            return;
        }
        a.loaded = true;
        // A banner made visible before it had loaded gets its panel here, ahead of AdLoaded, so
        // the listener can already hide it again.
        if (a.format == AdFormat::Banner && a.visible) BuildPanel(a);
        a.listener->AdLoaded();
    });
}

void AdSimulator::Show(const std::shared_ptr<AdState>& ad) {
    Sim& sim = TheSim();
    const Script& s = CurrentScript();
    sim.record.Add(Concat("Show ", FormatName(ad->format), " ", ad->unitId));
    std::optional<AdError> error;
    // Tested first because this refusal alone leaves the ad loaded: it can be shown once the other
    // has closed.
    if (sim.showing)
        error = AdError{AdError::AlreadyShowing, "Another ad is showing"};
    else if (!ad->loaded)
        error = AdError{AdError::NotReady, "The ad is not ready"};
    else if (s.showFails)
        error = AdError{AdError::InternalError, "The ad could not be shown"};
    if (error) {
        // A failed show uses the ad up, as a real one would.
        if (error->code != AdError::AlreadyShowing) ad->loaded = false;
        Notify(ad, 0, [error](AdState& a) { a.listener->AdFailedToShow(*error); });
        return;
    }

    // One load pays for one show; the ad must be loaded again before the next.
    ad->loaded = false;
    Showing showing;
    showing.ad = ad;
    showing.format = ad->format;
    showing.showId = sim.nextShowId++;
    showing.openedAt = Time::realtimeSinceStartup;
    if (Node* canvas = CanvasNode()) {
        showing.overlay = &AdOverlay::Open(*canvas, ad->format, AdNetwork::IsSampleUnit(ad->unitId));
        showing.overlayAlive = showing.overlay->Alive();
        // On a phone the ad is another activity: the game pauses under it.
        if (Scene* scene = Scene::Current()) scene->Cover(showing.overlay->GetNode());
    }
    // The timers hold the id, not the showing, which may be gone when they fire. If this ad closes
    // early and another opens, the old timer sees a different id and leaves the new ad alone.
    const uint64_t showId = showing.showId;
    sim.showing = std::move(showing);

    Notify(ad, 0, [](AdState& a) { a.listener->AdOpening(); });
    // The end of the countdown: the reward is earned.
    CallbackQueue::Post(
        [showId] {
            Sim& sim = TheSim();
            if (!sim.showing || sim.showing->showId != showId) return;
            // Set for interstitials too, since CanClose waits for it; only the reward below is
            // limited to rewarded ads.
            sim.showing->completed = true;
            std::shared_ptr<AdState> a = sim.showing->ad.lock();
            if (!a || a->format != AdFormat::Rewarded) return;
            const RewardReport report = CurrentScript().reward;
            // Close pays this reward instead, and only if completed was set.
            if (report == RewardReport::AfterClose) return;
            sim.record.Add("EarnedReward");
            a->listener->AdEarnedReward(AdReward{});
            if (report == RewardReport::Twice) {
                // Queued on its own and not tied to the showing, so the second report can arrive
                // after the ad has closed.
                Notify(a, 0, [](AdState& again) {
                    TheSim().record.Add("EarnedReward");
                    again.listener->AdEarnedReward(AdReward{});
                });
            }
        },
        s.adLength);
    if (s.autoCloseAfter >= 0) {
        CallbackQueue::Post(
            [showId] {
                Sim& sim = TheSim();
                if (sim.showing && sim.showing->showId == showId) Close();
            },
            s.autoCloseAfter);
    }
}

// Remembers the wish even when nothing is loaded yet; Load's answer then builds the panel. Hiding
// destroys the panel, and showing again builds a new one.
void AdSimulator::SetBannerVisible(const std::shared_ptr<AdState>& ad, bool visible) {
    ad->visible = visible;
    if (visible && ad->loaded)
        BuildPanel(*ad);
    else
        RemovePanel(*ad);
}

void AdSimulator::Destroy(const std::shared_ptr<AdState>& ad) {
    Sim& sim = TheSim();
    sim.record.Add(Concat("Destroy ", FormatName(ad->format), " ", ad->unitId));
    RemovePanel(*ad);
    ad->loaded = false;
    ad->loading = false;
    // Makes a load answer still in the queue out of date. With the listener cleared as well, a
    // showing ended here sends no AdClosed.
    ++ad->loadId;
    ad->listener = nullptr;
    if (sim.showing && sim.showing->ad.lock() == ad) {
        CloseOverlay(*sim.showing);
        sim.showing.reset();
    }
}

bool AdSimulator::FullScreenShowing() { return TheSim().showing.has_value(); }

AdFormat AdSimulator::ShowingFormat() {
    const Sim& sim = TheSim();
    // Banner stands for nothing showing, so ask FullScreenShowing first.
    return sim.showing ? sim.showing->format : AdFormat::Banner;
}

double AdSimulator::CountdownRemaining() {
    const Sim& sim = TheSim();
    if (!sim.showing) return 0;
    const double elapsed = Time::realtimeSinceStartup - sim.showing->openedAt;
    // Clamped because the clock can pass the end before the queue runs the completion callback:
    // length 15 with 15.2 elapsed gives 0, not -0.2.
    return sim.showing->completed ? 0 : std::max(0.0, CurrentScript().adLength - elapsed);
}

bool AdSimulator::CanClose() {
    const Sim& sim = TheSim();
    if (!sim.showing) return false;
    // A rewarded ad may be left at any time, at the cost of the reward if it has not completed;
    // others must run out their countdown.
    return sim.showing->format == AdFormat::Rewarded || sim.showing->completed;
}

// Does not ask CanClose itself, so the script's automatic close can end an interstitial early.
void AdSimulator::Close() {
    Sim& sim = TheSim();
    if (!sim.showing) return;
    Showing showing = std::move(*sim.showing);
    // Cleared before any event goes out, so a listener told of the close can show the next ad at
    // once. It also disarms the countdown timer, which is why an early close earns nothing.
    sim.showing.reset();
    CloseOverlay(showing);
    std::shared_ptr<AdState> ad = showing.ad.lock();
    sim.record.Add(Concat("Close ", FormatName(showing.format), showing.completed ? "" : " early"));
    // With the owner gone there is nobody to tell, but the overlay is already down and the close
    // recorded.
    if (!ad) return;
    Notify(ad, 0, [](AdState& a) { a.listener->AdClosed(); });
    if (ad->format == AdFormat::Rewarded && showing.completed &&
        CurrentScript().reward == RewardReport::AfterClose) {
        Notify(ad, kLateRewardDelay, [](AdState& a) {
            TheSim().record.Add("EarnedReward");
            a.listener->AdEarnedReward(AdReward{});
        });
    }
}

// Counts by state, not by panels, so a visible loaded banner counts even when there was no canvas
// to draw it on.
int AdSimulator::VisibleBannerCount() {
    int n = 0;
    for (const auto& weak : TheSim().ads)
        if (auto ad = weak.lock(); ad && ad->format == AdFormat::Banner && ad->loaded && ad->visible) ++n;
    return n;
}

const CallRecord& AdSimulator::Calls() { return TheSim().record; }

void AdSimulator::BuildPanel(AdState& ad) {
    // A living panel is reused. An expired one went with its node, so its pointer must not be
    // followed and a new panel is opened.
    if (ad.panel && !ad.panelAlive.expired()) {
        ad.panel->GetNode().SetActive(true);
        return;
    }
    Node* canvas = CanvasNode();
    if (!canvas) return;
    ad.panel = &AdBannerPanel::Open(*canvas, ad.size, ad.position, ad.customPosition, AdNetwork::IsSampleUnit(ad.unitId));
    ad.panelAlive = ad.panel->Alive();
    // A full-screen ad stays on top of a banner that loads under it.
    Sim& sim = TheSim();
    if (sim.showing && sim.showing->overlay && !sim.showing->overlayAlive.expired())
        sim.showing->overlay->GetNode().SetAsLastSibling();
}

// Harmless to repeat: the node is destroyed only if it still lives, and the pointer is dropped
// either way.
void AdSimulator::RemovePanel(AdState& ad) {
    if (ad.panel && !ad.panelAlive.expired()) ad.panel->GetNode().Destroy();
    ad.panel = nullptr;
}

}  // namespace tw
