// The text layouts of the content tables and what a broken table does.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <iterator>
#include <string>

#include "core/data_manager.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "support/temp_folder.h"

namespace tw {
namespace {

// Joins cells with tabs. The first cell must not be blank, because a tab is added only once the
// row holds some text; a row that starts with a blank cell is written by hand, as "\tS4" is in the
// boss level test.
std::string Cells(std::initializer_list<std::string> cells) {
    std::string row;
    for (const std::string& cell : cells) row += (row.empty() ? "" : "\t") + cell;
    return row;
}

// Puts the line end between lines and none after the last, so tests add a final one themselves.
// The flag, rather than a check for empty text, keeps a blank first line: "" and "a" give "\na".
std::string Lines(std::initializer_list<std::string> lines, const char* end = "\n") {
    std::string text;
    bool first = true;
    for (const std::string& line : lines) {
        if (!first) text += end;
        text += line;
        first = false;
    }
    return text;
}

// Refusals count cells from 0, so t1 is cell 1, info is cell 5 and difficulty is cell 6.
const std::string kPatternHeader = Cells({"id", "t1", "t2", "t3", "t4", "info", "difficulty"});

// The first time is passed as text so that a test can put something in it that is not a valid
// number, such as "0.x" or "0,5".
std::string PatternRow(int id, const char* t1 = "0.5") {
    return Cells({std::to_string(id), t1, "0.1", "0.3", "0", "note", "2"});
}

// Builds the 18 cells of one look: id, atlas, prefix, four positions, sizes, flags, timeouts, four
// hit positions and four speed-down cells. By default the first two speed-down cells are quoted
// and the last two are not, so both spellings are read in every row.
std::string EnemyRow(const std::string& id, const std::string& quotedCell = "\"1,2,3,4\"",
                     const std::string& position = "10,20") {
    return Cells({id, "IngameEnemy", "enemy00_", position, "11,21", "12,22", "13,23", "300,310,320,330", "0,1,0,0",
                  "0.2,1,0.2,0.2", "1,1", "2,2", "3,3", "4,4", quotedCell, "\"5,6,7,8\"", "9,10,11,12",
                  "13,14,15,16"});
}
const std::string kEnemyHeader = "id\tatlas\tprefix\tp1\tp2\tp3\tp4\tsizes\tflags\ttimeout\th1\th2\th3\th4\ts1\ts2\ts3\ts4";

// Eight cells: id, atlas index, icon, prefix, three positions and the sizes. The prefix can be
// changed so that two rows with the same id can be told apart.
std::string CostumeRow(int id, const std::string& prefix = "weapon00_") {
    return Cells({std::to_string(id), "0", "icon_weapon00", prefix, "1,2", "3,4", "5,6", "100,110,120"});
}
const std::string kCostumeHeader = "id\tatlas\ticon\tprefix\tp1\tp2\tp3\tsizes";

// A refusal must say which table and which line.
void ExpectRefused(const Log::Capture& log, const std::string& table, int line) {
    const std::string where = "Content table " + table + " refused: line " + std::to_string(line);
    EXPECT_TRUE(log.Contains(where)) << "wanted \"" << where << "\" in:\n" << log.Text();
}

TEST(ContentTablesTest, PatternTableReadsEveryRowAndItsCells) {
    // Row 3 stands before row 1 and only row 1 has 0.25, so finding it under at(1) shows that rows
    // are keyed by their id and not by their place.
    const auto table = DataManager::LoadPatternData(Lines({kPatternHeader, PatternRow(3), PatternRow(1, "0.25")}));
    ASSERT_TRUE(table);
    ASSERT_EQ(table->size(), 2u);
    const PatternData& one = table->at(1);
    EXPECT_EQ(one.ImageTimes.ToVector(), (std::vector<float>{0.25f, 0.1f, 0.3f, 0.f}));
    EXPECT_EQ(one.Info, "note");
    EXPECT_EQ(one.Difficulty, 2);
    // All four times 0 is a valid pattern.
    const auto zero = DataManager::LoadPatternData(
        Lines({kPatternHeader, Cells({"7", "0", "0", "0", "0", "", "0"})}));
    // Zero is the lower edge of the range for times and for difficulty, and the info cell may be
    // blank.
    ASSERT_TRUE(zero);
    EXPECT_EQ(zero->at(7).ImageTimes.ToVector(), (std::vector<float>{0, 0, 0, 0}));
}

TEST(ContentTablesTest, LineEndsDoNotChangeATable) {
    // A named initializer_list keeps its strings alive for as long as the variable itself, so the
    // same rows can be joined several times below.
    const std::initializer_list<std::string> rows = {kPatternHeader, PatternRow(1), PatternRow(2)};
    // Both kinds of line end are tried, each with and without a final one.
    const std::string variants[] = {Lines(rows), Lines(rows, "\r\n"), Lines(rows) + "\n", Lines(rows, "\r\n") + "\r\n"};
    for (const std::string& text : variants) {
        const auto table = DataManager::LoadPatternData(text);
        ASSERT_TRUE(table);
        EXPECT_EQ(table->size(), 2u);
        EXPECT_EQ(table->at(2).Info, "note");  // no "\r" left on the last cell
    }
    const std::initializer_list<std::string> costumes = {kCostumeHeader, CostumeRow(0), CostumeRow(1)};
    // The costume loader is checked separately because it treats an empty line as the end of the
    // table. The sizes are the last cell, where a leftover "\r" would spoil the number 120.
    for (const std::string& text : {Lines(costumes), Lines(costumes, "\r\n"), Lines(costumes) + "\n"}) {
        const auto table = DataManager::LoadCustomizeImageData("Costume/Weapon", text);
        ASSERT_TRUE(table);
        EXPECT_EQ(table->size(), 2u);
        EXPECT_FLOAT_EQ(table->at(1).Sizes[2], 120.f);
    }
}

TEST(ContentTablesTest, BrokenTablesAreRefusedWholeNamingTheLine) {
    struct Case {
        const char* what;
        std::string text;
        int line;
    };
    const Case cases[] = {
        {"not a number", Lines({kPatternHeader, PatternRow(1), PatternRow(2, "0.x")}), 3},
        {"comma decimal", Lines({kPatternHeader, PatternRow(1, "0,5")}), 2},
        {"missing cell", Lines({kPatternHeader, Cells({"1", "0.5", "0.1", "0.3", "0", "note"})}), 2},
        {"empty line", Lines({kPatternHeader, PatternRow(1), "", PatternRow(2)}), 3},
        {"repeated id", Lines({kPatternHeader, PatternRow(4), PatternRow(5), PatternRow(4)}), 4},
        {"bad id", Lines({kPatternHeader, PatternRow(1), Cells({"x", "0.5", "0.1", "0.3", "0", "", "0"})}), 3},
    };
    for (const Case& c : cases) {
        // A new capture for each case keeps the refusal of an earlier case from satisfying a later
        // one.
        Log::Capture log;
        EXPECT_FALSE(DataManager::LoadPatternData(c.text)) << c.what;
        ExpectRefused(log, "Pattern", c.line);
    }
    const std::string header = "id\tstring\tinfo\tdifficulty";
    Log::Capture log;
    // Sequences follow the same rule as patterns: a second row with id 1 refuses the table and
    // does not replace the first.
    EXPECT_FALSE(DataManager::LoadPatternSequenceData(Lines({header, "1\tP1\t\t0", "1\tP2\t\t0"})));
    ExpectRefused(log, "PatternSequence", 3);
    EXPECT_FALSE(DataManager::LoadPatternCollectionData(Lines({header, "2\tP1\t\tx"})));
    ExpectRefused(log, "PatternCollection", 2);
}

// Every number column has its range; one number outside it refuses the
// table, naming the table, the line and the cell.
TEST(ContentTablesTest, ANumberOutOfItsRangeRefusesTheTable) {
    // These eight lines and the seven below are valid as they stand. Each case changes one line,
    // so the refusal can only come from that number.
    const std::string tuning[] = {"maxLevel\t60", "maxTime\t9", "minTime\t4", "timeDecreaseRatio\t0.10",
                                  "stepScores\t30,50", "minSpeed\t1.00", "maxSpeed\t2.00", "speedIncreaseRatio\t0.06"};
    const std::string draw[] = {"attackRatio\t50", "scareRatio\t25", "waitRatio\t25", "attackPattern\tC1",
                                "scarePattern\tC2", "waitPattern\tS3", "baseLevel\t50"};
    auto with = [](auto& lines, std::size_t index, const std::string& line) {
        std::string text;
        for (std::size_t i = 0; i < std::size(lines); ++i) text += (i ? "\n" : "") + (i == index ? line : lines[i]);
        return text;
    };
    const std::string seqHeader = "id\tstring\tinfo\tdifficulty";
    const std::string playerHeader = "atlas\tprefix\tp1\tp2\tp3\tsizes\tflags\ttimeout\th1\th2\th3\ttimes";
    // Only the last of the twelve cells varies, which is why the player case below expects cell
    // 11.
    auto player = [](const std::string& times) {
        return Cells({"IngameCommon", "player_", "1,2", "3,4", "5,6", "400,410,420", "0,0,1", "1,0.1,0.1", "7,8",
                      "9,10", "11,12", times});
    };
    struct Case {
        const char* table;
        // The loaders return different types, some an optional, some a pointer and some a
        // SharedArray. Each wrapper reduces its result to whether a table came back, so one loop
        // can run them all.
        std::function<bool(const std::string&)> load;
        std::string text;
        int line, cell;
    };
    auto tuningOk = [](const std::string& t) { return DataManager::LoadInfiniteData(t).has_value(); };
    auto drawOk = [](const std::string& t) { return DataManager::LoadInfiniteNormalData(t).has_value(); };
    auto patternOk = [](const std::string& t) { return DataManager::LoadPatternData(t) != nullptr; };
    const Case cases[] = {
        {"infinite_new", tuningOk, with(tuning, 0, "maxLevel\t0"), 1, 1},
        {"infinite_new", tuningOk, with(tuning, 1, "maxTime\t-9"), 2, 1},
        {"infinite_new", tuningOk, with(tuning, 2, "minTime\t0"), 3, 1},
        {"infinite_new", tuningOk, with(tuning, 3, "timeDecreaseRatio\t-0.5"), 4, 1},
        {"infinite_new", tuningOk, with(tuning, 4, "stepScores\t30,-50"), 5, 1},
        {"infinite_new", tuningOk, with(tuning, 5, "minSpeed\t0"), 6, 1},
        {"infinite_new", tuningOk, with(tuning, 6, "maxSpeed\t-2"), 7, 1},
        {"infinite_new", tuningOk, with(tuning, 7, "speedIncreaseRatio\t-1"), 8, 1},
        {"infinite_normal", drawOk, with(draw, 0, "attackRatio\t101"), 1, 1},
        {"infinite_normal", drawOk, with(draw, 2, "waitRatio\t-25"), 3, 1},
        {"infinite_normal", drawOk, with(draw, 6, "baseLevel\t-1"), 7, 1},
        {"Pattern", patternOk, Lines({kPatternHeader, PatternRow(1), PatternRow(2, "-0.5")}), 3, 1},
        {"Pattern", patternOk, Lines({kPatternHeader, PatternRow(-1)}), 2, 0},
        {"Pattern", patternOk, Lines({kPatternHeader, Cells({"1", "0.5", "0", "0", "0", "", "-2"})}), 2, 6},
        {"PatternSequence", [](const std::string& t) { return DataManager::LoadPatternSequenceData(t) != nullptr; },
         Lines({seqHeader, "-4\tP1\t\t0"}), 2, 0},
        {"PatternCollection", [](const std::string& t) { return DataManager::LoadPatternCollectionData(t) != nullptr; },
         Lines({seqHeader, "4\tP1\t\t-1"}), 2, 3},
        {"infinite_level_new", [](const std::string& t) { return DataManager::LoadInfiniteLevelData(t) != nullptr; },
         Lines({"level\tpattern", "LV.10\tS1", "LV.-10\tS2"}), 3, 0},
        {"EnemyImageInfo", [](const std::string& t) { return bool(DataManager::LoadEnemyImageData(t)); },
         Lines({kEnemyHeader, EnemyRow("-1")}), 2, 0},
        {"PlayerImageInfo", [](const std::string& t) { return DataManager::LoadPlayerImageData(t).has_value(); },
         Lines({playerHeader, player("0.05,-0.05,0.1")}), 2, 11},
        {"Costume/Weapon",
         [](const std::string& t) { return DataManager::LoadCustomizeImageData("Costume/Weapon", t) != nullptr; },
         Lines({kCostumeHeader, Cells({"1", "-1", "icon", "w_", "1,2", "3,4", "5,6", "1,1,1"})}), 2, 1},
        {"TimeLevel", [](const std::string& t) { return DataManager::LoadTimeLevelData(t) != nullptr; },
         Lines({"timeLevel\ttime", "0\t30", "1\t0"}), 3, 1},
        {"Challenge/Challenge1",
         [](const std::string& t) { return bool(DataManager::LoadStageDataList(t, "Challenge/Challenge1")); },
         Lines({"stage", "1\t20\t-10\t1\tS1"}), 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Log::Capture log;
        EXPECT_FALSE(c.load(c.text));
        // This goes further than ExpectRefused by naming the cell as well. The separate check for
        // "out of range" tells a number beyond its limits from text that is no number at all.
        const std::string where =
            Concat("Content table ", c.table, " refused: line ", c.line, ", cell ", c.cell, ": ");
        EXPECT_TRUE(log.Contains(where)) << "wanted \"" << where << "\" in:\n" << log.Text();
        EXPECT_TRUE(log.Contains("out of range")) << log.Text();
    }
    // The edges themselves are in range.
    EXPECT_TRUE(tuningOk(with(tuning, 3, "timeDecreaseRatio\t0")));
    // A ratio of 100 loads while the 101 above is refused, so the upper limit is inclusive.
    EXPECT_TRUE(drawOk(with(draw, 0, "attackRatio\t100")));
    // Id, times and difficulty may all be 0; only values below that are refused.
    EXPECT_TRUE(patternOk(Lines({kPatternHeader, Cells({"0", "0", "0", "0", "0", "", "0"})})));
}

TEST(ContentTablesTest, SequencesAndCollectionsShareOneLayout) {
    // Row 2 has a blank info cell between its tabs, and its string ends in an open bracket. The
    // loader keeps the string as written and does not check its notation.
    const std::string text = Lines({"id\tstring\tinfo\tdifficulty", "1\tP1,P2X2\topening\t1", "2\tS1*2(\t\t3"});
    const auto sequences = DataManager::LoadPatternSequenceData(text);
    const auto collections = DataManager::LoadPatternCollectionData(text);
    ASSERT_TRUE(sequences && collections);
    EXPECT_EQ(sequences->at(1).PatternSequenceString, "P1,P2X2");
    EXPECT_EQ(sequences->at(1).Info, "opening");
    EXPECT_EQ(collections->at(2).PatternCollectionString, "S1*2(");
    EXPECT_EQ(collections->at(2).Difficulty, 3);
}

TEST(ContentTablesTest, EnemyRowsFillTheLooksInFileOrder) {
    // The ids are out of order on purpose. The first row goes to slot 0 although its id is 5, so
    // the slot comes from the position in the file and the id does not select it.
    const auto looks = DataManager::LoadEnemyImageData(Lines({kEnemyHeader, EnemyRow("5"), EnemyRow("0")}));
    ASSERT_TRUE(looks);
    // The array has eleven slots however many rows the file holds.
    ASSERT_EQ(looks.size(), 11u);
    const CharacterImageInfo& first = looks[0];  // the row with id 5
    EXPECT_EQ(first.AtlasName, "IngameEnemy");
    EXPECT_EQ(first.SpritePrefix, "enemy00_");
    // Pointers let the loop run over the record's own arrays without naming each in a separate
    // check.
    for (const auto* array : {&first.Positions, &first.HitEffectPositions, &first.SpeedDownEffectLeftPositions,
                              &first.SpeedDownEffectRightPositions}) {
        EXPECT_EQ(array->size(), 4u);
    }
    EXPECT_EQ(first.Sizes.size(), 4u);
    EXPECT_EQ(first.Positions[3], Vector2(13, 23));
    EXPECT_EQ(first.ActionFlags.ToVector(), (std::vector<bool>{false, true, false, false}));
    EXPECT_EQ(first.TimeOutTimes.ToVector(), (std::vector<float>{0.2f, 1, 0.2f, 0.2f}));
    // The speed-down cells lose their quotes: left x, left y, right x, right y.
    EXPECT_EQ(first.SpeedDownEffectLeftPositions[0], Vector2(1, 2));
    // The second cell, 5,6,7,8, splits into left (5,6) and right (7,8). The last one carries no
    // quotes and splits in the same way.
    EXPECT_EQ(first.SpeedDownEffectRightPositions[1], Vector2(7, 8));
    EXPECT_EQ(first.SpeedDownEffectRightPositions[3], Vector2(15, 16));
    EXPECT_EQ(looks[1].SpritePrefix, "enemy00_");
    EXPECT_TRUE(looks[2].AtlasName.empty());  // rows not in the file stay empty
    EXPECT_FALSE(looks[2].Positions);
}

TEST(ContentTablesTest, EnemyTableRefusals) {
    std::vector<std::string> twelve = {kEnemyHeader};
    for (int i = 0; i < 12; ++i) twelve.push_back(EnemyRow(std::to_string(i)));
    std::string twelveText;
    for (const std::string& line : twelve) twelveText += (twelveText.empty() ? "" : "\n") + line;
    struct Case {
        const char* what;
        std::string text;
        int line;
    };
    // Quotes are accepted in the speed-down cells alone: the same quotes around a position make it
    // unreadable. A speed-down cell must also hold all four numbers, so "1,2,3" is refused.
    const Case cases[] = {
        {"twelve rows", twelveText, 13},
        // Only the speed-down cells lose their quotes.
        {"quoted position", Lines({kEnemyHeader, EnemyRow("0", "\"1,2,3,4\"", "\"10,20\"")}), 2},
        {"id not a number", Lines({kEnemyHeader, EnemyRow("first")}), 2},
        {"short speed-down cell", Lines({kEnemyHeader, EnemyRow("0", "\"1,2,3\"")}), 2},
    };
    for (const Case& c : cases) {
        Log::Capture log;
        EXPECT_FALSE(DataManager::LoadEnemyImageData(c.text)) << c.what;
        ExpectRefused(log, "EnemyImageInfo", c.line);
    }
    // Without its last row the table holds eleven looks, exactly as many as fit. The line break
    // after the last row must not count as a twelfth.
    twelve.pop_back();
    std::string eleven;
    for (const std::string& line : twelve) eleven += line + "\n";  // with a final line break
    EXPECT_TRUE(DataManager::LoadEnemyImageData(eleven));
}

TEST(ContentTablesTest, PlayerTableReadsOneRow) {
    const std::string header = "atlas\tprefix\tp1\tp2\tp3\tsizes\tflags\ttimeout\th1\th2\th3\ttimes";
    const std::string row =
        Cells({"IngameCommon", "player_", "1,2", "3,4", "5,6", "400,410,420", "0,0,2", "1,0.1,0.1", "7,8", "9,10",
               "11,12", "0.05,0.05,0.1"});
    const auto table = DataManager::LoadPlayerImageData(Lines({header, row, "garbage that is never read"}));
    ASSERT_TRUE(table);
    const CharacterImageInfo& info = table->info;
    EXPECT_EQ(info.GetAtlasName(), "IngameCommon");
    EXPECT_EQ(info.GetPositions().size(), 3u);
    EXPECT_EQ(info.GetPositions()[2], Vector2(5, 6));
    // The flag cell is 0,0,2, so the third flag is true although it is not 1.
    EXPECT_EQ(info.GetActionFlags().ToVector(), (std::vector<bool>{false, false, true}));  // any non-zero marks
    EXPECT_EQ(info.GetHitEffectPositions()[0], Vector2(7, 8));
    // The player's row has no speed-down cells, so these two arrays stay unset, which is different
    // from being filled with zeros.
    EXPECT_FALSE(info.GetSpeedDownEffectLeftPositions());
    EXPECT_FALSE(info.GetSpeedDownEffectRightPositions());
    // The last cell is returned beside the image record and not inside it.
    EXPECT_EQ(table->times, (std::array<float, 3>{0.05f, 0.05f, 0.1f}));

    // Empty text counts as an empty table and loads with its arrays unset.
    const auto empty = DataManager::LoadPlayerImageData("");
    ASSERT_TRUE(empty);
    EXPECT_FALSE(empty->info.Positions);

    Log::Capture log;
    EXPECT_FALSE(DataManager::LoadPlayerImageData(header));  // a header without its row
    ExpectRefused(log, "PlayerImageInfo", 2);
}

TEST(ContentTablesTest, CostumeTablesStopAtAnEmptyLineAndDropQuotes) {
    const auto table = DataManager::LoadCustomizeImageData(
        "Costume/Dress", Lines({kCostumeHeader, CostumeRow(0), CostumeRow(1), "", CostumeRow(2)}));
    // The empty line ends the table without an error, so ids 0 and 1 load and id 2 is never
    // reached. The pattern table refuses such a line.
    ASSERT_TRUE(table);
    EXPECT_EQ(table->size(), 2u);
    EXPECT_FALSE(table->count(2));

    // Unlike in the enemy table, quotes are dropped here from numbers and positions too: "3" in
    // quotes gives id 3, and "1,2" in quotes gives the point (1,2).
    const std::string quoted = Cells({"\"3\"", "\"1\"", "icon", "dress03_", "\"1,2\"", "\"3,4\"", "5,6", "\"7,8,9\""});
    const auto fromQuoted = DataManager::LoadCustomizeImageData("Costume/Dress", Lines({kCostumeHeader, quoted}));
    ASSERT_TRUE(fromQuoted);
    EXPECT_EQ(fromQuoted->at(3).GetAtlasIndex(), 1);
    EXPECT_EQ(fromQuoted->at(3).GetPositions()[0], Vector2(1, 2));
    EXPECT_FLOAT_EQ(fromQuoted->at(3).GetSizes()[2], 9.f);

    // A repeated id replaces the earlier row.
    const auto repeated = DataManager::LoadCustomizeImageData(
        "Costume/Weapon", Lines({kCostumeHeader, CostumeRow(4, "first_"), CostumeRow(4, "second_")}));
    // Costume rows differ from pattern rows here, where the same repetition refuses the table.
    ASSERT_TRUE(repeated);
    EXPECT_EQ(repeated->at(4).GetSpritePrefix(), "second_");

    Log::Capture log;
    // The second row stops after six of its eight cells. The good row before it does not save the
    // table.
    EXPECT_FALSE(DataManager::LoadCustomizeImageData(
        "Costume/Weapon", Lines({kCostumeHeader, CostumeRow(0), Cells({"1", "0", "icon", "w_", "1,2", "3,4"})})));
    ExpectRefused(log, "Costume/Weapon", 3);
}

TEST(ContentTablesTest, LevelTuningIsReadByPosition) {
    // The order of these eight lines is the layout: the first value goes to MaxLevel and the
    // eighth to SpeedIncreseRatio, whatever the keys say. Moving a line would put its value into
    // another field.
    const std::string text = Lines({"maxLevel\t300", "maxTime\t16", "minTime\t8", "timeDecreaseRatio\t0.10",
                                    "stepScores\t10,20,30", "minSpeed\t1.00", "maxSpeed\t2.50",
                                    "speedIncreaseRatio\t0.05"});
    const auto data = DataManager::LoadInfiniteData(text);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->MaxLevel, 300);
    EXPECT_EQ(data->MinTime, 8);
    EXPECT_FLOAT_EQ(data->TimeDecreaseRatio, 0.1f);
    EXPECT_EQ(data->StepScores.ToVector(), (std::vector<int>{10, 20, 30}));
    EXPECT_FLOAT_EQ(data->SpeedIncreseRatio, 0.05f);
    // The keys are not read.
    EXPECT_TRUE(DataManager::LoadInfiniteData(Lines({"a\t1", "b\t2", "c\t3", "d\t0.1", "e\t5", "f\t1", "g\t2", "h\t0"})));
    // Empty text gives a record with default values rather than a refusal, so callers must be
    // ready for StepScores being unset.
    const auto empty = DataManager::LoadInfiniteData("");
    ASSERT_TRUE(empty);
    EXPECT_FALSE(empty->StepScores);

    Log::Capture log;
    EXPECT_FALSE(DataManager::LoadInfiniteData(Lines({"maxLevel\t300", "maxTime\t16"})));
    ExpectRefused(log, "infinite_new", 3);
    EXPECT_FALSE(DataManager::LoadInfiniteData(Lines({"maxLevel\t300", "maxTime\t16", "minTime\t8", "ratio\t0.1",
                                                      "stepScores\t10,,30", "a\t1", "b\t2", "c\t0"})));
    ExpectRefused(log, "infinite_new", 5);
}

TEST(ContentTablesTest, NormalLevelDrawIsReadByPosition) {
    // The text uses "\r\n", so BaseLevel shows that the last number is read correctly with that
    // line end as well.
    const auto data = DataManager::LoadInfiniteNormalData(Lines(
        {"attackRatio\t50", "scareRatio\t25", "waitRatio\t25", "attackPattern\tC1,C2,C3", "scarePattern\tS40,S41",
         "waitPattern\tP1,P2", "baseLevel\t60"}, "\r\n"));
    ASSERT_TRUE(data);
    EXPECT_EQ(data->AttackRatio, 50);
    EXPECT_EQ(data->AttackPattern, "C1,C2,C3");
    EXPECT_EQ(data->WaitPattern, "P1,P2");
    EXPECT_EQ(data->BaseLevel, 60);
    Log::Capture log;
    // The third line has a key but no value cell, so it is named before the four missing lines are
    // reached.
    EXPECT_FALSE(DataManager::LoadInfiniteNormalData(Lines({"attackRatio\t50", "scareRatio\t25", "waitRatio"})));
    ExpectRefused(log, "infinite_normal", 3);
}

TEST(ContentTablesTest, BossLevelsAreKeyedByTheNumberAfterTheDot) {
    const auto table = DataManager::LoadInfiniteLevelData(
        Lines({"level\tpattern", "LV.10\tS1", "LV.15\tS2", "LV.10\tS3", "\tS4", "LV.20\tS5"}));
    ASSERT_TRUE(table);
    // LV.10 appears twice and the later S3 wins, which leaves levels 10 and 15. LV.20 stands after
    // the row with the blank level and is not read.
    EXPECT_EQ(table->size(), 2u);  // the row without a level ends the table
    EXPECT_EQ(table->at(10).stagePattern, "S3");
    EXPECT_EQ(table->at(15).stagePattern, "S2");
    // Unlike the tuning table, this one gives no table at all for empty text.
    EXPECT_FALSE(DataManager::LoadInfiniteLevelData(""));

    Log::Capture log;
    // Without a dot there is no place to take the number from, so LV10 is refused where LV.10 is
    // accepted.
    EXPECT_FALSE(DataManager::LoadInfiniteLevelData(Lines({"level\tpattern", "LV.10\tS1", "LV10\tS2"})));
    ExpectRefused(log, "infinite_level_new", 3);
    EXPECT_FALSE(DataManager::LoadInfiniteLevelData(Lines({"level\tpattern", "LV.10"})));
    ExpectRefused(log, "infinite_level_new", 2);
}

TEST(ContentTablesTest, ChallengeStagesFillSlotsOneToTen) {
    std::string text = "stage\tmaxTime\tmaxScore\tspeed\tpattern";
    // Twelve rows are written but the result has eleven slots, 0 to 10. Stage n goes to slot n,
    // slot 0 keeps its defaults, and stages 11 and 12 are left out without a refusal.
    for (int stage = 1; stage <= 12; ++stage) {
        text += "\n" + Cells({std::to_string(stage), "20.00", std::to_string(stage * 10), "1.250",
                              "S" + std::to_string(stage)});
    }
    const SharedArray<StageData> stages = DataManager::LoadStageDataList(text);
    ASSERT_EQ(stages.size(), 11u);
    EXPECT_EQ(stages[0].maxScore, 0);
    EXPECT_EQ(stages[1].maxScore, 10);
    EXPECT_EQ(stages[10].stagePattern, "S10");
    EXPECT_FLOAT_EQ(stages[10].enemyAnimSpeed, 1.25f);

    Log::Capture log;
    EXPECT_FALSE(DataManager::LoadStageDataList(Lines({"stage", "1\t20\t10\t1\tS1"}), "Challenge/Challenge4"));
    ExpectRefused(log, "Challenge/Challenge4", 3);
}

TEST(ContentTablesTest, TimeLevelTable) {
    const auto table = DataManager::LoadTimeLevelData(Lines({"timeLevel\ttime", "0\t30", "1\t27.5"}));
    ASSERT_TRUE(table);
    EXPECT_FLOAT_EQ(table->at(1), 27.5f);
    Log::Capture log;
    EXPECT_FALSE(DataManager::LoadTimeLevelData(Lines({"timeLevel\ttime", "0\t30", "0\t27.5"})));
    ExpectRefused(log, "TimeLevel", 3);
}

// DataManager over a resources folder of our own.
class DataManagerTest : public ::testing::Test {
protected:
    // Create is left to each test, because the tables have to be in the folder before it runs.
    void SetUp() override {
        previousRoot = Resources::Root();
        Resources::SetRoot(folder.String());
    }
    void TearDown() override {
        // The instance is removed before the old root returns, so the next test starts with
        // neither this folder nor its tables.
        DataManager::Destroy();
        Resources::SetRoot(previousRoot);
    }
    void Write(const std::string& name, const std::string& text) { folder.Write("Data/" + name + ".bytes", text); }

