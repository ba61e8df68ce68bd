#pragma once
// The game state: the one owner of the player's saved data. Every stored value
// is a class-level property over one preference key, read with its default on
// every call and written at once, so any screen can use it without holding the
// game-state object. The object itself carries the scene settings and the
// per-run position (mode, stage).
#include <functional>
#include <string>
#include <vector>

#include "core/date_time.h"
#include "core/game_types.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/routine.h"
#include "engine/time.h"

namespace tw {

class Node;
class RectTransform;

class GameManager : public CloneableComponent<GameManager> {
public:
    // Stored values of the progress keys.
    static constexpr int Lock = -1;   // locked challenge or stage
    static constexpr int Unlock = 0;  // unlocked stage, not yet cleared

    // The free gift waits this long after it was taken.
    static constexpr int kFreeGiftWaitHours = 6;

    // Scene settings.
    struct Settings {
        // The date every dated record starts from; it must be a valid date
        // earlier than any the servers publish.
        int defaultYear = 2000;
        int defaultMonth = 1;
        int defaultDay = 1;
        int defaultHour = 0;
    };

    GameManager() = default;
    explicit GameManager(const Settings& s) : settings(s) {}
    GameManager(const GameManager&) = default;
    ~GameManager() override;

    // The one game-state object of the scene; a second one deactivates itself.
    static GameManager* instance;

    void Awake() override;
    void OnDestroy() override;

    Settings settings;
    // Per run: level mode (0) or the challenge number, and the current stage.
    int gameMode = static_cast<int>(GameMode::Infinite);
    int stageNum = 0;

    // Puts every per-run flag, list and counter back to its start value; the
    // game-state object does it when it registers.
    static void ResetRunState();
    // Builds the default date from these settings (a date that cannot exist
    // falls back to the built-in one, with a log line).
    static void ApplySettings(const Settings& settings);

    // ---- Clock ------------------------------------------------------------
    // "Now" in local time. Tests replace the clock; an empty one restores the
    // system clock.
    using Clock = std::function<DateTime()>;
    static void SetClock(Clock clock);
    static DateTime Now();

    // ---- Economy -----------------------------------------------------------
    static int Gold();
    static void SpendGold(int n);
    static void TakeGold(int n);

    // ---- Records -----------------------------------------------------------
    static int HighScore();
    static void SetHighScore(int v);
    static int BestLevel();
    // Also reports the level leaderboard and logs the level-range event.
    static void SetBestLevel(int v);
    static int TouchTimes();
    static void SetTouchTimes(int v);
    static int AchieveScore();
    static void SetAchieveScore(int v);
    static int PlayNum();
    static void SetPlayNum(int v);
    static int AllClearStageNum();
    static void SetAllClearStageNum(int v);
    static int AccessDayNum();
    static void SetAccessDayNum(int v);
    static int AttendanceDayNum();
    static void SetAttendanceDayNum(int v);
    // "infinity_level_" + first + "_" + last of the ten levels holding v.
    static std::string BestLevelEventName(int v);

    // ---- Items -------------------------------------------------------------
    // Kinds TimeUp, GaugeUp and Defence have a time; any other kind reads 0
    // and writes nothing.
    static int GetItemTime(ItemKind kind);
    static void SetItemTime(ItemKind kind, int value);
    static void TakeItemTime(ItemKind kind, int seconds);
    static void SpendItemTime(ItemKind kind, int seconds);
    static int GetItemMaxTime(ItemKind kind);
    static void SetItemMaxTime(ItemKind kind, int value);
    // Kinds Defence and SpeedDown only ("Defence" is shared with its time).
    static int GetItem(ItemKind kind);
    static void SetItem(ItemKind kind, int value);
    // Kind SpeedDown only.
    static bool GetItemState(ItemKind kind);
    static void SetItemState(ItemKind kind, bool value);

