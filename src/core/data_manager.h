#pragma once
// DataManager: every content table of the game, read from the built-in text
// resources "Data/<name>" when it is created and handed out as the records of
// content_records.h. Tables are tab-separated text; the layouts, and the
// naming scheme of the atlases and sprites the image tables refer to, are
// written down in assets/Data/NAMING.md (the art generator follows it).
//
// A table with a content error (a cell that is not a number, a missing cell,
// an empty line where a row belongs, a repeated id, more than eleven enemy
// rows) is refused whole with a log line naming the table, line and cell;
// the table in use stays (at creation: none, or an empty record).
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/content_records.h"
#include "core/pattern_parser.h"

namespace tw {

// The player's table: the record and its frame display times.
struct PlayerImageTable {
    CharacterImageInfo info;
    std::array<float, 3> times{};
};

class DataManager {
public:
    // Table names; the built-in resource is "Data/" + name.
    static constexpr std::string_view playerImageDataFileName = "PlayerImageInfo";
    static constexpr std::string_view EnemyImageDataFileName = "EnemyImageInfo";
    static constexpr std::string_view weaponImageDataFileName = "Costume/Weapon";
    static constexpr std::string_view dressImageDataFileName = "Costume/Dress";
    static constexpr std::string_view InfiniteDataFileName = "infinite_new";
    static constexpr std::string_view InfiniteLevelDataFileName = "infinite_level_new";
    static constexpr std::string_view InfiniteNormalDataFileName = "infinite_normal";
    static constexpr std::string_view PatternDataFileName = "Pattern";
    static constexpr std::string_view PatternSequenceDataFileName = "PatternSequence";
    static constexpr std::string_view PatternCollectionDataFileName = "PatternCollection";
    static constexpr std::string_view ChallengeStageDataFileName = "Challenge/Challenge";  // + number
    static constexpr std::string_view TimeLevelDataFileName = "TimeLevel";
    static constexpr int MaxChallengeNum = 10;
    static constexpr int MaxStageNum = 10;
    static constexpr int EnemyLookCount = 11;
    static constexpr int PlayerFrameCount = 3;
    static constexpr int EnemyFrameCount = 4;

    // Creation of the single instance: reads every built-in table. False, with
    // nothing changed, when an instance exists already (the newcomer then
    // deactivates itself).
    static bool Create();
    // Drops the instance and every table.
    static void Destroy();
    static bool HasInstance();

    // Settings and flag of the remote refresh.
    static inline std::string dataVersionTextFile;
    static inline std::string dataFolder;
    static inline bool isLoadingData = false;

    // The held tables. Records come as copies that share their arrays; maps
    // and lists come as the held objects themselves (null: no table).
    static CharacterImageInfo PlayerImageData();
    static SharedArray<float> PlayerImageTimes();
    static void SetPlayerImageTimes(SharedArray<float> times);
    static SharedArray<CharacterImageInfo> EnemyImageDataList();
    static std::shared_ptr<CostumeImageInfoMap> WeaponDataList();
    static std::shared_ptr<CostumeImageInfoMap> DressDataList();
    static tw::InfiniteData InfiniteData();
    static void SetInfiniteData(const tw::InfiniteData& data);
    static std::shared_ptr<InfiniteLevelDataMap> InfiniteLevelDataList();
    static void SetInfiniteLevelDataList(std::shared_ptr<InfiniteLevelDataMap> list);
    static tw::InfiniteNormalData InfiniteNormalData();
    static void SetInfiniteNormalData(const tw::InfiniteNormalData& data);
    static std::shared_ptr<PatternDataMap> PatternDataList();
    static void SetPatternDataList(std::shared_ptr<PatternDataMap> list);
    static std::shared_ptr<PatternSequenceDataMap> PatternSequenceDataList();
    static void SetPatternSequenceDataList(std::shared_ptr<PatternSequenceDataMap> list);
    static std::shared_ptr<PatternCollectionDataMap> PatternCollectionDataList();
    static void SetPatternCollectionDataList(std::shared_ptr<PatternCollectionDataMap> list);
    static SharedArray<ChallengeStageList> ChallengeDataList();
    // Stage m of challenge n for a challenge bout, its table read on first
    // use; nothing (logged by the loader) for a stage outside the tables, a
    // refused table, or a row with no score or no time to play.
    static std::optional<StageData> GetStageData(int challenge, int stage);
    static std::shared_ptr<TimeLevelDataMap> TimeLevelData();
    static void SetTimeLevelData(std::shared_ptr<TimeLevelDataMap> data);

    // Loaders of the built-in resources. A missing resource gives the empty
    // value (empty record, no array, no map); so does a refused table.
    static CharacterImageInfo LoadPlayerImageDataFromResources();  // also fills PlayerImageTimes
    static SharedArray<CharacterImageInfo> LoadEnemyImageDataFromResources();
    static std::shared_ptr<CostumeImageInfoMap> LoadWeaponImageDataFromResources();
    static std::shared_ptr<CostumeImageInfoMap> LoadCostumeImageDataFromResources();
    static std::shared_ptr<CostumeImageInfoMap> LoadCustomizeImageDataFromResources(std::string_view name);
    static tw::InfiniteData LoadInfiniteDataFromResources();
    static tw::InfiniteNormalData LoadInfiniteNormalDataFromResources();
    static std::shared_ptr<InfiniteLevelDataMap> LoadInfiniteLevelDataFromResources();
    static SharedArray<StageData> LoadStageDataListFromResources(int challenge);
    static std::shared_ptr<TimeLevelDataMap> LoadTimeLevelData();

    // Parsers of a given text, shared with the remote refresh. A refused
    // table gives nothing (no optional value, no map, no array).
    static std::optional<PlayerImageTable> LoadPlayerImageData(std::string_view text);
    static SharedArray<CharacterImageInfo> LoadEnemyImageData(std::string_view text);
    static std::shared_ptr<CostumeImageInfoMap> LoadCustomizeImageData(std::string_view name, std::string_view text);
    static std::optional<tw::InfiniteData> LoadInfiniteData(std::string_view text);  // "" gives an empty record
    static std::optional<tw::InfiniteNormalData> LoadInfiniteNormalData(std::string_view text);  // likewise
    static std::shared_ptr<InfiniteLevelDataMap> LoadInfiniteLevelData(std::string_view text);  // "" gives no map
    static std::shared_ptr<PatternDataMap> LoadPatternData(std::string_view text);
    static std::shared_ptr<PatternSequenceDataMap> LoadPatternSequenceData(std::string_view text);
    static std::shared_ptr<PatternCollectionDataMap> LoadPatternCollectionData(std::string_view text);
    // name is the table's name for the log ("Challenge/Challenge3").
    static SharedArray<StageData> LoadStageDataList(std::string_view text, std::string_view name = ChallengeStageDataFileName);
    static std::shared_ptr<TimeLevelDataMap> LoadTimeLevelData(std::string_view text);

    // The pattern language over the held tables (pattern_parser.h).
    static PatternTables Patterns();
    static std::optional<std::vector<std::string>> GetPatterns(std::string_view pattern, float percent);
    static int GetNumberOfPattern(std::string_view pattern);
    static SharedArray<float> GetImageTimesByPattern(std::string_view token);
};

}  // namespace tw
