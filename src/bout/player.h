#pragma once
// Player: the player's figure. Every frame of play it reads a tap; each tap
// plays a three-frame strike (rest, swing, strike) and the strike is judged
// on the strike frame: an attack frame on the enemy is a hit on the player,
// anything else scores and makes the character items act and shake. The
// figure wears the selected dress (its frames) and weapon (a second image
// drawn with each frame).
#include <memory>
#include <vector>

#include "bout/unit.h"

namespace tw {

class CharacterItem;

class Player : public Unit {
public:
    struct Settings {
        // Shake of the character items on each scored strike (three times as
        // strong on a perfect one).
        float shakeTime = 0.15f;
        float shakeAmount = 500;
    };

    static constexpr int kFrameCount = 3;
    static constexpr int kStrikeFrame = 2;
    // Taps on these selected controls never strike.
    static constexpr const char* kIgnoredButtons[] = {"PauseButton", "ResumeButton", "SkipButton"};

    Player() = default;
    Player(const Player&) = default;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Player>(*this); }

    Settings settings;

    Image* weapon = nullptr;  // drawn over the body; a child of the figure
    std::vector<const Sprite*> weaponSprites;
    SharedArray<Vector2> weaponPositions;
    SharedArray<float> weaponSizes;
    // A tap waits to start the next strike.
    bool actionTrigger = false;
    // A strike is being played.
    bool actionAnimation = false;
    std::vector<CharacterItem*> characterItems;
    bool imageDataLoaded = false;
    // The strike frame is shown.
    bool doAction = false;

    void Update() override;
    void TimeOut(float delay) override;
    void ApplyFrame() override;
    void SetImageData(const CharacterImageInfo& record) override;

    // Resets the player and dresses it in the selected costume.
    void Init();
    void Continue();
    void SetImageData(int dressId, int weaponId);
    void SetDressImage(int id);
    void SetWeaponImage(int id);
    // True when the strike scored.
    virtual bool JudgeStrike();
    // Clears the waiting tap and strikes at once.
    void StartActionAnimation();
    void StartTestAction();

protected:
    // One frame's tap: the primary pointer went down this frame, inside the
    // middle of the screen, not on a control that must not strike.
    void Touch();
    // A waiting tap starts a strike once the last one has ended.
    void StartStrikeIfTriggered();
    Routine ActionRoutine();

private:
    Routine TestActionRoutine();

    RoutineSlot testActionSlot;
};

}  // namespace tw
