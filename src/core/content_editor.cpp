/*
 * Writes content edits both to the tables DataManager holds and to the tab-separated files under
 * the resource root. Each save, delete or swap first passes EditorReady, then changes the held
 * data, then writes the whole file again. Pattern and collection saves replace one row among the
 * lines read back, while the other saves build their rows anew from data in memory. Swapping and
 * moving are built on the single-row saves, so they follow the same path.
 */
#include "core/content_editor.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "core/data_manager.h"
#include "core/number_text.h"
#include "core/table_reader.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/resources.h"

namespace tw {
namespace {

// Callers return at once on false, before held data or a file is touched.
bool EditorReady() {
    if (DataManager::HasInstance()) return true;
    Log::Error("에디터를 실행해주세요");
    return false;
}

std::string TablePath(std::string_view name) { return Concat(Resources::Root(), "/Data/", name, ".bytes"); }

// The file's lines ("\r\n" read as "\n"), or just the given header when the
// file is not there yet.
std::vector<std::string> ReadLines(std::string_view name, std::string_view defaultHeader) {
    const auto text = Files::ReadAll(TablePath(name));
    std::vector<std::string> lines;
    if (!text) {
        // Callers take element 0 as the header, so an absent file still has to yield one line.
        lines.emplace_back(defaultHeader);
        return lines;
    }
    const TableReader reader(name, *text);
    for (std::size_t i = 0; i < reader.LineCount(); ++i) lines.emplace_back(reader.Line(i));
    return lines;
}

// A line break before each row, none after the last: the layout the game reads.
void WriteLines(std::string_view name, const std::vector<std::string>& lines) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) text.push_back('\n');
        text += lines[i];
    }
    Files::WriteAllAtomic(TablePath(name), text);
}

// A line without a tab is parsed whole, since find then gives npos and substr runs to the end. A
// row whose first cell is no number has no id; the row edits below carry such rows over unchanged.
std::optional<int> RowId(std::string_view line) { return NumberText::ParseInt(line.substr(0, line.find('\t'))); }

// Seven significant digits hide float noise: 0.1f is written as 0.1, and 2 without a decimal
// point.
std::string Decimal(float value, const char* format = "%.7g") {
    // The largest float has 39 digits before the point; with a sign, the point, three decimals and
    // the terminator it takes 45 characters. A format with more decimals may need a larger buffer.
    char text[48];
    std::snprintf(text, sizeof text, format, static_cast<double>(value));
    return text;
}

std::string Point(Vector2 p) { return Decimal(p.x) + "," + Decimal(p.y); }

template <class T, class Format>
std::string List(const SharedArray<T>& values, Format format) {
    // An empty array gives an empty string, which still takes up its cell in the row.
    std::string out;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i) out += ',';
        out += format(values[i]);
    }
    return out;
}

// Rows are built by appending: GCC 12 at -O3 warns (-Wrestrict, a false
// positive in libstdc++) on the "literal" + temporary form.
void AddCell(std::string& row, const std::string& cell) {
    // The tab depends on the row having text, so the first cell must not be empty or its column
    // would vanish. The rows built here start with an id, a level or a field name. Later cells may
    // be empty and keep their tab.
    if (!row.empty()) row += '\t';
    row += cell;
}

std::string Cells(std::initializer_list<std::string> cells) {
    std::string row;
    for (const std::string& cell : cells) AddCell(row, cell);
    return row;
}

constexpr std::string_view kPatternHeader = "id\trest\twindUp\tstrike\trecovery\tinfo\tdifficulty";
constexpr std::string_view kStringHeader = "id\tpattern\tinfo\tdifficulty";

std::string PatternRow(int id, const PatternData& data) {
    // Missing times become 0, so the four time columns are filled whatever the array's length:
    // times 0.5 and 0.2 are written as 0.5, 0.2, 0, 0. Entries past the fourth are not written.
    const auto time = [&](std::size_t i) { return i < data.ImageTimes.size() ? Decimal(data.ImageTimes[i]) : "0"; };
    return Cells({std::to_string(id), time(0), time(1), time(2), time(3), data.Info, std::to_string(data.Difficulty)});
}

