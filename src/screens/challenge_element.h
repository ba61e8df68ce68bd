#pragma once
// One row of the older, vertical challenge list: the challenge's progress
// while unlocked; its price and how to earn it while locked. Pressing a
// locked row asks to buy it (or shows the not-enough-gold caution); pressing
// an unlocked one makes it the current challenge.
#include "engine/component.h"
#include "engine/routine.h"

namespace tw {

class Image;
class Node;
class Text;

class ChallengeElement : public CloneableComponent<ChallengeElement> {
public:
    Text* challengeText = nullptr;
    Image* characterImage = nullptr;
    Node* unlockImage = nullptr;
    Node* achivementBar = nullptr;
    Image* achivementImage = nullptr;
    Text* achivementText = nullptr;
    Text* infoText = nullptr;
    Node* lockImage = nullptr;
    Node* gold = nullptr;
    Text* goldText = nullptr;
    Image* blinkEffect = nullptr;
    Node* effectLine = nullptr;
    float effectTime = 0.6f;

    int challengeNum = 0;
    bool isLocked = false;
    int price = 0;

    // A press on a locked challenge: the caution when the gold is short,
    // else the purchase confirmation.
    static void AskToBuy(int challenge);

    void Init(int challenge);
    void OnClick();
    // Charges the price once, unlocks the challenge and redraws the row. It
    // reads the stored lock and the gold again, so a bought challenge or gold
    // spent since the confirmation opened buys nothing.
    void Buy();

private:
    void ShowProgress(int cleared);
    RoutineSlot effectLineSlot;
    RoutineSlot blinkSlot;
};

}  // namespace tw
