#pragma once
// Small parts of the developers' test scenes, which the shipped game never
// opens: the stage test scene's controller (it dresses the player at random
// and opens the pattern test scene), a list of player sounds to step
// through, a holder of the rectangles under it, and an empty marker.
#include <string>
#include <vector>

#include "core/single_instance.h"
#include "engine/component.h"

namespace tw {

class RectTransform;
class Text;

class StageTestScene : public CloneableComponent<StageTestScene> {
public:
    // The costumes it draws from: the first this many of each kind.
    static constexpr int kTestCostumes = 36;

    Text* challenge = nullptr;
    Text* stage = nullptr;

    void Awake() override;
    void Start() override;
    void OnClickButton();
};

class PlayerSoundTest : public CloneableComponent<PlayerSoundTest> {
public:
    std::vector<std::string> playerSounds;  // clip paths
    int curSoundIndex = -1;

    void Start() override { curSoundIndex = 0; }
};

class ScreenPositionTest : public CloneableComponent<ScreenPositionTest>, public SingleInstance<ScreenPositionTest> {
public:
    ScreenPositionTest() = default;
    ScreenPositionTest(const ScreenPositionTest& other) : CloneableComponent(other) {}
    ~ScreenPositionTest() override;

    std::vector<RectTransform*> rectTransList;

    void Awake() override;
    void OnDestroy() override;
};

class TestScene : public CloneableComponent<TestScene> {};

}  // namespace tw
