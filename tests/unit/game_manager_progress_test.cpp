// Challenge and stage progress: unlocking, recording results, the start-up
// recount and repair, and the mode and position held by the game-state object.
#include <climits>
#include <string>
#include <vector>

#include "core/game_manager.h"
#include "engine/player_prefs.h"
#include "engine/scene.h"
#include "support/game_state_fixture.h"

namespace tw {
namespace {

using GM = GameManager;

// Tests here fill the store either through GameManager or with SetStages, which writes stage
// values behind its back. The direct route leaves the challenge counters and the total untouched,
// so a test can build the inconsistent data that the recount and repair functions exist to handle.
class ProgressTest : public test::GameStateTest {
protected:
    // Stage values of challenge n, stages 1 upwards.
    static void SetStages(int n, const std::vector<int>& values) {
        // The index is zero-based and stages start at 1: {2, 0, 3} for challenge 1 sets C1S1 = 2,
        // C1S2 = 0 and C1S3 = 3. Stages beyond the list keep whatever they held.
        for (size_t i = 0; i < values.size(); ++i)
            PlayerPrefs::SetInt("C" + std::to_string(n) + "S" + std::to_string(i + 1), values[i]);
    }
};

TEST_F(ProgressTest, FirstRunDataOpensChallengeOneAndItsFirstStage) {
    GM::SetInitData();
    // The -7 fallback tells a stored 0 from a missing key, which a plain read could not.
    EXPECT_EQ(PlayerPrefs::GetInt("CHALLENGE 1", -7), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("C1S1", -7), 0);
    for (int n = 1; n <= 10; ++n) {
        if (n > 1) {
            EXPECT_EQ(GM::GetChallengeClearData(n), GM::Lock) << n;
        }
        for (int m = 1; m <= 10; ++m) {
            if (n > 1 || m > 1) {
                EXPECT_EQ(GM::GetStageClearData(n, m), GM::Lock) << n << "," << m;
            }
        }
    }
    EXPECT_EQ(GM::AllClearStageNum(), 0);
    EXPECT_EQ(GM::LastUpdateLevelDate(), GM::DefaultDate());
    // Comparing the whole call list also proves that no other service call was made during the
    // first run.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"ShowTopNotificationToUnlock Challenge 1"}));
}

TEST_F(ProgressTest, UnlockChallengeIgnoresNumbersAboveTenAndOpenChallenges) {
    // Ten is the last challenge, so 11 must create neither a challenge key nor a first stage.
    GM::UnlockChallenge(11);
    EXPECT_FALSE(PlayerPrefs::HasKey("CHALLENGE 11"));
    EXPECT_FALSE(PlayerPrefs::HasKey("C11S1"));

    GM::UnlockChallenge(3);
    SetStages(3, {2});
    // The first unlock may leave calls and a raised flag behind. Clearing both means that whatever
    // is seen later comes from the repeated unlock.
    ServiceHooks::ClearCalls();
    GM::SetChangedChallengeStageData(false);
    GM::UnlockChallenge(3);
    EXPECT_EQ(GM::GetStageClearData(3, 1), 2);  // the cleared stage stays cleared
    EXPECT_TRUE(Calls().empty());
    EXPECT_FALSE(GM::ChangedChallengeStageData());
}

TEST_F(ProgressTest, StageResultsCountTheFirstClearAndKeepTheBest) {
    GM::SetInitData();
    GM::SetChangedChallengeStageData(false);

    // Stage 1-1 holds 0, open but not cleared, so this result raises both the challenge count and
    // the total from 0 to 1.
    GM::SetStageClearData(1, 1, 2);
    EXPECT_EQ(GM::GetChallengeClearData(1), 1);
    EXPECT_EQ(GM::AllClearStageNum(), 1);
    EXPECT_EQ(GM::GetStageClearData(1, 1), 2);
    EXPECT_TRUE(GM::ChangedChallengeStageData());

    GM::SetChangedChallengeStageData(false);
    GM::SetStageClearData(1, 1, 1);  // worse: nothing changes
    EXPECT_EQ(GM::GetStageClearData(1, 1), 2);
    EXPECT_FALSE(GM::ChangedChallengeStageData());

    // 3 beats the stored 2 and is written, but the stage was already cleared, so both counts stay
    // at 1.
    GM::SetStageClearData(1, 1, 3);
    EXPECT_EQ(GM::GetStageClearData(1, 1), 3);
    EXPECT_TRUE(GM::ChangedChallengeStageData());
    EXPECT_EQ(GM::GetChallengeClearData(1), 1);
    EXPECT_EQ(GM::AllClearStageNum(), 1);
}

TEST_F(ProgressTest, ResultZeroCountsEveryTimeAndLockedStagesAreNotCounted) {
    GM::SetInitData();
    // A result of 0 leaves the stage at 0, the same value as open and uncleared. The next result
    // is then taken for a first clear again, so two calls count two.
    GM::SetStageClearData(1, 1, 0);
    GM::SetStageClearData(1, 1, 0);
    EXPECT_EQ(GM::GetStageClearData(1, 1), 0);
    EXPECT_EQ(GM::GetChallengeClearData(1), 2);
    EXPECT_EQ(GM::AllClearStageNum(), 2);

    // The value is written even though the stage was locked, but neither count moves, because
    // counting starts from an open stage.
    GM::SetStageClearData(1, 5, 3);  // locked
    EXPECT_EQ(GM::GetStageClearData(1, 5), 3);
    EXPECT_EQ(GM::AllClearStageNum(), 2);
}

TEST_F(ProgressTest, UnlockStageReopensEvenACleardStage) {
    SetStages(2, {3});
    // UnlockStage overwrites without looking at the old value, whereas UnlockChallenge leaves an
    // open challenge alone. Calling it on a cleared stage loses the result.
    GM::UnlockStage(2, 1);
    EXPECT_EQ(GM::GetStageClearData(2, 1), GM::Unlock);
}

TEST_F(ProgressTest, CountersSaturateInsteadOfWrapping) {
    PlayerPrefs::SetInt("CHALLENGE 1", INT_MAX);
    PlayerPrefs::SetInt("ClearStageNum", INT_MAX);
    // The stage must be open at 0, or the clear would not reach the two counters that are already
    // at their edge.
    SetStages(1, {0});
    GM::SetStageClearData(1, 1, 1);
    EXPECT_EQ(GM::GetChallengeClearData(1), INT_MAX);
    EXPECT_EQ(GM::AllClearStageNum(), INT_MAX);
}

struct RecountCase {
    std::vector<int> stages;  // of challenge 1
    int expected;
};

TEST_F(ProgressTest, RecountTakesOnlyTheLeadingRunOfClearedStages) {
    // Counting stops at the first stage that isn't above 0: {2, 0, 3} gives 1, and the 3 is never
    // reached. The size of a value doesn't matter, so {5, 5, 5} gives 3.
    const RecountCase cases[] = {
        {{}, 0},
        {{0}, 0},
        {{2, 0, 3}, 1},
        {{2, -1, 3}, 1},
        {{1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 10},
        {{5, 5, 5}, 3},
    };
    for (const RecountCase& c : cases) {
        PlayerPrefs::DeleteAll();
        // A stale total shows that the recount replaces the old number instead of adding to it.
        PlayerPrefs::SetInt("ClearStageNum", 99);
        SetStages(1, c.stages);
        GM::UpdateAllClearStageNum();
        EXPECT_EQ(GM::AllClearStageNum(), c.expected) << ::testing::PrintToString(c.stages);
    }
    // Challenges add up.
    PlayerPrefs::DeleteAll();
    // 2 from challenge 1, 1 from challenge 4 and 3 from challenge 10 make 6. The gap in challenge
    // 4 ends the run for that challenge alone.
    SetStages(1, {1, 1});
    SetStages(4, {3, 0, 3});
    SetStages(10, {1, 1, 1});
    GM::UpdateAllClearStageNum();
    EXPECT_EQ(GM::AllClearStageNum(), 6);
}

TEST_F(ProgressTest, RepairOpensTheNextChallengeOnceEnoughStagesAreCleared) {
    GM::SetInitData();
    // Two cleared stages are what challenge 1 needs to open challenge 2. Challenge 2 has no clears
    // of its own yet, so 3 stays locked.
    SetStages(1, {1, 1});
    GM::RepairChallengeUnlocks();
    EXPECT_TRUE(GM::GetChallengeUnlocked(2));
    EXPECT_EQ(GM::GetStageClearData(2, 1), GM::Unlock);
    EXPECT_FALSE(GM::GetChallengeUnlocked(3));
    // The starter costumes are owned and seen.
    EXPECT_EQ(GM::GetWeaponState(0), 2);
    EXPECT_EQ(GM::GetDressState(0), 2);
}

TEST_F(ProgressTest, RepairNeedsStagesOneToNPlusOneOfChallengeN) {
    GM::UnlockChallenge(2);
    SetStages(2, {1, 1, 0});  // challenge 3 needs three
    GM::UnlockChallenge(9);
    SetStages(9, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
    GM::UnlockChallenge(10);
    // Even with every stage cleared, the last challenge has no successor to open.
    SetStages(10, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
    GM::RepairChallengeUnlocks();
    EXPECT_FALSE(GM::GetChallengeUnlocked(3));
    EXPECT_TRUE(GM::GetChallengeUnlocked(10));
    EXPECT_FALSE(PlayerPrefs::HasKey("CHALLENGE 11"));
    // A locked challenge opens nothing, whatever its stages hold.
    PlayerPrefs::DeleteAll();
    // Six cleared stages would satisfy challenge 5, but its own key is gone, so it counts as
    // locked.
    SetStages(5, {1, 1, 1, 1, 1, 1});
    GM::RepairChallengeUnlocks();
    EXPECT_FALSE(GM::GetChallengeUnlocked(6));
}

TEST_F(ProgressTest, BestLevelEnemyLookSkipsFour) {
    // Looks repeat every ten levels. Levels 1 to 4 give 0 to 3, then each is one higher to step
    // over 4, so level 5 gives 5 and level 10 gives 10; level 11 starts again at 0.
    const std::pair<int, int> cases[] = {{1, 0}, {4, 3}, {5, 5}, {10, 10}, {11, 0}, {14, 3}, {15, 5}};
    for (const auto& [level, look] : cases) {
        PlayerPrefs::SetInt("BestLevel", level);
        EXPECT_EQ(GM::BestLevelEnemyImageNum(), look) << level;
    }
    // A damaged best level reads as level 1, so no look outside the list.
    for (int damaged : {0, -7, INT_MIN}) {
        PlayerPrefs::SetInt("BestLevel", damaged);
        EXPECT_EQ(GM::BestLevelEnemyImageNum(), 0) << damaged;
    }
}

TEST_F(ProgressTest, ModeAndStageAreZeroAndInertWithoutAGameStateObject) {
    ASSERT_EQ(GM::instance, nullptr);
    // This fixture creates no game-state object, so the setters have nowhere to keep a value and
    // the getters answer with their zero values.
    GM::SetCurGameMode(GameMode::Challenge3);
    GM::SetChallengeNum(4);
    GM::SetStageNum(5);
    EXPECT_EQ(GM::CurGameMode(), GameMode::Infinite);
    EXPECT_EQ(GM::ChallengeNum(), 0);
    EXPECT_EQ(GM::StageNum(), 0);
    EXPECT_FALSE(GM::ChangedCurGameMode());
}

// Adds a live game-state object to the progress helpers, since mode and position are kept there
// and not in the store. Adding the component is what sets GM::instance.
class PositionTest : public ProgressTest {
protected:
    Scene scene;
    // Members are built in declaration order, so `scene` must stay above this reference to a
    // component inside it.
    GameManager& gm = scene.Root().CreateChild("GameManager").AddComponent<GameManager>();
};

TEST_F(PositionTest, OnlyTheModeSetterRaisesTheModeFlag) {
    ASSERT_EQ(GM::instance, &gm);
    // The challenge number and the mode are two views of one value: setting 4 makes the mode
    // Challenge4, and Infinite reads back as challenge 0.
    GM::SetChallengeNum(4);
    EXPECT_EQ(GM::CurGameMode(), GameMode::Challenge4);
    EXPECT_FALSE(GM::ChangedCurGameMode());
    GM::SetCurGameMode(GameMode::Infinite);
    EXPECT_EQ(GM::ChallengeNum(), 0);
    EXPECT_TRUE(GM::ChangedCurGameMode());
}

TEST_F(PositionTest, CurrentStageOperationsUseTheModeAndStage) {
    GM::UnlockChallenge(2);
    GM::SetChallengeNum(2);
    GM::SetStageNum(1);
    EXPECT_EQ(GM::GetCurStageClearData(), GM::Unlock);
    GM::SetCurStageClearData(3);
    // The overload with one number takes the challenge from the current mode, so this reads stage
    // 1 of challenge 2.
    EXPECT_EQ(GM::GetStageClearData(1), 3);
    EXPECT_EQ(GM::GetChallengeClearData(2), 1);

    GM::UnlockNextStage();
    EXPECT_EQ(GM::GetStageClearData(2, 2), GM::Unlock);
    // Stage 10 is the last, so there is no next stage and no key may appear for an eleventh.
    GM::SetStageNum(10);
    GM::UnlockNextStage();
    EXPECT_FALSE(PlayerPrefs::HasKey("C2S11"));

    GM::UnlockNextChallenge();
    EXPECT_TRUE(GM::GetChallengeUnlocked(3));
    GM::SetChallengeNum(10);
    GM::UnlockNextChallenge();
    EXPECT_FALSE(PlayerPrefs::HasKey("CHALLENGE 11"));
}

TEST_F(PositionTest, ASecondGameStateObjectDeactivatesItself) {
    Node& second = scene.Root().CreateChild("Second");
    // The first object keeps the instance pointer; the newcomer switches off its own node instead
    // of taking over.
    second.AddComponent<GameManager>();
    EXPECT_EQ(GM::instance, &gm);
    EXPECT_FALSE(second.ActiveSelf());
}

}  // namespace
}  // namespace tw
