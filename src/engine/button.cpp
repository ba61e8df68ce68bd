/*
 * Calls onClick only while the button is interactable and tints the node's first Graphic during a
 * press. Disabling or destroying the button also asks the current event system to deselect its
 * node.
 */
#include "engine/button.h"

#include "engine/canvas_group.h"
#include "engine/graphic.h"
#include "engine/node.h"

namespace tw {

bool Button::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && CanvasGroup::InteractableAt(GetNode());
}

void Button::SetTint(Color tint) {
    for (auto& c : GetNode().Components())
        if (auto* g = dynamic_cast<Graphic*>(c.get())) {
            g->tint = tint;
            return;
        }
}

void Button::OnPointerDown(const PointerEventData&) {
    if (tintOnPress && IsInteractable()) SetTint(pressedColor);
}

void Button::OnPointerUp(const PointerEventData&) {
    // IsInteractable is not asked here, so a button made inert during the press still loses its
    // pressed tint.
    if (tintOnPress) SetTint(Color::White());
}

void Button::OnPointerClick(const PointerEventData&) {
    if (IsInteractable() && onClick) onClick();
}

void Button::Forget() {
    if (EventSystem* es = EventSystem::Current()) es->Deselect(GetNode());
}

void Button::OnDisable() {
    if (tintOnPress) SetTint(Color::White());
    Forget();
}

void Button::OnDestroy() { Forget(); }

}  // namespace tw
