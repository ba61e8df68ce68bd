/*
 * Runs coroutines as tasks that a scheduler resumes from Tick once their wait is over. A task
 * holds its root frame and its leaf, the innermost routine now running: awaiting a child moves the
 * leaf down, and the child's end moves it back up. A wait stores its state in the task and
 * suspends, which returns control to Resume. Ended tasks are only marked, and Compact erases them
 * when no Tick is under way, so indices and references stay good during a pass.
 */
#include "engine/routine.h"

#include <algorithm>

#include "engine/component.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/time.h"

namespace tw {

// A finished child hands control straight back to the routine that awaited it.
std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    auto& p = h.promise();
    if (p.parent) {
        // Must follow the hand-over, or the next Resume would continue the child that has just
        // ended.
        if (p.task) p.task->leaf = p.parent;
        return p.parent;
    }
    // Only marked here, since this frame is still suspending; Resume destroys it once control is
    // back there.
    if (p.task) p.task->finished = true;
    return std::noop_coroutine();
}

// Returning the child's handle starts it at once, within the same resume. The task is passed down
// so that a wait at any depth reaches it.
std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    auto& child = handle_.promise();
    child.parent = parent;
    child.task = parent.promise().task;
    if (child.task) child.task->leaf = handle_;
    return handle_;
}

void Routine::await_resume() {
    // An exception in a child surfaces in its parent at the co_await, where the parent may catch
    // it.
    if (handle_ && handle_.promise().error) std::rethrow_exception(handle_.promise().error);
}

void WaitAwaiter::await_suspend(Routine::Handle h) noexcept {
    RoutineTask* task = h.promise().task;
    if (task == nullptr) {
        Log::Error("A routine waited without having been started on an owner; it will never resume");
        return;
    }
    task->wait = std::move(state);
    // Counted from the await, not from when the wait was made. A wait begun in frame 10 is first
    // looked at in frame 11, even Seconds(0).
    task->wait.sinceFrame = Time::frameCount;
}

namespace Wait {
WaitAwaiter NextFrame() { return {WaitState{WaitState::Kind::NextFrame, 0, {}, 0}}; }
WaitAwaiter Seconds(float seconds) { return {WaitState{WaitState::Kind::Scaled, seconds, {}, 0}}; }
WaitAwaiter Realtime(float seconds) { return {WaitState{WaitState::Kind::Realtime, seconds, {}, 0}}; }
WaitAwaiter Until(std::function<bool()> condition) {
    return {WaitState{WaitState::Kind::Until, 0, std::move(condition), 0}};
}
WaitAwaiter While(std::function<bool()> condition) {
    return {WaitState{WaitState::Kind::While, 0, std::move(condition), 0}};
}
}  // namespace Wait

bool RoutineSlot::IsRunning() const {
    RoutineScheduler* s = RoutineScheduler::Current();
    return s && s->IsRunning(handle);
}

RoutineScheduler::RoutineScheduler() = default;

RoutineScheduler::~RoutineScheduler() { Clear(); }

RoutineScheduler* RoutineScheduler::Current() {
    Scene* scene = Scene::Current();
    return scene ? &scene->Routines() : nullptr;
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    if (!routine.Valid()) return {};
    if (!owner.HasNode() || !owner.GetNode().ActiveInHierarchy()) {
        Log::Warning("Routine not started: its owner '", owner.HasNode() ? owner.GetNode().Path() : std::string("(none)"),
                     "' is not active");
        return {};
    }
    auto task = std::make_unique<RoutineTask>();
    task->id = nextId_++;
    task->owner = &owner;
    task->root = routine.Release();
    task->leaf = task->root;
    task->root.promise().task = task.get();
    RoutineTask& ref = *task;
    // Stored before the first run, so the routine can already be found by Stop or StopAll while it
    // runs. The task lives on the heap, so ref survives growth of the list.
    tasks_.push_back(std::move(task));
    RoutineHandle handle{ref.id};
    Resume(ref);
    return handle;
}