std::string StringRow(int id, const std::string& pattern, const std::string& info, int difficulty) {
    return Cells({std::to_string(id), pattern, info, std::to_string(difficulty)});
}

// The row of id replaced, or put before the first row with a larger id, or
// appended; the header and every other row stay as they were.
void RewriteRow(std::string_view name, std::string_view defaultHeader, int id, const std::string& row) {
    // With rows 1, 3 and 5, saving id 4 gives 1, 3, 4, 5; saving id 3 replaces the middle row
    // where it stands.
    std::vector<std::string> lines = ReadLines(name, defaultHeader);
    std::vector<std::string> out{lines[0]};
    bool placed = false;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::optional<int> rowId = RowId(lines[i]);
        if (rowId && *rowId == id) {
            // Further rows with the same id are dropped, as is an old row found after the new one
            // was already put before a larger id.
            if (!placed) out.push_back(row);
            placed = true;
            continue;
        }
        if (!placed && rowId && *rowId > id) {
            out.push_back(row);
            placed = true;
        }
        out.push_back(lines[i]);
    }
    // Reached when no row has this id or a larger one, which includes a table that holds nothing
    // but its header.
    if (!placed) out.push_back(row);
    WriteLines(name, out);
}

// Removes each row that carries the id, not just the first. The file is written even when nothing
// matched, so an absent table is created with its header alone.
void RemoveRows(std::string_view name, std::string_view defaultHeader, int id) {
    std::vector<std::string> lines = ReadLines(name, defaultHeader);
    std::vector<std::string> out{lines[0]};
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::optional<int> rowId = RowId(lines[i]);
        if (!rowId || *rowId != id) out.push_back(lines[i]);
    }
    WriteLines(name, out);
}

// The held map, made when the table was never loaded.
template <class Map, class Get, class Set>
std::shared_ptr<Map> HeldMap(Get get, Set set) {
    std::shared_ptr<Map> map = get();
    if (!map) {
        // The new map is handed to DataManager before the caller fills it, so the edit lands in
        // the held table and not in a stray copy.
        map = std::make_shared<Map>();
        set(map);
    }
    return map;
}

std::shared_ptr<PatternDataMap> HeldPatterns() {
    return HeldMap<PatternDataMap>(DataManager::PatternDataList, DataManager::SetPatternDataList);
}
std::shared_ptr<PatternSequenceDataMap> HeldSequences() {
    return HeldMap<PatternSequenceDataMap>(DataManager::PatternSequenceDataList, DataManager::SetPatternSequenceDataList);
}
std::shared_ptr<PatternCollectionDataMap> HeldCollections() {
    return HeldMap<PatternCollectionDataMap>(DataManager::PatternCollectionDataList,
                                             DataManager::SetPatternCollectionDataList);
}

std::string_view TableOf(PatternKind kind) {
    switch (kind) {
        case PatternKind::Unit: return DataManager::PatternDataFileName;
        case PatternKind::Sequence: return DataManager::PatternSequenceDataFileName;
        case PatternKind::Collection: return DataManager::PatternCollectionDataFileName;
        // An empty name tells FindSidePattern that the kind has no table, and the search ends in
        // its general error.
        default: return {};
    }
}

// Trades the contents of two rows while the ids stay put: if 4 holds x and 5 holds y, then 4 holds
// y and 5 holds x afterwards. Both ids must be in the held map, or nothing is written.
template <class Map, class Save>
void SwapIn(const Map& map, int idA, int idB, Save save) {
    const auto a = map.find(idA);
    const auto b = map.find(idB);
    if (a == map.end() || b == map.end()) {
        Log::Error("Content editor: cannot swap ", idA, " and ", idB, ": no such row");
        return;
    }
    // These are copies, not references: the first save overwrites the map entry of idA, and the
    // second still needs its former record.
    const auto recordA = a->second;
    const auto recordB = b->second;
    save(idA, recordB);
    save(idB, recordA);
}

}  // namespace

void ContentEditor::SavePattern(int id, const PatternData& data) {
    if (!EditorReady()) return;
    (*HeldPatterns())[id] = data;
    // The file's other rows are carried over as text, so their number formatting does not change.
    RewriteRow(DataManager::PatternDataFileName, kPatternHeader, id, PatternRow(id, data));
}

