/*
 * Staggers a list of animations by giving each a start delay proportional to its index and then
 * activating their nodes together, and removes them by splitting a given time into equal
 * consecutive slots.
 */
#include "ui/ui_animation_sequence.h"

#include "engine/node.h"
#include "ui/tween_clock.h"
#include "ui/ui_animation.h"

namespace tw {

void UIAnimationSequence::OnEnable() {
    auto& list = settings.animList;
    for (size_t i = 0; i < list.size(); ++i) {
        if (!list[i]) continue;
        // Written before the node wakes, as its start sequence reads it. Null entries keep their
        // place: at interval 0.2, indices 0 and 2 get 0 and 0.4.
        list[i]->settings.animWaitTime = settings.intervalTime * static_cast<float>(i);
        list[i]->GetNode().SetActive(false);
    }
    StartRoutine(ShowRoutine());
}

Routine UIAnimationSequence::ShowRoutine() {
    co_await TweenClock::WaitFor(settings.waitTime, settings.useRealTime);
    // A copy: an element woken here may change the list.
    const std::vector<UIAnimation*> list = settings.animList;
    for (UIAnimation* anim : list)
        if (anim) anim->GetNode().SetActive(true);
}

void UIAnimationSequence::SetActiveAnimations(bool active) {
    for (UIAnimation* anim : settings.animList)
        if (anim) anim->SetEnabled(active);
}

void UIAnimationSequence::VanishAnimations(float time) {
    const auto& list = settings.animList;
    // Also keeps the division below from dividing by zero. Four elements in 2 seconds get 0.5
    // each, the third after 1.
    if (list.empty()) return;
    const float share = time / static_cast<float>(list.size());
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i]) list[i]->Vanish(share * static_cast<float>(i), share);
}

}  // namespace tw
