// Game state: run state, clock, economy, records, items, settings and flags.
#include "core/game_manager.h"

#include <algorithm>
#include <ctime>
#include <limits>
#include <set>

#include "core/game_manager_store.h"
#include "core/saturating_int.h"
#include "core/service_hooks.h"
#include "engine/log.h"

namespace tw {

using game_store::FlagKey;
using game_store::ReadFlag;
using game_store::ReadInt;
using game_store::ReadRule;
using game_store::WriteFlag;
using game_store::WriteInt;

namespace {

constexpr FlagKey kSoundState{"SoundState", 1, ReadRule::EqualsOne};
constexpr FlagKey kVip{"VIP", 0, ReadRule::EqualsOne};
constexpr FlagKey kRateApp{"RateApp", 0, ReadRule::NonZero};
constexpr FlagKey kTryLogin{"TryLogin", 0, ReadRule::NonZero};
constexpr FlagKey kRandomWeapon{"RandomWeapon", 0, ReadRule::NonZero};
constexpr FlagKey kRandomDress{"RandomDress", 0, ReadRule::NonZero};
constexpr FlagKey kRandomCostume{"RandomCostume", 0, ReadRule::NonZero};
constexpr FlagKey kShowedFacebook{"ShowedFacebook", 0, ReadRule::NonZero};
constexpr FlagKey kShowedInstagram{"ShowedInstagram", 0, ReadRule::NonZero};
constexpr FlagKey kShowedMoreGame{"ShowedMoreGame", 0, ReadRule::NonZero};
constexpr FlagKey kShowedRateApp{"ShowedRateApp", 0, ReadRule::NonZero};
constexpr FlagKey kFacebookClick{"FacebookButtonClick", 0, ReadRule::EqualsOne};
constexpr FlagKey kInstagramClick{"InstagramButtonClick", 0, ReadRule::EqualsOne};
constexpr FlagKey kTakeTodayBonus{"TakeTodayBonus", 0, ReadRule::EqualsOne};
constexpr FlagKey kHouseAdPopupState{"HouseAdPopupState", 1, ReadRule::EqualsOne};
constexpr FlagKey kNativeClicked{"NativeClicked", 0, ReadRule::NonZero};
constexpr FlagKey kNativeImageClicked{"NativeImageClicked", 0, ReadRule::NonZero};
constexpr FlagKey kSpeedDownState{"SpeedDownState", 1, ReadRule::EqualsOne};
// Stored inverted: 0 means no bout has been started yet.
constexpr const char* kFirstPlay = "FirstPlay";

constexpr const char* kGold = "Gold";

// Time keys of kinds TimeUp, GaugeUp, Defence; nullptr for kinds without one.
// The kind is tested as an unsigned number, so negatives fall outside too.
const char* ItemTimeKey(ItemKind kind) {
    static constexpr const char* kKeys[] = {"TimeUp", "GaugeUp", "Defence"};
    const auto i = static_cast<unsigned>(kind);
    return i < 3 ? kKeys[i] : nullptr;
}

const char* ItemMaxTimeKey(ItemKind kind) {
    static constexpr const char* kKeys[] = {"TimeUpMaxTime", "GaugeUpMaxTime", "DefenceMaxTime"};
    const auto i = static_cast<unsigned>(kind);
    return i < 3 ? kKeys[i] : nullptr;
}

const char* ItemKey(ItemKind kind) {
    switch (kind) {
        case ItemKind::Defence: return "Defence";
        case ItemKind::SpeedDown: return "SpeedDown";
        default: return nullptr;
    }
}

std::string WatchVideoKey(CostumeType kind, int id) {
    return Concat("WV", kind == CostumeType::Dress ? "D" : "W", id);
}

DateTime SystemNow() {
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
            std::min(local.tm_sec, 59)};  // a leap second reads as :59
}

GameManager::Clock& ClockSlot() {
    static GameManager::Clock clock;
    return clock;
}

// A stored value read within its sensible range; one outside it (a damaged
// or hand-edited save) reads as the nearest valid value, told once a run.
int ReadInRange(const char* key, int defaultValue, int lo, int hi) {
    const int v = ReadInt(key, defaultValue);
    if (v >= lo && v <= hi) return v;
    const int nearest = std::clamp(v, lo, hi);
    static std::set<std::string> told;
    if (told.insert(Concat(key, v)).second) {
        Log::Warning("Save: \"", key, "\" holds ", v, ", outside ", lo, " to ", hi, "; read as ", nearest);
    }
    return nearest;
}

constexpr int kIntMax = std::numeric_limits<int>::max();

DateTime DateFromSettings(const GameManager::Settings& s) {
    return {s.defaultYear, s.defaultMonth, s.defaultDay, s.defaultHour, 0, 0};
}

}  // namespace


