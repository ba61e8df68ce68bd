#pragma once
// The reward popup the score screen opens after its rewarded video: nine
// boxes of 10, 30 and 90 gold (three of each) pop in, gather in the middle,
// scatter to shuffled places with their amounts hidden, and the player taps
// one. A second video offers one more pick. The gold won is booked when the
// screen closes, once per opening, with the gold reward popup's coins.
// Every timing is real time.
#include <functional>
#include <vector>

#include "core/image_manager.h"
#include "core/single_instance.h"
#include "engine/animation_curve.h"
#include "engine/component.h"
#include "engine/life_token.h"
#include "engine/math.h"
#include "engine/routine.h"

namespace tw {

class Button;
class Node;
class RandomBox;

class RandomBoxScreen : public CloneableComponent<RandomBoxScreen>, public SingleInstance<RandomBoxScreen>,
                        public InstanceSwitch<RandomBoxScreen> {
public:
    static constexpr int kBoxCount = 9;
    static constexpr int kMiddlePlace = 4;

    struct Settings {
        float bounceAnimTime = 1;      // the nine boxes pop in over this
        float showPreviewBoxTime = 1;  // the amounts stay readable this long
        float showPickedGoldTime = 1.2f;  // the second pick shows this long before the screen closes
        float gatherInterval = 0.1f;
        float moveTime = 1.f / 3;
        float gatherWaitTime = 1;
        AnimationCurve moveCurve = AnimationCurve::EaseInOut();
        // The nine places, a 3 x 3 grid; place 4 is the middle one.
        std::vector<Vector2> randomBoxPositions{{-300, 330}, {0, 330}, {300, 330}, {-300, 0}, {0, 0},
                                                {300, 0},    {-300, -330}, {0, -330}, {300, -330}};
    };

    RandomBoxScreen() = default;
    RandomBoxScreen(const RandomBoxScreen&) = default;

    Settings settings;
    // Scene references (filled by the builder).
    Button* oneMoreButton = nullptr;
    Button* noThanksButton = nullptr;
    Node* pickText = nullptr;
    Node* randomBoxParent = nullptr;
    Node* randomBoxPrefab = nullptr;

    // The boxes' art.
    AtlasSetting atlas;

    bool waitingForAd = false;

    // Shared with the boxes.
    static inline bool pickable = false;
    static inline bool pickOne = false;
    static inline int rewaredGold = 0;

    // Opens the screen and runs the sequence; does nothing while it shows.
    void Show(std::function<void()> onClose);
    void OnClickBackButton();
    void OnClickNoThanksButton() { OnClickBackButton(); }
    void OnClickOneMoreButton();
    void OnOneMoreRewarded();
    void ClearWaitingForAd();

    const std::vector<RandomBox*>& Boxes() const { return boxes; }
    bool InputBlocked() const { return inputBlocked; }

    void Awake() override;
    void OnDestroy() override;

private:
    void AssignPrizes();
    void SetControls(bool shown);
    bool VideoPending() const;
    void Close();
    Routine SequenceRoutine();
    Routine PopInRoutine();
    Routine ShuffleRoutine();
    Routine WaitForPickRoutine();
    Routine SecondPickRoutine();

    std::vector<RandomBox*> boxes;
    bool inputBlocked = false;
    bool oneMoreOffered = false;
    std::function<void()> onClose;
    int openingId = 0;
    LifeToken life;
    RoutineSlot sequenceRoutine;
};

}  // namespace tw
