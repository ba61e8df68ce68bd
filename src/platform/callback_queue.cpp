/*
 * Holds callbacks with a due time and runs the due ones from Pump, on the thread that pumps. Both
 * Post overloads go through Add, which also hooks the pump into the current scene when no live
 * hook exists; without a scene the entries wait until a later post attaches one or Pump is called
 * directly.
 */
#include "platform/callback_queue.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/scene.h"
#include "engine/time.h"

namespace tw {
namespace {

struct Entry {
    double due = 0;
    uint64_t seq = 0;
    std::function<void()> callback;
    std::weak_ptr<const void> owner;
    // Tells a post without an owner from one whose owner has died, since a weak_ptr reports
    // expired in both cases.
    bool owned = false;
};

struct Queue {
    std::vector<Entry> entries;
    uint64_t nextSeq = 1;
    // Alive as long as the hook of the scene we pump from; a new scene
    // (tests make many) finds it expired and attaches again.
    std::weak_ptr<char> attached;
};

Queue& TheQueue() {
    static Queue queue;
    return queue;
}

void Add(std::function<void()> callback, double delaySeconds, std::weak_ptr<const void> owner, bool owned) {
    Queue& q = TheQueue();
    if (Scene* scene = Scene::Current(); scene && q.attached.expired()) CallbackQueue::AttachTo(*scene);
    Entry e;
    // A negative delay counts as zero: the entry is due at once but still waits for a pump.
    e.due = Time::realtimeSinceStartup + std::max(0.0, delaySeconds);
    e.seq = q.nextSeq++;
    e.callback = std::move(callback);
    e.owner = std::move(owner);
    e.owned = owned;
    q.entries.push_back(std::move(e));
}

}  // namespace

void CallbackQueue::Post(std::function<void()> callback, double delaySeconds) {
    Add(std::move(callback), delaySeconds, {}, false);
}

void CallbackQueue::Post(std::function<void()> callback, double delaySeconds, std::weak_ptr<const void> owner) {
    Add(std::move(callback), delaySeconds, std::move(owner), true);
}

void CallbackQueue::Pump() {
    Queue& q = TheQueue();
    const double now = Time::realtimeSinceStartup;
    // Only what was posted before this pump began may run in it.
    const uint64_t lastSeq = q.nextSeq - 1;
    std::vector<Entry> due;
    std::vector<Entry> later;
    for (Entry& e : q.entries) {
        if (e.seq <= lastSeq && e.due <= now)
            due.push_back(std::move(e));
        else
            later.push_back(std::move(e));
    }
    // The queue is whole again before any callback runs, because a callback may post and so grow
    // q.entries; the loop below walks the local list.
    q.entries = std::move(later);
    std::stable_sort(due.begin(), due.end(), [](const Entry& a, const Entry& b) {
        return a.due != b.due ? a.due < b.due : a.seq < b.seq;
    });
    for (Entry& e : due) {
        // Tested just before each call, so a callback that destroys an owner also drops that
        // owner's later callbacks in the same pump.
        if (e.owned && e.owner.expired()) continue;
        if (e.callback) e.callback();
    }
}

size_t CallbackQueue::Pending() { return TheQueue().entries.size(); }

void CallbackQueue::Clear() { TheQueue().entries.clear(); }

void CallbackQueue::AttachTo(Scene& scene) {
    Queue& q = TheQueue();
    auto token = std::make_shared<char>(0);
    q.attached = token;
    // The lambda keeps the token alive after this function returns, so q.attached expires when the
    // scene drops the hook.
    scene.AddEarlyHook([token] { CallbackQueue::Pump(); });
}

}  // namespace tw
