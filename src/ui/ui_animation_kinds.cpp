// UIAnimation: what each animation kind does frame by frame, and the shared
// routines other components start on their own objects.
#include <cmath>
#include <numbers>
#include <utility>

#include "core/object_pool.h"
#include "core/routine_utils.h"
#include "core/sound_manager.h"
#include "engine/canvas_group.h"
#include "engine/linear_layout_group.h"
#include "engine/node.h"
#include "engine/rect_transform.h"
#include "engine/text.h"
#include "engine/time.h"
#include "ui/tween_clock.h"
#include "ui/ui_animation.h"

namespace tw {

namespace {

using TweenClock::FrameTime;
using TweenClock::WaitFor;

// A share of a span that may be 0 (a zero-length swing or fade is always at its end).
float Share(float part, float whole) { return whole > 0 ? part / whole : 1.f; }

void SetUniformScale(RectTransform& rect, float scale) { rect.localScale = {scale, scale, scale}; }

// The rectangle's own size, as its anchors and its parent give it; unlike
// the resolved rectangle it does not shrink with the element's scale.
Vector2 SizeOf(const Node& node) {
    const Node* parent = node.Parent();
    return node.Transform().SizeIn(parent ? parent->Transform().RectSize() : Vector2{});
}

// Keeps an angle read from the rectangle within -180..180.
float Wrapped(float angle) {
    // One turn is corrected at most, so 190 becomes -170 but 600 would only come down to 240.
    // Callers start near the range and add a single frame's step, which has to stay below 360.
    if (angle > 180) angle -= 360;
    if (angle < -180) angle += 360;
    return angle;
}

}  // namespace

// Runs apply with the elapsed share of the duration, always below 1, and leaves the final state to
// end. With a duration of 0.5 and frames of 0.2, apply gets 0, 0.4 and 0.8, then end runs at 0.6.
// A duration of 0 calls end at once and apply not at all. A caller's counter is reset to 0 here
// and must outlive the routine; a second tween on the same counter resets it for both, and both
// then add to it.
Routine UIAnimation::Tween(float duration, bool realTime, float* elapsed, std::function<void(float)> apply,
                           std::function<void()> end) {
    float own = 0;
    float& e = elapsed ? *elapsed : own;
    e = 0;
    for (;;) {
        if (e < duration) {
            apply(e / duration);
        } else {
            end();
            co_return;
        }
        co_await Wait::NextFrame();
        e += FrameTime(realTime);
    }
}

// Puts the element at its starting position, holds it through the optional wait, then starts a
// routine for every kind that is set. The kinds run side by side, so each must write only what the
// others leave alone. Without a rect nothing starts.
Routine UIAnimation::StartSequence() {
    if (!rect) co_return;
    rect->anchoredPosition = initPos;
    if (settings.animWaitTime != 0) {
        // Zero scale hides the element while its node stays active. The scale must be back before
        // the kinds start, because the bounce reads the current scale to work out its shift.
        SetScale(0);
        co_await WaitFor(settings.animWaitTime, settings.useRealTime);
        SetScale(initScale);
    }
    // Started after the wait, so the two add up: a wait of 1 and a deleteTime of 3 remove the
    // element 4 seconds after the start.
    if (settings.deleteTime != 0) StartRoutine(DeleteTimer());
    if (Has(UIAnimationType::Bounce)) StartRoutine(DelayedBounce());
    // Both fade flags together mean one endless fade, not two single fades writing the same alpha.
    // In the same way the pulse takes precedence over the plain scale, and the swing over the
    // spin.
    const bool fadeIn = Has(UIAnimationType::FadeIn), fadeOut = Has(UIAnimationType::FadeOut);
    if (fadeIn && fadeOut) {
        if (HasAlphaGroup("the endless fade")) StartRoutine(EndlessFade(settings.fadeDelayTime));
    } else if (fadeIn || fadeOut) {
        if (HasAlphaGroup("a fade"))
            StartRoutine(SingleFade(fadeIn ? 0.f : 1.f, fadeIn ? 1.f : 0.f, settings.fadeDelayTime));
    }
    StartMove();
    if (Has(UIAnimationType::ScaleUpAndDown)) RoutineUtils::RestartRoutine(*this, pulseRoutine, Pulse());
    else if (Has(UIAnimationType::Scale)) StartScale();
    if (Has(UIAnimationType::MoveTwoWay)) StartRoutine(MoveRoutine(settings.moveDeltas));
    if (Has(UIAnimationType::Rotate)) StartRoutine(Swing());
    else if (Has(UIAnimationType::RotateOneSide)) StartRoutine(Spin());
    if (Has(UIAnimationType::Blink) && HasAlphaGroup("the blink"))
        StartRoutine(BlinkRoutine(*alphaGroup, settings.blinkInterval, settings.useRealTime, 0));
    // Only animTime is waited for here; endless kinds carry on after animatedOnce is set.
    co_await WaitFor(settings.animTime, settings.useRealTime);
    animatedOnce = true;
}

Routine UIAnimation::DelayedMove(float delay) {
    SetScale(0);
    co_await Wait::Realtime(delay);
    StartMove();
}

// Both moves: a direction move's offset or the free two-way offset, on the
// one elapsed time they share.
Routine UIAnimation::MoveRoutine(Vector2 offset) {
    CheckCurve("a move");
    const bool toInit = Has(UIAnimationType::MoveToInitPos);
    // Both ends come from initPos, not the current position, so a restart follows the same path.
    // With initPos (10, 20) and offset (0, 100), the move runs from (10, -80) to (10, 20) with
    // MoveToInitPos, and from (10, 20) to (10, 120) without it.
    const Vector2 from = toInit ? initPos - offset : initPos;
    const Vector2 to = toInit ? initPos : initPos + offset;
    co_await Tween(
        settings.animTime, settings.useRealTime, &moveElapsed,
        [this, from, offset](float t) { rect->anchoredPosition = from + GetMoveOffset(offset, t); },
        [this, to] { rect->anchoredPosition = to; });
}

Routine UIAnimation::DelayedBounce() {
    co_await WaitFor(settings.bounceWaitTime, settings.useRealTime);
    // The resting values are passed, not the current ones: a bounce changes scale, pivot and
    // position, and one started midway through another would otherwise take a distorted state as
    // its rest.
    RoutineUtils::RestartRoutine(*this, bounceRoutine,
                                 BounceRoutine(GetNode(), initPos, initScale, initPivot, settings.bounceHeight,
                                               settings.bounceTime, settings.bounceInterval, settings.useRealTime,
                                               settings.bounceSoundMute));
}

// A sine wave on the scale whose amplitude dies away over time, after which the resting values are
// written back exactly. All it needs comes in as arguments, and the element must outlive the
// routine.
Routine UIAnimation::BounceRoutine(Node& element, Vector2 position, float scale, Vector2 pivot, float height,
                                   float time, float interval, bool realTime, bool mute) {
    if (!mute) SoundManager::PlayOneShot(SoundId::Bounce, 0.5f);
    RectTransform& t = element.Transform();
    // A row or column places its children by their pivots, so there the
    // bounce only scales; elsewhere it scales about the centre and shifts the
    // position so the element stays put on screen.
    const Node* parent = element.Parent();
    const bool movePivot = !parent || !parent->GetComponent<LinearLayoutGroup>();
    if (movePivot) {
        const Vector2 s{t.localScale.x, t.localScale.y};
        const Vector2 z = SizeOf(element);
        // Moving the pivot at a fixed position would move the drawn element, so the position takes
        // up the difference. With pivot (0.5, 0), size 200 x 100 and scale 1, the shift is (0,
        // 0.5) and the position rises by 50.
        const Vector2 shift = Vector2{0.5f, 0.5f} - pivot;
        t.pivot = {0.5f, 0.5f};
        t.anchoredPosition = position + Vector2{s.x * z.x * shift.x, s.y * z.y * shift.y};
    }
    // The interval is the length of one full wave. At 0 the frequency is 0 too, so the sine stays
    // 0 and the scale rests.
    const float w = interval > 0 ? 2 * std::numbers::pi_v<float> / interval : 0.f;
    float e = 0;
    float amplitude = height;
    SetUniformScale(t, scale + amplitude * std::sin(w * e));
    for (;;) {
        co_await Wait::NextFrame();
        e += FrameTime(realTime);
        // The cut grows with elapsed time. With height 0.2, time 0.5 and frames of 0.1, the
        // amplitude goes to 0.16, then 0.096. A time of 0 leaves no usable amplitude, but the test
        // below then fails and the rest is restored.
        amplitude -= amplitude * (e / time);
        if (e < time) {
            SetUniformScale(t, scale + amplitude * std::sin(w * e));
            continue;
        }
        SetUniformScale(t, scale);
        t.pivot = pivot;
        if (movePivot) t.anchoredPosition = position;
        co_return;
    }
}

// Outline and shadow carry their own colours, so they are written beside the group. Their alpha is
// replaced, not multiplied: an outline set to 0.85 stands at 1 after a fade-in.
void UIAnimation::SetAlphaWithShadows(float alpha) {
    if (alphaGroup) alphaGroup->alpha = alpha;
    if (Text* text = GetComponent<Text>()) {
        text->outline.color.a = alpha;
        text->shadow.color.a = alpha;
    }
}

Routine UIAnimation::SingleFade(float from, float to, float delay) {
    // Applied before the delay, so an element about to fade in stays hidden while it waits.
    SetAlphaWithShadows(from);
    if (delay != 0) co_await WaitFor(delay, settings.useRealTime);
    co_await Tween(
        settings.fadeAnimTime, settings.useRealTime, nullptr,
        [this, from, to](float t) { SetAlphaWithShadows(Mathf::Lerp(from, to, t)); },
        [this, to] { SetAlphaWithShadows(to); });
}

Routine UIAnimation::EndlessFade(float delay) {
    SetAlphaWithShadows(0);
    float from = 0, to = 1;
    if (delay != 0) co_await WaitFor(delay, settings.useRealTime);
    float e = 0;
    SetAlphaWithShadows(Mathf::Lerp(from, to, Share(e, settings.fadeAnimTime)));
    for (;;) {
        co_await Wait::NextFrame();
        e += FrameTime(settings.useRealTime);
        // Swapping the ends with e at 0 gives exactly the value the last direction was heading
        // for, so the turn has no jump. The excess time is dropped: with a fade of 1 and frames of
        // 0.3, the turn comes at 1.2.
        if (e > settings.fadeAnimTime) {
            e = 0;
            std::swap(from, to);
        }
        SetAlphaWithShadows(Mathf::Lerp(from, to, Share(e, settings.fadeAnimTime)));
    }
}

// Starts at the middle of its range going up; each swing takes changeScaleTime.
Routine UIAnimation::Pulse() {
    co_await WaitFor(settings.scaleUpAndDownWaitTime, settings.useRealTime);
    isPulsing = true;
    bool rising = true;
    float p = settings.changeScaleTime * 0.5f;
    scaleElapsed = 0;
    // Capturing by reference holds across the waits because the locals live in the coroutine's
    // frame. The turn is decided after the scale is set, so it shows from the next frame on.
    auto apply = [&] {
        const float low = settings.downScale, high = settings.upScale;
        SetScale(initScale * Mathf::Lerp(rising ? low : high, rising ? high : low, Share(p, settings.changeScaleTime)));
        if (p > settings.changeScaleTime) {
            p = 0;
            rising = !rising;
        }
    };
    apply();
    for (;;) {
        co_await Wait::NextFrame();
        const float dt = FrameTime(settings.useRealTime);
        // An animTime of 0 pulses without end; otherwise the pulse stops at whatever scale it has
        // reached.
        if (settings.animTime != 0) {
            if (scaleElapsed > settings.animTime) {
                isPulsing = false;
                co_return;
            }
            scaleElapsed += dt;
        }
        p += dt;
        apply();
    }
}

float UIAnimation::GetScaleDelta(float t) const {
    if (Has(UIAnimationType::UseCurve) && !settings.animCurve.Empty())
        return initScale * settings.deltaScale * settings.animCurve.Evaluate(t);
    return initScale * Mathf::Lerp(0, settings.deltaScale, t);
}

Routine UIAnimation::ScaleRoutine() {
    CheckCurve("the scale");
    // With initScale 2 and deltaScale 0.5, the scale grows from 2 to 3, or from 1 to 2 with
    // ScaleToInitScale. GetScaleDelta supplies the same rise of 1 in both cases, and the end
    // callback lands on the target even if a curve finishes elsewhere.
    float from = initScale, to = initScale * (1 + settings.deltaScale);
    if (Has(UIAnimationType::ScaleToInitScale)) {
        from = initScale * (1 - settings.deltaScale);
        to = initScale;
        if (!settings.scaleToInitScaleSoundMute)
            SoundManager::PlayOneShot(settings.useBounceSound ? SoundId::Bounce : SoundId::Strike, 0.5f);
    }
    co_await Tween(
        settings.animTime, settings.useRealTime, &scaleElapsed,
        [this, from](float t) { SetScale(from + GetScaleDelta(t)); }, [this, to] { SetScale(to); });
}

// Rotations always count real time: they decorate paused screens too.
Routine UIAnimation::Swing() {
    float a = rect->localRotationZ;
    if (a > 180) a -= 360;
    bool negative = true;
    for (;;) {
        co_await Wait::NextFrame();
        // The flag drops one step: this frame's time is not turned into an angle, and the flag is
        // cleared.
        if (skipRotateStep) {
            skipRotateStep = false;
            continue;
        }
        const float step = settings.rotateSpeed * Time::unscaledDeltaTime;
        a = Wrapped(negative ? a - step : a + step);
        rect->localRotationZ = a;
        // The direction turns only after a limit is passed. With a limit of 10 and steps of 4 from
        // 0, the angle goes -4, -8, -12, then -8. A limit of 180 or more is never passed, because
        // the angle wraps first, so the element keeps turning one way.
        if (a < -settings.rotateAngle) negative = false;
        else if (a > settings.rotateAngle) negative = true;
    }
}

Routine UIAnimation::Spin() {
    float a = rect->localRotationZ;
    if (a > 180) a -= 360;
    for (;;) {
        co_await Wait::NextFrame();
        if (skipRotateStep) {
            skipRotateStep = false;
            continue;
        }
        a = Wrapped(a + settings.rotateSpeed * Time::unscaledDeltaTime);
        rect->localRotationZ = a;
    }
}

Routine UIAnimation::BlinkRoutine(CanvasGroup& group, float interval, bool realTime, float /*delay*/) {
    group.alpha = 1;
    float e = 0;
    for (;;) {
        co_await Wait::NextFrame();
        e += FrameTime(realTime);
        if (e > interval) {
            e = 0;
            // Exact comparison works because this routine writes only 0 and 1; any other value
            // found here goes to 1.
            group.alpha = group.alpha == 1 ? 0.f : 1.f;
        }
    }
}

Routine UIAnimation::DeleteTimer() {
    // The tween serves as a plain timer, and the push is its last act, with no field read
    // afterwards.
    co_await Tween(settings.deleteTime, settings.useRealTime, nullptr, [](float) {}, [this] { PushToPool(); });
}

void UIAnimation::PushToPool() { ObjectPool::Push(GetNode()); }

// The delay counts real time but the shrink counts game time, so a paused game lets the delay run
// out and holds the shrink. The rectangle is kept by reference and must outlive both.
Routine UIAnimation::ScaleDownAndVanishRoutine(RectTransform& rect, float startScale, float delay, float time) {
    co_await Wait::Realtime(delay);
    co_await Tween(
        time, false, nullptr,
        [&rect, startScale](float t) {
            const float s = Mathf::Lerp(startScale, 0, t);
            rect.localScale = {s, s, 0};
        },
        [&rect] { rect.localScale = {0, 0, 0}; });
}

Routine UIAnimation::FadeOutRoutine(CanvasGroup& group, float time, bool realTime) {
    // Starts from full opacity whatever the group shows, so a group at 0.4 first jumps to 1.
    co_await Tween(
        time, realTime, nullptr, [&group](float t) { group.alpha = Mathf::Lerp(1, 0, t); },
        [&group] { group.alpha = 0; });
}

}  // namespace tw
