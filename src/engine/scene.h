#pragma once
// The one scene: the root node, every live component in creation order, the
// routine scheduler and the order of a frame:
//   time -> web pumped -> early hooks (events) -> Start -> Update -> routines
//   -> late hooks (layout) -> deferred destroys.
// The backend latches the frame's input (Input::BeginFrame) before Step() and
// draws after it.
//
// Another activity may cover the game (a full-screen ad): as on a phone, the
// game then gets its pause and focus-loss calls and its frames stop (no
// Update, no routine, no game time) while the cover's own nodes go on and
// take every press; uncovered, it gets its focus and resume calls back.
#include <functional>
#include <memory>
#include <vector>

#include "engine/node.h"
#include "engine/node_ref.h"
#include "engine/routine.h"

namespace tw {

class Component;

class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The scene being built or run; tests make their own.
    static Scene* Current();

    Node& Root() { return *root_; }
    RoutineScheduler& Routines() { return routines_; }

    // One frame that lasted realSeconds of wall-clock time.
    void Step(double realSeconds);

    // Hooks the engine's services add: early ones run after the clock moves and
    // before any Update (input, events, web, outside callbacks); late ones after
    // the routines (layout).
    using Hook = std::function<void()>;
    void AddEarlyHook(Hook hook) { earlyHooks_.push_back(std::move(hook)); }
    void AddLateHook(Hook hook) { lateHooks_.push_back(std::move(hook)); }

    // The cover takes effect at the start of the next frame, so the game's
    // calls never run inside the code that opened or closed it. A cover whose
    // node is destroyed ends by itself.
    void Cover(Node& cover);
    void Uncover(const Node& cover);
    // The node covering the game now, or null: only it takes presses.
    Node* CoverNode() const { return cover_.Get(); }
    // The node is the cover or inside it (false while nothing covers).
    bool InCover(const Node& node) const;
    // The game is paused under a cover in this frame.
    bool GameCovered() const { return gameCovered_; }

    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);
    void SendApplicationQuit();

    // Destroys every node without running OnDisable (OnDestroy still runs).
    void Shutdown();
    bool ShuttingDown() const { return shuttingDown_; }

    size_t ComponentCount() const;

private:
    friend class Node;
    friend class Component;
    void Register(Component& c);
    void Unregister(Component& c);
    void QueueDestroy(Node& node);
    template <class F>
    void ForEachLive(F&& f);
    void ApplyCover();
    // Every live component outside the cover (the game's own).
    template <class F>
    void ForEachLiveOfGame(F&& f);

    std::unique_ptr<Node> root_;
    RoutineScheduler routines_;
    std::vector<Component*> components_;
    std::vector<Node*> destroyQueue_;
    std::vector<Hook> earlyHooks_;
    std::vector<Hook> lateHooks_;
    uint64_t nextOrder_ = 1;
    int iterating_ = 0;
    bool needsCompact_ = false;
    bool shuttingDown_ = false;
    NodeRef cover_;
    bool gameCovered_ = false;
    Scene* previous_ = nullptr;
};

}  // namespace tw
