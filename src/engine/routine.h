#pragma once
// Timed routines: C++20 coroutines started on an owner component and advanced
// by the scene once per frame, after every Update().
//
//   Routine Blink(Image& image) {
//       co_await Wait::Seconds(0.5f);        // game (scaled) time
//       co_await Wait::Realtime(0.5f);       // wall-clock time, runs while paused
//       co_await Wait::Until([&] { return ready; });
//       co_await OtherRoutine();             // runs as a child; resumes when it ends
//   }
//   RoutineHandle h = component.StartRoutine(Blink(image));
//
// A coroutine frame holds `this` and its parameters; binding it to the owner is
// what makes that safe. Take parameters by value, never a reference to a temporary.
// g++ 12 destroys a lambda that is a temporary of a co_await expression twice:
// when Wait::Until's lambda captures owning values (shared_ptr, strings), name
// the awaiter first: `WaitAwaiter w = Wait::Until([p] {...}); co_await w;`.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace tw {

class Component;
class RoutineScheduler;
struct RoutineTask;

// What a suspended routine waits for.
struct WaitState {
    enum class Kind { None, NextFrame, Scaled, Realtime, Until, While };
    Kind kind = Kind::None;
    double remaining = 0;
    std::function<bool()> predicate;
    int sinceFrame = 0;
};

class Routine {
public:
    struct promise_type {
        RoutineTask* task = nullptr;
        std::coroutine_handle<promise_type> parent;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) { Reset(); handle_ = std::exchange(o.handle_, {}); }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    Handle Release() { return std::exchange(handle_, {}); }

    // co_await of a routine runs it as a child of the awaiting one.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume();

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// The awaitable of a plain wait; built by the Wait:: factories.
struct WaitAwaiter {
    WaitState state;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};

namespace Wait {
WaitAwaiter NextFrame();
// Game time: frozen while the time scale is 0. Resumes on the first frame at
// which the seconds have passed (0 seconds: the next frame).
WaitAwaiter Seconds(float seconds);
// Real time: runs on at time scale 0.
WaitAwaiter Realtime(float seconds);
// Checked once a frame from the next frame on.
WaitAwaiter Until(std::function<bool()> condition);
WaitAwaiter While(std::function<bool()> condition);
}  // namespace Wait

// Refers to a started routine; stays valid (and harmless) after it ends.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

// A caller's field that holds the routine last started for one purpose.
// A cloned component must not share its original's running routines, so a
// copy-constructed slot starts empty; assignment is plain (`slot = {}` clears).
class RoutineSlot {
public:
    RoutineSlot() = default;
    RoutineSlot(const RoutineSlot&) {}
    RoutineSlot(RoutineSlot&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    RoutineSlot& operator=(const RoutineSlot& other) = default;
    RoutineSlot& operator=(RoutineSlot&& other) noexcept {
        handle = std::exchange(other.handle, {});
        return *this;
    }

    RoutineHandle handle;
    // True while the held routine has not ended.
    bool IsRunning() const;
    explicit operator bool() const { return static_cast<bool>(handle); }
};

struct RoutineTask {
    uint64_t id = 0;
    Component* owner = nullptr;
    Routine::Handle root;
    Routine::Handle leaf;  // innermost running child
    WaitState wait;
    bool running = false;        // inside resume right now
    bool stopRequested = false;  // stop arrived while running
    bool finished = false;
};

// Owns every running routine. One per scene.
class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    static RoutineScheduler* Current();

    // Runs the routine up to its first wait inside this call.
    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Component& owner);
    bool IsRunning(RoutineHandle handle) const;
    // Resumes every routine whose wait is over, in the order they were started.
    void Tick();
    void Clear();
    size_t RunningCount() const;

private:
    void Resume(RoutineTask& task);
    void Destroy(RoutineTask& task);
    bool WaitOver(RoutineTask& task);
    void Compact();

    std::vector<std::unique_ptr<RoutineTask>> tasks_;
    uint64_t nextId_ = 1;
    int ticking_ = 0;
    RoutineScheduler* previous_ = nullptr;
};

}  // namespace tw
