#pragma once
// The game state: the one owner of the player's saved data. Every stored value
// is a class-level property over one preference key, read with its default on
// every call and written at once, so any screen can use it without holding the
// game-state object. The object itself carries the scene settings and the
// per-run position (mode, stage).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/date_time.h"
#include "core/game_types.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/node_ref.h"
#include "engine/routine.h"
#include "engine/single_instance.h"
#include "engine/time.h"

namespace tw {

class Node;
class RectTransform;

class GameManager : public CloneableComponent<GameManager>, public SingleInstance<GameManager> {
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

        // The game's web folder is domain + "/" + gameFolder. An empty domain
        // means no remote files: the values below rule for the whole run.
        std::string domain;
        std::string gameFolder = "thumpwell";
        std::string gameVersionTextFile = "version.txt";
        std::string adContorllerTextFileAndroid = "ad_android.txt";

        // Store and social pages (the maker's configuration).
        std::string androidProductPage = "market://details?id=com.thumpwell.game";
        std::string androidDeveloperStore = "https://play.google.com/store/apps/developer?id=Thumpwell+Games";
        std::string facebookPage = "https://www.facebook.com/thumpwellgame";
        std::string instagramPage = "https://www.instagram.com/thumpwellgame";
        std::string twitterPage = "https://twitter.com/thumpwellgame";

        // Ad pacing; the remote ad-pacing file overrides the first six.
        int adShowNumPerLevel = 3;  // an ad after every 3rd level passed (0: never)
        bool showFullAd = true;     // the non-skippable video may follow a level clear
        bool showSkipAd = true;     // ... alternating with the skippable interstitial
        int adShowNumPerFail = 3;   // an ad after every 3rd failure (0: never)
        bool showFullAdAtFail = true;
        bool showSkipAdAtFail = true;
        int noSkipAdTimingPlayNum = 5;
        int adTimingPlayNum = 3;
    };

    GameManager() = default;
    explicit GameManager(const Settings& s) : settings(s) {}
    GameManager(const GameManager&) = default;
    ~GameManager() override;

    // The one game-state object of the scene (GameManager::instance); a
    // second one deactivates itself.

    // Creation: the two remote files start loading, first-run data, starter
    // costumes, the access day, the screen metrics, and sound muted while the
    // logo shows.
    void Awake() override;
    // First frame: cleared-stage count, costume lists and picks, analytics,
    // challenge-unlock repair.
    void Start() override;
    void OnDestroy() override;

    Settings settings;
    // Per run: level mode (0) or the challenge number, and the current stage.
    int gameMode = static_cast<int>(GameMode::Infinite);
    int stageNum = 0;
    // The stored sound setting at creation, brought back when the logo hides.
    bool savedSoundState = true;

    // Puts every per-run flag, list and counter back to its start value; the
    // game-state object does it when it registers.
    static void ResetRunState();
    // Builds the default date from these settings (a date that cannot exist
    // falls back to the built-in one, with a log line).
    static void ApplySettings(const Settings& settings);

    // The settings in use: the game-state object's, or the defaults while there is none.
    static const Settings& CurrentSettings();

    // ---- Start-up and remote files ------------------------------------------
    // The sub-folder of the web folder that holds the cross-promotion catalogue.
    static constexpr const char* kControllerFolder = "controller";
    // Remote texts (version, ad pacing, tables) are small; anything larger is refused.
    static constexpr std::size_t kMaxRemoteTextBytes = 256 * 1024;
    static constexpr std::size_t kMaxRemoteImageBytes = 4 * 1024 * 1024;
    static constexpr std::size_t kMaxRemoteVideoBytes = 32 * 1024 * 1024;

    static std::string Domain();
    static std::string GameFolder();
    static std::string ControllerFolder() { return kControllerFolder; }
    // domain + "/" + gameFolder + "/" + name.
    static std::string WebFolderUrl(std::string_view name);
    // Takes the web folder's address ("https://host/folder", a trailing "/"
    // allowed) apart into domain and folder; empty clears the domain, so
    // nothing is fetched. False, with the settings unchanged, for an address
    // that may not be fetched or has no folder.
    static bool SetWebFolder(Settings& settings, std::string_view url);

    // The stored sound setting again, after the mute of the logo.
    static void RestoreSoundState();
    static void QuitApplication();
    // Run once when the app loads: registers AllowQuit as the app's
    // quit-permission handler. AllowQuit always lets the app quit.
    static void RunOnStart();
    static bool AllowQuit();

    // Ad pacing, read by the in-game screen.
    static bool GetShowAdTiming(int n);
    static bool GetFailAdTiming(int n);
    // Yes: the skippable interstitial; no: the non-skippable video. With both
    // kinds allowed the answers of a run alternate yes, no, yes...
    static bool SkipAdTiming();
    static bool SkipAdTimingAtFail();
    static int NoSkipAdTimingPlayNum();
    static int AdTimingPlayNum();

