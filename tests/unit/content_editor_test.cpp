// The authors' editing operations write the layouts the game reads back.
#include "core/content_editor.h"

#include <gtest/gtest.h>

#include "core/data_manager.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "support/temp_folder.h"

namespace tw {
namespace {

// Each test gets its own fixture object, so edits from one test cannot reach another. Results are
// checked twice, in the DataManager's tables and in the text on disk.
class ContentEditorTest : public ::testing::Test {
protected:
    // The old root is saved before it is replaced, and the tables are written before Create, which
    // loads them.
    void SetUp() override {
        previousRoot = Resources::Root();
        Resources::SetRoot(folder.String());
        // The ids 1, 3 and 7 leave gaps, so a test can replace a row, insert one between two
        // others or append one.
        Write("Pattern", "id\tt1\tt2\tt3\tt4\tinfo\tdifficulty\n"
                         "1\t0.5\t0.1\t0.3\t0\tfirst\t1\n"
                         "3\t0.4\t0\t0\t0\tthird\t2\n"
                         "7\t0.2\t0.3\t0.25\t0.2\tseventh\t3");
        // Row 5 comes before row 2 on purpose: a save that sorts by id then visibly changes the
        // file.
        Write("PatternSequence", "id\tpattern\tinfo\tdifficulty\n5\tP1,P3\tfive\t1\n2\tP7\ttwo\t2");
        ASSERT_TRUE(DataManager::Create());
    }
    // Without Destroy the instance would outlive the test, and the next Create would return false.
    void TearDown() override {
        DataManager::Destroy();
        Resources::SetRoot(previousRoot);
    }
    void Write(const std::string& name, const std::string& text) { folder.Write("Data/" + name + ".bytes", text); }
    // A file that cannot be read gives empty text, so a comparison fails instead of the test
    // throwing.
    std::string Read(const std::string& name) { return Files::ReadAll(folder / ("Data/" + name + ".bytes")).value_or(""); }

    // Difficulty 4 occurs in no seeded row, so it marks the rows that went through SavePattern.
    static PatternData Pattern(std::initializer_list<float> times, const char* info) {
        PatternData data;
        data.ImageTimes = SharedArray<float>(times);
        data.Info = info;
        data.Difficulty = 4;
        return data;
    }

