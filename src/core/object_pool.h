#pragma once
// ObjectPool: short-lived screen objects (combo texts, fever gold, page dots,
// grid entries) parked inactive under the pool's node and handed out again,
// matched by name: every copy carries its template's name exactly, and an
// object given back is filed under its current name. Everything is static and
// acts on the single instance in the scene.
#include <deque>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "engine/component.h"
#include "engine/node.h"
#include "engine/routine.h"
#include "engine/single_instance.h"

namespace tw {

class ObjectPool : public CloneableComponent<ObjectPool>, public SingleInstance<ObjectPool> {
public:
    using InstancesLists = std::map<std::string, std::deque<Node*>, std::less<>>;

    ObjectPool() = default;
    ObjectPool(const ObjectPool& other);
    ~ObjectPool() override;

    static ObjectPool* Instance() { return instance; }

    // An inactive copy of the template for the caller to place, parent and
    // activate. The first request for a name also parks two spare copies.
    // Every copy is a child of the pool's node until the caller moves it.
    // nullptr (logged) while there is no pool.
    static Node* Pull(const Node& templateObject);
    // Parks the object at once, when its name is one the pool hands out;
    // any other object is left as it is.
    static void Push(Node& obj);
    // Parks it after delay seconds, of real time or of game time (held up
    // while the game runs at time scale 0). An object destroyed before then
    // is simply forgotten, and one given back sooner is not taken again, even
    // when it has been handed out anew by then.
    static void ReservePush(Node& obj, float delay, bool realTime);
    static void DelayPush(float delay, Node& obj);

    // The parked copies by template name, first parked first.
    static const InstancesLists& instancesLists();

    void Awake() override;
    void OnDestroy() override;

private:
    friend class PooledObject;
    static void Forget(Node& obj);
    std::unique_ptr<Node> MakeCopy(const Node& templateObject);
    Routine PushLater(Node* obj, float delay, bool realTime, unsigned moves);
    // Counts an object's comings and goings, so a delayed return knows
    // whether the object has moved since it was asked for.
    unsigned Moved(Node& obj) { return ++moves_[&obj]; }

    InstancesLists lists_;
    std::multiset<Node*> pendingPushes_;
    std::map<Node*, unsigned> moves_;
};

}  // namespace tw
