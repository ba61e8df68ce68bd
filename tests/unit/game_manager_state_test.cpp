// Save format of the game state: key texts, defaults, read rules, economy,
// records, items and the calls it makes into the services.
#include <climits>
#include <string>
#include <vector>

#include "core/game_manager.h"
#include "engine/player_prefs.h"
#include "support/game_state_fixture.h"

namespace tw {
namespace {

using GM = GameManager;
using test::GameStateTest;

using GameStateKeysTest = GameStateTest;

// Nothing is written before these reads, so each expectation pins the value a getter falls back to
// when its key is absent. Those fallbacks belong to the save format: changing one changes what a
// player sees whose store lacks that key.
TEST_F(GameStateKeysTest, FreshInstallReadsTheDefaults) {
    EXPECT_EQ(GM::Gold(), 0);
    EXPECT_EQ(GM::BestLevel(), 1);
    EXPECT_EQ(GM::HighScore(), 0);
    EXPECT_EQ(GM::TouchTimes(), 0);
    EXPECT_EQ(GM::PlayNum(), 0);
    EXPECT_EQ(GM::AllClearStageNum(), 0);
    EXPECT_TRUE(GM::SoundState());
    EXPECT_FALSE(GM::VIPState());
    EXPECT_TRUE(GM::FirstPlay());
    EXPECT_FALSE(GM::RateApp());
    EXPECT_FALSE(GM::TakeTodayBonus());
    EXPECT_TRUE(GM::HouseAdPopupState());
    EXPECT_TRUE(GM::GetItemState(ItemKind::SpeedDown));
    EXPECT_EQ(GM::LastPlayedChallengeNum(), 1);
    EXPECT_EQ(GM::LastPlayedStageNum(), 1);
    EXPECT_EQ(GM::WeaponId(), 0);
    EXPECT_EQ(GM::DressId(), 0);
    EXPECT_EQ(GM::OrderOfTakeWeapon(), "0");
    EXPECT_EQ(GM::OrderOfTakeDress(), "0");
    EXPECT_EQ(GM::UsedWeaponString(), "");
    // Id 0 is the default of WeaponId and DressId, yet its own state reads 0 like that of the
    // other ids.
    for (int id = 0; id < 72; ++id) {
        EXPECT_EQ(GM::GetWeaponState(id), 0) << id;
        EXPECT_EQ(GM::GetDressState(id), 0) << id;
    }
    // Challenges are numbered from 1, and one without a stored entry reads as Lock.
    for (int n = 1; n <= 10; ++n) EXPECT_EQ(GM::GetChallengeClearData(n), GM::Lock) << n;
}

// ---- Yes/no values: key text, default and read rule ------------------------------

struct FlagCase {
    const char* key;
    bool (*get)();
    void (*set)(bool);
    // Decides how stored values other than 0 and 1 read. Under true, a stored 2 or -1 reads as
    // false; under false, both read as true.
    bool equalsOne;  // else: any non-zero value counts
    bool fresh;      // value on an empty store
};

// Some keys differ from the accessor names: ShowedRateAppScreen is stored under "ShowedRateApp"
// and NativeNormalClicked under "NativeImageClicked". The texts must stay as they are, because a
// value saved under an old key is not found under a new one.
const FlagCase kFlags[] = {
    {"SoundState", GM::SoundState, GM::SetSoundState, true, true},
    {"VIP", GM::VIPState, GM::SetVIPState, true, false},
    {"RateApp", GM::RateApp, GM::SetRateApp, false, false},
    {"TryLogin", GM::TryLogin, GM::SetTryLogin, false, false},
    {"RandomWeapon", GM::RandomWeapon, GM::SetRandomWeapon, false, false},
    {"RandomDress", GM::RandomDress, GM::SetRandomDress, false, false},
    {"RandomCostume", GM::RandomCostume, GM::SetRandomCostume, false, false},
    {"ShowedFacebook", GM::ShowedFacebook, GM::SetShowedFacebook, false, false},
    {"ShowedInstagram", GM::ShowedInstagram, GM::SetShowedInstagram, false, false},
    {"ShowedMoreGame", GM::ShowedMoreGame, GM::SetShowedMoreGame, false, false},
    {"ShowedRateApp", GM::ShowedRateAppScreen, GM::SetShowedRateAppScreen, false, false},
    {"FacebookButtonClick", GM::FacebookButtonClicked, GM::SetFacebookButtonClicked, true, false},
    {"InstagramButtonClick", GM::InstagramButtonClicked, GM::SetInstagramButtonClicked, true, false},
    {"TakeTodayBonus", GM::TakeTodayBonus, GM::SetTakeTodayBonus, true, false},
    {"HouseAdPopupState", GM::HouseAdPopupState, GM::SetHouseAdPopupState, true, true},
    {"NativeClicked", GM::NativeClicked, GM::SetNativeClicked, false, false},
    {"NativeImageClicked", GM::NativeNormalClicked, GM::SetNativeNormalClicked, false, false},
};

TEST_F(GameStateKeysTest, EveryFlagReadsItsKeyByItsRuleAndWritesOneOrZero) {
    for (const FlagCase& c : kFlags) {
        SCOPED_TRACE(c.key);
        // Clears what the test has stored so far, so that the next read meets an absent key and
        // gives the row's default.
        PlayerPrefs::DeleteAll();
        EXPECT_EQ(c.get(), c.fresh);
        // Both rules agree on 0 and 1; 2 and -1 tell them apart. A stored 2 reads as true for
        // RateApp and as false for VIP.
        for (int stored : {0, 1, 2, -1}) {
            PlayerPrefs::SetInt(c.key, stored);
            const bool expected = c.equalsOne ? stored == 1 : stored != 0;
            EXPECT_EQ(c.get(), expected) << "stored " << stored;
        }
        c.set(true);
        // The fallback -7 is a value the setter does not write, so a missing key cannot pass for a
        // stored 0 or 1.
        EXPECT_EQ(PlayerPrefs::GetInt(c.key, -7), 1);
        c.set(false);
        EXPECT_EQ(PlayerPrefs::GetInt(c.key, -7), 0);
    }
}

// This flag is left out of kFlags because its stored number is the opposite of what the getter
// returns: 1 means the first play is over. An absent key therefore reads as true without a special
// default.
TEST_F(GameStateKeysTest, FirstPlayIsStoredInverted) {
    EXPECT_TRUE(GM::FirstPlay());
    GM::SetFirstPlay(false);
    EXPECT_EQ(PlayerPrefs::GetInt("FirstPlay", -7), 1);
    EXPECT_FALSE(GM::FirstPlay());
    GM::SetFirstPlay(true);
    EXPECT_EQ(PlayerPrefs::GetInt("FirstPlay", -7), 0);
    EXPECT_TRUE(GM::FirstPlay());
    PlayerPrefs::SetInt("FirstPlay", 2);  // only 0 means "not yet played"
    EXPECT_FALSE(GM::FirstPlay());
}

// ---- Integer values: key text and default ------------------------------------------

struct IntCase {
    const char* key;
    int (*get)();
    void (*set)(int);
    int fresh;
};

// AllClearStageNum is stored under "ClearStageNum"; in the other rows the key equals the
// accessor's name.
const IntCase kInts[] = {
    {"HighScore", GM::HighScore, GM::SetHighScore, 0},
    {"BestLevel", GM::BestLevel, GM::SetBestLevel, 1},
    {"TouchTimes", GM::TouchTimes, GM::SetTouchTimes, 0},
    {"AchieveScore", GM::AchieveScore, GM::SetAchieveScore, 0},
    {"PlayNum", GM::PlayNum, GM::SetPlayNum, 0},
    {"ClearStageNum", GM::AllClearStageNum, GM::SetAllClearStageNum, 0},
    {"AccessDayNum", GM::AccessDayNum, GM::SetAccessDayNum, 0},
    {"AttendanceDayNum", GM::AttendanceDayNum, GM::SetAttendanceDayNum, 0},
    {"LastPlayedChallengeNum", GM::LastPlayedChallengeNum, GM::SetLastPlayedChallengeNum, 1},
    {"LastPlayedStageNum", GM::LastPlayedStageNum, GM::SetLastPlayedStageNum, 1},
    {"WatchVideoNum", GM::WatchVideoNum, GM::SetWatchVideoNum, 0},
    {"NativeIndex", GM::NativeIndex, GM::SetNativeIndex, 0},
    {"NativeShowNum", GM::NativeShowNum, GM::SetNativeShowNum, 0},
    {"NativeNormalIndex", GM::NativeNormalIndex, GM::SetNativeNormalIndex, 0},
    {"NativeNormalShowNum", GM::NativeNormalShowNum, GM::SetNativeNormalShowNum, 0},
    {"WeaponId", GM::WeaponId, GM::SetWeaponId, 0},
    {"DressId", GM::DressId, GM::SetDressId, 0},
};

TEST_F(GameStateKeysTest, EveryIntegerReadsAndWritesItsKey) {
    for (const IntCase& c : kInts) {
        SCOPED_TRACE(c.key);
        // The store is not cleared between rows, so a later row still finding its default also
        // shows that the setters before it left its key alone.
        EXPECT_EQ(c.get(), c.fresh);
        // The setter is checked against the raw store with 37 and the getter with 12. Testing the
        // pair only against each other would miss a wrong key that both of them use.
        c.set(37);
        EXPECT_EQ(PlayerPrefs::GetInt(c.key, -7), 37);
        PlayerPrefs::SetInt(c.key, 12);
        EXPECT_EQ(c.get(), 12);  // nothing is cached
    }
}

TEST_F(GameStateKeysTest, PerIdKeysAppendTheDecimalId) {
    // The id is appended without padding or separator: 12 gives "W12" and 7 gives "D7".
    GM::SetWeaponState(12, 2);
    GM::SetDressState(7, 1);
    EXPECT_EQ(PlayerPrefs::GetInt("W12"), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("D7"), 1);

    // The video key letter is D for dresses and W for every other kind.
    GM::SetWatchVideoNum(CostumeType::Dress, 5, 3);
    // Both writes use id 5, so 3 and 4 survive side by side only because the kind's letter is part
    // of the key.
    GM::SetWatchVideoNum(CostumeType::Weapon, 5, 4);
    EXPECT_EQ(PlayerPrefs::GetInt("WVD5"), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("WVW5"), 4);
    // Challenge falls under the letter W and so reads the weapon's 4. A challenge and a weapon
    // with the same number share one count.
    EXPECT_EQ(GM::GetWatchVideoNum(CostumeType::Challenge, 5), 4);
}

TEST_F(GameStateKeysTest, PerRunFlagsStartClearedAndAreNeverStored) {
    // The values are first moved away from their cleared state, so the reads after ResetRunState
    // show the reset at work and not merely the initial values.
    GM::SetChangedCurGameMode(true);
    GM::SetUnlockedNewWeapon(true);
    GM::SetHaveToUseNewDress(true);
    GM::SetShowedAdNumForFever(2);
    GM::SetShowedSkipAd(true);
    GM::ResetRunState();
    EXPECT_FALSE(GM::ChangedCurGameMode());
    EXPECT_FALSE(GM::UnlockedNewWeapon());
    EXPECT_FALSE(GM::HaveToUseNewDress());
    EXPECT_EQ(GM::ShowedAdNumForFever(), 0);
    EXPECT_FALSE(GM::ShowedSkipAd());
}

// ---- Economy -------------------------------------------------------------------------

TEST_F(GameStateKeysTest, SpendingMoreGoldThanHeldLeavesANegativeBalance) {
    // SpendGold neither refuses nor stops at zero: 0 + 30 - 50 is stored as -20. A caller that
    // must not overdraw has to compare with Gold() first.
    GM::TakeGold(30);
    GM::SpendGold(50);
    EXPECT_EQ(GM::Gold(), -20);
    EXPECT_EQ(PlayerPrefs::GetInt("Gold"), -20);
}

// One step from a given balance: take selects TakeGold, otherwise SpendGold runs with the same
// amount.
struct GoldCase {
    int start;
    bool take;
    int amount;
    int expected;
};

// Sums that would leave the 32-bit range stop at its edge instead of wrapping.
TEST_F(GameStateKeysTest, GoldSaturatesAtTheEdgesOfTheRange) {
    // INT_MAX - 5 + 10 would end 5 past the top, so it stops at INT_MAX. 0 - INT_MIN is
    // 2147483648, one too many for an int; since INT_MIN has no positive counterpart in that type,
    // spending cannot be done by negating the amount in 32 bits. -1 - INT_MAX is exactly INT_MIN
    // and fits without being cut.
    const GoldCase cases[] = {
        {INT_MAX - 5, true, 10, INT_MAX},
        {INT_MAX, true, INT_MAX, INT_MAX},
        {INT_MIN + 5, false, 10, INT_MIN},
        {0, false, INT_MIN, INT_MAX},  // spending a negative amount adds
        {-1, false, INT_MAX, INT_MIN},
        {100, true, -30, 70},
    };
    for (const GoldCase& c : cases) {
        // The start balance goes straight into the store, so only the one call under test can
        // change it.
        PlayerPrefs::SetInt("Gold", c.start);
        if (c.take) GM::TakeGold(c.amount);
        else GM::SpendGold(c.amount);
        EXPECT_EQ(GM::Gold(), c.expected) << c.start << (c.take ? " + " : " - ") << c.amount;
    }
}

// ---- Records and their service calls ---------------------------------------------------

TEST_F(GameStateKeysTest, BestLevelEventNamesCoverTheTenLevelsHoldingTheValue) {
    // Each range runs from a number ending in 1 to the next multiple of ten: 95 lies in 91 to 100,
    // 10 still belongs to the first range and 11 opens the second. Level 0 is counted with the
    // first. Numbers are padded to three digits but not cut, hence 991_1000. For INT_MAX the upper
    // end is 2147483641 + 9, which no longer fits an int, so the sum needs a wider type.
    const std::pair<int, const char*> cases[] = {
        {1, "infinity_level_001_010"},   {10, "infinity_level_001_010"}, {0, "infinity_level_001_010"},
        {11, "infinity_level_011_020"},  {95, "infinity_level_091_100"}, {100, "infinity_level_091_100"},
        {101, "infinity_level_101_110"}, {999, "infinity_level_991_1000"},
    };
    for (const auto& [level, name] : cases) EXPECT_EQ(GM::BestLevelEventName(level), name) << level;
    // The extreme values are computed without overflow.
    EXPECT_EQ(GM::BestLevelEventName(INT_MAX), "infinity_level_2147483641_2147483650");
}

TEST_F(GameStateKeysTest, BestLevelStoresThenReportsLeaderboardAndEvent) {
    GM::SetBestLevel(11);
    EXPECT_EQ(PlayerPrefs::GetInt("BestLevel"), 11);
    // The recorded calls are compared as an ordered list, so the leaderboard must be told before
    // the event is logged, and an extra call would fail too.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"UpdateLeaderboard InfiniteLevel 11",
                                                 "LogAnalyticsEvent infinity_level_011_020"}));
}

