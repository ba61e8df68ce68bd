#pragma once
// The desktop stand-in for the ad network's servers and screens. Ad objects
// (banner views, interstitials, rewarded ads) register here; loads answer
// after a latency with a fill, a no-fill or an error as the script says;
// banners are drawn as labelled panels in their places on the root canvas;
// a shown interstitial or rewarded video is a full-screen overlay with a
// countdown and a close button that covers the game (Scene::Cover): the game
// pauses under it and every press is the overlay's. Every answer reaches
// the ad object through the callback queue, between frames.
//
// The script comes from the environment on first use (the README lists the
// variables) and tests replace it:
//   TW_ADS=fill|nofill|fail|offline   TW_AD_LATENCY=seconds
//   TW_AD_REWARD=complete|early-close|after-close|twice   TW_AD_LENGTH=seconds
//   TW_AD_AUTOCLOSE=seconds
#include <memory>
#include <optional>
#include <string>

#include "engine/math.h"
#include "platform/ad_types.h"
#include "platform/call_record.h"

namespace tw {

class AdOverlay;
class AdBannerPanel;

// What the network tells an ad object; always called from the callback queue.
class AdListener {
public:
    virtual ~AdListener() = default;
    virtual void AdLoaded() {}
    virtual void AdFailedToLoad(const AdError&) {}
    virtual void AdOpening() {}
    virtual void AdFailedToShow(const AdError&) {}
    virtual void AdEarnedReward(const AdReward&) {}
    virtual void AdClosed() {}
};

// One ad object as the network sees it. Its owner holds the only strong
// reference, so answers still queued for a destroyed ad are dropped.
struct AdState {
    AdFormat format = AdFormat::Banner;
    std::string unitId;
    AdListener* listener = nullptr;
    bool loaded = false;
    bool loading = false;
    uint64_t loadId = 0;  // a newer load makes an older answer void
    // Banners only.
    AdSize size;
    AdPosition position = AdPosition::Bottom;
    Vector2 customPosition;  // dp from the screen's top-left
    bool visible = true;     // a loaded banner shows unless hidden
    AdBannerPanel* panel = nullptr;
    std::weak_ptr<char> panelAlive;
};

class AdSimulator {
public:
    enum class Fill {
        Fill,     // every load serves an ad
        NoFill,   // every load answers "no fill"
        Fail,     // every load fails with an internal error
        Offline,  // every load fails with a network error
    };
    enum class RewardReport {
        OnCompletion,  // when the countdown ends
        AfterClose,    // earned at the end, reported only after the closed event
        Twice,         // reported twice at the end
    };
    struct Script {
        Fill fill = Fill::Fill;
        double loadLatency = 0.5;  // real seconds from a load to its answer
        bool showFails = false;    // every show answers with a show failure
        double adLength = 5;       // the countdown of a full-screen ad
        // Below 0 the player closes the ad; otherwise it closes itself this
        // long after it opened (before adLength: closed before the reward).
        double autoCloseAfter = -1;
        RewardReport reward = RewardReport::OnCompletion;
    };

    // The script the environment asks for; "offline" also makes the device
    // report no internet through the Android bridge.
    static Script ScriptFromEnvironment();
    static void SetScript(const Script& script);
    static const Script& CurrentScript();
    // Back to the default script (not the environment's), no ads, no overlay.
    static void Reset();

    static void Initialize(const std::string& appId);
    static bool Initialized();

    // The network's side of an ad object.
    static std::shared_ptr<AdState> Register(AdFormat format, std::string unitId, AdListener& listener);
    static void Load(const std::shared_ptr<AdState>& ad);
    static void Show(const std::shared_ptr<AdState>& ad);
    static void SetBannerVisible(const std::shared_ptr<AdState>& ad, bool visible);
    static void Destroy(const std::shared_ptr<AdState>& ad);

    // The player's side of the full-screen ad that shows, if any.
    static bool FullScreenShowing();
    static AdFormat ShowingFormat();
    // Seconds of the countdown left (0 once it has run out).
    static double CountdownRemaining();
    // Interstitials may be closed once the countdown has run out; rewarded
    // videos at any time, forfeiting the reward before the end.
    static bool CanClose();
    // The close button: the ad closes whatever CanClose says.
    static void Close();

    // Banners drawn now (loaded, shown and not destroyed).
    static int VisibleBannerCount();

    static const CallRecord& Calls();

private:
    static void BuildPanel(AdState& ad);
    static void RemovePanel(AdState& ad);
};

}  // namespace tw
