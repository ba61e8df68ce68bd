/*
 * Runs one opening of the capsule popup, from Show to the back button, on the one claimed
 * instance. Open resets the state of the opening and starts the machine; the prize waits in the
 * static costume fields until closing hands it to GameManager, by the path freeGiftMode selects.
 * An exchange goes back to the machine without closing, so one opening can pass through several
 * prizes and books only the last. videoId ties each video callback to the offer that asked for it.
 */
#include "screens/gacha_screen.h"

#include "core/game_manager.h"
#include "core/system_popups.h"
#include "screens/costume_book.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/log.h"
#include "engine/node.h"
#include "screens/gacha_machine.h"
#include "screens/pages_ahead.h"
#include "screens/rate_app_screen.h"
#include "screens/title_player.h"
#include "services/notification_manager.h"
#include "screens/title_screen.h"
#include "services/advertisement_manager.h"

namespace tw {
namespace {

}  // namespace

void GachaScreen::Awake() {
    // A copy that fails to claim the instance leaves here with its buttons unwired.
    if (!ClaimInstance("capsule screen")) return;
    if (backButton) backButton->onClick = [this] { OnClickBackButton(); };
    if (bookButton) bookButton->onClick = [this] { OnClickGachaBookButton(); };
    if (exchangeButton) exchangeButton->onClick = [this] { OnClickExchangeButton(); };
    if (noThanksButton) noThanksButton->onClick = [this] { OnClickNoThanksButton(); };
}

void GachaScreen::OnDestroy() { ReleaseInstance(); }

void GachaScreen::SetResultScreenIcon(const Sprite* sprite) {
    if (instance && instance->resultScreenIcon) instance->resultScreenIcon->sprite = sprite;
}

void GachaScreen::ShowResultScreen() {
    if (!instance) return;
    // Arms OnClickExchangeButton, which drops every press while this is false.
    instance->exchangeOffered = true;
    SetActiveIf(instance->resultScreen, true);
}

// On false the callback is neither kept nor run, so a caller that relies on onClose to carry on
// must check the result.
bool GachaScreen::Show(int mode, std::function<void()> onClose, bool coinInserted) {
    if (!instance) {
        Log::Warning("GachaScreen: no capsule screen in the scene");
        return false;
    }
    if (Active()) {
        Log::Info("GachaScreen: already open; a second opening is ignored");
        return false;
    }
    if (!GameManager::RemainUnownedCostume()) {
        Log::Info("GachaScreen: every costume is owned; the capsule screen stays closed");
        return false;
    }
    instance->Open(mode, std::move(onClose), coinInserted);
    return true;
}

void GachaScreen::Open(int mode, std::function<void()> onClose_, bool coinInserted) {
    // Outdates a video left from an earlier opening: its callbacks hold, say, 4 and find 5 here,
    // so they do nothing.
    ++videoId;
    freeGiftMode = mode == kFreeGiftMode;
    SetActiveIf(freeGiftText, freeGiftMode);
    onClose = std::move(onClose_);
    waitingForAd = false;
    exchangeOffered = false;
    SetActiveIf(resultScreen, false);
    SetActiveIf(costumeBook, false);
    GetNode().SetActive(true);
    if (gachaMachine) gachaMachine->Init(coinInserted);
    // A gift's result is followed by the rating popup: its pages decode meanwhile.
    if (freeGiftMode && !GameManager::RateApp() && RateAppScreen::instance)
        PagesAhead::AskForScreen(RateAppScreen::instance->GetNode());
}

bool GachaScreen::BookShows() const { return costumeBook && costumeBook->Shows(); }

bool GachaScreen::VideoPending() const { return waitingForAd || AdvertisementManager::IsShowingRewardedVideoAd(); }

void GachaScreen::OnClickBackButton() {
    if (!Active()) return;
    if (gachaMachine && gachaMachine->Play()) return;
    // The video of an exchange decides first: closing under it would book
    // the prize it is about to drop.
    if (VideoPending()) return;
    // Back peels off one layer at a time: with the book open it closes only the book, and a second
    // press is needed to leave the screen.
    if (BookShows()) {
        costumeBook->CloseBook();
        return;
    }
    // Without a picked prize the screen closes with nothing booked or spent. Booking comes before
    // onClose, so the callback already sees the new gold and costumes.
    if (gachaMachine && gachaMachine->Picked()) BookPrize();
    ++videoId;  // callbacks of this opening's video find a newer token from here on
    exchangeOffered = false;
    // Taken out of the member before the call, so the callback runs at most once per opening even
    // if it leads back here. The node is switched off only after it returns.
    std::function<void()> action = std::move(onClose);
    onClose = nullptr;
    if (action) action();
    GetNode().SetActive(false);
}

void GachaScreen::BookPrize() {
    // Any type other than Dress is booked as a Weapon.
    const CostumeType kind = costumeType == CostumeType::Dress ? CostumeType::Dress : CostumeType::Weapon;
    if (freeGiftMode) {
        const DateTime now = GameManager::Now();
        GameManager::BookFreeGift(kind, costumeId, now);
        NotificationManager::ScheduleFreeGiftReminders(now);
    } else {
        GameManager::BookCapsuleDraw(kind, costumeId, kPrice);
        GameManager::UpdateGoldInfo();
        GameManager::UpdateGoldInfo(settings.goldInfoRefreshDelay);
    }
    if (TitleScreen::instance) {
        SetActiveIf(TitleScreen::instance->newCostume, true);
        if (TitleScreen::Active() && TitleScreen::instance->player)
            TitleScreen::instance->player->SetImageData(GameManager::DressId(), GameManager::WeaponId());
    }
    if (freeGiftMode && !GameManager::RateApp()) SystemPopups::SetActive(SystemPopup::RateApp, true);
}

void GachaScreen::OnClickExchangeButton() {
    if (!exchangeOffered || waitingForAd) return;
    // A token per video: its reward counts once, and never for a later
    // offer of the same opening or after the screen closed.
    const int id = ++videoId;
    // Tested before videoId in both callbacks, since reading the member through this is invalid
    // once the screen is destroyed.
    auto alive = life.Watch();
    AdvertisementManager::ShowRewardedVideoAd(
        RewardedAdSlot::Click,
        [this, id, alive] {
            if (alive.expired() || id != videoId) return;
            // Spends the token before the reward is handled: with id 7 the count becomes 8, so a
            // repeated report of this reward fails the comparison.
            ++videoId;
            OnExchangeRewarded();
        },
        [this, id, alive] {
            if (!alive.expired() && id == videoId) ClearWaitingForAd();
        },
        waitingForAd);
}

void GachaScreen::OnExchangeRewarded() {
    // Once per offer, and only while the prize it exchanges is still on show.
    if (!exchangeOffered || !Active()) {
        Log::Info("GachaScreen: a reward for an exchange no longer offered is ignored");
        return;
    }
    SetActiveIf(resultScreen, false);
    // The spent token also stops this video's other callback from clearing the flag, so it is
    // cleared here; left set, it would keep the back and exchange buttons blocked.
    waitingForAd = false;
    // The same opening goes on: its onClose and mode stay.
    exchangeOffered = false;
    SetActiveIf(costumeBook, false);
    if (gachaMachine) gachaMachine->Init(true);
}

void GachaScreen::ClearWaitingForAd() { waitingForAd = false; }

void GachaScreen::OnClickGachaBookButton() {
    if ((gachaMachine && gachaMachine->Play()) || BookShows() || !costumeBook) return;
    costumeBook->Init();
    costumeBook->Show();
}

}  // namespace tw
