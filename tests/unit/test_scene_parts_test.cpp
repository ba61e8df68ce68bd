/*
 * Runs small test scene parts in scenes built by hand and checks what they leave behind. Much of
 * that is static state: the game manager's values, the time scale, the recorded service calls and
 * the position holder's instance. Each test therefore sets or clears what it will read. Fields
 * must be filled in before the scene steps or the node is activated, as that is when the parts do
 * their work.
 */
#include "bout/test_scene_parts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "core/game_manager.h"
#include "core/service_hooks.h"
#include "engine/node.h"
#include "engine/player_prefs.h"
#include "engine/scene.h"
#include "engine/text.h"
#include "engine/time.h"
#include "support/game_state_fixture.h"

namespace tw {
namespace {

class TestScenePartsTest : public test::GameStateTest {};

TEST_F(TestScenePartsTest, TheStageTestDressesThePlayerFromTheFirstCostumesAndNamesTheStage) {
    std::set<int> weapons, dresses;
    for (int run = 0; run < 200; ++run) {
        Scene scene;
        // The game state holds the mode and the stage of the run.
        scene.Root().CreateChild("GameManager").AddComponent<GameManager>();
        GameManager::SetChallengeNum(3);
        GameManager::SetStageNum(7);
        // Switched off first, so the stored 1 checked below can only come from the scene's own
        // start.
        GameManager::SetSoundState(false);
        Node& node = scene.Root().CreateChild("StageTest");
        auto& controller = node.AddComponent<StageTestScene>();
        controller.challenge = &node.CreateChild("Challenge").AddComponent<Text>();
        controller.stage = &node.CreateChild("Stage").AddComponent<Text>();
        scene.Step(1.0 / 60);
        weapons.insert(GameManager::WeaponId());
        dresses.insert(GameManager::DressId());
        if (run == 0) {
            EXPECT_EQ(controller.challenge->text, "Challenge 3");
            EXPECT_EQ(controller.stage->text, "Stage 7");
            EXPECT_EQ(PlayerPrefs::GetInt("SoundState", -1), 1) << "sound is switched on";
        }
    }
    for (const auto& ids : {weapons, dresses}) {
        // A set is sorted, so its first and last entries are the lowest and highest ids drawn.
        EXPECT_GE(*ids.begin(), 0);
        EXPECT_LE(*ids.rbegin(), StageTestScene::kTestCostumes - 1);
        EXPECT_GT(ids.size(), 20u) << "drawn at random";
    }
}

TEST_F(TestScenePartsTest, TheStageTestsButtonOpensThePatternTestAtFullSpeed) {
    Scene scene;
    auto& controller = scene.Root().CreateChild("StageTest").AddComponent<StageTestScene>();
    // Stopped beforehand, so a scale of 1 afterwards proves that the click restored it.
    Time::timeScale = 0;
    ServiceHooks::ClearCalls();
    controller.OnClickButton();
    EXPECT_EQ(Time::timeScale, 1.f);
    const auto& calls = ServiceHooks::Calls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "LoadScene PatternTest"), calls.end());
}

TEST_F(TestScenePartsTest, TheScreenPositionHolderKeepsEveryRectangleUnderItAndStandsAlone) {
    Scene scene;
    Node& holder = scene.Root().CreateChild("Positions");
    // Kept off while the tree is built, so the holder collects only once all its children exist.
    holder.SetActive(false);
    Node& a = holder.CreateChild("A");
    Node& b = a.CreateChild("B");
    Node& c = holder.CreateChild("C");
    auto& first = holder.AddComponent<ScreenPositionTest>();
    holder.SetActive(true);
    EXPECT_EQ(ScreenPositionTest::instance, &first);
    // Parents come before their children, and a branch is finished before the next: A, B, C. The
    // holder's own rectangle is left out.
    EXPECT_EQ(first.rectTransList,
              (std::vector<RectTransform*>{&a.Transform(), &b.Transform(), &c.Transform()}));

    Node& other = scene.Root().CreateChild("Other");
    other.AddComponent<ScreenPositionTest>();
    EXPECT_FALSE(other.ActiveSelf()) << "a second one deactivates itself";
    EXPECT_EQ(ScreenPositionTest::instance, &first);

    auto& sounds = scene.Root().CreateChild("Sounds").AddComponent<PlayerSoundTest>();
    scene.Step(1.0 / 60);
    EXPECT_EQ(sounds.curSoundIndex, 0);
}

}  // namespace
}  // namespace tw
