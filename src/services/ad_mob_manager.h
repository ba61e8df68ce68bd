#pragma once
// The first ad network's adapter behind the ad facade. It owns the two banner
// views (bottom and middle slot), the interstitial and the two rewarded ads,
// places the middle banner over a UI rect, reloads every full-screen ad after
// it has shown, and turns the network's events into flags that per-frame
// waits poll, so every action runs on the game's thread between frames.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/routine.h"
#include "engine/single_instance.h"
#include "platform/ad_types.h"
#include "services/ad_slots.h"

namespace tw {

class BannerView;
class InterstitialAd;
class RewardedAd;
class Node;

class AdMobManager : public CloneableComponent<AdMobManager>, public SingleInstance<AdMobManager> {
public:
    static constexpr int kInterstitialCount = static_cast<int>(InterstitialAdSlot::Count);
    static constexpr int kRewardedCount = static_cast<int>(RewardedAdSlot::Count);

    struct Settings {
        std::string androidAppId = "thumpwell-android";
        // Unit ids by BannerSlot, InterstitialAdSlot and RewardedAdSlot.
        std::vector<std::string> androidBannerIds{"thumpwell/banner-bottom", "thumpwell/banner-middle"};
        std::vector<std::string> androidInterstitialIds{"thumpwell/interstitial-skip"};
        std::vector<std::string> androidRewardedIds{"thumpwell/rewarded-noskip", "thumpwell/rewarded-click"};
        // Devices that get test ads; rewarded requests carry a list of their own.
        std::vector<std::string> testDevices;
        std::vector<std::string> rewardedTestDevices;
        // A development build asks for the network's sample units only.
        bool developmentBuild = false;
    };

    AdMobManager();
    explicit AdMobManager(Settings s);
    // A copy carries the settings only; its ads are its own.
    AdMobManager(const AdMobManager& other);
    ~AdMobManager() override;

    static AdMobManager* Instance() { return instance; }

    // Network events set these; the waits read them.
    static inline bool LoadedBannerAd = false;  // one flag for both banner slots
    static inline bool PlayingInterstitialAd = false;
    static inline bool FinishRewardedAd = false;
    static inline bool CloseRewardedAd = false;
    // A rewarded video is on the screen (opened, not yet closed).
    static inline bool PlayingRewardedAd = false;

    // Called once by the facade.
    void Init();

    // rect: the node of the UI rect that marks the banner's place.
    static void ShowBannerAd(BannerSlot slot, Node& rect, BannerAnchor anchor);
    static void RequestBannerAd(BannerSlot slot, Node& rect, BannerAnchor anchor);
    static void HideBannerAd(BannerSlot slot);
    // Shows once the interstitial has loaded, waiting at most waitTime
    // seconds of real time (0: no limit).
    static void ShowInterstitialAd(InterstitialAdSlot slot, float waitTime);
    // onFinish runs once, when the reward is earned; onClose when the flow is
    // over: the video closed, or none could be shown within waitTime.
    static void ShowRewardedAd(RewardedAdSlot slot, std::function<void()> onFinish, std::function<void()> onClose,
                               float waitTime);
    static bool IsFinishRewardedVideoAd() { return FinishRewardedAd; }
    static bool IsFinishInterstitialAd() { return !PlayingInterstitialAd; }
    static bool IsShowingRewardedVideoAd() { return PlayingRewardedAd; }
    static bool IsLoadedBannerAd() { return LoadedBannerAd; }
    static void DestroyAllAd();

    // The banner's size and place in dp, as the first request of a slot makes them.
    static AdSize GetBannerAdSize(BannerSlot slot, Node& rect);
    static Vector2 GetBannerPosition(Node& rect, BannerAnchor anchor, AdSize size);

    // The unit ids in use (after Init), for tests and tools; empty for a
    // value that is no slot.
    const std::string& BannerUnitId(BannerSlot slot) const;
    const std::string& InterstitialUnitId() const { return interstitialIds[0]; }
    const std::string& RewardedUnitId(RewardedAdSlot slot) const;
    BannerView* Banner(BannerSlot slot) const;

    void Awake() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

    Settings settings;

private:
    // A slot's place in its arrays; -1 (and a log line) for a value outside
    // the slots, such as a number cast from elsewhere.
    static int Index(BannerSlot slot);
    static int Index(InterstitialAdSlot slot);
    static int Index(RewardedAdSlot slot);

    void SelectAdUnitIds();
    AdRequest CreateAdRequest(bool rewarded) const;
    Routine LoadAdsWhenOnlineRoutine();
    void RequestInterstitialAd(InterstitialAdSlot slot);
    void RequestRewardedAds();
    void CreateRewardedAd(RewardedAdSlot slot);
    Routine WaitInterstitialCloseRoutine(InterstitialAdSlot slot);
    Routine WaitRewardCloseRoutine(RewardedAdSlot slot, std::function<void()> onClose);
    Routine WaitRewardFinishRoutine(std::function<void()> onFinish);


    std::array<std::string, kBannerSlotCount> bannerIds;
    std::array<std::string, kInterstitialCount> interstitialIds;
    std::array<std::string, kRewardedCount> rewardedIds;
    std::array<std::unique_ptr<BannerView>, kBannerSlotCount> bannerViews;
    std::array<std::unique_ptr<InterstitialAd>, kInterstitialCount> interstitials;
    std::array<std::unique_ptr<RewardedAd>, kRewardedCount> rewardedAds;
    // A rewarded ad whose load failed is made anew at its next show.
    std::array<bool, kRewardedCount> rewardedLoadFailed{};
    RoutineSlot interstitialShowRoutine;
    RoutineSlot interstitialCloseRoutine;
    RoutineSlot rewardShowRoutine;
    RoutineSlot rewardCloseRoutine;
    RoutineSlot rewardFinishRoutine;
};

}  // namespace tw
