/*
 * Checks how achievement tables are read, how reaching a row's value awards its costume, and which
 * progress messages are sent on the way. The parsing tests hand text straight to the parser, while
 * most others write tables to a temporary folder, load them through a manager and then read the
 * costume states from the game state. Tables are read while the manager is being created, so they
 * must be written, and the resources root switched, before that. Progress goes to a callback when
 * the caller gives one and to the service hooks otherwise. The last test loads the tables from the
 * test assets and checks their contents.
 */
#include "screens/achievement_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/game_manager.h"
#include "core/service_hooks.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "support/game_state_fixture.h"
#include "support/temp_folder.h"

namespace tw {
namespace {

using Kind = CostumeUnlockCondition;

// Only the two columns of the file. The kind and costume type come from the parser's arguments and
// are checked separately.
struct Row {
    int value, costumeId;
    bool operator==(const Row&) const = default;
};

std::vector<Row> Rows(const std::vector<AchieveInfo>& infos) {
    std::vector<Row> rows;
    for (const AchieveInfo& info : infos) rows.push_back({info.value, info.costumeId});
    return rows;
}

TEST(AchievementTableTest, RowsAreReadUpToTheFirstEmptyValueAndEveryLineIsAnEntry) {
    struct Case {
        const char* text;
        std::vector<Row> rows;
    };
    // The number of entries follows from the lines after the header, not from the rows that could
    // be read. A header alone and an empty text both give no entries.
    const Case cases[] = {
        {"value\tcostumeId\n5\t1\n10\t2", {{5, 1}, {10, 2}}},
        {"value\tcostumeId\r\n5\t1\r\n10\t2", {{5, 1}, {10, 2}}},
        // A trailing line break is one more entry, all zero, not read from the file.
        {"value\tcostumeId\n5\t1\n", {{5, 1}, {0, 0}}},
        // Reading stops at the first empty value; the entries after it stay zero.
        {"value\tcostumeId\n5\t1\n\t7\n9\t3", {{5, 1}, {0, 0}, {0, 0}}},
        {"value\tcostumeId", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        Log::Capture log;
        const auto infos = AchievementManager::ParseTable("Achieve/Test", c.text, Kind::LevelComplete, CostumeType::Dress);
        EXPECT_EQ(Rows(infos), c.rows) << c.text;
        // Stopping early or finding no rows is normal, so nothing may be logged.
        EXPECT_EQ(log.Text(), "") << c.text;
    }
    // After the header come the lines "5 1", a lone tab and an empty one, hence three entries.
    // Reading stops at the second, whose value is empty.
    const auto infos = AchievementManager::ParseTable("Achieve/Test", "v\tc\n5\t1\n\t\n", Kind::LevelComplete,
                                                      CostumeType::Dress);
    ASSERT_EQ(infos.size(), 3u);
    // The table is read as LevelComplete and Dress because neither is the zero of its enum. A
    // filled entry can then be told from an untouched one, which shows Score and Weapon.
    EXPECT_EQ(infos[0].type, Kind::LevelComplete);
    EXPECT_EQ(infos[0].costumeType, CostumeType::Dress);
    // Entries after the stop keep every field zero, their kinds included.
    EXPECT_EQ(infos[1].type, Kind::Score);
    EXPECT_EQ(infos[2].costumeType, CostumeType::Weapon);
}

TEST(AchievementTableTest, ABadRowRefusesTheTableWithALogLine) {
    // A word for a costume, a missing column, a bad row after a good one, and a fraction. The
    // third case matters most: the good first row must not survive, as the whole table is refused.
    for (const char* text : {"v\tc\n5\tx", "v\tc\n5", "v\tc\n1\t2\nthree\t4", "v\tc\n1.5\t2"}) {
        Log::Capture log;
        EXPECT_TRUE(AchievementManager::ParseTable("Achieve/Score", text, Kind::Score, CostumeType::Weapon).empty())
            << text;
        EXPECT_TRUE(log.Contains("Achieve/Score")) << text;
    }
}

// The manager in a scene of its own, over tables written to a temporary
// resources folder.
class AchievementManagerTest : public test::GameStateTest {
protected:
    // Writes the tables, creates the manager over them and leaves a known starting point. Call it
    // before anything that looks up a table.
    void Load(const std::vector<std::pair<const char*, const char*>>& tables) {
        for (const auto& [name, text] : tables) folder.Write(std::string("Data/Achieve/") + name + ".bytes", text);
        // The root points at the temporary folder only while the manager is created, which is when
        // it reads its tables. It is put back at once so that later lookups use the usual
        // resources.
        previousRoot = Resources::Root();
        Resources::SetRoot(folder.String());
        scene = std::make_unique<Scene>();
        scene->Root().CreateChild("AchievementManager").AddComponent<AchievementManager>();
        Resources::SetRoot(previousRoot);
        // Costume 0 of both types is taken in every test, which is why Owned starts at 1. The
        // calls are cleared last, so that a test sees only what it caused itself.
        GameManager::TakeWeapon(0);
        GameManager::TakeDress(0);
        ServiceHooks::ClearCalls();
    }
    void TearDown() override {
        scene.reset();
        GameStateTest::TearDown();
    }
    // Lists the ids in rising order, not in the order they were awarded. With the default count it
    // looks at 1 to 11, so a table using a higher id needs a larger count.
    static std::vector<int> Owned(CostumeType kind, int count = 12) {
        std::vector<int> owned;
        for (int id = 1; id < count; ++id) {
            const int state = kind == CostumeType::Weapon ? GameManager::GetWeaponState(id) : GameManager::GetDressState(id);
            if (state != 0) owned.push_back(id);
        }
        return owned;
    }

    test::TempFolder folder;
    std::string previousRoot;
    std::unique_ptr<Scene> scene;
};

TEST_F(AchievementManagerTest, AMissingTableLeavesItsKindEmpty) {
    Load({{"Score", "v\tc\n100\t5"}});
    EXPECT_EQ(AchievementManager::Infos(Kind::Score)->size(), 1u);
    // A kind without a table still has a list, though an empty one. Both updates below must cope
    // with it: 1000 would pass any small threshold, yet there is no row to award.
    EXPECT_TRUE(AchievementManager::Infos(Kind::LevelComplete)->empty());
    AchievementManager::UpdateAchieve(Kind::LevelComplete, 1000, 0);
    AchievementManager::UpdateAchieveProgress(Kind::WatchVideoDress, 0, 5, 0);
    EXPECT_TRUE(Owned(CostumeType::Dress).empty());
}

TEST_F(AchievementManagerTest, ContinuousAwardsEveryRowPassedAndSkipsOwnedCostumes) {
    Load({{"Score", "v\tc\n100\t5\n200\t6\n300\t7"},
          {"Attendance", "v\tc\n1\t1\n2\t2\n3\t3\n4\t4\n5\t8\n6\t9\n1\t10\n1\t11"}});
    GameManager::TakeWeapon(6);
    const std::string orderBefore = GameManager::OrderOfTakeWeapon();
    // 250 passes 100 and 200 but not 300. Costume 6 is already owned, so only 5 is added to the
    // order of taking.
    AchievementManager::UpdateAchieve(Kind::Score, 250, 0);
    EXPECT_EQ(Owned(CostumeType::Weapon), (std::vector<int>{5, 6}));
    EXPECT_EQ(GameManager::OrderOfTakeWeapon(), orderBefore + ",5");  // 6 was not taken again

    // Attendance: days walk rows 0..5 only; a page visit (row 6 on) is its own row.
    AchievementManager::UpdateAchieve(Kind::Attendance, 100, 0);
    EXPECT_EQ(Owned(CostumeType::Weapon), (std::vector<int>{1, 2, 3, 4, 5, 6, 8, 9}));
    // The index alone picks row 7 and its costume 11, even with a value of 0. Row 6 is left alone.
    AchievementManager::UpdateAchieve(Kind::Attendance, 0, 7);
    EXPECT_EQ(Owned(CostumeType::Weapon), (std::vector<int>{1, 2, 3, 4, 5, 6, 8, 9, 11}));
}

TEST_F(AchievementManagerTest, DiscreteAwardsItsRowAndARowPastTheEndAwardsNothing) {
    Load({{"WatchVideoDress", "v\tc\n3\t4\n5\t5"}, {"ChallengeClear", "v\tc\n1\t2\n2\t3"}});
    // For these kinds the index decides and the value is not compared: 0 is below both rows'
    // values, yet costumes 5 and 2 are awarded. In the loop even 99 awards nothing, since no row
    // has those indexes.
    AchievementManager::UpdateAchieve(Kind::WatchVideoDress, 0, 1);
    AchievementManager::UpdateAchieve(Kind::ChallengeClear, 0, 0);
    for (int index : {2, -1, 1000}) AchievementManager::UpdateAchieve(Kind::WatchVideoDress, 99, index);
    EXPECT_EQ(Owned(CostumeType::Dress), (std::vector<int>{2, 5}));
}

// One progress message, flattened so that whole lists can be compared at once.
struct Sent {
    int index;
    float from, to, min, max;
    bool operator==(const Sent&) const = default;
};

class AchievementProgressTest : public AchievementManagerTest {
protected:
    // Runs one update with a callback of its own and returns the messages in the order they were
    // sent. Awards happen as usual, so a test can check the costumes afterwards.
    std::vector<Sent> Progress(Kind kind, float before, float after, int row) {
        std::vector<Sent> sent;
        AchievementManager::UpdateAchieveProgress(kind, before, after, row, [&](const AchievementProgress& p) {
            EXPECT_EQ(p.Infos(), AchievementManager::Infos(kind));  // the very same list
            sent.push_back({p.Index(), p.FromValue(), p.ToValue(), p.MinValue(), p.MaxValue()});
        });
        return sent;
    }
};

TEST_F(AchievementProgressTest, ContinuousProgressSendsEachRowCrossedAndAwardsTheRowsReached) {
    Load({{"Score", "v\tc\n100\t5\n200\t6\n300\t7"}});
    // The change is cut at each threshold, and a row's range starts at the value of the row before
    // it. So 50 to 250 becomes 50 to 100, 100 to 200 and 200 to 250. The last piece falls short of
    // 300, so costume 7 is not awarded.
    EXPECT_EQ(Progress(Kind::Score, 50, 250, 0),
              (std::vector<Sent>{{0, 50, 100, 0, 100}, {1, 100, 200, 100, 200}, {2, 200, 250, 200, 300}}));
    EXPECT_EQ(Owned(CostumeType::Weapon), (std::vector<int>{5, 6}));
    // Rows already passed send nothing; a change inside one row sends that row.
    EXPECT_EQ(Progress(Kind::Score, 210, 220, 0), (std::vector<Sent>{{2, 210, 220, 200, 300}}));
    // Starting exactly on the last threshold counts as having passed it.
    EXPECT_EQ(Progress(Kind::Score, 300, 900, 0), (std::vector<Sent>{}));
}

TEST_F(AchievementProgressTest, DiscreteProgressAwardsAtItsMaximumAndOpensTheNextRow) {
    Load({{"WatchVideoWeapon", "v\tc\n3\t8\n5\t9"}, {"ChallengeClear", "v\tc\n1\t2\n2\t3"}, {"LevelComplete", "v\tc\n5\t1"}});
    EXPECT_EQ(Progress(Kind::WatchVideoWeapon, 1, 2, 0), (std::vector<Sent>{{0, 1, 2, 0, 3}}));
    EXPECT_TRUE(Owned(CostumeType::Weapon).empty());
    // Reaching 3 of 3 awards costume 8 and sends a second message, which introduces row 1 with its
    // progress at 0.
    EXPECT_EQ(Progress(Kind::WatchVideoWeapon, 2, 3, 0), (std::vector<Sent>{{0, 2, 3, 0, 3}, {1, 0, 0, 0, 3}}));
    EXPECT_EQ(Owned(CostumeType::Weapon), (std::vector<int>{8}));
    // The last row opens nothing after it.
    EXPECT_EQ(Progress(Kind::WatchVideoWeapon, 4, 5, 1), (std::vector<Sent>{{1, 4, 5, 0, 5}}));
    EXPECT_EQ(Owned(CostumeType::Weapon), (std::vector<int>{8, 9}));

    // A challenge is measured against 10, not against the number in its row, so going from 9 to 10
    // completes row 1 and awards costume 3.
    EXPECT_EQ(Progress(Kind::ChallengeClear, 9, 10, 1), (std::vector<Sent>{{1, 9, 10, 0, 10}}));
    EXPECT_EQ(Owned(CostumeType::Dress), (std::vector<int>{3}));
    // This kind sends no progress at all, although 50 is well past its row's value of 5.
    EXPECT_EQ(Progress(Kind::LevelComplete, 0, 50, 0), (std::vector<Sent>{}));
    EXPECT_EQ(Progress(Kind::WatchVideoWeapon, 0, 9, 5), (std::vector<Sent>{}));  // no such row
}

TEST_F(AchievementProgressTest, WithoutACallerOfItsOwnProgressGoesToTheShellAndShowsNothing) {
    Load({{"Score", "v\tc\n100\t5"}});
    AchievementManager::UpdateAchieveProgress(Kind::Score, 0, 40, 0);
    // The line ends with the value reached, 40, and the row's range, 0 to 100. The exact match
    // also shows that nothing was awarded or announced besides it.
    EXPECT_EQ(ServiceHooks::Calls(), (std::vector<std::string>{"ShowTopNotificationToProgress 0 0 40 0 100"}));
}

TEST_F(AchievementManagerTest, ValuesOfEachKind) {
    Load({{"ChallengeClear", "v\tc\n3\t2"}});
    GameManager::SetAchieveScore(1234);
    GameManager::SetAccessDayNum(4);
    GameManager::SetShowedFacebook(true);
    GameManager::SetBestLevel(37);
    GameManager::SetWatchVideoNum(CostumeType::Weapon, 2, 6);
    // These rows are made by hand: the value is worked out from the row passed in, with the index
    // choosing a count or a flag where the kind needs one.
    const AchieveInfo weaponRow{Kind::WatchVideoWeapon, 10, CostumeType::Weapon, 9};
    const AchieveInfo plain{Kind::Score, 5000, CostumeType::Weapon, 1};
    const AchieveInfo challenge3{Kind::ChallengeClear, 3, CostumeType::Dress, 2};
    struct Case {
        Kind kind;
        AchieveInfo row;
        int index;
        std::pair<float, float> value;
    };
    // Each pair is the current value and the one needed. Attendance counts days up to row 5 and
    // treats later rows as flags, 1 of 1 once the page was visited. Videos are counted by row
    // index, so index 2 finds the 6 stored above. A challenge row's value, 3, names the challenge,
    // and the goal is 10.
    const Case cases[] = {
        {Kind::Score, plain, 0, {1234, 5000}},
        {Kind::Attendance, plain, 5, {4, 5000}},
        {Kind::Attendance, plain, 6, {0, 0}},  // no page visit yet
        {Kind::Attendance, plain, 7, {1, 1}},
        {Kind::Attendance, plain, 9, {0, 0}},
        {Kind::WatchVideoWeapon, weaponRow, 2, {6, 10}},
        {Kind::LevelComplete, plain, 0, {37, 5000}},
        {Kind::ChallengeClear, challenge3, 0, {0, 10}},  // locked
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AchievementManager::GetValue(c.kind, c.row, c.index), c.value)
            << static_cast<int>(c.kind) << " row " << c.index;
    }
    // Unlocking is what makes the clear data count: the same row gave 0 of 10 while the challenge
    // was locked.
    GameManager::UnlockChallenge(3);
    GameManager::SetChallengeClearData(3, 4);
    EXPECT_EQ(AchievementManager::GetValue(Kind::ChallengeClear, challenge3, 0), (std::pair<float, float>{4, 10}));
}

TEST(AchievementContentTest, TheShippedTablesLoadInThresholdOrderWithRealCostumes) {
    Resources::SetRoot(TW_TEST_ASSETS_DIR);
    Log::Capture log;
    Scene scene;
    scene.Root().CreateChild("AchievementManager").AddComponent<AchievementManager>();
    // A table with a bad row would leave a line here.
    EXPECT_EQ(log.Text(), "");
    for (int k = 0; k < AchievementManager::kKinds; ++k) {
        const auto kind = static_cast<Kind>(k);
        const auto& infos = *AchievementManager::Infos(kind);
        EXPECT_FALSE(infos.empty()) << k;
        for (size_t i = 0; i < infos.size(); ++i) {
            EXPECT_EQ(infos[i].costumeType, AchievementManager::CostumeTypeOf(kind)) << k;
            // An id of 0 would betray an entry that was never filled, as a trailing line break in
            // the file produces.
            EXPECT_GT(infos[i].costumeId, 0) << k;
            EXPECT_LT(infos[i].costumeId, 72) << k;
            // Days of coming back rise; the page visits after them are flags.
            const bool ordered = kind != Kind::Attendance || i < 6;
            // Values must rise strictly, so two equal thresholds fail too. The first row has
            // nothing before it to compare with.
            if (i > 0 && ordered) {
                EXPECT_GT(infos[i].value, infos[i - 1].value) << k;
            }
        }
    }
}

}  // namespace
}  // namespace tw
