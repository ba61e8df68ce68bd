#pragma once
// The popup that celebrates gold just earned: "+" and the amount, a shower of
// coins that pop up one by one and bounce away, and the gold sound. It may
// offer a rewarded video that multiplies the amount; then it stays until the
// player takes or declines the offer, otherwise it closes by itself. The
// caller has already added the base amount; the popup adds only the extra
// gold of the multiplier, once per offer. All its timing is real time, so it
// plays over a frozen bout. Opened through the shell's ShowManyGoldEffect.
#include <vector>

#include "engine/component.h"
#include "engine/routine.h"
#include "engine/single_instance.h"

namespace tw {

class BannerHolder;
class Button;
class GoldEffect;
class Node;
class Text;
class UIAnimation;

class ManyGoldEffect : public CloneableComponent<ManyGoldEffect>, public SingleInstance<ManyGoldEffect> {
public:
    struct Settings {
        float goldEffectMinScale = 0.6f;
        float goldEffectMaxScale = 1.15f;
        float animTime = 0.6f;          // every coin has appeared by then
        float goldInfoWaitTime = 0.8f;  // the coins bounce, the label pops in
        float goldInfoShowTime = 1.4f;  // then the popup closes by itself
        int rewarededMultiple = 5;
    };
    // A popup that closes by itself hides this long after its coins.
    static constexpr float kCloseAfterCoins = 0.1f;

    ManyGoldEffect() = default;
    explicit ManyGoldEffect(Settings s) : settings(s) {}

    static bool Active();

    // The player took the multiplier on the last offer; the in-game screen
    // reads and resets it.
    static bool TakeAdditionalGold() { return takeAdditionalGold; }
    static void SetTakeAdditionalGold(bool v) { takeAdditionalGold = v; }

    // hideBanner: the banner holder (or, with none, every holder under the
    // popup) hides while the popup shows.
    void Init(int amount, bool offerMultiplier, bool hideBanner, BannerHolder* banner);
    float GetTotalAnimTime() const;

    void OnClickReward();
    void OnClickNoThanks();

    // What the popup shows, for tests and tools.
    int Amount() const { return amount; }
    bool OfferOpen() const { return offerOpen; }
    bool WaitingForAd() const { return waitingForAd; }
    const std::vector<GoldEffect*>& Coins() const { return coins; }

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

    Settings settings;
    // Scene references.
    Node* goldParent = nullptr;
    UIAnimation* goldInfo = nullptr;
    Text* goldText = nullptr;
    Button* rewardButton = nullptr;
    Button* noThanksButton = nullptr;

private:
    void ShowGoldLabel();
    void ShowAndClose();
    void ShowWithRewardOffer();
    void SetOfferButtons(bool shown);
    void OnRewardGranted();
    void ClearWaitingForAd() { waitingForAd = false; }
    void HideCoins();
    Routine SpawnCoinsRoutine();
    Routine BounceCoinsRoutine(float delay);
    Routine HideCoinsRoutine(float delay);

    static inline bool takeAdditionalGold = false;

    std::vector<GoldEffect*> coins;
    int amount = 0;
    bool hideBanner = false;
    BannerHolder* banner = nullptr;
    bool allCoinsShown = false;
    bool waitingForAd = false;
    // The multiplier is on offer: a reward books only while it is, so one
    // reported twice, or after the popup closed, adds nothing more.
    bool offerOpen = false;
    RoutineSlot closeRoutine;
};

}  // namespace tw
