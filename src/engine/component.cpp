/*
 * Calls the enable hooks when a component's flag changes and hands its routines to the scene's
 * runner with the component as their owner.
 */
#include "engine/component.h"

#include "engine/node.h"
#include "engine/scene.h"

namespace tw {

Component::Component() = default;

// A copy keeps the settings but none of the engine's state: it belongs to no
// node yet and has not woken.
Component::Component(const Component& other) : enabled_(other.enabled_) {}

Component::~Component() {
    if (scene_) scene_->Routines().StopAll(*this);
}

RectTransform& Component::Transform() const { return node_->Transform(); }

bool Component::IsActiveAndEnabled() const { return enabled_ && node_ && node_->ActiveInHierarchy(); }

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    // On an inactive node only the flag changes and no hook is called here.
    if (!node_ || !node_->ActiveInHierarchy()) return;
    // enabledCalled_ is set before the hook runs, so a hook that calls SetEnabled itself still
    // gets OnEnable and OnDisable in turn.
    if (value && !enabledCalled_) {
        enabledCalled_ = true;
        OnEnable();
    } else if (!value && enabledCalled_) {
        enabledCalled_ = false;
        OnDisable();
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // Until scene_ is set the current scene is used; with neither, the handle returned is empty
    // and nothing starts.
    Scene* scene = scene_ ? scene_ : Scene::Current();
    if (!scene) return {};
    return scene->Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    Scene* scene = scene_ ? scene_ : Scene::Current();
    if (scene) scene->Routines().Stop(handle);
}

void Component::StopAllRoutines() {
    Scene* scene = scene_ ? scene_ : Scene::Current();
    if (scene) scene->Routines().StopAll(*this);
}

}  // namespace tw
