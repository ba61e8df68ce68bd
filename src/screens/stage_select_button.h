#pragma once
// One stage of a challenge in a stage list: locked (the stage ten of a
// challenge shows the gold lock), unlocked with its number, or cleared with
// the best result 3, shown as a check mark and no longer selectable. A
// press on a selectable stage makes it the challenge and stage to play.
#include <functional>

#include "engine/component.h"

namespace tw {

class Node;
class Stars;
class Text;

class StageSelectButton : public CloneableComponent<StageSelectButton> {
public:
    // The best result that draws the check mark.
    static constexpr int kCheckResult = 3;

    Node* unlockImage = nullptr;
    Node* lockImage = nullptr;
    Node* goldLockImage = nullptr;
    Node* check = nullptr;
    Text* buttonText = nullptr;
    Text* lockText = nullptr;
    Text* goldLockText = nullptr;
    Stars* stars = nullptr;
    // Run after a press has selected the stage: what the scene starts then.
    std::function<void()> onSelected;

    int challengeNum = 0;
    int stageNum = 0;

    void Init(int challenge, int stage);
    void OnClick();
    // The button shows its unlocked image and not the check mark.
    bool Selectable() const;
};

}  // namespace tw
