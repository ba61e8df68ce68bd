/*
 * Moves the coin's anchored position once a frame until it drops below kGoneBelow, where the
 * routine ends.
 */
#include "bout/gold_effect.h"

#include "core/routine_utils.h"
#include "engine/random.h"
#include "engine/rect_transform.h"
#include "engine/time.h"

namespace tw {

void GoldEffect::StartBounce() { RoutineUtils::RestartRoutine(*this, bounceRoutine, BounceRoutine()); }

Routine GoldEffect::BounceRoutine() {
    // Mostly upward, slightly to a side.
    const Vector2 direction = Vector2(Random::Range(-0.1f, 0.1f), Random::Range(0.5f, 1.f)).Normalized();
    // The direction has length 1, so bouncePower alone sets the speed: at 24 against gravity 75, a
    // straight-up coin rises for about 0.32 seconds.
    Vector2 velocity = direction * settings.bouncePower;
    RectTransform& rect = Transform();
    Vector2 position = rect.anchoredPosition;
    while (position.y >= kGoneBelow) {
        co_await Wait::NextFrame();
        velocity.y -= settings.gravity * Time::unscaledDeltaTime;
        position += velocity;
        rect.anchoredPosition = position;
    }
}

}  // namespace tw
