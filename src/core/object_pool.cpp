#include "core/object_pool.h"

#include <algorithm>

#include "engine/log.h"

namespace tw {

// Rides on every object the pool files or will file, so an object destroyed
// while parked or while a delayed return waits is dropped from the pool
// instead of being touched after it is gone.
class PooledObject : public CloneableComponent<PooledObject> {
public:
    PooledObject() = default;
    PooledObject(const PooledObject& other) : CloneableComponent(other) {}
    ~PooledObject() override {
        if (HasNode()) ObjectPool::Forget(GetNode());
    }
};

namespace {

void EnsureMarked(Node& obj) {
    if (!obj.GetComponent<PooledObject>()) obj.AddComponent<PooledObject>();
}

}  // namespace

ObjectPool::ObjectPool(const ObjectPool& other) : CloneableComponent(other) {}

ObjectPool::~ObjectPool() { ReleaseInstance(); }

void ObjectPool::Awake() {
    if (!ClaimInstance("object pool")) return;
    lists_.clear();
    moves_.clear();
}

void ObjectPool::OnDestroy() { ReleaseInstance(); }

const ObjectPool::InstancesLists& ObjectPool::instancesLists() {
    static const InstancesLists none;
    return instance ? instance->lists_ : none;
}

std::unique_ptr<Node> ObjectPool::MakeCopy(const Node& templateObject) {
    std::unique_ptr<Node> copy = templateObject.Clone();
    copy->SetName(templateObject.Name());
    copy->SetActive(false);  // before it joins the scene, so nothing in it wakes
    EnsureMarked(*copy);
    return copy;
}

Node* ObjectPool::Pull(const Node& templateObject) {
    ObjectPool* pool = instance;
    if (!pool) {
        Log::Warning("ObjectPool: no pool to pull ", templateObject.Name(), " from");
        return nullptr;
    }
    auto it = pool->lists_.find(templateObject.Name());
    if (it == pool->lists_.end()) {
        // Two spares cover the first returns; the caller gets a third.
        it = pool->lists_.emplace(templateObject.Name(), std::deque<Node*>()).first;
        for (int i = 0; i < 2; ++i) it->second.push_back(&pool->GetNode().AddChild(pool->MakeCopy(templateObject)));
    } else if (!it->second.empty()) {
        Node* obj = it->second.front();
        it->second.pop_front();
        obj->SetActive(false);
        pool->Moved(*obj);
        return obj;
    }
    Node& obj = pool->GetNode().AddChild(pool->MakeCopy(templateObject));
    pool->Moved(obj);
    return &obj;
}

void ObjectPool::Push(Node& obj) {
    ObjectPool* pool = instance;
    if (!pool) {
        Log::Warning("ObjectPool: no pool to take ", obj.Name(), " back");
        return;
    }
    auto it = pool->lists_.find(obj.Name());
    if (it == pool->lists_.end()) return;  // not a name the pool hands out
    std::deque<Node*>& list = it->second;
    if (std::find(list.begin(), list.end(), &obj) != list.end()) {
        // Filing it twice would hand the same object to two callers.
        Log::Warning("ObjectPool: ", obj.Name(), " is parked already");
        return;
    }
    Node& home = pool->GetNode();
    if (obj.Parent() != &home) obj.SetParent(home);
    if (obj.Parent() != &home) return;  // SetParent logged why (a root, or the pool's own ancestor)
    EnsureMarked(obj);
    list.push_back(&obj);
    obj.SetActive(false);
    pool->Moved(obj);
}

Routine ObjectPool::PushLater(Node* obj, float delay, bool realTime, unsigned moves) {
    if (realTime)
        co_await Wait::Realtime(delay);
    else
        co_await Wait::Seconds(delay);
    auto pending = pendingPushes_.find(obj);
    if (pending == pendingPushes_.end()) co_return;  // destroyed meanwhile
    pendingPushes_.erase(pending);
    // Given back sooner (and maybe handed out again): that is no longer the
    // stay this return was for.
    if (moves_[obj] != moves) co_return;
    Push(*obj);
}

void ObjectPool::ReservePush(Node& obj, float delay, bool realTime) {
    ObjectPool* pool = instance;
    if (!pool) {
        Log::Warning("ObjectPool: no pool to take ", obj.Name(), " back later");
        return;
    }
    EnsureMarked(obj);
    auto pending = pool->pendingPushes_.insert(&obj);
    if (!pool->StartRoutine(pool->PushLater(&obj, delay, realTime, pool->moves_[&obj])))
        pool->pendingPushes_.erase(pending);
}

void ObjectPool::DelayPush(float delay, Node& obj) { ReservePush(obj, delay, false); }

void ObjectPool::Forget(Node& obj) {
    ObjectPool* pool = instance;
    if (!pool) return;
    pool->pendingPushes_.erase(&obj);
    pool->moves_.erase(&obj);
    for (auto& [name, list] : pool->lists_) list.erase(std::remove(list.begin(), list.end(), &obj), list.end());
}

}  // namespace tw