    // ---- Settings and flags ------------------------------------------------
    static bool SoundState();
    static void SetSoundState(bool v);
    static bool VIPState();
    // Turning it on hides both banners first.
    static void SetVIPState(bool v);
    static bool FirstPlay();
    static void SetFirstPlay(bool v);
    static bool RateApp();
    static void SetRateApp(bool v);
    static bool TryLogin();
    static void SetTryLogin(bool v);
    static bool RandomWeapon();
    static void SetRandomWeapon(bool v);
    static bool RandomDress();
    static void SetRandomDress(bool v);
    // The stored "RandomCostume" flag (unused); not the pick SetRandomCostume().
    static bool RandomCostume();
    static void SetRandomCostume(bool v);
    static bool ShowedFacebook();
    static void SetShowedFacebook(bool v);
    static bool ShowedInstagram();
    static void SetShowedInstagram(bool v);
    static bool ShowedMoreGame();
    static void SetShowedMoreGame(bool v);
    static bool ShowedRateAppScreen();
    static void SetShowedRateAppScreen(bool v);
    static bool FacebookButtonClicked();
    static void SetFacebookButtonClicked(bool v);
    static bool InstagramButtonClicked();
    static void SetInstagramButtonClicked(bool v);
    static bool TakeTodayBonus();
    static void SetTakeTodayBonus(bool v);
    static bool HouseAdPopupState();
    static void SetHouseAdPopupState(bool v);
    static int LastPlayedChallengeNum();
    static void SetLastPlayedChallengeNum(int v);
    static int LastPlayedStageNum();
    static void SetLastPlayedStageNum(int v);
    static int WatchVideoNum();
    static void SetWatchVideoNum(int v);
    // Videos watched toward one costume; the key letter is "D" for dresses
    // and "W" for every other kind.
    static int GetWatchVideoNum(CostumeType kind, int id);
    static void SetWatchVideoNum(CostumeType kind, int id, int value);

    // ---- Cross-promotion counters -----------------------------------------
    static int NativeIndex();
    static void SetNativeIndex(int v);
    static int NativeShowNum();
    static void SetNativeShowNum(int v);
    static bool NativeClicked();
    static void SetNativeClicked(bool v);
    static int NativeNormalIndex();
    static void SetNativeNormalIndex(int v);
    static int NativeNormalShowNum();
    static void SetNativeNormalShowNum(int v);
    static bool NativeNormalClicked();
    static void SetNativeNormalClicked(bool v);

    // ---- Per-run flags (never stored) -------------------------------------
    static bool ChangedChallengeStageData();
    static void SetChangedChallengeStageData(bool v);
    static bool ChangedCurGameMode();
    static void SetChangedCurGameMode(bool v);
    static bool UpdatedLastAccess();
    static void SetUpdatedLastAccess(bool v);
    static bool UnlockedNewWeapon();
    static void SetUnlockedNewWeapon(bool v);
    static bool UnlockedNewDress();
    static void SetUnlockedNewDress(bool v);
    static bool HaveToUseNewWeapon();
    static void SetHaveToUseNewWeapon(bool v);
    static bool HaveToUseNewDress();
    static void SetHaveToUseNewDress(bool v);
    static bool HaveToUseNewCostume();
    static void SetHaveToUseNewCostume(bool v);
    static bool PlayGame();
    static void SetPlayGame(bool v);
    static int ShowedAdNumForFever();
    static void SetShowedAdNumForFever(int v);
    static bool ShowedSkipAd();
    static void SetShowedSkipAd(bool v);
    static bool ShowedSkipAdAtFail();
    static void SetShowedSkipAdAtFail(bool v);

    // ---- Mode and position (0 / no effect while no game-state object) -----
    static GameMode CurGameMode();
    static void SetCurGameMode(GameMode mode);
    static int ChallengeNum();
    static void SetChallengeNum(int n);
    static int StageNum();
    static void SetStageNum(int m);
    // The enemy look of the best level: 0..3, 5..10 (4 is never used).
    static int BestLevelEnemyImageNum();

    // ---- Challenges and stages --------------------------------------------
    static int GetChallengeClearData(int n);
    static void SetChallengeClearData(int n, int value);
    static bool GetChallengeUnlocked(int n);
    static void UnlockChallenge(int n);
    static void UnlockNextChallenge();
    static int GetStageClearData(int n, int m);
    static int GetStageClearData(int m);
    static int GetCurStageClearData();
    static void UnlockStage(int n, int m);
    static void SetStageClearData(int n, int m, int result);
    static void SetCurStageClearData(int result);
    static void UnlockNextStage();
    static void IncreaseChallengeClearData(int n);
    static void IncreaseAllClearStageNum();
    // Recounts the leading run of cleared stages of every challenge.
    static void UpdateAllClearStageNum();
    // First-run data: challenge 1 open, content tables at the default date.
    static void SetInitData();
    // Weapon 0 and dress 0 are always owned and seen.
    static void OwnStarterCostumes();
    // Start-up repair: opens challenge n + 1 once stages 1..n+1 of n are cleared.
    static void RepairChallengeUnlocks();