namespace game_store {

namespace {
RunState FreshRunState() {
    RunState state;
    state.defaultDate = DateFromSettings(GameManager::Settings{});
    return state;
}
}  // namespace

RunState& Run() {
    static RunState state = FreshRunState();
    return state;
}

CostumeLists& Lists(CostumeType kind) { return kind == CostumeType::Dress ? Run().dress : Run().weapon; }

}  // namespace game_store

void GameManager::ResetRunState() {
    game_store::Run() = game_store::FreshRunState();
}

void GameManager::ApplySettings(const Settings& s) {
    DateTime date = DateFromSettings(s);
    if (!date.IsValid()) {
        Log::Error("Default date ", s.defaultYear, "-", s.defaultMonth, "-", s.defaultDay, " ", s.defaultHour,
                   "h is not a date; using ", DateFromSettings(Settings{}).ToString());
        date = DateFromSettings(Settings{});
    }
    game_store::Run().defaultDate = date;
}

// ---- Clock ------------------------------------------------------------------

void GameManager::SetClock(Clock clock) { ClockSlot() = std::move(clock); }

DateTime GameManager::Now() {
    const Clock& clock = ClockSlot();
    return clock ? clock() : SystemNow();
}

// ---- Economy ------------------------------------------------------------------

int GameManager::Gold() { return ReadInt(kGold); }
void GameManager::SpendGold(int n) { WriteInt(kGold, SaturatingAdd(Gold(), -int64_t{n})); }
void GameManager::TakeGold(int n) { WriteInt(kGold, SaturatingAdd(Gold(), n)); }

// ---- Records ------------------------------------------------------------------

std::vector<std::string> GameManager::RisingCounterKeys() {
    return {"BestLevel", "TouchTimes", "AchieveScore", "AccessDayNum", "ClearStageNum"};
}

int GameManager::HighScore() { return ReadInt("HighScore"); }
void GameManager::SetHighScore(int v) { WriteInt("HighScore", v); }
int GameManager::BestLevel() { return ReadInRange("BestLevel", 1, 1, kMaxLevel); }

void GameManager::SetBestLevel(int v) {
    WriteInt("BestLevel", v);
    ServiceHooks::UpdateLeaderboard(LeaderboardKind::InfiniteLevel, v);
    ServiceHooks::LogAnalyticsEvent(BestLevelEventName(v));
}

std::string GameManager::BestLevelEventName(int v) {
    const int64_t base = (int64_t{v} - 1) / 10 * 10;  // truncates toward zero: 0 gives 0
    auto padded = [](int64_t n) { return Concat(n < 10 ? "00" : (n < 100 ? "0" : ""), n); };
    return Concat("infinity_level_", padded(base + 1), "_", padded(base + 10));
}

int GameManager::TouchTimes() { return ReadInRange("TouchTimes", 0, 0, kIntMax); }

void GameManager::SetTouchTimes(int v) {
    WriteInt("TouchTimes", v);
    ServiceHooks::UpdateLeaderboard(LeaderboardKind::TouchTimes, v);
}

void GameManager::AddTouchTimes(int n) { SetTouchTimes(SaturatingAdd(TouchTimes(), n)); }
int GameManager::AchieveScore() { return ReadInRange("AchieveScore", 0, 0, kIntMax); }
void GameManager::SetAchieveScore(int v) { WriteInt("AchieveScore", v); }
void GameManager::AddAchieveScore(int n) { SetAchieveScore(SaturatingAdd(AchieveScore(), n)); }
int GameManager::PlayNum() { return ReadInt("PlayNum"); }
void GameManager::SetPlayNum(int v) { WriteInt("PlayNum", v); }

void GameManager::CountPlay() {
    // Written once: a kill between two writes could leave the count past its
    // limit, where an exact test would never bring it back.
    const int next = SaturatingAdd(PlayNum(), 1);
    SetPlayNum(next >= NoSkipAdTimingPlayNum() ? 0 : next);
}

void GameManager::UncountPlay() { SetPlayNum(SaturatingAdd(PlayNum(), -1)); }
int GameManager::AllClearStageNum() { return ReadInt("ClearStageNum"); }
void GameManager::SetAllClearStageNum(int v) { WriteInt("ClearStageNum", v); }
int GameManager::AccessDayNum() { return ReadInRange("AccessDayNum", 0, 0, kIntMax); }
void GameManager::SetAccessDayNum(int v) { WriteInt("AccessDayNum", v); }
int GameManager::AttendanceDayNum() { return ReadInt("AttendanceDayNum"); }
void GameManager::SetAttendanceDayNum(int v) { WriteInt("AttendanceDayNum", v); }

// ---- Items --------------------------------------------------------------------

