#pragma once
// The content authors' editing operations: each changes the table DataManager
// holds and rewrites that table's file in the exact layout the game reads
// ("<Resources root>/Data/<name>.bytes"; point the root at the source assets
// to edit the shipped tables). The running game never calls them.
#include <map>
#include <string_view>
#include <vector>

#include "core/content_records.h"

namespace tw {

class ContentEditor {
public:
    static void SavePattern(int id, const PatternData& data);
    static void SavePatternCollection(int id, const PatternCollectionData& data);
    // Rewrites the whole sequence table from the held sequences, by id.
    static void SavePatternSequence(int id, const PatternSequenceData& data);
    static void DeletePattern(int id);
    static void DeletePatternSequence(int id);
    static void DeletePatternCollection(int id);
    static void SwapPattern(int idA, int idB, PatternKind kind);
    // direction 1: the row above, 0: the row below, as the table file orders them.
    static bool FindSidePattern(int direction, PatternKind kind, int id, int& neighbour);
    // Swaps id with its neighbour; the neighbour's id, or 0.
    static int MoveOnPattern(int direction, PatternKind kind, int id);
    static void SaveInfiniteData(const InfiniteData& data);
    static void SaveInfiniteLevelData(const InfiniteLevelDataMap& levels);
    // Fields given as 0 or empty keep their old values.
    static void SaveStageData(int challenge, int stage, const StageData& data);
    static void SaveTimeLevelData(const TimeLevelDataMap& times);
    static void SaveEnemySpeedDownEffectPos(int look, int frame, Vector2 left, Vector2 right);
    static bool CheckValidTimeLevel(const std::vector<int>& levels);
    static void SwapString(std::string_view a, std::string_view b, PatternKind kind, int id);
};

}  // namespace tw
