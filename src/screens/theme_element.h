#pragma once
// One challenge theme of the shop: challenges 2 to 10 can be unlocked early
// for gold; an unlocked one shows the owned mark and ignores taps.
#include "engine/component.h"
#include "engine/routine.h"

namespace tw {

class Image;
class Node;
class Text;
class UIAnimation;

class ThemeElement : public CloneableComponent<ThemeElement> {
public:
    Text* chellengeText = nullptr;
    Text* infoText = nullptr;
    Text* goldText = nullptr;
    Node* checkImage = nullptr;
    Node* gold = nullptr;  // the price group
    Node* lockImage = nullptr;
    Image* blinkEffect = nullptr;
    float effectTime = 0.5f;
    int infoFontSize = 15;
    Node* effectLine = nullptr;
    UIAnimation* animation = nullptr;  // the cell's press animation

    int challengeNum = 0;
    int price = 0;

    void Init(int n);
    void ShowOwned();
    void ShowForSale();
    // Leaves the price as it was for a number outside 2 to 10.
    void SetPrice(int n);
    void OnClick();

private:
    RoutineSlot lineSlot_;
    RoutineSlot blinkSlot_;
};

}  // namespace tw
