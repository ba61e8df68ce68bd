#pragma once
// One plain record per content-table row. Copies share their arrays with the
// record DataManager holds (see SharedArray); a field a table leaves out keeps
// its empty value: 0, no text, no array.
#include <map>
#include <memory>
#include <string>

#include "core/shared_array.h"
#include "engine/math.h"

namespace tw {

// One enemy animation: "P" + id in a pattern string.
struct PatternData {
    SharedArray<float> ImageTimes;  // seconds per frame, 4 entries; 0 skips the frame
    std::string Info;               // authors' note, never shown
    int Difficulty = 0;             // authors' mark, never read
};

// A stored pattern string: "S" + id.
struct PatternSequenceData {
    std::string PatternSequenceString;
    std::string Info;
    int Difficulty = 0;
};

// A stored pattern string: "C" + id. Differs from a sequence only by its letter.
struct PatternCollectionData {
    std::string PatternCollectionString;
    std::string Info;
    int Difficulty = 0;
};

// Level-mode tuning, one per game.
struct InfiniteData {
    int MaxLevel = 0;                // level at which a full bar lasts MinTime
    int MaxTime = 0;                 // seconds a full bar lasts at the start
    int MinTime = 0;                 // seconds a full bar lasts from MaxLevel on
    float TimeDecreaseRatio = 0;     // drain speed x (1 + this) per cleared step
    SharedArray<int> StepScores;     // the steps of a level; their sum is its target
    float MinSpeed = 0;              // enemy speed factor at the start
    float MaxSpeed = 0;              // enemy speed factor approached as levels grow
    float SpeedIncreseRatio = 0;     // boss levels: enemy speed x (1 + this) per step
};

// The fixed pattern string of one boss level.
struct InfiniteLevelData {
    std::string stagePattern;
};

// How normal levels draw their random pattern strings.
struct InfiniteNormalData {
    int AttackRatio = 0;       // percent of draws taking an attack pattern
    int ScareRatio = 0;        // authored only: feints get whatever is left
    int WaitRatio = 0;         // percent of draws taking the wait pattern
    std::string AttackPattern; // pattern strings separated by ","
    std::string ScarePattern;  // pattern strings separated by ","
    std::string WaitPattern;   // one pattern string
    int BaseLevel = 0;         // level by which the attack choice has spread out
};

// One stage of a challenge (content tools only).
struct StageData {
    float maxTime = 0;
    int maxScore = 0;
    float enemyAnimSpeed = 0;
    std::string stagePattern;
};

// Stages 1 to 10 of one challenge; slot 0 stays empty.
struct ChallengeStageList {
    SharedArray<StageData> Stages;
};

// Frames and per-frame placement of the player (3 frames) or an enemy look (4).
struct CharacterImageInfo {
    std::string AtlasName;
    std::string SpritePrefix;
    SharedArray<Vector2> Positions;
    SharedArray<float> Sizes;  // side of the square image
    SharedArray<bool> ActionFlags;  // enemy looks: the attack frames
    SharedArray<float> TimeOutTimes;  // the last frame at exactly 1 is the rest frame
    SharedArray<Vector2> HitEffectPositions;
    SharedArray<Vector2> SpeedDownEffectLeftPositions;   // enemy looks only
    SharedArray<Vector2> SpeedDownEffectRightPositions;  // enemy looks only

    const std::string& GetAtlasName() const { return AtlasName; }
    const std::string& GetSpritePrefix() const { return SpritePrefix; }
    const SharedArray<Vector2>& GetPositions() const { return Positions; }
    const SharedArray<float>& GetSizes() const { return Sizes; }
    const SharedArray<bool>& GetActionFlags() const { return ActionFlags; }
    const SharedArray<float>& GetTimeOutTimes() const { return TimeOutTimes; }
    const SharedArray<Vector2>& GetHitEffectPositions() const { return HitEffectPositions; }
    const SharedArray<Vector2>& GetSpeedDownEffectLeftPositions() const { return SpeedDownEffectLeftPositions; }
    const SharedArray<Vector2>& GetSpeedDownEffectRightPositions() const { return SpeedDownEffectRightPositions; }
};

// One weapon or dress; the three entries belong to the player's three frames.
struct CostumeImageInfo {
    int AtlasIndex = 0;
    std::string IconName;
    std::string SpritePrefix;  // frame sprites are this + "1".."3"
    SharedArray<Vector2> Positions;
    SharedArray<float> Sizes;

    int GetAtlasIndex() const { return AtlasIndex; }
    const std::string& GetIconName() const { return IconName; }
    const std::string& GetSpritePrefix() const { return SpritePrefix; }
    const SharedArray<Vector2>& GetPositions() const { return Positions; }
    const SharedArray<float>& GetSizes() const { return Sizes; }
};

// Which table a content-editing operation works on.
enum class PatternKind : int { Unit = 0, Sequence = 1, Collection = 2, Stage = 3 };

// Tables keyed by id. DataManager hands out the maps themselves; a null
// pointer is "no table".
using PatternDataMap = std::map<int, PatternData>;
using PatternSequenceDataMap = std::map<int, PatternSequenceData>;
using PatternCollectionDataMap = std::map<int, PatternCollectionData>;
using InfiniteLevelDataMap = std::map<int, InfiniteLevelData>;
using CostumeImageInfoMap = std::map<int, CostumeImageInfo>;
using TimeLevelDataMap = std::map<int, float>;

}  // namespace tw
