/*
 * Dresses the stage test at random, opens the pattern test, and lets one claimed holder gather the
 * rectangles beneath it until it is destroyed.
 */
#include "bout/test_scene_parts.h"

#include "core/game_manager.h"
#include "core/scene_names.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/random.h"
#include "engine/text.h"
#include "engine/time.h"

namespace tw {

void StageTestScene::Awake() {
    GameManager::SetWeaponId(Random::Range(0, kTestCostumes));
    GameManager::SetDressId(Random::Range(0, kTestCostumes));
}

void StageTestScene::Start() {
    if (challenge) challenge->text = Concat("Challenge ", GameManager::ChallengeNum());
    if (stage) stage->text = Concat("Stage ", GameManager::StageNum());
    GameManager::SetSoundState(true);
}

void StageTestScene::OnClickButton() {
    // The time scale is static and outlives the scene, so it goes back to 1 before the next one
    // loads.
    Time::timeScale = 1;
    GameManager::LoadScene(SceneNames::PatternTest);
}

ScreenPositionTest::~ScreenPositionTest() { ReleaseInstance(); }

void ScreenPositionTest::Awake() {
    if (!ClaimInstance("screen position test")) return;
    rectTransList.clear();
    // Every rectangle below this node, in tree order.
    auto collect = [this](auto& self, Node& node) -> void {
        for (const auto& child : node.Children()) {
            rectTransList.push_back(&child->Transform());
            self(self, *child);
        }
    };
    // The lambda receives itself as an argument because it cannot name itself; this node's own
    // rectangle stays out, as just children are added.
    collect(collect, GetNode());
}

void ScreenPositionTest::OnDestroy() { ReleaseInstance(); }

}  // namespace tw