    test::TempFolder folder;
    std::string previousRoot;
};

TEST_F(DataManagerTest, MissingResourcesGiveEmptyTables) {
    // Create succeeds in an empty folder; a missing table is no reason to fail, so callers must
    // check the lists they ask for.
    ASSERT_TRUE(DataManager::Create());
    EXPECT_TRUE(DataManager::HasInstance());
    EXPECT_FALSE(DataManager::Create());  // a second instance stands down
    EXPECT_FALSE(DataManager::PlayerImageData().Positions);
    // The times always come as three numbers, even with no player table, so they can be indexed
    // without a check.
    EXPECT_EQ(DataManager::PlayerImageTimes().ToVector(), (std::vector<float>{0, 0, 0}));
    EXPECT_FALSE(DataManager::EnemyImageDataList());
    EXPECT_FALSE(DataManager::WeaponDataList());
    EXPECT_FALSE(DataManager::DressDataList());
    EXPECT_FALSE(DataManager::InfiniteLevelDataList());
    EXPECT_FALSE(DataManager::InfiniteData().StepScores);
    EXPECT_EQ(DataManager::InfiniteNormalData().AttackRatio, 0);
    EXPECT_FALSE(DataManager::PatternDataList());
    EXPECT_FALSE(DataManager::PatternSequenceDataList());
    EXPECT_FALSE(DataManager::TimeLevelData());
    // Both levels have eleven slots so that challenges and stages 1 to 10 can be used directly as
    // indexes. The grid exists before any stage table has been read.
    ASSERT_EQ(DataManager::ChallengeDataList().size(), 11u);
    EXPECT_EQ(DataManager::ChallengeDataList()[10].Stages.size(), 11u);
}

TEST_F(DataManagerTest, ARefusedTableAtCreationLeavesTheOthersLoaded) {
    // Of the three tables two are broken and one is good. Creation must log both refusals, leave
    // those two at their defaults and still load the sequences.
    Write("Pattern", Lines({kPatternHeader, PatternRow(1), PatternRow(1)}));
    Write("PatternSequence", Lines({"id\tstring\tinfo\tdifficulty", "1\tP1X2\t\t0"}));
    Write("infinite_new", "maxLevel\tthree hundred");
    Log::Capture log;
    ASSERT_TRUE(DataManager::Create());
    ExpectRefused(log, "Pattern", 3);
    ExpectRefused(log, "infinite_new", 1);
    EXPECT_FALSE(DataManager::PatternDataList());
    EXPECT_EQ(DataManager::InfiniteData().MaxLevel, 0);
    ASSERT_TRUE(DataManager::PatternSequenceDataList());
    // S1 stands for sequence 1, whose string P1X2 plays P1 twice. The expansion works although the
    // pattern table was refused.
    EXPECT_EQ(DataManager::GetPatterns("S1", 0), (std::vector<std::string>{"P1", "P1"}));
}

TEST_F(DataManagerTest, HandedOutRecordsShareTheirArrays) {
    Write("infinite_new", Lines({"maxLevel\t300", "maxTime\t16", "minTime\t8", "timeDecreaseRatio\t0.10",
                                 "stepScores\t10,20,30", "minSpeed\t1.00", "maxSpeed\t2.50",
                                 "speedIncreaseRatio\t0.05"}));
    Write("PlayerImageInfo",
          Lines({"header", Cells({"IngameCommon", "player_", "1,2", "3,4", "5,6", "1,1,1", "0,0,1", "1,0.1,0.1",
                                  "0,0", "0,0", "0,0", "0.05,0.06,0.1"})}));
    ASSERT_TRUE(DataManager::Create());
    tw::InfiniteData copy = DataManager::InfiniteData();
    // Copying the record copies its handle to the array and not the numbers. Changing 20 to 99
    // through the copy therefore changes what every later caller sees, so a caller that wants its
    // own scores must copy the array.
    copy.StepScores[1] = 99;
    EXPECT_EQ(DataManager::InfiniteData().StepScores[1], 99);
    EXPECT_EQ(DataManager::PlayerImageTimes().ToVector(), (std::vector<float>{0.05f, 0.06f, 0.1f}));
    // A later replacement does not touch what was handed out before.
    const auto before = DataManager::InfiniteLevelDataList();
    DataManager::SetInfiniteLevelDataList(std::make_shared<InfiniteLevelDataMap>());
    // Setting a list swaps the pointer the DataManager holds. A caller that kept the old pointer
    // still has the old table and must ask again to see the new one.
    EXPECT_NE(before, DataManager::InfiniteLevelDataList());
    CharacterImageInfo player = DataManager::PlayerImageData();
    player.Positions[0].x += 1;
    // The first position was read as (1,2). Adding 1 through the handed out record makes x 2 for
    // everyone.
    EXPECT_FLOAT_EQ(DataManager::PlayerImageData().Positions[0].x, 2.f);
}

// A challenge bout reads its stage from the challenge's table on first use;
// a stage outside the tables, a refused table or a row with nothing to play
// gives no stage.
TEST_F(DataManagerTest, StageRowsAreReadForBoutsOnFirstUse) {
    const std::string header = "stage\tmaxTime\tmaxScore\tenemyAnimSpeed\tstagePattern";
    // Builds a full table of ten stages in which only row 5 differs. The score of any other stage
    // m is 100 + m, so a row can be recognised by its score.
    auto rows = [&](const std::string& fifth) {
        std::string text = header;
        for (int m = 1; m <= 10; ++m)
            text += "\n" + (m == 5 ? fifth : Cells({std::to_string(m), "25.00", std::to_string(100 + m), "1.100", "C41"}));
        return text;
    };
    Write("Challenge/Challenge1", rows(Cells({"5", "20.50", "300", "1.250", "C45"})));
    Write("Challenge/Challenge2", rows(Cells({"5", "20.50", "lots", "1.250", "C45"})));
    // Zero time and zero score are within their ranges, so this table loads; the row is turned
    // away later, when a bout asks for it.
    Write("Challenge/Challenge3", rows(Cells({"5", "0", "0", "1", "C45"})));
    ASSERT_TRUE(DataManager::Create());
    const auto stage = DataManager::GetStageData(1, 5);
    ASSERT_TRUE(stage);
    EXPECT_FLOAT_EQ(stage->maxTime, 20.5f);
    EXPECT_EQ(stage->maxScore, 300);
    EXPECT_FLOAT_EQ(stage->enemyAnimSpeed, 1.25f);
    EXPECT_EQ(stage->stagePattern, "C45");
    // The score is 100 + 10, which shows that the last stage is read from its own row.
    EXPECT_EQ(DataManager::GetStageData(1, 10)->maxScore, 110);
    EXPECT_EQ(DataManager::ChallengeDataList()[1].Stages[5].maxScore, 300);  // kept for the content tools too
    Log::Capture log;
    // Row 1 of this table is sound, but the bad row 5 refuses all of it. The capture is set up
    // just before because the refusal is logged when the stage is first asked for, not by Create.
    EXPECT_FALSE(DataManager::GetStageData(2, 1));  // refused whole
    ExpectRefused(log, "Challenge/Challenge2", 6);
    EXPECT_FALSE(DataManager::GetStageData(3, 5));  // nothing to score, no time
    // Stage 4 of the same challenge still works, so a row with nothing to play costs only its own
    // stage.
    EXPECT_TRUE(DataManager::GetStageData(3, 4));
    EXPECT_FALSE(DataManager::GetStageData(4, 1));  // no table
    // Challenges and stages both run from 1 to 10. The pairs step just past each end, and the
    // negative pair shows that such numbers are turned away before they are used as an index.
    for (const auto& [challenge, stage] : {std::pair{0, 1}, {11, 1}, {1, 0}, {1, 11}, {-1, -1}})
        EXPECT_FALSE(DataManager::GetStageData(challenge, stage)) << challenge << "/" << stage;
}

}  // namespace
}  // namespace tw
