#pragma once
// The continue offer over a frozen bout: a countdown with a draining gauge, a
// line telling how far the bout had come, a button that plays a rewarded video
// to continue and one that declines. When the countdown runs out it declines
// by itself. It only reports the choice; the bout controller decides what
// follows.
#include <memory>

#include "bout/bout_popups.h"
#include "engine/component.h"
#include "engine/life_token.h"
#include "engine/routine.h"

namespace tw {

class Button;
class Image;
class Text;

class ContinueScreen : public CloneableComponent<ContinueScreen>, public ContinueOffer {
public:
    struct Settings {
        float waitTime = 5;  // seconds of the countdown
        float countDelayTime = 1.2f;  // seconds before it starts
    };

    ContinueScreen() = default;
    ContinueScreen(const ContinueScreen&) = default;
    ~ContinueScreen() override;

    Settings settings;
    Image* gauge = nullptr;  // fill 0..1: the time left
    Text* count = nullptr;   // whole seconds left
    Text* info = nullptr;    // how far the bout had come
    Button* continueButton = nullptr;
    Button* noThanksButton = nullptr;

    // The busy flag handed to the ad facade.
    bool waitingForAd = false;

    void Show(bool feverMode, int progress) override;
    bool IsShown() const override;

    void RequestContinueVideo();
    void OnContinueVideoDone();
    void OnNoThanks();
    void ClearWaitingForAd();

    void Awake() override;
    void OnDisable() override;

    // Seconds left on the countdown (the full time until it starts).
    float Remaining() const { return remaining; }

private:
    Routine ContinueCountdownRoutine(float delay);
    void ShowRemaining();
    bool VideoInTheWay() const;
    void StartTick();
    void HoldTick();
    // Hides the popup; true when the offer was still open, so the choice is
    // reported once however often a callback arrives.
    bool CloseOffer();

    RoutineSlot countdownRoutine;
    float remaining = 0;
    int offerId = 0;  // one a Show
    bool offerOpen = false;
    bool countdownStarted = false;
    bool tickHeld = false;  // the tick is silent while the video plays
    LifeToken life;
};

}  // namespace tw