    // ---- Costumes ----------------------------------------------------------
    static int GetWeaponState(int id);
    static void SetWeaponState(int id, int state);
    static int GetDressState(int id);
    static void SetDressState(int id, int state);
    static int GetCostumeState(CostumeType kind, int id);
    static void SetCostumeState(CostumeType kind, int id, int state);
    static bool IsCostumeSelected(CostumeType kind, int id);
    static int WeaponId();
    static void SetWeaponId(int id);
    static int DressId();
    static void SetDressId(int id);
    static std::string OrderOfTakeWeapon();
    static void SetOrderOfTakeWeapon(const std::string& text);
    static std::string OrderOfTakeDress();
    static void SetOrderOfTakeDress(const std::string& text);
    // Both kinds share the one stored key.
    static std::string UsedWeaponString();
    static void SetUsedWeaponString(const std::string& text);
    static std::string UsedDressString();
    static void SetUsedDressString(const std::string& text);

    static void TakeWeapon(int id);
    static void TakeDress(int id);

    // Every id of the weapon or dress table, in table order; built on first use.
    using CostumeIdSource = std::function<std::vector<int>(CostumeType)>;
    static void SetCostumeIdSource(CostumeIdSource source);
    static const std::vector<int>& WeaponList();
    static const std::vector<int>& DressList();
    static std::vector<int> GetUnownedWeapon();
    static std::vector<int> GetUnownedDress();
    static bool RemainUnownedCostume();

    // Per-run lists; built by BuildCostumeLists on the first frame.
    static const std::vector<int>& OwnWeapon();
    static void SetOwnWeapon(std::vector<int> ids);
    static const std::vector<int>& OwnDress();
    static void SetOwnDress(std::vector<int> ids);
    static const std::vector<int>& UsedWeapon();
    static void SetUsedWeapon(std::vector<int> ids);
    static const std::vector<int>& UsedDress();
    static void SetUsedDress(std::vector<int> ids);
    static const std::vector<int>& UnusedWeapon();
    static void SetUnusedWeapon(std::vector<int> ids);
    static const std::vector<int>& UnusedDress();
    static void SetUnusedDress(std::vector<int> ids);

    static std::vector<int> InitOwnCostume(CostumeType kind);
    static std::vector<int> InitUsedCostume(CostumeType kind);
    static std::vector<int> InitUnusedCostume(CostumeType kind);
    // Owned, used and not-yet-used lists of both kinds, then the repair of
    // order texts written before the order was kept.
    static void BuildCostumeLists();
    static int GetRandomUnusedCostume(CostumeType kind);
    // Random pick of the weapon, then of the dress, for kinds on random.
    static void SetRandomCostume();
    // Marks the worn weapon and dress as used in the rotation.
    static void UseCostume();

    // ---- Dates -------------------------------------------------------------
    static DateTime DefaultDate();

    static int LastAccessYear();
    static int LastAccessMonth();
    static int LastAccessDay();
    static void UpdateLastAccess();
    static bool CheckNextDayAccess();

    static void GetNow(int& hour, int& minute, int& second);
    static void ComputeRemainTimeToNextDay(int& hours, int& minutes, int& seconds);
    static bool DecreaseRemainTime(int& hours, int& minutes, int& seconds);

    static DateTime TakeFreeGiftTime();
    static void SetTakeFreeGiftTime(const DateTime& date);
    static DateTime NextFreeGiftTime();
    static TimeSpan RemainTimeToFreeGift();
    static bool FreeGiftTiming();

    static int LastUpdateLevelYear();
    static int LastUpdateLevelMonth();
    static int LastUpdateLevelDay();
    static int LastUpdateLevelHour();
    static DateTime LastUpdateLevelDate();
    static bool IsUpdatedLevel(const DateTime& date);
    static void UpdateLastLevelDate(const DateTime& date);

    static int LastUpdateHousePopupAdYear();
    static int LastUpdateHousePopupAdMonth();
    static int LastUpdateHousePopupAdDay();
    static int LastUpdateHousePopupAdHour();
    static bool IsUpdatedHouseAdPopup(const DateTime& date);
    static void UpdateLastHouseAdPopupDate(const DateTime& date);

