#pragma once
// What the figures read from the in-game screen and call on the bout
// controller. Both sit above the figures in the bout and register themselves
// here while they live, so the figures include neither of them (and tests
// stand in for them).
namespace tw {

class Player;
class Enemy;

// The in-game screen's play and pause flags, polled by the player every frame.
class BoutScreen {
public:
    virtual ~BoutScreen() = default;
    virtual bool IsPlaying() const = 0;  // a bout is being played: taps strike
    virtual bool IsPaused() const = 0;   // taps are ignored
};

// The bout controller's entries that the figures call.
class BoutController {
public:
    virtual ~BoutController() = default;
    virtual Player* GetPlayer() const = 0;
    virtual Enemy* GetEnemy() const = 0;
    virtual bool IsFeverMode() const = 0;
    // A strike landed while the enemy showed no attack frame.
    virtual void IncreaseActionNum(bool& perfect) = 0;
    // A strike met an attack frame: the player is hit.
    virtual void HitEnemy() = 0;
    // The enemy left an attack frame.
    virtual void StartCountPerfectTiming() = 0;
};

struct BoutHooks {
    static inline BoutScreen* screen = nullptr;
    static inline BoutController* controller = nullptr;

    // False while there is no in-game screen.
    static bool Play() { return screen && screen->IsPlaying(); }
    static bool Paused() { return screen && screen->IsPaused(); }
    static bool FeverMode() { return controller && controller->IsFeverMode(); }
};

}  // namespace tw
