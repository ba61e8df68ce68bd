#pragma once
// The second ad network's adapter behind the ad facade, through the network's
// mediation layer. The layer owns one bottom banner and loads rewarded videos
// by itself; the adapter loads the banner and the interstitial at start,
// turns the layer's events into flags, and shows ads by placement name.
//
// Its rewarded contract differs from the first network's: with no video
// available the close action runs at once, and the wait for the reward is
// not stopped by the close, so a reward reported after the close still runs
// the finish action (until the next show replaces the wait).
#include <functional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/routine.h"
#include "engine/single_instance.h"
#include "services/ad_slots.h"

namespace tw {

class IronSourceManager : public CloneableComponent<IronSourceManager>, public SingleInstance<IronSourceManager> {
public:
    struct Settings {
        std::string androidAppKey = "thumpwell-android-key";
        // Only the first banner placement is used.
        std::vector<std::string> androidBannerNames{"BottomBanner"};
        // Placement names by InterstitialAdSlot and RewardedAdSlot.
        std::vector<std::string> androidInterstitialNames{"Skip"};
        std::vector<std::string> androidRewardedNames{"NoSkip", "Click"};
        // Whether the logo shows now: a banner loaded under it hides at once.
        // The shell fills it in.
        std::function<bool()> logoShowing;
    };

    IronSourceManager() = default;
    explicit IronSourceManager(Settings s) : settings(std::move(s)) {}
    IronSourceManager(const IronSourceManager& other) : CloneableComponent(other), settings(other.settings) {}
    ~IronSourceManager() override;

    static IronSourceManager* Instance() { return instance; }

    // The layer's events set these; the waits read them.
    static inline bool LoadedBannerAd = false;
    static inline bool FinishInterstitialAd = false;
    static inline bool FinishRewardedVideoAd = false;
    static inline bool CloseRewardedVideoAd = false;
    // A rewarded video covers the game (shown, not yet closed).
    static inline bool PlayingRewardedVideoAd = false;
    // The actions of the running rewarded show, kept for reading.
    static inline std::function<void()> RewardedVideoAdFinishCallback;
    static inline std::function<void()> RewardedVideoAdCloseCallback;

    // Called once by the facade.
    void Init();

    static void ShowBannerAd();
    static void HideBannerAd();
    static void ShowInterstitialAd(InterstitialAdSlot slot);
    static void ShowRewarededVideoAd(RewardedAdSlot slot, std::function<void()> onFinish,
                                     std::function<void()> onClose);
    static bool IsFinishRewardedVideoAd() { return FinishRewardedVideoAd; }
    static bool IsFinishInterstitialAd() { return FinishInterstitialAd; }
    static bool IsLoadedBannerAd() { return LoadedBannerAd; }
    static bool IsShowingRewardedVideoAd() { return PlayingRewardedVideoAd; }

    void Awake() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

    Settings settings;

private:
    void LoadBanner();
    void LoadInterstitial();
    void SubscribeRewardedVideoEvents();
    // The placement of a slot; a list too short is a broken configuration.
    static std::string Placement(const std::vector<std::string>& names, int index, const char* what);
    Routine WaitCloseRoutine(std::function<void()> onClose);
    Routine WaitFinishRoutine(std::function<void()> onFinish);

    RoutineSlot rewardedCloseRoutine;
    RoutineSlot rewardedFinishRoutine;
};

}  // namespace tw
