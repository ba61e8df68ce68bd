#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bout/bucket.h"
#include "bout/enemy_test.h"
#include "bout/player_test.h"
#include "bout/test_scene_parts.h"
#include "core/game_manager.h"
#include "core/scene_names.h"
#include "core/service_hooks.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/scene_loader.h"
#include "engine/image.h"
#include "engine/text.h"
#include "engine/time.h"
#include "support/game_harness.h"

namespace tw {
namespace {

using test::GameHarness;

// The game with its developer controls, switched to the pattern test scene
// the way a developer does it.
class PatternTestScene : public ::testing::Test {
protected:
    GameHarness game{GameHarness::Options::WithDevControls()};

    void SetUp() override {
        game.Frame();
        ASSERT_TRUE(game.ClickOnDevPanel("DevPatternTestButton"));
        game.Frame();
        ASSERT_EQ(SceneLoader::LoadedName(), SceneNames::PatternTest);
        game.Frame();  // the scene's first Start
    }

    EnemyTest& Enemy() {
        auto* e = game.GetScene().Root().GetComponentInChildren<EnemyTest>();
        EXPECT_NE(e, nullptr);
        return *e;
    }
    // The frames shown over that many seconds, each change once.
    std::vector<int> FramesShown(EnemyTest& e, float seconds) {
        std::vector<int> shown{e.CurImageNum()};
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            game.Frame();
            if (e.CurImageNum() != shown.back()) shown.push_back(e.CurImageNum());
        }
        return shown;
    }
};

TEST_F(PatternTestScene, LoadsByNameFromTheDevControlsAndGoesBackToTheGame) {
    EXPECT_FALSE(game.Shows("TitleScreen"));
    EXPECT_TRUE(game.Shows("BackButton"));
    EXPECT_NE(game.GetScene().Root().GetComponentInChildren<PlayerTest>(), nullptr);
    EXPECT_EQ(Time::timeScale, 1);

    ASSERT_TRUE(game.Click("BackButton"));
    game.Frames(2);
    EXPECT_EQ(SceneLoader::LoadedName(), SceneNames::Main);
    EXPECT_TRUE(game.Shows("TitleScreen"));
    EXPECT_EQ(game.GetScene().Root().GetComponentInChildren<EnemyTest>(), nullptr);
}

TEST(StageTestSceneGame, NamesTheStageDressesThePlayerAndOpensThePatternTest) {
    GameHarness game{GameHarness::Options::WithDevControls()};
    game.Frame();
    GameManager::SetSoundState(false);
    ASSERT_TRUE(game.ClickOnDevPanel("DevStageTestButton"));
    ASSERT_EQ(SceneLoader::LoadedName(), SceneNames::StageTest);
    // The scene's own game state, before its first frame names them.
    GameManager::SetChallengeNum(3);
    GameManager::SetStageNum(7);
    game.Frame();
    EXPECT_EQ(game.Find("Labels/Challenge")->GetComponent<Text>()->text, "Challenge 3");
    EXPECT_EQ(game.Find("Labels/Stage")->GetComponent<Text>()->text, "Stage 7");
    EXPECT_TRUE(GameManager::SoundState());
    // Dressed in the costume drawn when the scene woke.
    for (int id : {GameManager::WeaponId(), GameManager::DressId()}) {
        EXPECT_GE(id, 0);
        EXPECT_LT(id, ::tw::StageTestScene::kTestCostumes);
    }
    Player* player = game.GetScene().Root().GetComponentInChildren<Player>();
    ASSERT_NE(player, nullptr);
    ASSERT_NE(player->weapon, nullptr);
    EXPECT_NE(player->weapon->sprite, nullptr);
    EXPECT_EQ(player->CurImageNum(), 0);

    Time::timeScale = 0;
    ASSERT_TRUE(game.Click("PatternTestButton"));
    game.Frames(2);
    EXPECT_EQ(SceneLoader::LoadedName(), SceneNames::PatternTest);
    EXPECT_EQ(Time::timeScale, 1);
}

TEST(SceneLoading, AnUnknownNameChangesNothingAndTheCallIsRecorded) {
    GameHarness game;
    game.Frame();
    Log::Capture log;
    Scene* before = &game.GetScene();
    GameManager::LoadScene("NoSuchScene");
    game.Frames(2);
    EXPECT_EQ(&game.GetScene(), before);
    EXPECT_TRUE(game.Shows("TitleScreen"));
    EXPECT_TRUE(log.Contains("NoSuchScene"));
    const auto& calls = ServiceHooks::Calls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "LoadScene NoSuchScene"), calls.end());
}

TEST(SceneLoading, ThePlayersGameHasNoWayIn) {
    GameHarness game;  // no --dev
    game.Frame();
    for (const char* button : {"DevStageTestButton", "DevPatternTestButton", "DevVersusTestButton"})
        EXPECT_EQ(game.Find(button), nullptr) << button;
}

