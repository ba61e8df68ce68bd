/*
 * Parses the tab-separated content tables into records and keeps them in one static store, which
 * the accessors below read and replace. Create empties that store and runs the FromResources
 * loaders, each of which fetches a text and hands it to a parser. Two kinds of table wait: a
 * challenge's stages are read by the first GetStageData call for it, and time levels are held once
 * SetTimeLevelData is given a map. Parsers check cells against the ranges below and test
 * reader.Ok() before returning, so one bad cell discards the whole result. Accessors don't test
 * for an instance; before Create and after Destroy they work on an empty store, and whatever was
 * set before Create is lost. The pattern functions at the end pass the held pattern maps to
 * PatternParser.
 */
#include "core/data_manager.h"

#include "core/number_text.h"
#include "core/table_reader.h"
#include "engine/log.h"
#include "engine/resources.h"

namespace tw {
namespace {

// The whole state of DataManager apart from the instance flag and the public static settings.
// Assigning Held{} resets everything at once, so a new table added here is cleared by Create and
// Destroy without further code.
struct Held {
    CharacterImageInfo player;
    // Kept apart from the player record because the times have their own getter and setter;
    // LoadPlayerImageDataFromResources writes them here as a side effect.
    SharedArray<float> playerTimes;
    SharedArray<CharacterImageInfo> enemies;
    std::shared_ptr<CostumeImageInfoMap> weapons;
    std::shared_ptr<CostumeImageInfoMap> dresses;
    InfiniteData infinite;
    std::shared_ptr<InfiniteLevelDataMap> levels;
    InfiniteNormalData normal;
    std::shared_ptr<PatternDataMap> patterns;
    std::shared_ptr<PatternSequenceDataMap> sequences;
    std::shared_ptr<PatternCollectionDataMap> collections;
    SharedArray<ChallengeStageList> challenges;
    // Which challenges' stage tables were read for a bout (index = challenge).
    std::array<bool, DataManager::MaxChallengeNum + 1> stagesRead{};
    // Stays null through Create; LoadTimeLevelData only returns a map and leaves storing it to the
    // caller.
    std::shared_ptr<TimeLevelDataMap> timeLevels;
};

bool g_instance = false;

// The function-local static is built on the first call, so static initialisers elsewhere can use
// the accessors whatever order they run in.
Held& State() {
    static Held held;
    return held;
}

std::optional<std::string> LoadTable(std::string_view name) { return Resources::LoadText(Concat("Data/", name)); }

using Row = TableReader::Row;

// The ranges of the content columns.
constexpr CellRange kId = CellRange::AtLeast(0);
// Same limits as kId. It is also used for fractions such as TimeDecreaseRatio, where 0 is a valid
// value, and for stage rows, where zeros mark an empty stage.
constexpr CellRange kCount = CellRange::AtLeast(0);       // authors' marks, indexes, sizes
constexpr CellRange kFrameTime = CellRange::AtLeast(0);   // 0 skips the frame
// Unlike kCount this refuses 0, so a single 0 among the step scores rejects the whole level-mode
// table.
constexpr CellRange kPositive = CellRange::MoreThanZero();  // times a bar lasts, speeds, scores
constexpr CellRange kPercent = CellRange::Between(0, 100);
constexpr CellRange kLevel = CellRange::AtLeast(1);

// The cells of a row up to (not including) its first tab.
std::string_view FirstCell(std::string_view line) { return line.substr(0, line.find('\t')); }

// Reads one point per cell, so count points take up count cells. Row.Floats and Row.Flags instead
// read all frames from a single cell, which is why the cell numbers in the parsers jump by 3 or 4
// after Points and by 1 after the others.
SharedArray<Vector2> Points(Row& row, std::size_t firstCell, std::size_t count) {
    SharedArray<Vector2> points(count);
    for (std::size_t i = 0; i < count; ++i) points[i] = row.Point(firstCell + i);
    return points;
}

// Sequences and collections share one layout: id, string, info, difficulty.
template <class Record, std::string Record::*Field>
std::shared_ptr<std::map<int, Record>> LoadStoredPatterns(std::string_view name, std::string_view text) {
    // Field is the member pointer that picks which string of Record receives cell 1; it is the
    // only difference between the two tables that use this template.
    TableReader reader(name, text);
    auto table = std::make_shared<std::map<int, Record>>();
    for (std::size_t line = 1; line < reader.LineCount() && reader.Ok(); ++line) {
        Row row(reader, line);
        const int id = row.Int(0, kId);
        Record record;
        record.*Field = std::string(row.Text(1));
        record.Info = std::string(row.Text(2));
        record.Difficulty = row.Int(3, kCount);
        // Ok() is tested first so that a row with a bad cell is not stored, nor reported a second
        // time as a repeated id. emplace leaves an existing entry alone and returns false, which
        // turns a duplicate into a refusal instead of a silent overwrite.
        if (reader.Ok() && !table->emplace(id, std::move(record)).second) {
            reader.Fail(line, 0, Concat("repeated id ", id));
        }
    }
    // A table with a heading and no rows gives an empty map; null is kept for a refused table, and
    // callers rely on that difference.
    return reader.Ok() ? table : nullptr;
}

}  // namespace

// ---- Creation -------------------------------------------------------------

bool DataManager::Create() {
    if (g_instance) return false;
    g_instance = true;
    Held& held = State();
    // Clears what setters may have stored before creation, along with the stagesRead flags, so
    // challenge tables are read again for the new instance.
    held = Held{};
    // One slot more than there are challenges, so a challenge number is its own index and slot 0
    // is unused. The loop below gives each challenge a separate stage array; sharing one would
    // make an edit to one challenge show up in all of them.
    held.challenges = SharedArray<ChallengeStageList>(MaxChallengeNum + 1);
    for (ChallengeStageList& list : held.challenges) list.Stages = SharedArray<StageData>(MaxStageNum + 1);
    held.enemies = SharedArray<CharacterImageInfo>(EnemyLookCount);
    // Must come before the player table is loaded, because that loader fills this array. If the
    // load fails, the array still has its three entries.
    held.playerTimes = SharedArray<float>(PlayerFrameCount);

    held.player = LoadPlayerImageDataFromResources();
    // Assigned without a check: a missing or refused table leaves no array at all here, not eleven
    // empty looks, so users have to test the array before indexing it.
    held.enemies = LoadEnemyImageDataFromResources();
    held.weapons = LoadWeaponImageDataFromResources();
    held.dresses = LoadCostumeImageDataFromResources();

    held.infinite = LoadInfiniteDataFromResources();
    held.levels = LoadInfiniteLevelDataFromResources();
    held.normal = LoadInfiniteNormalDataFromResources();
    if (auto text = LoadTable(PatternDataFileName)) {
        if (auto table = LoadPatternData(*text)) held.patterns = table;
    }
    if (auto text = LoadTable(PatternSequenceDataFileName)) {
        if (auto table = LoadPatternSequenceData(*text)) held.sequences = table;
    }
    if (auto text = LoadTable(PatternCollectionDataFileName)) {
        if (auto table = LoadPatternCollectionData(*text)) held.collections = table;
    }
    return true;
}

void DataManager::Destroy() {
    g_instance = false;
    // Releases only the store's own references. A map or array that a caller still holds lives on,
    // but is no longer connected to DataManager.
    State() = Held{};
}

bool DataManager::HasInstance() { return g_instance; }

// ---- Properties -----------------------------------------------------------

CharacterImageInfo DataManager::PlayerImageData() { return State().player; }
SharedArray<float> DataManager::PlayerImageTimes() { return State().playerTimes; }
void DataManager::SetPlayerImageTimes(SharedArray<float> times) { State().playerTimes = std::move(times); }
SharedArray<CharacterImageInfo> DataManager::EnemyImageDataList() { return State().enemies; }
std::shared_ptr<CostumeImageInfoMap> DataManager::WeaponDataList() { return State().weapons; }
std::shared_ptr<CostumeImageInfoMap> DataManager::DressDataList() { return State().dresses; }
InfiniteData DataManager::InfiniteData() { return State().infinite; }
// Inside the class scope the name InfiniteData means the getter, so the parameter type needs the
// tw:: prefix. The getter's return type stands before the DataManager:: qualifier and is looked up
// in the namespace, so it does without.
void DataManager::SetInfiniteData(const tw::InfiniteData& data) { State().infinite = data; }
std::shared_ptr<InfiniteLevelDataMap> DataManager::InfiniteLevelDataList() { return State().levels; }
// Replaces the pointer, not the contents: a caller that fetched the list earlier keeps working on
// the earlier map until it asks again. The other map setters behave the same way.
void DataManager::SetInfiniteLevelDataList(std::shared_ptr<InfiniteLevelDataMap> list) { State().levels = std::move(list); }
InfiniteNormalData DataManager::InfiniteNormalData() { return State().normal; }
void DataManager::SetInfiniteNormalData(const tw::InfiniteNormalData& data) { State().normal = data; }
std::shared_ptr<PatternDataMap> DataManager::PatternDataList() { return State().patterns; }
void DataManager::SetPatternDataList(std::shared_ptr<PatternDataMap> list) { State().patterns = std::move(list); }
std::shared_ptr<PatternSequenceDataMap> DataManager::PatternSequenceDataList() { return State().sequences; }
void DataManager::SetPatternSequenceDataList(std::shared_ptr<PatternSequenceDataMap> list) {
    State().sequences = std::move(list);
}
std::shared_ptr<PatternCollectionDataMap> DataManager::PatternCollectionDataList() { return State().collections; }
void DataManager::SetPatternCollectionDataList(std::shared_ptr<PatternCollectionDataMap> list) {
    State().collections = std::move(list);
}
SharedArray<ChallengeStageList> DataManager::ChallengeDataList() { return State().challenges; }

std::optional<StageData> DataManager::GetStageData(int challenge, int stage) {
    if (challenge < 1 || challenge > MaxChallengeNum || stage < 1 || stage > MaxStageNum) return std::nullopt;
    Held& held = State();
    if (!held.challenges || held.challenges.size() <= static_cast<size_t>(challenge)) return std::nullopt;
    ChallengeStageList& list = held.challenges[static_cast<size_t>(challenge)];
    if (!held.stagesRead[static_cast<size_t>(challenge)]) {
        // Set before loading, so a missing or refused table is tried and logged once, not on every
        // request. It stays set until Create or Destroy resets the store.
        held.stagesRead[static_cast<size_t>(challenge)] = true;
        // A failed load keeps the array that is already held. A successful one replaces it,
        // including stages put into the held list before this first request.
        if (SharedArray<StageData> stages = LoadStageDataListFromResources(challenge)) list.Stages = stages;
    }
    if (!list.Stages || list.Stages.size() <= static_cast<size_t>(stage)) return std::nullopt;
    const StageData& data = list.Stages[static_cast<size_t>(stage)];
    // Catches both slots that were never filled and rows of zeros. All three values must be above
    // 0; the pattern string is not tested here.
    if (data.maxScore <= 0 || data.maxTime <= 0 || data.enemyAnimSpeed <= 0) return std::nullopt;
    return data;
}
std::shared_ptr<TimeLevelDataMap> DataManager::TimeLevelData() { return State().timeLevels; }
void DataManager::SetTimeLevelData(std::shared_ptr<TimeLevelDataMap> data) { State().timeLevels = std::move(data); }

// ---- Loaders of the built-in resources ------------------------------------

CharacterImageInfo DataManager::LoadPlayerImageDataFromResources() {
    const auto text = LoadTable(playerImageDataFileName);
    // The parser accepts an empty text and returns zero times, so without this test an empty
    // resource would overwrite the held frame times with zeros.
    if (!text || text->empty()) return {};
    const auto table = LoadPlayerImageData(*text);
    if (!table) return {};
    SharedArray<float>& times = State().playerTimes;
    // The values are written into the existing array, so those who already hold it see the new
    // times. A fresh array is made only when the setter left one of another length, since the loop
    // writes exactly three entries.
    if (times.size() != PlayerFrameCount) times = SharedArray<float>(PlayerFrameCount);
    for (int i = 0; i < PlayerFrameCount; ++i) times[i] = table->times[i];
    return table->info;
}

SharedArray<CharacterImageInfo> DataManager::LoadEnemyImageDataFromResources() {
    const auto text = LoadTable(EnemyImageDataFileName);
    return text ? LoadEnemyImageData(*text) : SharedArray<CharacterImageInfo>{};
}

std::shared_ptr<CostumeImageInfoMap> DataManager::LoadWeaponImageDataFromResources() {
    return LoadCustomizeImageDataFromResources(weaponImageDataFileName);
}

std::shared_ptr<CostumeImageInfoMap> DataManager::LoadCostumeImageDataFromResources() {
    return LoadCustomizeImageDataFromResources(dressImageDataFileName);
}

std::shared_ptr<CostumeImageInfoMap> DataManager::LoadCustomizeImageDataFromResources(std::string_view name) {
    const auto text = LoadTable(name);
    return text ? LoadCustomizeImageData(name, *text) : nullptr;
}

InfiniteData DataManager::LoadInfiniteDataFromResources() {
    const auto text = LoadTable(InfiniteDataFileName);
    if (!text) return {};
    // A refused table ends up as the same empty record as a missing one. Code that has to keep the
    // record in use on a refusal should call LoadInfiniteData(text) itself and test the optional.
    return LoadInfiniteData(*text).value_or(tw::InfiniteData{});
}

InfiniteNormalData DataManager::LoadInfiniteNormalDataFromResources() {
    const auto text = LoadTable(InfiniteNormalDataFileName);
    if (!text) return {};
    return LoadInfiniteNormalData(*text).value_or(tw::InfiniteNormalData{});
}

std::shared_ptr<InfiniteLevelDataMap> DataManager::LoadInfiniteLevelDataFromResources() {
    const auto text = LoadTable(InfiniteLevelDataFileName);
    return text ? LoadInfiniteLevelData(*text) : nullptr;
}

SharedArray<StageData> DataManager::LoadStageDataListFromResources(int challenge) {
    // The number is appended directly, so challenge 3 gives "Challenge/Challenge3". The same name
    // goes to the parser, so log lines point at the right challenge.
    const std::string name = Concat(ChallengeStageDataFileName, challenge);
    const auto text = LoadTable(name);
    return text ? LoadStageDataList(*text, name) : SharedArray<StageData>{};
}

std::shared_ptr<TimeLevelDataMap> DataManager::LoadTimeLevelData() {
    const auto text = LoadTable(TimeLevelDataFileName);
    return text ? LoadTimeLevelData(*text) : nullptr;
}

// ---- Parsers --------------------------------------------------------------

std::optional<PlayerImageTable> DataManager::LoadPlayerImageData(std::string_view text) {
    // An empty text counts as a valid, empty table; nullopt is left to mean refused.
    if (text.empty()) return PlayerImageTable{};
    TableReader reader(playerImageDataFileName, text);
    Row row(reader, 1);  // one data row; later lines are not read
    PlayerImageTable table;
    CharacterImageInfo& info = table.info;
    info.AtlasName = std::string(row.Text(0));
    info.SpritePrefix = std::string(row.Text(1));
    // Cell layout: positions in 2 to 4, sizes in 5, flags in 6, time-out times in 7, hit positions
    // in 8 to 10, display times in 11. Adding a column in the middle shifts every later number
    // here.
    info.Positions = Points(row, 2, PlayerFrameCount);
    info.Sizes = row.Floats(5, PlayerFrameCount, kCount);
    info.ActionFlags = row.Flags(6, PlayerFrameCount);
    info.TimeOutTimes = row.Floats(7, PlayerFrameCount, kFrameTime);
    info.HitEffectPositions = Points(row, 8, PlayerFrameCount);
    const SharedArray<float> times = row.Floats(11, PlayerFrameCount, kFrameTime);
    for (int i = 0; i < PlayerFrameCount; ++i) table.times[i] = times[i];
    if (!reader.Ok()) return std::nullopt;
    return table;
}

SharedArray<CharacterImageInfo> DataManager::LoadEnemyImageData(std::string_view text) {
    TableReader reader(EnemyImageDataFileName, text);
    // Always eleven slots: the row on line n fills slot n - 1, and a table with fewer rows leaves
    // empty records at the end.
    SharedArray<CharacterImageInfo> looks(EnemyLookCount);
    for (std::size_t line = 1; line < reader.LineCount() && reader.Ok(); ++line) {
        if (line > static_cast<std::size_t>(EnemyLookCount)) {
            reader.FailLine(line, Concat("more than ", EnemyLookCount, " enemy rows"));
            break;
        }
        Row row(reader, line);
        row.Int(0, kId);  // must be a number, but the rows fill the looks in file order
        CharacterImageInfo info;
        info.AtlasName = std::string(row.Text(1));
        info.SpritePrefix = std::string(row.Text(2));
        // Cell layout: positions in 3 to 6, sizes in 7, flags in 8, time-out times in 9, hit
        // positions in 10 to 13, and the slow-down effect pairs in 14 to 17, one cell per frame.
        info.Positions = Points(row, 3, EnemyFrameCount);
        info.Sizes = row.Floats(7, EnemyFrameCount, kCount);
        info.ActionFlags = row.Flags(8, EnemyFrameCount);
        info.TimeOutTimes = row.Floats(9, EnemyFrameCount, kFrameTime);
        info.HitEffectPositions = Points(row, 10, EnemyFrameCount);
        info.SpeedDownEffectLeftPositions = SharedArray<Vector2>(EnemyFrameCount);
        info.SpeedDownEffectRightPositions = SharedArray<Vector2>(EnemyFrameCount);
        for (int frame = 0; frame < EnemyFrameCount; ++frame) {
            // Spreadsheets quote these four-number cells; the quotes are dropped.
            const std::size_t cell = 14 + frame;
            const std::string unquoted = TableReader::RemoveQuotes(row.Text(cell));
            const std::vector<float> v = row.FloatsOf(cell, unquoted, 4);
            // Leaves the frame loop before v is indexed with fewer than four numbers.
            if (v.size() != 4) break;
            // The first two numbers are the left point and the last two the right: 10, 20, -10, 20
            // gives left (10, 20) and right (-10, 20).
            info.SpeedDownEffectLeftPositions[frame] = {v[0], v[1]};
            info.SpeedDownEffectRightPositions[frame] = {v[2], v[3]};
        }
        looks[line - 1] = std::move(info);
    }
    return reader.Ok() ? looks : SharedArray<CharacterImageInfo>{};
}

std::shared_ptr<CostumeImageInfoMap> DataManager::LoadCustomizeImageData(std::string_view name, std::string_view text) {
    // Quotes are stripped from the whole text before it is split into lines and cells, whereas the
    // enemy table strips them only from its last four cells.
    TableReader reader(name, TableReader::RemoveQuotes(text));
    auto table = std::make_shared<CostumeImageInfoMap>();
    for (std::size_t line = 1; line < reader.LineCount() && reader.Ok(); ++line) {
        // Has to be tested before a Row is made, since an empty line read as a row would refuse
        // the table.
        if (reader.Line(line).empty()) break;  // an empty line ends a costume table
        Row row(reader, line);
        const int id = row.Int(0, kId);
        CostumeImageInfo info;
        info.AtlasIndex = row.Int(1, kCount);
        info.IconName = std::string(row.Text(2));
        info.SpritePrefix = std::string(row.Text(3));
        info.Positions = Points(row, 4, PlayerFrameCount);
        info.Sizes = row.Floats(7, PlayerFrameCount, kCount);
        (*table)[id] = std::move(info);  // a repeated id replaces the earlier row
    }
    // Rows are stored without testing Ok() first; a row with a bad cell does reach the map, but
    // the map is then dropped here.
    return reader.Ok() ? table : nullptr;
}

std::optional<InfiniteData> DataManager::LoadInfiniteData(std::string_view text) {
    if (text.empty()) return tw::InfiniteData{};
    TableReader reader(InfiniteDataFileName, text);
    // Key-value lines read by position; the keys are not read.
    tw::InfiniteData data;
    data.MaxLevel = Row(reader, 0).Int(1, kLevel);
    data.MaxTime = Row(reader, 1).Int(1, kPositive);
    data.MinTime = Row(reader, 2).Int(1, kPositive);
    data.TimeDecreaseRatio = Row(reader, 3).Float(1, kCount);
    // No count is passed, unlike the per-frame lists, so the table itself decides how many steps a
    // level has.
    data.StepScores = Row(reader, 4).Ints(1, kPositive);
    data.MinSpeed = Row(reader, 5).Float(1, kPositive);
    data.MaxSpeed = Row(reader, 6).Float(1, kPositive);
    data.SpeedIncreseRatio = Row(reader, 7).Float(1, kCount);
    if (!reader.Ok()) return std::nullopt;
    return data;
}

std::optional<InfiniteNormalData> DataManager::LoadInfiniteNormalData(std::string_view text) {
    if (text.empty()) return tw::InfiniteNormalData{};
    TableReader reader(InfiniteNormalDataFileName, text);
    tw::InfiniteNormalData data;
    data.AttackRatio = Row(reader, 0).Int(1, kPercent);
    data.ScareRatio = Row(reader, 1).Int(1, kPercent);
    data.WaitRatio = Row(reader, 2).Int(1, kPercent);
    data.AttackPattern = std::string(Row(reader, 3).Text(1));
    data.ScarePattern = std::string(Row(reader, 4).Text(1));
    data.WaitPattern = std::string(Row(reader, 5).Text(1));
    data.BaseLevel = Row(reader, 6).Int(1, kCount);
    if (!reader.Ok()) return std::nullopt;
    return data;
}

std::shared_ptr<InfiniteLevelDataMap> DataManager::LoadInfiniteLevelData(std::string_view text) {
    if (text.empty()) return nullptr;
    TableReader reader(InfiniteLevelDataFileName, text);
    auto table = std::make_shared<InfiniteLevelDataMap>();
    for (std::size_t line = 1; line < reader.LineCount() && reader.Ok(); ++line) {
        // Taken from the raw line, not from a Row, so that an empty line can end the table instead
        // of refusing it.
        const std::string_view label = FirstCell(reader.Line(line));
        if (label.empty()) break;  // a row without a level ends the table
        // The number is what stands between the first dot and the next one or the end: "LV.12"
        // gives 12, and so does "LV.12.5". A label without a dot gives no number and refuses the
        // table. The text before the dot is not compared with anything.
        const std::size_t dot = label.find('.');
        const auto level = dot == std::string_view::npos
                               ? std::nullopt
                               : NumberText::ParseInt(SplitText(label.substr(dot + 1), '.')[0]);
        if (!level) {
            reader.Fail(line, 0, Concat("\"", label, "\" is not \"LV.\" and a level number"));
            break;
        }
        // The label is not a plain number cell, so the range check Row.Int would do is repeated by
        // hand: "LV.0" parses but is refused, as levels start at 1.
        if (!kLevel.Holds(*level)) {
            reader.Fail(line, 0, Concat("\"", label, "\" is out of range (level ", kLevel.Text(), ")"));
            break;
        }
        Row row(reader, line);
        (*table)[*level].stagePattern = std::string(row.Text(1));  // a repeated level replaces the earlier row
    }
    return reader.Ok() ? table : nullptr;
}

std::shared_ptr<PatternDataMap> DataManager::LoadPatternData(std::string_view text) {
    TableReader reader(PatternDataFileName, text);
    auto table = std::make_shared<PatternDataMap>();
    for (std::size_t line = 1; line < reader.LineCount() && reader.Ok(); ++line) {
        Row row(reader, line);
        const int id = row.Int(0, kId);
        PatternData pattern;
        pattern.ImageTimes = SharedArray<float>(EnemyFrameCount);
        for (int frame = 0; frame < EnemyFrameCount; ++frame)
            pattern.ImageTimes[frame] = row.Float(1 + frame, kFrameTime);
        pattern.Info = std::string(row.Text(5));
        pattern.Difficulty = row.Int(6, kCount);
        // Pattern strings refer to these rows by id, so a repeated one refuses the table, while
        // the costume and level tables let the later row win.
        if (reader.Ok() && !table->emplace(id, std::move(pattern)).second) {
            reader.Fail(line, 0, Concat("repeated id ", id));
        }
    }
    return reader.Ok() ? table : nullptr;
}

std::shared_ptr<PatternSequenceDataMap> DataManager::LoadPatternSequenceData(std::string_view text) {
    // The table name passed here is used by the reader for its log lines; the text has already
    // been fetched by the caller.
    return LoadStoredPatterns<PatternSequenceData, &PatternSequenceData::PatternSequenceString>(
        PatternSequenceDataFileName, text);
}

std::shared_ptr<PatternCollectionDataMap> DataManager::LoadPatternCollectionData(std::string_view text) {
    return LoadStoredPatterns<PatternCollectionData, &PatternCollectionData::PatternCollectionString>(
        PatternCollectionDataFileName, text);
}

SharedArray<StageData> DataManager::LoadStageDataList(std::string_view text, std::string_view name) {
    TableReader reader(name, text);
    // Slot 0 is unused, so a stage number is its own index. The stage comes from the line's
    // position; cell 0 of the row is not read.
    SharedArray<StageData> stages(MaxStageNum + 1);
    // Rows fill stages 1 to 10 in order; later lines are not read.
    for (int stage = 1; stage <= MaxStageNum && reader.Ok(); ++stage) {
        Row row(reader, static_cast<std::size_t>(stage));
        StageData& data = stages[stage];
        // A stage not authored yet is a row of zeros: it gives no stage.
        data.maxTime = row.Float(1, kCount);
        // kCount and not kPositive, so that one unfinished stage doesn't refuse the whole
        // challenge; GetStageData filters such rows out later.
        data.maxScore = row.Int(2, kCount);
        data.enemyAnimSpeed = row.Float(3, kCount);
        data.stagePattern = std::string(row.Text(4));
    }
    return reader.Ok() ? stages : SharedArray<StageData>{};
}

std::shared_ptr<TimeLevelDataMap> DataManager::LoadTimeLevelData(std::string_view text) {
    TableReader reader(TimeLevelDataFileName, text);
    auto table = std::make_shared<TimeLevelDataMap>();
    for (std::size_t line = 1; line < reader.LineCount() && reader.Ok(); ++line) {
        Row row(reader, line);
        const int key = row.Int(0, kCount);
        const float time = row.Float(1, kPositive);
        // Ok() comes first for the same reason as in the pattern tables: after a bad cell the key
        // may not be a real one and must not be reported as repeated.
        if (reader.Ok() && !table->emplace(key, time).second) reader.Fail(line, 0, Concat("repeated key ", key));
    }
    return reader.Ok() ? table : nullptr;
}

// ---- Pattern language -----------------------------------------------------

PatternTables DataManager::Patterns() {
    const Held& held = State();
    // These are plain pointers into the held maps, null where there is no table. They keep nothing
    // alive: a setter, Create or Destroy can free a map behind them, so fetch them for each use
    // and don't store them.
    return {held.patterns.get(), held.sequences.get(), held.collections.get()};
}

std::optional<std::vector<std::string>> DataManager::GetPatterns(std::string_view pattern, float percent) {
    // The tables are collected anew on each call, so a map replaced through a setter takes effect
    // with the next lookup.
    return PatternParser::GetPatterns(Patterns(), pattern, percent);
}

int DataManager::GetNumberOfPattern(std::string_view pattern) {
    return PatternParser::GetNumberOfPattern(Patterns(), pattern);
}

SharedArray<float> DataManager::GetImageTimesByPattern(std::string_view token) {
    return PatternParser::GetImageTimesByPattern(Patterns(), token);
}

}  // namespace tw