int GameManager::GetItemTime(ItemKind kind) {
    const char* key = ItemTimeKey(kind);
    return key ? ReadInt(key) : 0;
}

void GameManager::SetItemTime(ItemKind kind, int value) {
    if (const char* key = ItemTimeKey(kind)) WriteInt(key, value);
}

void GameManager::TakeItemTime(ItemKind kind, int seconds) {
    SetItemTime(kind, SaturatingAdd(GetItemTime(kind), seconds));
}

void GameManager::SpendItemTime(ItemKind kind, int seconds) {
    SetItemTime(kind, SaturatingAdd(GetItemTime(kind), -int64_t{seconds}));
}

int GameManager::GetItemMaxTime(ItemKind kind) {
    const char* key = ItemMaxTimeKey(kind);
    return key ? ReadInt(key) : 0;
}

void GameManager::SetItemMaxTime(ItemKind kind, int value) {
    if (const char* key = ItemMaxTimeKey(kind)) WriteInt(key, value);
}

int GameManager::GetItem(ItemKind kind) {
    const char* key = ItemKey(kind);
    return key ? ReadInt(key) : 0;
}

void GameManager::SetItem(ItemKind kind, int value) {
    if (const char* key = ItemKey(kind)) WriteInt(key, value);
}

bool GameManager::GetItemState(ItemKind kind) { return kind == ItemKind::SpeedDown && ReadFlag(kSpeedDownState); }

void GameManager::SetItemState(ItemKind kind, bool value) {
    if (kind == ItemKind::SpeedDown) WriteFlag(kSpeedDownState, value);
}

// ---- Settings and flags -------------------------------------------------------

bool GameManager::SoundState() { return !game_store::Run().soundMuted && ReadFlag(kSoundState); }
void GameManager::SetSoundState(bool v) { WriteFlag(kSoundState, v); }
bool GameManager::VIPState() { return ReadFlag(kVip); }

void GameManager::SetVIPState(bool v) {
    if (v) {
        ServiceHooks::HideBannerAd(BannerSlot::Bottom);
        ServiceHooks::HideBannerAd(BannerSlot::Middle);
    }
    WriteFlag(kVip, v);
}

bool GameManager::FirstPlay() { return ReadInt(kFirstPlay) == 0; }
void GameManager::SetFirstPlay(bool v) { WriteInt(kFirstPlay, v ? 0 : 1); }
bool GameManager::RateApp() { return ReadFlag(kRateApp); }
void GameManager::SetRateApp(bool v) { WriteFlag(kRateApp, v); }
bool GameManager::TryLogin() { return ReadFlag(kTryLogin); }
void GameManager::SetTryLogin(bool v) { WriteFlag(kTryLogin, v); }
bool GameManager::RandomWeapon() { return ReadFlag(kRandomWeapon); }
void GameManager::SetRandomWeapon(bool v) { WriteFlag(kRandomWeapon, v); }
bool GameManager::RandomDress() { return ReadFlag(kRandomDress); }
void GameManager::SetRandomDress(bool v) { WriteFlag(kRandomDress, v); }
bool GameManager::RandomCostume() { return ReadFlag(kRandomCostume); }
void GameManager::SetRandomCostume(bool v) { WriteFlag(kRandomCostume, v); }
bool GameManager::ShowedFacebook() { return ReadFlag(kShowedFacebook); }
void GameManager::SetShowedFacebook(bool v) { WriteFlag(kShowedFacebook, v); }
bool GameManager::ShowedInstagram() { return ReadFlag(kShowedInstagram); }
void GameManager::SetShowedInstagram(bool v) { WriteFlag(kShowedInstagram, v); }
bool GameManager::ShowedMoreGame() { return ReadFlag(kShowedMoreGame); }
void GameManager::SetShowedMoreGame(bool v) { WriteFlag(kShowedMoreGame, v); }
bool GameManager::ShowedRateAppScreen() { return ReadFlag(kShowedRateApp); }
void GameManager::SetShowedRateAppScreen(bool v) { WriteFlag(kShowedRateApp, v); }
bool GameManager::FacebookButtonClicked() { return ReadFlag(kFacebookClick); }
void GameManager::SetFacebookButtonClicked(bool v) { WriteFlag(kFacebookClick, v); }
bool GameManager::InstagramButtonClicked() { return ReadFlag(kInstagramClick); }
void GameManager::SetInstagramButtonClicked(bool v) { WriteFlag(kInstagramClick, v); }
bool GameManager::TakeTodayBonus() { return ReadFlag(kTakeTodayBonus); }
void GameManager::SetTakeTodayBonus(bool v) { WriteFlag(kTakeTodayBonus, v); }
bool GameManager::HouseAdPopupState() { return ReadFlag(kHouseAdPopupState); }
void GameManager::SetHouseAdPopupState(bool v) { WriteFlag(kHouseAdPopupState, v); }
int GameManager::LastPlayedChallengeNum() { return ReadInt("LastPlayedChallengeNum", 1); }
void GameManager::SetLastPlayedChallengeNum(int v) { WriteInt("LastPlayedChallengeNum", v); }
int GameManager::LastPlayedStageNum() { return ReadInt("LastPlayedStageNum", 1); }
void GameManager::SetLastPlayedStageNum(int v) { WriteInt("LastPlayedStageNum", v); }
int GameManager::WatchVideoNum() { return ReadInt("WatchVideoNum"); }
void GameManager::SetWatchVideoNum(int v) { WriteInt("WatchVideoNum", v); }
int GameManager::GetWatchVideoNum(CostumeType kind, int id) { return ReadInt(WatchVideoKey(kind, id)); }
void GameManager::SetWatchVideoNum(CostumeType kind, int id, int value) { WriteInt(WatchVideoKey(kind, id), value); }