    // Version file: whether its first line asks for the update test ("y",
    // "Y", after an optional byte-order mark) and names a version above
    // appVersion. Versions compare as dot-separated numbers (1.10 > 1.9);
    // one that is not such a text never forces the update.
    static bool UpdateRequired(std::string_view versionFileText, std::string_view appVersion);
    // <0, 0, >0 as a is below, equal to or above b ("1.2" equals "1.2.0");
    // nothing when either is not dot-separated numbers.
    static std::optional<int> CompareVersions(std::string_view a, std::string_view b);
    // Applies lines 1, 2, 3, 5, 6, 7 of an ad-pacing file to the settings, in
    // that order, up to the first line that is missing or not a number.
    // Returns how many values were applied.
    static int ApplyAdPacing(std::string_view text, Settings& settings);

    // Remote fetching: only https (plain http only to this machine, for
    // tests), bodies capped, and a failed try waits in real time before the
    // next: 1 s, doubling up to a minute.
    static bool IsAllowedRemoteUrl(std::string_view url);
    static float RetryDelay(int failures);

    // Web and cache loaders: each returns an unstarted routine that retries
    // until it succeeds. An address that is not allowed ends it at once.
    using TextBuffer = std::shared_ptr<std::string>;
    // Appends the text at url to the buffer, once the device is online.
    static Routine LoadWebTextRoutine(TextBuffer buffer, std::string url);
    // The file at path if it exists, else the download, then written to path.
    static Routine LoadCachedWebTextRoutine(TextBuffer buffer, std::string path, std::string url);
    // A PNG or JFIF image from path or the web (then cached at path); done
    // gets its bytes to decode. Bytes that do not decode are never taken: a
    // cached file like that is fetched again, a download like that is tried
    // again later, and refused (when given) hears of it at the first one.
    // Paths must lie inside the data folder.
    static Routine LoadCachedWebImageRoutine(std::string path, std::string url,
                                             std::function<void(const std::string& bytes)> done,
                                             std::function<void()> refused = {});
    // A video file from path or the web (then cached at path); done gets the path.
    static Routine LoadCachedWebVideoRoutine(std::string path, std::string url,
                                             std::function<void(const std::string& path)> done);
    // A PNG signature, or a JFIF start of a JPEG; anything else is logged and refused.
    static bool CheckPngFile(std::string_view bytes);
    // Creates the folder part of path (up to its last "/"), with its parents.
    static void FindAndCreateFolder(const std::string& path);
    static std::string GetFileNameFromUrl(std::string_view url);
    // The date of a downloaded data version: the first cell of the first
    // line as "yy.MM.dd" or "yy.MM.dd.HH"; nothing when it is neither.
    static std::optional<DateTime> GetDateTime(std::string_view text);

    // ---- Device metrics, links and platform calls ---------------------------
    // Measured once at creation from the device: the display's native height
    // minus the drawing area's, and long side over short side of the drawing area.
    static void MeasureScreen();
    static float NotchHeight();
    static float ScreenRatio();
    static float DiagonalInches();
    static bool Landscape();
    static bool IpadScreen();       // 4:3 tablets
    static bool GalaxyTabScreen();  // 16:10 tablets
    static bool StandardScreen();   // 16:9 phones
    static bool GalaxyScreen();     // tall phones, 18:9 and longer

    static float ConvertPxToDp(float px);
    static float ConvertDpToPx(float dp);
    static float ConvertScreenToCanvas(float x);
    static float ConvertCanvasToScreenX(float v);
    static float ConvertCanvasToScreenY(float v);
    static float ScaleCanvasLengthReferenceToDevice(float v);

    // Social pages open only online; offline the no-internet caution shows.
    // True when the page opened.
    static bool OpenFacebookPage();
    static bool OpenInstagramPage();
    static void OpenTwitterPage();
    static void OpenProductPage();
    static void OpenDeveloperStore();
    static void OpenRankingPage();
    static void OpenAchivementPage();

    // Reading: any internet reachability. Writing: the Wi-Fi switch.
    static bool InternetEnabled();
    static void SetInternetEnabled(bool on);
    static bool IsPackageInstalled(std::string_view packageName);
    // The API level: the two characters after the first "-" of the system's
    // description (the first two without one); false when they are no number.
    static bool GetAndroidVersionNum(int& level);
    static void Vibrate(int64_t milliseconds);
    static void LoadScene(std::string_view sceneName);

    // The back key over the system popups: closes the first that shows (the
    // exit popup quits instead). True when it handled the key.
    static bool OnClickBackButton();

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