void ContentEditor::SavePatternCollection(int id, const PatternCollectionData& data) {
    if (!EditorReady()) return;
    (*HeldCollections())[id] = data;
    RewriteRow(DataManager::PatternCollectionDataFileName, kStringHeader, id,
               StringRow(id, data.PatternCollectionString, data.Info, data.Difficulty));
}

void ContentEditor::SavePatternSequence(int id, const PatternSequenceData& data) {
    if (!EditorReady()) return;
    const auto sequences = HeldSequences();
    (*sequences)[id] = data;
    // Just the header comes from the file; the rows are all written from the held map, unlike in
    // the other two pattern saves.
    std::vector<std::string> lines{ReadLines(DataManager::PatternSequenceDataFileName, kStringHeader)[0]};
    for (const auto& [key, sequence] : *sequences) {
        lines.push_back(StringRow(key, sequence.PatternSequenceString, sequence.Info, sequence.Difficulty));
    }
    WriteLines(DataManager::PatternSequenceDataFileName, lines);
}

void ContentEditor::DeletePattern(int id) {
    if (!EditorReady()) return;
    // Erasing an id the map lacks does nothing, so a row that exists just in the file can still be
    // removed.
    HeldPatterns()->erase(id);
    RemoveRows(DataManager::PatternDataFileName, kPatternHeader, id);
}

void ContentEditor::DeletePatternSequence(int id) {
    if (!EditorReady()) return;
    HeldSequences()->erase(id);
    RemoveRows(DataManager::PatternSequenceDataFileName, kStringHeader, id);
}

void ContentEditor::DeletePatternCollection(int id) {
    if (!EditorReady()) return;
    HeldCollections()->erase(id);
    RemoveRows(DataManager::PatternCollectionDataFileName, kStringHeader, id);
}

void ContentEditor::SwapPattern(int idA, int idB, PatternKind kind) {
    if (!EditorReady()) return;
    switch (kind) {
        // The held map is passed by reference; the temporary pointer to it lives until the whole
        // call ends, so the map stays valid through both saves.
        case PatternKind::Unit: SwapIn(*HeldPatterns(), idA, idB, SavePattern); break;
        case PatternKind::Sequence: SwapIn(*HeldSequences(), idA, idB, SavePatternSequence); break;
        case PatternKind::Collection: SwapIn(*HeldCollections(), idA, idB, SavePatternCollection); break;
        default: break;
    }
}

// Neighbours go by the order of rows in the file, not by id arithmetic. With rows 1, 4 and 9, id 4
// finds 1 for direction 1 and 9 for any other direction. The output is zeroed first, so it has a
// defined value on each refusal.
bool ContentEditor::FindSidePattern(int direction, PatternKind kind, int id, int& neighbour) {
    neighbour = 0;
    if (!EditorReady()) return false;
    const std::string_view table = TableOf(kind);
    if (!table.empty()) {
        const std::vector<std::string> lines = ReadLines(table, "");
        for (std::size_t i = 1; i < lines.size(); ++i) {
            const std::optional<int> rowId = RowId(lines[i]);
            if (!rowId || *rowId != id) continue;
            if (direction == 1) {
                if (i == 1) {
                    Log::Error("이미 맨 위에 있습니다.");
                    return false;
                }
                neighbour = RowId(lines[i - 1]).value_or(0);
                return true;
            }
            if (i + 1 < lines.size()) {
                neighbour = RowId(lines[i + 1]).value_or(0);
                return true;
            }
            // The last row has no lower neighbour; leaving the loop leads to the same error as an
            // unknown id.
            break;
        }
    }
    Log::Error("위치를 바꿀 수 없습니다.");
    return false;
}

int ContentEditor::MoveOnPattern(int direction, PatternKind kind, int id) {
    int neighbour = 0;
    if (!FindSidePattern(direction, kind, id, neighbour)) return 0;
    SwapPattern(id, neighbour, kind);
    // The ids keep their places and the contents trade, so the moved record is now found under the
    // neighbour's id. The caller can go on from there, and 0 means that no move was made.
    return neighbour;
}