// ---- Cross-promotion counters -------------------------------------------------

int GameManager::NativeIndex() { return ReadInt("NativeIndex"); }
void GameManager::SetNativeIndex(int v) { WriteInt("NativeIndex", v); }
int GameManager::NativeShowNum() { return ReadInt("NativeShowNum"); }
void GameManager::SetNativeShowNum(int v) { WriteInt("NativeShowNum", v); }
bool GameManager::NativeClicked() { return ReadFlag(kNativeClicked); }
void GameManager::SetNativeClicked(bool v) { WriteFlag(kNativeClicked, v); }
int GameManager::NativeNormalIndex() { return ReadInt("NativeNormalIndex"); }
void GameManager::SetNativeNormalIndex(int v) { WriteInt("NativeNormalIndex", v); }
int GameManager::NativeNormalShowNum() { return ReadInt("NativeNormalShowNum"); }
void GameManager::SetNativeNormalShowNum(int v) { WriteInt("NativeNormalShowNum", v); }
bool GameManager::NativeNormalClicked() { return ReadFlag(kNativeImageClicked); }
void GameManager::SetNativeNormalClicked(bool v) { WriteFlag(kNativeImageClicked, v); }

// ---- Per-run flags ------------------------------------------------------------

bool GameManager::ChangedChallengeStageData() { return game_store::Run().changedChallengeStageData; }
void GameManager::SetChangedChallengeStageData(bool v) { game_store::Run().changedChallengeStageData = v; }
bool GameManager::ChangedCurGameMode() { return game_store::Run().changedCurGameMode; }
void GameManager::SetChangedCurGameMode(bool v) { game_store::Run().changedCurGameMode = v; }
bool GameManager::UpdatedLastAccess() { return game_store::Run().updatedLastAccess; }
void GameManager::SetUpdatedLastAccess(bool v) { game_store::Run().updatedLastAccess = v; }
bool GameManager::UnlockedNewWeapon() { return game_store::Run().weapon.unlockedNew; }
void GameManager::SetUnlockedNewWeapon(bool v) { game_store::Run().weapon.unlockedNew = v; }
bool GameManager::UnlockedNewDress() { return game_store::Run().dress.unlockedNew; }
void GameManager::SetUnlockedNewDress(bool v) { game_store::Run().dress.unlockedNew = v; }
bool GameManager::HaveToUseNewWeapon() { return game_store::Run().weapon.haveToUseNew; }
void GameManager::SetHaveToUseNewWeapon(bool v) { game_store::Run().weapon.haveToUseNew = v; }
bool GameManager::HaveToUseNewDress() { return game_store::Run().dress.haveToUseNew; }
void GameManager::SetHaveToUseNewDress(bool v) { game_store::Run().dress.haveToUseNew = v; }
bool GameManager::HaveToUseNewCostume() { return game_store::Run().haveToUseNewCostume; }
void GameManager::SetHaveToUseNewCostume(bool v) { game_store::Run().haveToUseNewCostume = v; }
bool GameManager::PlayGame() { return game_store::Run().playGame; }
void GameManager::SetPlayGame(bool v) { game_store::Run().playGame = v; }
int GameManager::ShowedAdNumForFever() { return game_store::Run().showedAdNumForFever; }
void GameManager::SetShowedAdNumForFever(int v) { game_store::Run().showedAdNumForFever = v; }
bool GameManager::ShowedSkipAd() { return game_store::Run().showedSkipAd; }
void GameManager::SetShowedSkipAd(bool v) { game_store::Run().showedSkipAd = v; }
bool GameManager::ShowedSkipAdAtFail() { return game_store::Run().showedSkipAdAtFail; }
void GameManager::SetShowedSkipAdAtFail(bool v) { game_store::Run().showedSkipAdAtFail = v; }

}  // namespace tw