    static int LastUpdateHouseAdNativeYear();
    static int LastUpdateHouseAdNativeMonth();
    static int LastUpdateHouseAdNativeDay();
    static int LastUpdateHouseAdNativeHour();
    static bool IsUpdatedHouseAdNative(const DateTime& date);
    static void UpdateLastHouseAdNativeDate(const DateTime& date);

    // ---- Device -------------------------------------------------------------
    // Read: the device reports internet reachability (mobile data or a local
    // network). Write: asks the system to switch Wi-Fi on or off; a failure
    // is ignored.
    static bool InternetEnabled();
    static void SetInternetEnabled(bool v);
    // The display's diagonal in inches (0 while its dpi is unknown or not positive).
    static float DiagonalInches();

    // ---- Gold counters ------------------------------------------------------
    // Hands the current gold to every gold counter under the active root
    // canvas ("MainCanvas"); see GoldInfoReceiver.
    static void UpdateGoldInfo();
    // The same after `delay` seconds of real time, on the game-state object.
    static void UpdateGoldInfo(float delay);

    // ---- Timed routines on the game-state object -------------------------
    // Each does nothing (with a log line) while no game-state object exists.
    static RoutineHandle StartStaticCoroutine(Routine routine);
    // Real-time delay, then the action.
    static void DelayExecute(float seconds, std::function<void()> action);
    static Routine DelayExecuteCoroutine(float seconds, std::function<void()> action);
    static void DelayExecute(float seconds, std::function<void(bool)> action, bool value);
    static Routine DelayExecuteCoroutine(float seconds, std::function<void(bool)> action, bool value);
    // Scaled-time delay, then the node's active state.
    static void DelaySetActive(Node& object, float seconds, bool value);
    static Routine SetActiveRoutine(Node& object, float seconds, bool value);
    static void DelaySetActiveRealTime(Node& object, float seconds, bool value);
    static Routine DelaySetActiveRealTimeCoroutine(Node& object, float seconds, bool value);
    // Switches on a node that is not active in the hierarchy, off otherwise.
    static void SwitchGameObject(Node& object);

    // Effect routines, unstarted, in scaled time. A graphic is anything with a
    // public `Color color` (an image). Start them on the graphic's own screen
    // so they end with it.
    template <class Graphic>
    static Routine BlinkRoutine(Graphic& image, float duration);
    template <class Graphic>
    static Routine BlinkWhiteRoutine(Graphic& image, float duration);
    // One sweep along x, ending ten units past `to`.
    static Routine MoveEffectLineOnce(RectTransform& rect, float from, float to, float duration);
    // Sweeps during `duration`, rests past `to` until `period`, and again; never ends.
    static Routine MoveEffectLine(RectTransform& rect, float from, float to, float duration, float period);

private:
    static bool IsCostume(CostumeType kind) { return kind == CostumeType::Weapon || kind == CostumeType::Dress; }
    static const std::vector<int>& AllIds(CostumeType kind);
    static std::vector<int> GetUnowned(CostumeType kind);
    static void TakeCostume(CostumeType kind, int id);
    static void PickRandom(CostumeType kind);
    static void MarkUsed(CostumeType kind);
    static int SelectedId(CostumeType kind);
    static void SetSelectedId(CostumeType kind, int id);
};

template <class Graphic>
Routine GameManager::BlinkRoutine(Graphic& image, float duration) {
    const Color start = image.color;
    float t = 0;
    bool rising = true;
    while (t < duration) {
        const float half = duration / 2;
        float alpha = 0;
        if (rising) {
            alpha = Mathf::Lerp(0, 1, t / half);
            if (t >= half) rising = false;
        } else {
            alpha = Mathf::Lerp(1, 0, (t - half) / half);
        }
        image.color = start.WithAlpha(alpha);
        co_await Wait::NextFrame();
        t += Time::deltaTime;
    }
    image.color = start.WithAlpha(0);
}

template <class Graphic>
Routine GameManager::BlinkWhiteRoutine(Graphic& image, float duration) {
    const Color start = image.color;
    float t = 0;
    while (t < duration) {
        const float half = duration / 2;
        image.color = t < half ? Mathf::Lerp(start, Color::White(), t / half)
                               : Mathf::Lerp(Color::White(), start, (t - half) / half);
        co_await Wait::NextFrame();
        t += Time::deltaTime;
    }
    image.color = start;
}

}  // namespace tw
