#pragma once
// The full-screen popup around the capsule machine, in one of two modes: a
// paid draw (100 gold) or the free gift. Nothing is booked while it shows:
// the gold is spent, the costume given and the free-gift timer restarted
// only when the player closes it after a draw. Until then the result popup
// offers an exchange: after a rewarded video the prize is dropped and the
// machine plays again with the coin already in the slot.
//
// Each exchange video carries a token: a reward reported twice, for an
// earlier offer, or after the screen closed books nothing.
#include <functional>

#include "core/game_types.h"
#include "core/image_manager.h"
#include "core/single_instance.h"
#include "engine/component.h"
#include "engine/life_token.h"

namespace tw {

class Button;
class CostumeBook;
class GachaMachine;
class Image;
class Node;
struct Sprite;

class GachaScreen : public CloneableComponent<GachaScreen>, public SingleInstance<GachaScreen>,
                    public InstanceSwitch<GachaScreen> {
public:
    static constexpr int kPaidMode = 0;
    static constexpr int kFreeGiftMode = 1;
    static constexpr int kPrice = 100;

    struct Settings {
        // Real seconds after closing a paid draw before the gold counters
        // are refreshed a second time.
        float goldInfoRefreshDelay = 1;
    };

    GachaScreen() = default;
    GachaScreen(const GachaScreen&) = default;

    Settings settings;
    // Scene references (filled by the builder). The book may be missing.
    Button* backButton = nullptr;
    Button* bookButton = nullptr;
    Button* exchangeButton = nullptr;
    Button* noThanksButton = nullptr;
    Node* freeGiftText = nullptr;
    GachaMachine* gachaMachine = nullptr;
    CostumeBook* costumeBook = nullptr;
    Node* resultScreen = nullptr;
    Image* resultScreenIcon = nullptr;

    // The machine's and the screen's art.
    AtlasSetting atlas;

    bool waitingForAd = false;

    // The prize drawn last, written by the machine.
    static inline CostumeType costumeType = CostumeType::Weapon;
    static inline int costumeId = 0;
    static void SetResultScreenIcon(const Sprite* sprite);
    // Shows the result popup with its exchange offer (the machine calls it).
    static void ShowResultScreen();

    // Opens the screen: mode 0 paid, 1 the free gift. Does nothing (false)
    // while it already shows, or when every costume is owned.
    static bool Show(int mode, std::function<void()> onClose, bool coinInserted = false);

    void OnClickBackButton();
    void OnClickNoThanksButton() { OnClickBackButton(); }
    void OnClickGachaBookButton();
    void OnClickExchangeButton();
    void OnExchangeRewarded();
    void ClearWaitingForAd();

    bool FreeGiftMode() const { return freeGiftMode; }

    void Awake() override;
    void OnDestroy() override;

private:
    void Open(int mode, std::function<void()> onClose, bool coinInserted);
    void BookPrize();
    bool BookShows() const;
    bool VideoPending() const;

    bool freeGiftMode = false;
    std::function<void()> onClose;
    // One an opening and one an exchange video asked for; the video's
    // reward and the closing move it on too.
    int videoId = 0;
    bool exchangeOffered = false;
    LifeToken life;
};

}  // namespace tw
