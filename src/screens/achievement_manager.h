#pragma once
// Costumes earned by achievements: a total score, days of coming back,
// rewarded videos watched for a costume, a level reached, a challenge
// cleared. One table a kind, loaded at creation; each row names a threshold
// and the costume it awards. The award and progress operations are complete
// but the game calls none of them (only the developer controls do), and
// their progress records go to the shell's top-notification entry, which
// shows nothing.
#include <array>
#include <functional>
#include <string_view>
#include <utility>

#include "core/notice_records.h"
#include "core/single_instance.h"
#include "engine/component.h"

namespace tw {

struct Sprite;

class AchievementManager : public CloneableComponent<AchievementManager>, public SingleInstance<AchievementManager> {
public:
    static constexpr int kKinds = 6;
    // The resource under "Data/" of each kind, in CostumeUnlockCondition order.
    static constexpr std::array<std::string_view, kKinds> kTableNames = {
        "Achieve/Score",          "Achieve/Attendance",     "Achieve/WatchVideoWeapon",
        "Achieve/LevelComplete", "Achieve/ChallengeClear", "Achieve/WatchVideoDress"};

    AchievementManager() = default;
    AchievementManager(const AchievementManager& other) : CloneableComponent(other) {}
    ~AchievementManager() override;

    void Awake() override;
    void OnDestroy() override;

    // The rows of a kind (empty while no manager holds them).
    static const AchieveInfoList& Infos(CostumeUnlockCondition kind);
    // Parses one table; a row that is not two whole numbers refuses the table
    // (empty list, a log line). Reading stops at the first row whose first
    // cell is empty; every line after the header counts as an entry, and the
    // entries after the stop keep all fields 0.
    static std::vector<AchieveInfo> ParseTable(std::string_view name, std::string_view text,
                                               CostumeUnlockCondition kind, CostumeType costumeType);
    static CostumeType CostumeTypeOf(CostumeUnlockCondition kind);

    // The icon of a reward: the challenge's preview, or the costume's icon.
    static const Sprite* GetSprite(CostumeType kind, int id);

    static void UpdateAchieve(CostumeUnlockCondition kind, float value, int rowIndex);
    // Where progress records go: the shell's entry unless a caller (the
    // developer controls) hands them to a banner itself.
    using ProgressSink = std::function<void(const AchievementProgress&)>;
    static void UpdateAchieveProgress(CostumeUnlockCondition kind, float before, float after, int rowIndex,
                                      const ProgressSink& sink = {});
    // The counted value and the target of row rowIndex of a kind.
    static std::pair<float, float> GetValue(CostumeUnlockCondition kind, const AchieveInfo& row, int rowIndex);
    static float GetCurValue(CostumeUnlockCondition kind, const AchieveInfo& row, int rowIndex);
    static float GetToValue(CostumeUnlockCondition kind, const AchieveInfo& row, int rowIndex);

    static void UpdateContinuousAchieve(const AchieveInfoList& infos, float value, int lastRow);
    static void UpdateDiscreteAchieve(const AchieveInfoList& infos, int rowIndex);
    static void UpdateContinuousAchieveProgress(CostumeUnlockCondition kind, float before, float after,
                                                const ProgressSink& sink);
    static void UpdateDiscreteAchieveProgress(CostumeUnlockCondition kind, int rowIndex, float before, float after,
                                              float minValue, float maxValue, const ProgressSink& sink);
    static void TakeCostume(CostumeType kind, int id);

private:
    void LoadTables();
    std::array<AchieveInfoList, kKinds> tables_;
};

}  // namespace tw
