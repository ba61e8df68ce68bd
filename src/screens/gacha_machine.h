#pragma once
// The capsule machine inside the capsule screen: it drops in, a coin slides
// into its slot, and the player turns the lever by dragging a finger round
// it clockwise. Past maxRotationAngle degrees of turning it draws a costume
// the player does not own yet; a capsule falls out, hops, rises, lights up
// and opens on the costume's icon. The machine only chooses and shows the
// prize: it writes it into the capsule screen, which books it on closing.
// Everything runs in real time, so it plays on at time scale 0.
#include <vector>

#include "engine/animation_curve.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/routine.h"

namespace tw {

class Image;
class Node;
struct Sprite;
class UIAnimation;

class GachaMachine : public CloneableComponent<GachaMachine> {
public:
    // Heights are anchored positions (0, height) in canvas units; times are
    // real seconds. The scene values below are chosen for a machine about
    // 800 units wide that falls 1000 units in under a second at 60 fps.
    struct Settings {
        float maxRotationAngle = 540;  // the draw starts past this much clockwise turning
        float spawnCoinWaitTime = 0.5f;
        float putCoinWaitTime = 1;
        float putCoinTime = 0.5f;
        float initGoldHeight = 100;
        float lastGoldHeight = 22;
        float rotateSignTime = 0.5f;
        float rotateSignIntervalTime = 0.5f;
        float innerBallsShakeTime = 0.1f;
        float innerBallsShakeAmount = 300;  // canvas units a second
        // The capsule waits at the top of the outlet and falls to its floor.
        float initFallBallHeight = 40;
        float lastFallBallHeight = -50;
        // 700 up against the gravity below makes a first hop of about 80
        // units that reads as a bounce; the later hops are 0.3 and 0.1 of it.
        float initBounceBallVelocity = 700;
        float riseBallAnimTime = 0.5f;
        float lastRiseBallHeight = 330;  // the middle of the dome, in the machine's own layer
        AnimationCurve riseBallAnimCurve = AnimationCurve::EaseOut();
        float lastRiseBallScale = 2.2f;
        float ballBlinkTime = 1;
        float initBallBacklightScale = 1;
        float lastBallBacklightScale = 3;
        float backLightRotateSpeed = 100;  // degrees a second
        float ballImageScaleUpTime = 0.3f;
        float initBallImageScale = 1;
        float lastBallImageScale = 3;
        Vector2 weaponIconPos{0, 330};
        float weaponIconSize = 360;
        // A dress icon carries the figure's whole outfit: a little larger.
        Vector2 dressIconPos{0, 340};
        float dressIconSize = 400;
        // Canvas units a second squared. The machine's drop of 1000 units
        // takes 0.8 s and the capsule's fall in the outlet a third of one.
        float gravity = -3000;
        // The machine's own hop when it lands.
        float bodyHopVelocity = 10;
        // Lever vibration: its length and the shortest time between two.
        int vibrationMilliseconds = 100;
        float vibrationCooldownTime = 0.12f;
    };

    GachaMachine() = default;
    GachaMachine(const GachaMachine&) = default;

    Settings settings;
    // Scene references (filled by the builder).
    Node* body = nullptr;
    Node* ballsParent = nullptr;
    Node* gold = nullptr;
    Node* goldParent = nullptr;
    Node* lever = nullptr;
    Node* touchArea = nullptr;
    Node* hole = nullptr;
    Node* ball = nullptr;
    Node* ballImage = nullptr;
    Image* ballBlinkImage = nullptr;
    Node* ballBacklightImage = nullptr;
    std::vector<const Sprite*> ballImages;
    Node* costumeCircle = nullptr;
    Image* costumeIcon = nullptr;
    Node* rotationSign = nullptr;

    // Resets the machine and plays the intro; with the coin inserted the
    // intro goes straight to the lever.
    void Init(bool coinInserted);
    void StartProcessInput();
    // Draws the prize and plays the capsule; does nothing while a draw
    // plays or when every costume is owned.
    void StartDraw();

    bool Play() const { return play; }
    bool Picked() const { return picked; }
    // The lever reader is waiting for the drag.
    bool ReadingLever() const { return static_cast<bool>(leverRoutine); }
    float TotalRotation() const { return totalRotation; }
    float GetLeverAngle() const;

    void Awake() override;

private:
    struct InnerBall {
        Node* node;
        Vector2 rest;
    };
    void RotateLever(float angle);
    bool PickPrize();
    void ResetInnerBalls();
    void SetHeight(Node& object, float height);
    void MoveBallToMachineLayer();
    Routine IntroRoutine();
    Routine RotateSignRoutine();
    Routine LeverRoutine();
    Routine ShakeRoutine(float duration, float strength, float interval);
    Routine VibrationCooldownRoutine();
    Routine BacklightRoutine();
    Routine DrawRoutine();
    Routine FallRoutine(Node& object, float from, float to);
    Routine HopRoutine(Node& object, float speed);
    Routine PutCoinRoutine();

    bool play = false;
    bool picked = false;
    bool coinInserted = false;
    bool vibrationCooldown = false;
    float totalRotation = 0;
    std::vector<InnerBall> innerBalls;
    RoutineSlot shakeRoutine;
    RoutineSlot rotateSignRoutine;
    RoutineSlot backlightRoutine;
    RoutineSlot introRoutine;
    RoutineSlot leverRoutine;
    RoutineSlot drawRoutine;
    RoutineSlot cooldownRoutine;
};

}  // namespace tw