TEST_F(GameStateKeysTest, TouchTimesReportsItsLeaderboardOnly) {
    GM::SetTouchTimes(345);
    EXPECT_EQ(GM::TouchTimes(), 345);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"UpdateLeaderboard TouchTimes 345"}));
}

TEST_F(GameStateKeysTest, AdsOffHidesBothBannersOnlyWhenTurnedOn) {
    GM::SetVIPState(false);
    // Writing false makes no service call. The empty list also means that what is recorded below
    // comes from writing true alone.
    EXPECT_TRUE(Calls().empty());
    GM::SetVIPState(true);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"HideBannerAd Bottom", "HideBannerAd Middle"}));
    EXPECT_TRUE(GM::VIPState());
}

// ---- Items ------------------------------------------------------------------------------

TEST_F(GameStateKeysTest, ItemTimesOfTheThreeTimedKindsUseTheirKeys) {
    const std::pair<ItemKind, const char*> kinds[] = {
        {ItemKind::TimeUp, "TimeUp"}, {ItemKind::GaugeUp, "GaugeUp"}, {ItemKind::Defence, "Defence"}};
    for (const auto& [kind, key] : kinds) {
        SCOPED_TRACE(key);
        // 60 set and 60 added make 120 in the raw store; spending 30 leaves 90.
        GM::SetItemTime(kind, 60);
        GM::TakeItemTime(kind, 60);
        EXPECT_EQ(PlayerPrefs::GetInt(key), 120);
        GM::SpendItemTime(kind, 30);
        EXPECT_EQ(GM::GetItemTime(kind), 90);
        // The maximum is first written here, after the time has already reached 120, so the sums
        // above do not rest on it. It has its own key, such as "TimeUpMaxTime".
        GM::SetItemMaxTime(kind, 120);
        EXPECT_EQ(PlayerPrefs::GetInt(std::string(key) + "MaxTime"), 120);
        EXPECT_EQ(GM::GetItemMaxTime(kind), 120);
    }
    // The Defence item count shares its key with the Defence time.
    EXPECT_EQ(GM::GetItem(ItemKind::Defence), 90);
}

