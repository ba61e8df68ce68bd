// UIAnimation: its life, its operations and the press reaction. The kinds
// themselves are in ui_animation_kinds.cpp.
#include "ui/ui_animation.h"

#include "core/routine_utils.h"
#include "core/sound_manager.h"
#include "engine/button.h"
#include "engine/canvas_group.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/rect_transform.h"
#include "ui/rect_transform_by_resolution.h"

namespace tw {

UIAnimation::UIAnimation(const UIAnimation& other)
    : CloneableComponent<UIAnimation>(other),
      IPointerDownHandler(other),
      IPointerUpHandler(other),
      settings(other.settings) {}

// Only the first call records anything; a later one could take a half-finished tween for the
// initial state. Vanish and MoveToInitPos call it too, as they may run before Awake. A position or
// scale set before that first call is overwritten by it. The x scale stands for all axes, as
// SetScale writes one value to all three.
void UIAnimation::CacheInitState() {
    if (rect) return;
    rect = &GetNode().Transform();
    alphaGroup = GetComponent<CanvasGroup>();
    initPos = rect->anchoredPosition;
    initScale = rect->localScale.x;
    initPivot = rect->pivot;
}

void UIAnimation::Awake() {
    CacheInitState();
    animatedOnce = false;
}

void UIAnimation::OnEnable() {
    // The device-class overrides come first, so the sequence starts from them.
    if (auto* byResolution = GetComponent<RectTransformByResolution>()) byResolution->Init();
    // Undoes what Vanish left behind: it disables the button, and a filled vanish slot makes both
    // pointer handlers ignore presses.
    if (Button* button = GetComponent<Button>()) button->interactable = true;
    vanishRoutine.handle = {};
    if ((!settings.animateOnce || !animatedOnce) && !settings.onlyButton && !doNotAnimate)
        RoutineUtils::RestartRoutine(*this, mainRoutine, StartSequence());
}

void UIAnimation::OnDisable() {
    // Puts the element back to its initial position and scale, so the next enabling does not begin
    // from the middle of a tween. It also clears isPulsing, which would otherwise let a release
    // restart the pulse.
    InitPosAndScale();
    RoutineUtils::StopRoutine(*this, mainRoutine);
    RoutineUtils::StopRoutine(*this, pulseRoutine);
    RoutineUtils::StopRoutine(*this, bounceRoutine);
}

// A rotation step taken across the gap would jump by the whole time away.
void UIAnimation::OnApplicationPause(bool paused) {
    if (!paused) skipRotateStep = true;
}

void UIAnimation::OnApplicationFocus(bool focused) {
    if (focused) skipRotateStep = true;
}

void UIAnimation::StartAnimate() { RoutineUtils::RestartRoutine(*this, mainRoutine, StartSequence()); }

// Replaces the whole flag set, so flags such as Button must be passed again. The position becomes
// initPos, which InitPosAndScale also returns to. Nothing starts until a start method is called or
// the element is enabled.
void UIAnimation::SetMoveParameter(UIAnimationType animType, float animTime, Vector2 position, float moveLength,
                                   float animWaitTime) {
    settings.animType = animType;
    settings.animTime = animTime;
    initPos = position;
    settings.moveLength = moveLength;
    settings.animWaitTime = animWaitTime;
}

void UIAnimation::SetAnimCurve(AnimationCurve curve) {
    settings.animCurve = std::move(curve);
    // Eased ignores the curve without this flag. SetMoveParameter overwrites the flags, so a curve
    // set before it needs UseCurve in the new type.
    settings.animType |= UIAnimationType::UseCurve;
}

void UIAnimation::InitPosAndScale() {
    if (!rect) return;
    SetScale(initScale);
    rect->anchoredPosition = initPos;
    isPulsing = false;
}

void UIAnimation::MoveToInitPos() {
    CacheInitState();
    rect->anchoredPosition = initPos;
}

// Up wins over down and left over right when both are set. Diagonals are normalized to keep the
// distance at moveLength: up and left with a length of 100 gives about (-71, 71).
void UIAnimation::StartMove() {
    moveDir = {0, 0};
    if (Has(UIAnimationType::MoveUp)) {
        moveDir = {0, 1};
    } else if (!Has(UIAnimationType::MoveRight) && !Has(UIAnimationType::MoveLeft) &&
               !Has(UIAnimationType::MoveDown)) {
        return;
    } else if (Has(UIAnimationType::MoveDown)) {
        moveDir = {0, -1};
    }
    if (Has(UIAnimationType::MoveLeft)) moveDir = (moveDir + Vector2{-1, 0}).Normalized();
    else if (Has(UIAnimationType::MoveRight)) moveDir = (moveDir + Vector2{1, 0}).Normalized();
    RoutineUtils::RestartRoutine(*this, moveRoutine, MoveRoutine(moveDir * settings.moveLength));
}

void UIAnimation::StartMove(float delay) { RoutineUtils::RestartRoutine(*this, delayedMoveRoutine, DelayedMove(delay)); }

void UIAnimation::StartMoveTwoWays() {
    // Stops a running direction move so that two moves do not work on the element together.
    RoutineUtils::StopRoutine(*this, moveRoutine);
    StartRoutine(MoveRoutine(settings.moveDeltas));
}

void UIAnimation::StartScale() { StartRoutine(ScaleRoutine()); }

void UIAnimation::ActivateScaleUpAndDown() {
    settings.animType |= UIAnimationType::ScaleUpAndDown;
    RoutineUtils::RestartRoutine(*this, mainRoutine, StartSequence());
}

void UIAnimation::StartScaleUpAndDown() {
    RoutineUtils::RestartRoutine(*this, pulseRoutine, Pulse());
    settings.animType &= ~UIAnimationType::ScaleUpAndDown;
}

void UIAnimation::StopScaleUpAndDown() {
    settings.animType &= ~UIAnimationType::ScaleUpAndDown;
    RoutineUtils::StopRoutine(*this, pulseRoutine);
}

void UIAnimation::Vanish(float delay, float time) {
    if (!HasNode() || !GetNode().ActiveInHierarchy()) return;
    // Ends other tweens that could write the scale during the shrinking. It has to come before the
    // vanish routine starts, or it would stop that too.
    StopAllRoutines();
    if (Button* button = GetComponent<Button>()) button->interactable = false;
    CacheInitState();
    RoutineUtils::RestartRoutine(*this, vanishRoutine,
                                 ScaleDownAndVanishRoutine(*rect, rect->localScale.x, delay, time));
}

void UIAnimation::OnPointerDown(const PointerEventData&) {
    if (vanishRoutine || !Has(UIAnimationType::Button) || doNotAnimate) return;
    RoutineUtils::StopRoutine(*this, bounceRoutine);
    // The pulse would overwrite the pressed scale. isPulsing is not cleared here, because
    // OnPointerUp reads it to decide whether to start the pulse again.
    if (isPulsing) RoutineUtils::StopRoutine(*this, pulseRoutine);
    SoundManager::PlayOneShot(SoundId::ButtonClick, 0.5f);
    SetScale(initScale * settings.clickScale);
}

void UIAnimation::OnPointerUp(const PointerEventData&) {
    if (vanishRoutine || !Has(UIAnimationType::Button) || doNotAnimate) return;
    if (isPulsing) RoutineUtils::RestartRoutine(*this, pulseRoutine, Pulse());
    SetScale(initScale);
}

void UIAnimation::SetScale(float scale) {
    if (rect) rect->localScale = {scale, scale, scale};
}

// The group is looked up once, in CacheInitState, so a CanvasGroup added after that is not found.
bool UIAnimation::HasAlphaGroup(const char* kind) const {
    if (alphaGroup) return true;
    Log::Warning("UIAnimation on '", GetNode().Path(), "': ", kind, " needs a CanvasGroup on the element; skipped");
    return false;
}

// Only logs; Eased makes the same test itself and falls back to linear.
void UIAnimation::CheckCurve(const char* kind) const {
    if (Has(UIAnimationType::UseCurve) && settings.animCurve.Empty())
        Log::Warning("UIAnimation on '", GetNode().Path(), "': ", kind, " is set to use a curve but has none; linear");
}

float UIAnimation::Eased(float t) const {
    if (Has(UIAnimationType::UseCurve) && !settings.animCurve.Empty()) return settings.animCurve.Evaluate(t);
    return Mathf::Clamp01(t);
}

}  // namespace tw