void RoutineScheduler::Resume(RoutineTask& task) {
    task.running = true;
    // Cleared before resuming, because the routine may set its next wait during the call.
    task.wait = {};
    task.leaf.resume();
    task.running = false;
    if (task.finished) {
        // Read before Destroy, which frees the promise holding it.
        if (auto error = task.root.promise().error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                Log::Error("A routine ended with an exception: ", e.what());
            } catch (...) {
                Log::Error("A routine ended with an unknown exception");
            }
        }
        Destroy(task);
    } else if (task.stopRequested) {
        Destroy(task);
    }
}

void RoutineScheduler::Destroy(RoutineTask& task) {
    // Destroying the root frame destroys the awaited children with it.
    Routine::Handle root = std::exchange(task.root, {});
    task.leaf = {};
    // Set before the frame goes: destructors of its locals may call back into the scheduler, which
    // then passes this task over.
    task.finished = true;
    task.owner = nullptr;
    if (root) root.destroy();
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (!handle) return;
    for (auto& t : tasks_) {
        if (t->id != handle.id) continue;
        if (t->finished) return;
        // A frame cannot be destroyed while it runs; it ends at its next wait.
        if (t->running) t->stopRequested = true;
        else Destroy(*t);
        return;
    }
}

void RoutineScheduler::StopAll(const Component& owner) {
    // Goes by index because destroying a frame can run code that adds tasks and moves the list.
    for (size_t i = 0; i < tasks_.size(); ++i) {
        RoutineTask& t = *tasks_[i];
        if (t.finished || t.owner != &owner) continue;
        if (t.running) t.stopRequested = true;
        else Destroy(t);
    }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    if (!handle) return false;
    for (auto& t : tasks_)
        if (t->id == handle.id) return !t->finished && !t->stopRequested;
    return false;
}

bool RoutineScheduler::WaitOver(RoutineTask& task) {
    WaitState& w = task.wait;
    if (w.sinceFrame >= Time::frameCount) return false;
    constexpr double kEpsilon = 1e-6;
    switch (w.kind) {
        case WaitState::Kind::None:
        case WaitState::Kind::NextFrame: return true;
        // 0.5 seconds at 0.25 a frame, begun in frame 10, leaves 0.25 in frame 11 and ends in
        // frame 12. The epsilon absorbs rounding left by repeated subtraction.
        case WaitState::Kind::Scaled: w.remaining -= Time::deltaTime; return w.remaining <= kEpsilon;
        case WaitState::Kind::Realtime: w.remaining -= Time::unscaledDeltaTime; return w.remaining <= kEpsilon;
        // An empty condition ends the wait instead of being called.
        case WaitState::Kind::Until: return !w.predicate || w.predicate();
        case WaitState::Kind::While: return !w.predicate || !w.predicate();
    }
    return true;
}

void RoutineScheduler::Tick() {
    ++ticking_;
    // Routines started during this pass already ran to their first wait.
    const size_t count = tasks_.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineTask& t = *tasks_[i];
        // A task may be running here when a routine itself calls Tick.
        if (t.finished || t.running) continue;
        if (WaitOver(t)) Resume(t);
    }
    --ticking_;
    Compact();
}

void RoutineScheduler::Compact() {
    // With nested ticks only the outermost erases.
    if (ticking_ > 0) return;
    std::erase_if(tasks_, [](const std::unique_ptr<RoutineTask>& t) { return t->finished && !t->running; });
}

void RoutineScheduler::Clear() {
    for (auto& t : tasks_)
        if (!t->finished) Destroy(*t);
    // During a Tick the entries stay, marked finished, until its closing Compact.
    if (ticking_ == 0) tasks_.clear();
}

size_t RoutineScheduler::RunningCount() const {
    return static_cast<size_t>(std::count_if(tasks_.begin(), tasks_.end(),
                                             [](const auto& t) { return !t->finished && !t->stopRequested; }));
}

}  // namespace tw