    test::TempFolder folder;
    std::string previousRoot;
};

TEST_F(ContentEditorTest, SavePatternKeepsTheFileOrder) {
    // The three saves cover replacing row 3, inserting 5 between 3 and 7, and appending 9 after
    // the last row.
    ContentEditor::SavePattern(3, Pattern({0.45f, 0.05f, 0, 0}, "third again"));
    ContentEditor::SavePattern(5, Pattern({1, 0, 0, 0}, "fifth"));
    ContentEditor::SavePattern(9, Pattern({0.35f, 0.4f, 0.3f, 0.25f}, "ninth"));
    // The rows stay in ascending id order, numbers carry no padding zeros, and no line break
    // follows the last row.
    EXPECT_EQ(Read("Pattern"),
              "id\tt1\tt2\tt3\tt4\tinfo\tdifficulty\n"
              "1\t0.5\t0.1\t0.3\t0\tfirst\t1\n"
              "3\t0.45\t0.05\t0\t0\tthird again\t4\n"
              "5\t1\t0\t0\t0\tfifth\t4\n"
              "7\t0.2\t0.3\t0.25\t0.2\tseventh\t3\n"
              "9\t0.35\t0.4\t0.3\t0.25\tninth\t4");
    EXPECT_EQ(DataManager::PatternDataList()->at(5).Info, "fifth");
    // Running the saved text through the loader shows that the writer and the reader agree on the
    // layout.
    const auto reread = DataManager::LoadPatternData(Read("Pattern"));
    ASSERT_TRUE(reread);
    EXPECT_EQ(reread->at(9).ImageTimes.ToVector(), (std::vector<float>{0.35f, 0.4f, 0.3f, 0.25f}));

    ContentEditor::DeletePattern(3);
    EXPECT_FALSE(DataManager::PatternDataList()->count(3));
    EXPECT_EQ(Read("Pattern").find("third"), std::string::npos);
}

TEST_F(ContentEditorTest, SavePatternSequenceWritesEverySequenceById) {
    PatternSequenceData data;
    // Only the string is set, so row 4 is written with a blank info cell and difficulty 0.
    data.PatternSequenceString = "P1*3";
    ContentEditor::SavePatternSequence(4, data);
    EXPECT_EQ(Read("PatternSequence"),
              "id\tpattern\tinfo\tdifficulty\n2\tP7\ttwo\t2\n4\tP1*3\t\t0\n5\tP1,P3\tfive\t1");
}

TEST_F(ContentEditorTest, MovingRowsUpAndDown) {
    struct Case {
        int direction;
        int id;
        bool found;
        int neighbour;
        const char* log;
    };
    // Direction 1 looks towards the row above and 0 towards the row below. From 3 that gives 1 and
    // 7; the ends of the table and the unknown id 42 give no neighbour.
    const Case cases[] = {
        {1, 1, false, 0, "이미 맨 위에 있습니다."},
        {1, 3, true, 1, ""},
        {0, 3, true, 7, ""},
        {0, 7, false, 0, "위치를 바꿀 수 없습니다."},
        {0, 42, false, 0, "위치를 바꿀 수 없습니다."},
        {1, 42, false, 0, "위치를 바꿀 수 없습니다."},
    };
    for (const Case& c : cases) {
        Log::Capture log;
        // Starting at -1 shows that a failed search itself writes 0 to the output.
        int neighbour = -1;
        EXPECT_EQ(ContentEditor::FindSidePattern(c.direction, PatternKind::Unit, c.id, neighbour), c.found) << c.id;
        EXPECT_EQ(neighbour, c.neighbour) << c.id;
        EXPECT_TRUE(log.Contains(c.log)) << c.id;
    }
    // Moving 3 up swaps the records of 1 and 3; the rows keep their places.
    EXPECT_EQ(ContentEditor::MoveOnPattern(1, PatternKind::Unit, 3), 1);
    EXPECT_EQ(DataManager::PatternDataList()->at(1).Info, "third");
    EXPECT_EQ(DataManager::PatternDataList()->at(3).Info, "first");
    EXPECT_EQ(Read("Pattern").substr(0, Read("Pattern").find("seventh")),
              "id\tt1\tt2\tt3\tt4\tinfo\tdifficulty\n1\t0.4\t0\t0\t0\tthird\t2\n3\t0.5\t0.1\t0.3\t0\tfirst\t1\n7\t0.2\t0.3\t0.25\t0.2\t");
    EXPECT_EQ(ContentEditor::MoveOnPattern(1, PatternKind::Stage, 3), 0);
}

TEST_F(ContentEditorTest, LevelTablesRoundTrip) {
    InfiniteData tuning;
    tuning.MaxLevel = 60;
    tuning.MaxTime = 20;
    tuning.MinTime = 6;
    tuning.TimeDecreaseRatio = 0.1f;
    tuning.StepScores = {30, 50, 70, 90, 110};
    tuning.MinSpeed = 1;
    tuning.MaxSpeed = 2.5f;
    tuning.SpeedIncreseRatio = 0.06f;
    ContentEditor::SaveInfiniteData(tuning);
    // Ratios and speeds are written with two decimals, so 0.1 becomes 0.10, while whole numbers
    // stay plain and the scores are joined by commas.
    EXPECT_EQ(Read("infinite_new"),
              "maxLevel\t60\nmaxTime\t20\nminTime\t6\ntimeDecreaseRatio\t0.10\nstepScores\t30,50,70,90,110\n"
              "minSpeed\t1.00\nmaxSpeed\t2.50\nspeedIncreaseRatio\t0.06");
    const auto reread = DataManager::LoadInfiniteData(Read("infinite_new"));
    ASSERT_TRUE(reread);
    EXPECT_EQ(reread->StepScores.ToVector(), tuning.StepScores.ToVector());
    // The save also replaces the tuning held by the DataManager, so no reload is needed.
    EXPECT_FLOAT_EQ(DataManager::InfiniteData().MaxSpeed, 2.5f);

    InfiniteLevelDataMap levels;
    // Level 15 is added first but LV.10 is written first. The "LV." prefix matters because the
    // loader takes the number after the dot.
    levels[15].stagePattern = "C2";
    levels[10].stagePattern = "C1+10";
    ContentEditor::SaveInfiniteLevelData(levels);
    EXPECT_EQ(Read("infinite_level_new"), "level\tpattern\nLV.10\tC1+10\nLV.15\tC2");

    ContentEditor::SaveTimeLevelData({{0, 30.f}, {1, 27.5f}});
    EXPECT_EQ(Read("TimeLevel"), "timeLevel\ttime\n0\t30\n1\t27.5");
    // Levels 0 and 10 are both accepted, and a single entry outside that range, such as 11 or -1,
    // fails the whole list.
    EXPECT_TRUE(ContentEditor::CheckValidTimeLevel({0, 4, 10}));
    EXPECT_FALSE(ContentEditor::CheckValidTimeLevel({0, 11}));
    EXPECT_FALSE(ContentEditor::CheckValidTimeLevel({-1}));
}

TEST_F(ContentEditorTest, SavingOneStageKeepsTheOthers) {
    std::string text = "stage\tmaxTime\tmaxScore\tenemyAnimSpeed\tstagePattern";
    // Stage 3, for example, becomes the row 3, 25.00, 30, 1.000, C3.
    for (int stage = 1; stage <= 10; ++stage) text += "\n" + std::to_string(stage) + "\t25.00\t" + std::to_string(stage * 10) + "\t1.000\tC" + std::to_string(stage);
    Write("Challenge/Challenge2", text);
    StageData change;
    change.maxScore = 77;  // the zero and empty fields keep their values
    ContentEditor::SaveStageData(2, 3, change);
    const SharedArray<StageData> stages = DataManager::LoadStageDataList(Read("Challenge/Challenge2"));
    // Slot 0 belongs to no stage, so ten stages need eleven slots and stage n sits at index n.
    ASSERT_EQ(stages.size(), 11u);
    EXPECT_EQ(stages[3].maxScore, 77);
    EXPECT_EQ(stages[3].stagePattern, "C3");
    EXPECT_FLOAT_EQ(stages[3].maxTime, 25.f);
    EXPECT_EQ(stages[9].maxScore, 90);
    // The line breaks at both ends pin the entire row, including two decimals for the time and
    // three for the speed.
    EXPECT_NE(Read("Challenge/Challenge2").find("\n3\t25.00\t77\t1.000\tC3\n"), std::string::npos);
}

TEST_F(ContentEditorTest, SpeedDownPositionsRoundTripThroughTheEnemyTable) {
    std::string text = "id\tatlas\tprefix\tp1\tp2\tp3\tp4\tsizes\tflags\ttimeout\th1\th2\th3\th4\ts1\ts2\ts3\ts4";
    // Eleven rows fill every look. The first speed-down cell is quoted and the third flag is 5, to
    // show how both survive a save.
    for (int look = 0; look < 11; ++look) {
        text += "\n" + std::to_string(look) +
                "\tIngameEnemy\tenemy\t1,2\t3,4\t5,6\t7,8\t400,410,420,430\t0,0,5,0\t0.2,0.25,1,0.2\t1,1\t2,2\t3,3\t4,4"
                "\t\"1,2,3,4\"\t5,6,7,8\t9,10,11,12\t13,14,15,16";
    }
    Write("EnemyImageInfo", text);
    // SetUp created the instance before this table existed, so it has to be created again to load
    // the looks.
    DataManager::Destroy();
    ASSERT_TRUE(DataManager::Create());
    // The arguments are look 2, position 1, then the left and the right point; look 5 is checked
    // below as an untouched row.
    ContentEditor::SaveEnemySpeedDownEffectPos(2, 1, {-50.5f, 60}, {70, 80});
    const SharedArray<CharacterImageInfo> looks = DataManager::LoadEnemyImageData(Read("EnemyImageInfo"));
    ASSERT_TRUE(looks);
    EXPECT_EQ(looks[2].SpeedDownEffectLeftPositions[1], Vector2(-50.5f, 60));
    EXPECT_EQ(looks[2].SpeedDownEffectRightPositions[1], Vector2(70, 80));
    EXPECT_EQ(looks[5].SpeedDownEffectLeftPositions[0], Vector2(1, 2));
    EXPECT_EQ(looks[5].ActionFlags.ToVector(), (std::vector<bool>{false, false, true, false}));
    EXPECT_NE(Read("EnemyImageInfo").find("\t0,0,1,0\t"), std::string::npos);  // flags written as 0 or 1
}

TEST(ContentEditorWithoutTablesTest, EveryOperationNeedsTheTables) {
    // This test uses no fixture and relies on the earlier ones having destroyed their instance.
    ASSERT_FALSE(DataManager::HasInstance());
    Log::Capture log;
    ContentEditor::SavePattern(1, {});
    EXPECT_TRUE(log.Contains("에디터를 실행해주세요"));
    // The starting value 5 shows that the output is reset to 0 even when there are no tables to
    // search.
    int neighbour = 5;
    EXPECT_FALSE(ContentEditor::FindSidePattern(0, PatternKind::Unit, 1, neighbour));
    EXPECT_EQ(neighbour, 0);
}

}  // namespace
}  // namespace tw
