#pragma once
// The records of the two kinds of news for the top notification banner:
// something was unlocked, and how far an achievement has come. They carry no
// behaviour; whoever builds one hands it on and keeps no reference.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/game_types.h"

namespace tw {

// The kind of a costume achievement.
enum class CostumeUnlockCondition : int32_t {
    Score = 0,
    Attendance = 1,
    WatchVideoWeapon = 2,
    LevelComplete = 3,
    ChallengeClear = 4,
    WatchVideoDress = 5,
};

// One achievement row: a threshold (for ChallengeClear rows the challenge
// number) and the costume it awards.
struct AchieveInfo {
    CostumeUnlockCondition type = CostumeUnlockCondition::Score;
    int value = 0;
    CostumeType costumeType = CostumeType::Weapon;
    int costumeId = 0;
};

// The rows of one kind of achievement, in threshold order. Progress records
// of one kind share the very same list, which is how the banner tells them
// apart from another kind's.
using AchieveInfoList = std::shared_ptr<const std::vector<AchieveInfo>>;

class UnlockNotice {
public:
    CostumeType Kind() const { return kind_; }
    void SetKind(CostumeType kind) { kind_ = kind; }
    // The costume id, or the challenge number 1 to 10.
    int Number() const { return number_; }
    void SetNumber(int number) { number_ = number; }

private:
    CostumeType kind_ = CostumeType::Weapon;
    int number_ = 0;
};

class AchievementProgress {
public:
    const AchieveInfoList& Infos() const { return infos_; }
    void SetInfos(AchieveInfoList infos) { infos_ = std::move(infos); }
    // The row whose threshold is the next one to reach.
    int Index() const { return index_; }
    void SetIndex(int index) { index_ = index; }
    float FromValue() const { return fromValue_; }
    void SetFromValue(float v) { fromValue_ = v; }
    float ToValue() const { return toValue_; }
    void SetToValue(float v) { toValue_ = v; }
    float MinValue() const { return minValue_; }
    void SetMinValue(float v) { minValue_ = v; }
    float MaxValue() const { return maxValue_; }
    void SetMaxValue(float v) { maxValue_ = v; }

private:
    AchieveInfoList infos_;
    int index_ = 0;
    float fromValue_ = 0, toValue_ = 0, minValue_ = 0, maxValue_ = 0;
};

}  // namespace tw
