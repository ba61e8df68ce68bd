#pragma once
// Outside SDKs answer whenever they like; the game hears every answer here,
// between frames on its own thread. A stand-in posts a callback with a delay
// (its simulated latency) and, optionally, the object it belongs to: once that
// object is gone the callback is dropped, as a real SDK forgets a destroyed ad.
// The first post attaches the pump to the current scene as an early hook, so
// callbacks run after the clock moves and before any Update.
#include <cstddef>
#include <functional>
#include <memory>

namespace tw {

class Scene;

class CallbackQueue {
public:
    // Runs on the first pump at least delaySeconds of real time from now;
    // never inside this call, and never in the pump that posted it.
    static void Post(std::function<void()> callback, double delaySeconds = 0);
    static void Post(std::function<void()> callback, double delaySeconds, std::weak_ptr<const void> owner);

    // Runs every callback that is due, earliest first, in posting order on ties.
    static void Pump();
    static size_t Pending();
    // Forgets every waiting callback (between tests).
    static void Clear();

    // Pumps from this scene's early hooks (once per scene).
    static void AttachTo(Scene& scene);
};

}  // namespace tw
