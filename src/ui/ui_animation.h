#pragma once
// The tween component of a UI element. Whenever the element is enabled it
// plays its start sequence: optionally hidden at scale 0 for a while, then
// the kinds its flags name (fades, moves, bounce, pulse, scale, rotations,
// blink) run side by side, and the element may go back to the object pool
// after a time. With the Button flag it also shrinks while pressed and clicks.
// Other components reconfigure it through its public settings and restart it
// with StartAnimate().
#include <cstdint>
#include <functional>

#include "engine/animation_curve.h"
#include "engine/component.h"
#include "engine/event_system.h"
#include "engine/math.h"
#include "engine/routine.h"

namespace tw {

class CanvasGroup;
class RectTransform;

// Kinds of animation; any combination may be set.
enum class UIAnimationType : uint32_t {
    None = 0,
    FadeOut = 0x1,            // with FadeIn: fade in and out endlessly
    FadeIn = 0x2,
    MoveRight = 0x4,
    MoveLeft = 0x8,
    MoveDown = 0x10,
    MoveUp = 0x20,
    UseCurve = 0x40,          // ease the moves and the scale with animCurve
    MoveToInitPos = 0x80,     // the moves arrive at initPos instead of leaving it
    Bounce = 0x100,
    Button = 0x200,           // shrink while pressed, click sound
    ScaleUpAndDown = 0x400,   // pulse between downScale and upScale
    Scale = 0x800,            // grow by deltaScale
    ScaleToInitScale = 0x1000,  // with Scale: grow from smaller up to initScale
    MoveTwoWay = 0x2000,      // move by moveDeltas
    Rotate = 0x4000,          // swing between -rotateAngle and +rotateAngle
    RotateOneSide = 0x8000,   // spin endlessly
    Blink = 0x10000,
};

constexpr UIAnimationType operator|(UIAnimationType a, UIAnimationType b) {
    return static_cast<UIAnimationType>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr UIAnimationType operator&(UIAnimationType a, UIAnimationType b) {
    return static_cast<UIAnimationType>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}
constexpr UIAnimationType operator~(UIAnimationType a) {
    return static_cast<UIAnimationType>(~static_cast<uint32_t>(a));
}
constexpr UIAnimationType& operator|=(UIAnimationType& a, UIAnimationType b) { return a = a | b; }
constexpr UIAnimationType& operator&=(UIAnimationType& a, UIAnimationType b) { return a = a & b; }
constexpr bool HasFlag(UIAnimationType set, UIAnimationType flag) {
    return (static_cast<uint32_t>(set) & static_cast<uint32_t>(flag)) != 0;
}

class UIAnimation : public CloneableComponent<UIAnimation>, public IPointerDownHandler, public IPointerUpHandler {
public:
    // Written per element by the screens, and at run time by other components.
    struct Settings {
        bool useRealTime = true;     // false: waits and tweens count game time
        bool animateOnce = false;    // play on enabling only until completed once
        bool onlyButton = false;     // never play on enabling; only react to presses
        UIAnimationType animType = UIAnimationType::None;
        float animTime = 0;          // moves, scale; pulse running time (0: endless); last wait
        float animWaitTime = 0;      // hidden at scale 0 this long first
        float deleteTime = 0;        // back to the object pool this long after the hidden delay
        float moveLength = 0;
        AnimationCurve animCurve;    // empty: none
        float fadeAnimTime = 0;
        float fadeDelayTime = 0;
        float bounceTime = 2;
        float bounceWaitTime = 0;
        float bounceInterval = 0.2f;
        float bounceHeight = 0.2f;
        bool bounceSoundMute = false;
        float clickScale = 0.95f;    // factors of initScale
        float changeScaleTime = 0.7f;
        float scaleUpAndDownWaitTime = 0;
        float upScale = 1.1f;
        float downScale = 0.9f;
        float deltaScale = 0;
        bool scaleToInitScaleSoundMute = false;
        bool useBounceSound = false;  // the grow-to-initial sound is Bounce, not Strike
        Vector2 moveDeltas{0, 0};
        float rotateAngle = 0;       // degrees
        float rotateSpeed = 0;       // degrees per second
        float blinkInterval = 0;
    };
    Settings settings;

    UIAnimation() = default;
    // A copy takes the settings only; it caches its own element when it wakes.
    UIAnimation(const UIAnimation& other);

    // Restarts the start sequence, whatever animateOnce, onlyButton and DoNotAnimate say.
    void StartAnimate();
    void SetMoveParameter(UIAnimationType animType, float animTime, Vector2 initPos, float moveLength,
                          float animWaitTime);
    void SetAnimCurve(AnimationCurve curve);
    void SetInitPos(Vector2 position) { initPos = position; }
    void SetInitScale(float scale) { initScale = scale; }
    Vector2 InitPos() const { return initPos; }
    float InitScale() const { return initScale; }
    void InitPosAndScale();
    void MoveToInitPos();
    // The direction move the flags name; nothing without a direction flag.
    void StartMove();
    // Hides the element at scale 0 now and moves it after delay real seconds;
    // the scale is not restored.
    void StartMove(float delay);
    void StartMoveTwoWays();
    void StartScale();
    // Adds the pulse to the flags and restarts the start sequence.
    void ActivateScaleUpAndDown();
    // Starts a pulse now; later start sequences do not include it.
    void StartScaleUpAndDown();
    // The scale stays where the pulse left it.
    void StopScaleUpAndDown();
    // Shrinks the element away (it stays active); only while it is active.
    void Vanish(float delay, float time);

    bool DoNotAnimate() const { return doNotAnimate; }
    void SetDoNotAnimate(bool value) { doNotAnimate = value; }
    bool AnimatedOnce() const { return animatedOnce; }
    bool IsPulsing() const { return isPulsing; }
    bool IsVanishing() const { return static_cast<bool>(vanishRoutine); }

    // Routines for other components to start on their own objects.
    // A decaying springy oscillation of the scale about the element's centre;
    // restores scale, pivot and (when it moved the pivot) position at its end.
    static Routine BounceRoutine(Node& element, Vector2 position, float scale, Vector2 pivot, float height,
                                 float time, float interval, bool realTime, bool mute);
    static Routine FadeOutRoutine(CanvasGroup& group, float time, bool realTime);
    // Waits delay real seconds, then shrinks to 0 over time seconds of game time.
    static Routine ScaleDownAndVanishRoutine(RectTransform& rect, float startScale, float delay, float time);
    // Toggles the alpha between 1 and 0 every interval, endlessly. The delay is
    // taken for the callers' sake; blinking starts at once.
    static Routine BlinkRoutine(CanvasGroup& group, float interval, bool realTime, float delay);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;

private:
    bool Has(UIAnimationType flag) const { return HasFlag(settings.animType, flag); }
    void CacheInitState();
    void SetScale(float scale);
    void SetAlphaWithShadows(float alpha);
    bool HasAlphaGroup(const char* kind) const;
    // Eased or linear share of the way at t; logs once per tween a missing curve.
    float Eased(float t) const;
    void CheckCurve(const char* kind) const;
    Vector2 GetMoveOffset(Vector2 offset, float t) const { return offset * Eased(t); }
    float GetScaleDelta(float t) const;
    void PushToPool();

    // The kinds, one routine each.
    Routine StartSequence();
    Routine DelayedMove(float delay);
    Routine MoveRoutine(Vector2 offset);
    Routine DelayedBounce();
    Routine SingleFade(float from, float to, float delay);
    Routine EndlessFade(float delay);
    Routine Pulse();
    Routine ScaleRoutine();
    Routine Swing();
    Routine Spin();
    Routine DeleteTimer();

    // One tween: the value at t = 0 in the frame it starts, then each frame the
    // elapsed time grows first; at the duration the end value and it ends.
    // `elapsed` may be a field shared by two tweens; null keeps its own.
    static Routine Tween(float duration, bool realTime, float* elapsed, std::function<void(float)> apply,
                         std::function<void()> end);

    RectTransform* rect = nullptr;
    CanvasGroup* alphaGroup = nullptr;
    Vector2 initPos{0, 0};
    float initScale = 1;
    Vector2 initPivot{0.5f, 0.5f};
    Vector2 moveDir{0, 0};
    RoutineSlot bounceRoutine;
    bool animatedOnce = false;
    bool doNotAnimate = false;
    RoutineSlot mainRoutine;
    RoutineSlot vanishRoutine;
    RoutineSlot pulseRoutine;
    float moveElapsed = 0;
    RoutineSlot delayedMoveRoutine;
    RoutineSlot moveRoutine;
    bool skipRotateStep = false;
    bool isPulsing = false;
    float scaleElapsed = 0;
};

}  // namespace tw