void ContentEditor::SaveInfiniteData(const InfiniteData& data) {
    if (!EditorReady()) return;
    DataManager::SetInfiniteData(data);
    std::string steps;
    // The file takes the first five step scores at most; the held data keeps the full list.
    for (std::size_t i = 0; i < data.StepScores.size() && i < 5; ++i) {
        if (i) steps += ',';
        steps += std::to_string(data.StepScores[i]);
    }
    // This table has no header: each line is a field name and its value. Ratios and speeds are
    // rounded to two decimals, so 0.126 is held as given but reads 0.13 in the file.
    WriteLines(DataManager::InfiniteDataFileName,
               {Cells({"maxLevel", std::to_string(data.MaxLevel)}), Cells({"maxTime", std::to_string(data.MaxTime)}),
                Cells({"minTime", std::to_string(data.MinTime)}),
                Cells({"timeDecreaseRatio", Decimal(data.TimeDecreaseRatio, "%.2f")}), Cells({"stepScores", steps}),
                Cells({"minSpeed", Decimal(data.MinSpeed, "%.2f")}), Cells({"maxSpeed", Decimal(data.MaxSpeed, "%.2f")}),
                Cells({"speedIncreaseRatio", Decimal(data.SpeedIncreseRatio, "%.2f")})});
}

void ContentEditor::SaveInfiniteLevelData(const InfiniteLevelDataMap& levels) {
    if (!EditorReady()) return;
    // DataManager gets its own copy, so later changes to the caller's map do not reach the held
    // table.
    DataManager::SetInfiniteLevelDataList(std::make_shared<InfiniteLevelDataMap>(levels));
    std::vector<std::string> lines{"level\tpattern"};
    // The level cell carries a prefix, LV.3 for level 3, so RowId would find no number in these
    // rows.
    for (const auto& [level, data] : levels) lines.push_back(Cells({Concat("LV.", level), data.stagePattern}));
    WriteLines(DataManager::InfiniteLevelDataFileName, lines);
}

void ContentEditor::SaveStageData(int challenge, int stage, const StageData& data) {
    if (!EditorReady()) return;
    const SharedArray<ChallengeStageList> challenges = DataManager::ChallengeDataList();
    // Challenges and stages count from 1 and index their arrays directly. That is why the
    // challenge array must be longer than the number itself, and the stage array has MaxStageNum +
    // 1 entries with slot 0 unused.
    if (challenge < 1 || challenge > DataManager::MaxChallengeNum || stage < 1 || stage > DataManager::MaxStageNum ||
        challenges.size() <= static_cast<std::size_t>(challenge)) {
        Log::Error("Content editor: no stage ", stage, " of challenge ", challenge);
        return;
    }
    const std::string name = Concat(DataManager::ChallengeStageDataFileName, challenge);
    // A reference, so an array loaded or created below replaces the one in the held challenge.
    SharedArray<StageData>& stages = challenges[challenge].Stages;
    // The running game never loads the stages; take them from the file first
    // so that saving one stage does not blank the other nine.
    if (stages.size() != static_cast<std::size_t>(DataManager::MaxStageNum + 1) ||
        std::all_of(stages.begin(), stages.end(), [](const StageData& s) { return s.stagePattern.empty() && s.maxScore == 0; })) {
        if (auto loaded = DataManager::LoadStageDataListFromResources(challenge)) stages = loaded;
        // Still the wrong size means that the file gave no usable list; blank stages make the
        // indexing below valid.
        if (stages.size() != static_cast<std::size_t>(DataManager::MaxStageNum + 1)) {
            stages = SharedArray<StageData>(DataManager::MaxStageNum + 1);
        }
    }
    StageData& held = stages[stage];
    // Zero or empty means "leave as it is": data with just maxTime 30 changes the time and keeps
    // the held score, speed and pattern. A held value therefore cannot be reset to zero through
    // this method.
    if (data.maxTime != 0) held.maxTime = data.maxTime;
    if (data.maxScore != 0) held.maxScore = data.maxScore;
    if (data.enemyAnimSpeed != 0) held.enemyAnimSpeed = data.enemyAnimSpeed;
    if (!data.stagePattern.empty()) held.stagePattern = data.stagePattern;
    std::vector<std::string> lines{ReadLines(name, "stage\tmaxTime\tmaxScore\tenemyAnimSpeed\tstagePattern")[0]};
    for (int s = 1; s <= DataManager::MaxStageNum; ++s) {
        const StageData& row = stages[s];
        lines.push_back(Cells({std::to_string(s), Decimal(row.maxTime, "%.2f"), std::to_string(row.maxScore),
                               Decimal(row.enemyAnimSpeed, "%.3f"), row.stagePattern}));
    }
    WriteLines(name, lines);
}

