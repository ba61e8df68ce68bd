// Game state: the bookings, each one transaction of the store.
#include "core/game_manager.h"
#include "engine/player_prefs.h"

namespace tw {

namespace {

// Groups each reward, purchase or clear into one named booking: a Transaction object is opened
// before the first change and lives to the end of the method, so the changes all happen inside its
// scope. The two purchases test the price against the balance before opening it and return false
// when refused. The Book methods return nothing and make no such test themselves.
constexpr int kLastStage = 10;

}  // namespace

void GameManager::BookCapsuleDraw(CostumeType kind, int id, int price) {
    PlayerPrefs::Transaction booking(kCapsuleDrawBooking);
    SpendGold(price);
    TakeCostume(kind, id);
}

void GameManager::BookFreeGift(CostumeType kind, int id, const DateTime& now) {
    PlayerPrefs::Transaction booking(kFreeGiftBooking);
    SetTakeFreeGiftTime(now);
    TakeCostume(kind, id);
}

void GameManager::BookAttendanceDay(int gold) {
    PlayerPrefs::Transaction booking(kAttendanceBooking);
    SetAttendanceDayNum(AttendanceDayNum() + 1);
    SetTakeTodayBonus(true);
    TakeGold(gold);
}

bool GameManager::BuyItemTime(ItemKind kind, int seconds, int price) {
    if (price < 0 || Gold() < price) return false;
    PlayerPrefs::Transaction booking(kShopItemBooking);
    TakeItemTime(kind, seconds);
    // Read back after TakeItemTime, so the maximum is the item's whole time at that moment, not
    // just the seconds bought.
    SetItemMaxTime(kind, GetItemTime(kind));
    SpendGold(price);
    return true;
}

bool GameManager::BuyChallenge(int n, int price) {
    if (price <= 0 || GetChallengeUnlocked(n) || Gold() < price) return false;
    PlayerPrefs::Transaction booking(kChallengeBooking);
    UnlockChallenge(n);
    // Looking again after the unlock keeps the gold unspent for an n that UnlockChallenge did not
    // accept.
    if (!GetChallengeUnlocked(n)) return false;  // no such challenge: nothing was written
    SpendGold(price);
    return true;
}

void GameManager::BookSocialReward(void (*setClicked)(bool), int gold) {
    PlayerPrefs::Transaction booking(kSocialRewardBooking);
    setClicked(true);
    TakeGold(gold);
}

void GameManager::BookLevelClear(int gold) {
    PlayerPrefs::Transaction booking(kLevelClearBooking);
    if (gold != 0) TakeGold(gold);
    SetBestLevel(BestLevel() + 1);
}

void GameManager::BookStageClear(int gold, int result) {
    PlayerPrefs::Transaction booking(kStageClearBooking);
    if (gold != 0) TakeGold(gold);
    SetCurStageClearData(result);
    // Stage 9 unlocks the next stage; stage 10 and above go on to the next challenge.
    if (StageNum() >= kLastStage)
        UnlockNextChallenge();
    else
        UnlockNextStage();
    // A next challenge earned by its leading stages opens now, not only at the next start.
    UnlockChallengeEarnedBy(ChallengeNum());
}

void GameManager::BookGold(const char* booking, int gold) {
    PlayerPrefs::Transaction transaction(booking);
    TakeGold(gold);
}

}  // namespace tw
