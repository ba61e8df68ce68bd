/*
 * Walks a list of raw component pointers once a frame to start and update the live ones, and
 * drives routines, hooks and queued node destruction around that walk. Components may register or
 * leave in the middle of a walk, so a leaving one only blanks its slot and the vector is compacted
 * when no walk is running. A cover request is merely stored; the next Step() turns it into pause
 * and focus calls.
 */
#include "engine/scene.h"

#include <algorithm>

#include "engine/component.h"
#include "engine/player_prefs.h"
#include "engine/web.h"
#include "engine/time.h"

namespace tw {
namespace {
Scene* g_current = nullptr;
}

// Scenes nest: a new one remembers the scene that was current and takes its place before the root
// node is built.
Scene::Scene() : previous_(g_current) {
    g_current = this;
    Time::Reset();
    root_ = std::make_unique<Node>("Root");
    root_->isSceneRoot_ = true;
    root_->activeInHierarchy_ = true;
}

Scene::~Scene() {
    Shutdown();
    if (g_current == this) g_current = previous_;
}

Scene* Scene::Current() { return g_current; }

void Scene::Register(Component& c) {
    c.scene_ = this;
    c.order_ = nextOrder_++;
    components_.push_back(&c);
}

void Scene::Unregister(Component& c) {
    c.scene_ = nullptr;
    if (shuttingDown_) return;
    // Most removals are recent components; search from the back.
    for (size_t i = components_.size(); i-- > 0;) {
        if (components_[i] != &c) continue;
        // Erasing here would shift the indices of a walk in progress, so the slot is blanked and
        // removed later.
        components_[i] = nullptr;
        needsCompact_ = true;
        break;
    }
    if (iterating_ == 0 && needsCompact_) {
        std::erase(components_, nullptr);
        needsCompact_ = false;
    }
}

void Scene::QueueDestroy(Node& node) { destroyQueue_.push_back(&node); }

template <class F>
void Scene::ForEachLive(F&& f) {
    // A counter rather than a flag, since f may start a walk of its own; only the outermost one
    // compacts.
    ++iterating_;
    // The count is fixed up front, so a component registered by f waits for the next walk.
    // Indexing still works after push_back reallocates the vector.
    const size_t count = components_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        if (c && c->IsActiveAndEnabled()) f(*c);
    }
    --iterating_;
    if (iterating_ == 0 && needsCompact_) {
        std::erase(components_, nullptr);
        needsCompact_ = false;
    }
}

template <class F>
void Scene::ForEachLiveOfGame(F&& f) {
    ForEachLive([&](Component& c) {
        if (!InCover(c.GetNode())) f(c);
    });
}

bool Scene::InCover(const Node& node) const {
    const Node* cover = cover_.Get();
    return cover && (&node == cover || node.IsDescendantOf(*cover));
}

void Scene::Cover(Node& cover) { cover_ = cover; }

void Scene::Uncover(const Node& cover) {
    if (cover_.Get() == &cover) cover_.Reset();
}

void Scene::ApplyCover() {
    const bool covered = cover_.Get() != nullptr;
    // Swapping one cover for another between two frames ends here, so the game gets no second
    // pause.
    if (covered == gameCovered_) return;
    gameCovered_ = covered;
    if (covered) {
        ForEachLiveOfGame([](Component& c) { c.OnApplicationPause(true); });
        ForEachLiveOfGame([](Component& c) { c.OnApplicationFocus(false); });
    } else {
        // No cover is left, so InCover is false for all and every live component is told, in the
        // reverse order of the calls above.
        ForEachLiveOfGame([](Component& c) { c.OnApplicationFocus(true); });
        ForEachLiveOfGame([](Component& c) { c.OnApplicationPause(false); });
    }
}

void Scene::Step(double realSeconds) {
    ApplyCover();
    // Held for the whole frame: the game's calls come at the start of the next.
    const bool covered = gameCovered_;
    if (covered)
        Time::AdvancePaused(realSeconds);
    else
        Time::Advance(realSeconds);
    // Replies that arrived since the last frame are handed out before any Update.
    Web::Pump();
    for (size_t i = 0; i < earlyHooks_.size(); ++i) earlyHooks_[i]();
    ForEachLive([&](Component& c) {
        if (covered && !InCover(c.GetNode())) return;
        if (!c.started_) {
            c.started_ = true;
            c.Start();
            if (!c.IsActiveAndEnabled()) return;
        }
        c.Update();
    });
    // The game's routines wait for its frames to come back.
    if (!covered) routines_.Tick();
    for (size_t i = 0; i < lateHooks_.size(); ++i) lateHooks_[i]();
    // Between frames: writes a busy store held back get another try.
    PlayerPrefs::Pump();

    // Destroy whole subtrees once: a node whose ancestor also goes is freed with it.
    std::vector<Node*> queue = std::move(destroyQueue_);
    // Emptied before anything is freed: a destroy queued while nodes are being freed waits for the
    // next frame.
    destroyQueue_.clear();
    std::vector<Node*> roots;
    for (Node* n : queue) {
        // If A and its child B are both queued, B's climb meets A and only A becomes a root; B
        // must not be removed again after A has taken it along.
        bool ancestorGoes = false;
        for (Node* p = n->Parent(); p; p = p->Parent())
            if (p->destroyPending_) { ancestorGoes = true; break; }
        if (!ancestorGoes) roots.push_back(n);
    }
    for (Node* n : roots) {
        if (Node* parent = n->Parent()) parent->RemoveChild(*n).reset();
        else n->destroyPending_ = false;  // a detached tree belongs to its holder
    }
}

void Scene::SendApplicationPause(bool paused) {
    ForEachLive([&](Component& c) { c.OnApplicationPause(paused); });
}

void Scene::SendApplicationFocus(bool focused) {
    ForEachLive([&](Component& c) { c.OnApplicationFocus(focused); });
}

void Scene::SendApplicationQuit() {
    ForEachLive([](Component& c) { c.OnApplicationQuit(); });
}

void Scene::Shutdown() {
    if (shuttingDown_) return;
    // Set first so that Unregister leaves components_ alone while the tree is torn down.
    shuttingDown_ = true;
    // Tasks point to their owner components, so they are cleared while those still exist.
    routines_.Clear();
    for (Component* c : components_)
        if (c) c->scene_ = nullptr;
    components_.clear();
    root_.reset();
}

size_t Scene::ComponentCount() const {
    return static_cast<size_t>(std::count_if(components_.begin(), components_.end(), [](auto* c) { return c; }));
}

}  // namespace tw