TEST_F(PatternTestScene, OneCycleSkipsFramesWithoutTimeAndEndsBackAtTheFirst) {
    EnemyTest& e = Enemy();
    e.SetImageTimes({0.1f, 0, 0.2f, 0.1f});
    e.PlayOnce();
    EXPECT_EQ(FramesShown(e, 1.5f), (std::vector<int>{0, 2, 3, 0}));
    EXPECT_FLOAT_EQ(e.cycleTotal, 0.4f);

    e.PlayContinuous();
    std::vector<int> looping = FramesShown(e, 1.2f);
    ASSERT_GE(looping.size(), 8u) << "it goes on after the first cycle";
    looping.resize(8);
    EXPECT_EQ(looping, (std::vector<int>{0, 2, 3, 0, 2, 3, 0, 2}));

    // A cycle of frames without time must not hang the frame.
    e.SetImageTimes({0, 0, 0, 0});
    e.PlayContinuous();
    game.Frames(3);
    e.Stop();
    EXPECT_EQ(e.CurImageNum(), 0);
}

TEST_F(PatternTestScene, TheCycleMarksAttackFramesAndItsRatioRuns) {
    EnemyTest& e = Enemy();
    e.SetImageTimes({0.2f, 0.2f, 0.2f, 0.2f});
    for (int i = 0; i < 4; ++i) e.imageActions[i] = i == 2;
    e.PlayContinuous();
    bool attacked = false, restedAfter = false;
    float lastRatio = 0;
    bool ratioGrew = false;
    for (int i = 0; i < 50; ++i) {
        game.Frame();
        if (e.isInterrupting) {
            EXPECT_EQ(e.CurImageNum(), 2);
            attacked = true;
        } else if (attacked) {
            restedAfter = true;
        }
        if (e.GetAnimRatio() > lastRatio) ratioGrew = true;
        lastRatio = e.GetAnimRatio();
        EXPECT_LE(e.GetAnimRatio(), 1.05f);
    }
    EXPECT_TRUE(attacked);
    EXPECT_TRUE(restedAfter);
    EXPECT_TRUE(ratioGrew);
}

TEST_F(PatternTestScene, APatternPassRunsOnceAndTheStagePreviewLoops) {
    EnemyTest& e = Enemy();
    ASSERT_TRUE(game.Click("PassButton"));
    ASSERT_TRUE(e.patterns && !e.patterns->empty());
    const float total = e.GetMaxAnimsTime();
    ASSERT_GT(total, 0);
    EXPECT_EQ(e.animationSpeed, 1);
    float peak = 0;
    ASSERT_TRUE(game.RunUntil([&] {
        peak = std::max(peak, e.GetAnimsRatio());
        return !e.animatingUnitPattern && e.curAnimsTime == 0 && peak > 0;
    }, total + 5));
    EXPECT_GT(peak, 0.5f);
    game.Seconds(1);
    EXPECT_FALSE(e.animatingUnitPattern) << "a pass plays once";

    ASSERT_TRUE(game.Click("StageButton"));
    const float speed = e.animationSpeed;
    EXPECT_GT(speed, 0);
    game.Seconds(total / speed + 1);
    EXPECT_TRUE(e.animatingUnitPattern || e.curAnimsTime > 0) << "the stage preview loops";

    ASSERT_TRUE(game.Click("StopButton"));
    EXPECT_EQ(e.CurImageNum(), 0);
}

TEST_F(PatternTestScene, RatiosAreZeroWithoutPatterns) {
    EnemyTest& e = Enemy();
    Log::Capture log;
    e.PlayPatternSequence("", false);
    game.Frames(2);
    EXPECT_EQ(e.GetMaxAnimsTime(), 0);
    EXPECT_EQ(e.GetAnimsRatio(), 0);
}

TEST_F(PatternTestScene, AStrikeIntoAnAttackShowsThePlayersHitEffectAndAnyOtherShakesTheBucket) {
    EnemyTest& e = Enemy();
    Node* hit = game.Find("PlayerHitEffect");
    Bucket* bucket = game.GetScene().Root().GetComponentInChildren<Bucket>();
    ASSERT_NE(hit, nullptr);
    ASSERT_NE(bucket, nullptr);

    EXPECT_FALSE(hit->ActiveInHierarchy());
    e.Stop();
    e.isInterrupting = true;
    game.TapCanvas({540, 960});
    ASSERT_TRUE(game.RunUntil([&] { return hit->ActiveInHierarchy(); }, 2));
    EXPECT_TRUE(game.RunUntil([&] { return !hit->ActiveInHierarchy(); }, 2)) << "the hit effect hides again";

    e.isInterrupting = false;
    const Vector2 rest = bucket->Transform().anchoredPosition;
    game.TapCanvas({540, 960});
    bool shook = false;
    for (int i = 0; i < 60 && !shook; ++i) {
        game.Frame();
        shook = bucket->Transform().anchoredPosition != rest;
        EXPECT_FALSE(hit->ActiveInHierarchy());
    }
    EXPECT_TRUE(shook);
}

TEST_F(PatternTestScene, LooksRight) {
    Enemy().PlayContinuous();
    game.Seconds(0.5f);
    EXPECT_TRUE(game.SaveScreenshot(std::string(TW_BINARY_DIR) + "/pattern_test_scene.png"));
}

}  // namespace
}  // namespace tw