    // ---- Bookings -----------------------------------------------------------
    // Gold together with what it buys or records, each one transaction of the
    // store: all of its writes land, or none (a kill between them loses and
    // doubles nothing). The names tell them apart for the store's fault hook.
    static constexpr const char* kCapsuleDrawBooking = "capsule draw";
    static constexpr const char* kFreeGiftBooking = "free gift";
    static constexpr const char* kAttendanceBooking = "attendance day";
    static constexpr const char* kShopItemBooking = "shop item";
    static constexpr const char* kChallengeBooking = "challenge";
    static constexpr const char* kSocialRewardBooking = "social reward";
    static constexpr const char* kLevelClearBooking = "level clear";
    static constexpr const char* kStageClearBooking = "stage clear";
    static constexpr const char* kVideoGoldBooking = "video gold";
    static constexpr const char* kRandomBoxBooking = "random box";
    // A capsule's prize: the price paid and the costume taken.
    static void BookCapsuleDraw(CostumeType kind, int id, int price);
    // The free gift's prize: its timer restarts at `now` and the costume is taken.
    static void BookFreeGift(CostumeType kind, int id, const DateTime& now);
    // Today's attendance claim: the next day counted, today's bonus taken, its gold.
    static void BookAttendanceDay(int gold);
    // Item time bought in the shop (its bar's full length with it). False,
    // with nothing booked, while the gold falls short.
    static bool BuyItemTime(ItemKind kind, int seconds, int price);
    // A challenge bought (a theme or the carousel's): opened with its first
    // stage. False, with nothing booked, when it is open or the gold falls short.
    static bool BuyChallenge(int n, int price);
    // The social page's reward, booked when the page opened: its flag and gold.
    static void BookSocialReward(void (*setClicked)(bool), int gold);
    // A level cleared: its gold and the best level one up.
    static void BookLevelClear(int gold);
    // A challenge stage cleared: its gold, its result (kept when better) and
    // the next stage, or after the last one the next challenge, open.
    static void BookStageClear(int gold, int result);
    // Gold alone (a video's reward, the random box's picks).
    static void BookGold(const char* booking, int gold);

    // ---- Records -----------------------------------------------------------
    // The keys of the counters that only ever go up, for the store's repair.
    static std::vector<std::string> RisingCounterKeys();
    static int HighScore();
    static void SetHighScore(int v);
    // Read and kept within 1 to kMaxLevel, so the level after it can always
    // be counted; a stored value outside reads as the nearest level, logged.
    static constexpr int kMaxLevel = 2147483646;
    static int BestLevel();
    // Also reports the level leaderboard and logs the level-range event.
    static void SetBestLevel(int v);
    // Counters the game adds to stop at their 32-bit edge instead of wrapping;
    // a negative stored total reads as 0, logged.
    static int TouchTimes();
    static void SetTouchTimes(int v);
    static void AddTouchTimes(int n);
    static int AchieveScore();
    static void SetAchieveScore(int v);
    static void AddAchieveScore(int n);
    static int PlayNum();
    static void SetPlayNum(int v);
    // A bout starts: PlayNum + 1, back to 0 once it reaches or passes
    // NoSkipAdTimingPlayNum, in one write.
    static void CountPlay();
    // A bout left by the home button does not count.
    static void UncountPlay();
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
    // Challenge c opens once stages 1..c of challenge c - 1 are cleared:
    // the number of stages of the challenge before it that c asks for.
    static int StagesToUnlockChallenge(int c);
    // Opens challenge n + 1 when the stages of n that it asks for are cleared.
    static void UnlockChallengeEarnedBy(int n);
    // Start-up repair: the rule above over every challenge.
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
    // The new-day step: on a day later than the stored access day, the daily
    // flags are reset and one more access day is counted. Runs at creation
    // and, for a run that stays open past midnight, as the day changes.
    static void CountNewDayAccess();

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

    // Effect routines, unstarted, in scaled time. A graphic is a component
    // with a public `Color color` (an image). Start them on the graphic's own
    // screen so they end with it; each also ends, untouched, once the node it
    // moves or colours is destroyed.
    template <class Graphic>
    static Routine BlinkRoutine(Graphic& image, float duration);
    template <class Graphic>
    static Routine BlinkWhiteRoutine(Graphic& image, float duration);
    // One sweep of the line's node along x, ending ten units past `to`.
    static Routine MoveEffectLineOnce(Node& line, float from, float to, float duration);
    // Sweeps during `duration`, rests past `to` until `period`, and again; never ends.
    static Routine MoveEffectLine(Node& line, float from, float to, float duration, float period);

private:
    static constexpr float kNewDayCheckSeconds = 1;
    Routine VersionCheckRoutine();
    Routine AdPacingRoutine();
    Routine NewDayRoutine();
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
    const NodeRef node(image.GetNode());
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
        if (!node) co_return;
        t += Time::deltaTime;
    }
    image.color = start.WithAlpha(0);
}

template <class Graphic>
Routine GameManager::BlinkWhiteRoutine(Graphic& image, float duration) {
    const NodeRef node(image.GetNode());
    const Color start = image.color;
    float t = 0;
    while (t < duration) {
        const float half = duration / 2;
        image.color = t < half ? Mathf::Lerp(start, Color::White(), t / half)
                               : Mathf::Lerp(Color::White(), start, (t - half) / half);
        co_await Wait::NextFrame();
        if (!node) co_return;
        t += Time::deltaTime;
    }
    image.color = start;
}

}  // namespace tw