void ContentEditor::SaveTimeLevelData(const TimeLevelDataMap& times) {
    if (!EditorReady()) return;
    DataManager::SetTimeLevelData(std::make_shared<TimeLevelDataMap>(times));
    std::vector<std::string> lines{"timeLevel\ttime"};
    // The keys are expected to run from 0 without gaps, because the loop counts up to the map's
    // size instead of walking its entries.
    for (int key = 0; key < static_cast<int>(times.size()); ++key) {
        const auto it = times.find(key);
        if (it == times.end()) {
            Log::Error("Content editor: time level ", key, " is missing; its row is left out");
            continue;
        }
        lines.push_back(Cells({std::to_string(key), Decimal(it->second)}));
    }
    WriteLines(DataManager::TimeLevelDataFileName, lines);
}

void ContentEditor::SaveEnemySpeedDownEffectPos(int look, int frame, Vector2 left, Vector2 right) {
    if (!EditorReady()) return;
    const SharedArray<CharacterImageInfo> looks = DataManager::EnemyImageDataList();
    // The look is checked before the frame, since the frame's limit is read from that look's own
    // array.
    if (look < 0 || static_cast<std::size_t>(look) >= looks.size() || frame < 0 ||
        static_cast<std::size_t>(frame) >= looks[look].SpeedDownEffectLeftPositions.size()) {
        Log::Error("Content editor: no frame ", frame, " of enemy look ", look);
        return;
    }
    looks[look].SpeedDownEffectLeftPositions[frame] = left;
    looks[look].SpeedDownEffectRightPositions[frame] = right;
    // Decimal's default format is lost when the function itself is passed to a template, so a
    // lambda supplies the one-argument form.
    const auto decimal = [](float v) { return Decimal(v); };
    std::vector<std::string> lines{ReadLines(DataManager::EnemyImageDataFileName, "id")[0]};
    for (std::size_t id = 0; id < looks.size(); ++id) {
        const CharacterImageInfo& info = looks[id];
        std::string row = Cells({std::to_string(id), info.AtlasName, info.SpritePrefix});
        // The number of cells depends on the look: each position has its own cell, while sizes,
        // flags and time-out times each share one. With four entries in each array, a row has 3 +
        // 4 + 3 + 4 + 4 = 18 cells.
        for (Vector2 p : info.Positions) AddCell(row, Point(p));
        AddCell(row, List(info.Sizes, decimal));
        AddCell(row, List(info.ActionFlags, [](bool flag) { return std::string(flag ? "1" : "0"); }));
        AddCell(row, List(info.TimeOutTimes, decimal));
        for (Vector2 p : info.HitEffectPositions) AddCell(row, Point(p));
        for (std::size_t f = 0; f < info.SpeedDownEffectLeftPositions.size(); ++f) {
            AddCell(row, Point(info.SpeedDownEffectLeftPositions[f]));
            // Left and right share one cell, so the comma is added by hand where AddCell would put
            // a tab: left (1, 2) and right (3, 4) give 1,2,3,4.
            row += ',';
            row += Point(info.SpeedDownEffectRightPositions[f]);
        }
        lines.push_back(row);
    }
    WriteLines(DataManager::EnemyImageDataFileName, lines);
}

bool ContentEditor::CheckValidTimeLevel(const std::vector<int>& levels) {
    // Both ends count as valid, 0 and 10, and an empty list passes because all_of is true for no
    // elements.
    return std::all_of(levels.begin(), levels.end(), [](int level) { return level >= 0 && level <= 10; });
}

void ContentEditor::SwapString(std::string_view, std::string_view, PatternKind, int) {}

}  // namespace tw
