#pragma once
// A menu button with a gauge of all stages cleared. Its number row lays
// itself out again a moment after the button shows.
#include "engine/component.h"
#include "engine/routine.h"

namespace tw {

class Image;
class HorizontalLayoutGroup;
class Text;

class ChallengeButton : public CloneableComponent<ChallengeButton> {
public:
    HorizontalLayoutGroup* numsParent = nullptr;
    Image* achieveGauge = nullptr;
    Text* achieveText = nullptr;
    float numsEnableTime = 0.1f;  // real seconds
    Text* clearStageNumText = nullptr;
    Text* maxStageNumText = nullptr;

    int maxStageNum = 100;

    void Init();
    void Awake() override { maxStageNum = 100; }
    void OnEnable() override;

private:
    Routine EnableNumsRoutine();
    RoutineSlot numsSlot;
};

}  // namespace tw