TEST_F(GameStateKeysTest, ItemKindsOutsideTheTimedOnesReadZeroAndWriteNothing) {
    // The numbers are cast so that values other than the three timed kinds, negative ones
    // included, reach the calls.
    for (int raw : {3, -1, 7, INT_MIN}) {
        SCOPED_TRACE(raw);
        const auto kind = static_cast<ItemKind>(raw);
        PlayerPrefs::DeleteAll();
        // The 5 is planted so that a stray write to this key would show; the calls below must
        // leave it alone.
        PlayerPrefs::SetInt("SpeedDown", 5);
        GM::SetItemTime(kind, 99);
        GM::TakeItemTime(kind, 99);
        GM::SetItemMaxTime(kind, 99);
        EXPECT_EQ(GM::GetItemTime(kind), 0);
        EXPECT_EQ(GM::GetItemMaxTime(kind), 0);
        // HasKey is asked instead of GetInt because a key stored as 0 would read the same as an
        // absent one.
        for (const char* key : {"TimeUp", "GaugeUp", "Defence", "TimeUpMaxTime", "GaugeUpMaxTime", "DefenceMaxTime"})
            EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
        EXPECT_EQ(PlayerPrefs::GetInt("SpeedDown"), 5);
    }
}

TEST_F(GameStateKeysTest, ItemCountsAndStateExistOnlyForTheirKinds) {
    GM::SetItem(ItemKind::SpeedDown, 4);
    // TimeUp has a time but no count, so this write must be dropped. The key "TimeUp" holds the
    // time, which a stored count would overwrite.
    GM::SetItem(ItemKind::TimeUp, 9);
    EXPECT_EQ(PlayerPrefs::GetInt("SpeedDown"), 4);
    EXPECT_EQ(GM::GetItem(ItemKind::TimeUp), 0);
    EXPECT_FALSE(PlayerPrefs::HasKey("TimeUp"));

    GM::SetItemState(ItemKind::GaugeUp, false);
    EXPECT_FALSE(GM::GetItemState(ItemKind::GaugeUp));
    // SpeedDown still has its default, so the state written for GaugeUp did not spill over to it.
    EXPECT_TRUE(GM::GetItemState(ItemKind::SpeedDown));
    GM::SetItemState(ItemKind::SpeedDown, false);
    EXPECT_EQ(PlayerPrefs::GetInt("SpeedDownState", -7), 0);
    PlayerPrefs::SetInt("SpeedDownState", 2);  // only 1 counts
    EXPECT_FALSE(GM::GetItemState(ItemKind::SpeedDown));
}

TEST_F(GameStateKeysTest, ItemTimesSaturate) {
    // INT_MAX - 10 + 60 would pass the top by 50 and stays at INT_MAX; the mirrored case stops at
    // INT_MIN. A wrapped sum would turn a very long time into a negative one.
    GM::SetItemTime(ItemKind::TimeUp, INT_MAX - 10);
    GM::TakeItemTime(ItemKind::TimeUp, 60);
    EXPECT_EQ(GM::GetItemTime(ItemKind::TimeUp), INT_MAX);
    GM::SetItemTime(ItemKind::GaugeUp, INT_MIN + 10);
    GM::SpendItemTime(ItemKind::GaugeUp, 60);
    EXPECT_EQ(GM::GetItemTime(ItemKind::GaugeUp), INT_MIN);
}

}  // namespace
}  // namespace tw
