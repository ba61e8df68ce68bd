#pragma once
// A clickable element. The event system selects it on a press and calls
// onClick when a press that began on it is released over it. A clone shares
// the click handler of its original; builders that clone buttons bind anew.
#include <functional>

#include "engine/component.h"
#include "engine/event_system.h"
#include "engine/math.h"

namespace tw {

class Button : public CloneableComponent<Button>,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler {
public:
    std::function<void()> onClick;
    bool interactable = true;
    // Darkens the node's graphic while pressed.
    bool tintOnPress = false;
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};

    // Its own flag, its canvas groups', and being active and enabled.
    bool IsInteractable() const;

    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;
    void OnPointerClick(const PointerEventData& event) override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void SetTint(Color tint);
    void Forget();
};

}  // namespace tw
