/*
 * Claims the root canvas and answers static calls through it; without an instance the scaler is
 * null, the size is a fixed one and the caution screen call does nothing.
 */
#include "ui/common_canvas.h"

#include "engine/canvas.h"
#include "engine/node.h"

namespace tw {

Canvas* CommonCanvas::CanvasScaler() { return instance ? instance->scaler : nullptr; }

Vector2 CommonCanvas::Size() {
    const Canvas* canvas = CanvasScaler();
    return canvas ? canvas->Size() : Vector2{1080, 1920};
}

void CommonCanvas::ShowMoneyCautionScreen() {
    if (instance && instance->moneyCautionScreen) instance->moneyCautionScreen->SetActive(true);
}

void CommonCanvas::Awake() {
    if (!ClaimInstance("root canvas")) return;
    scaler = GetComponent<Canvas>();
    rect = &Transform();
    if (logoScreen) logoScreen->SetActive(true);
    for (Node* object : preloadObjects)
        if (object) object->SetActive(true);
}

void CommonCanvas::Start() {
    // A canvas that failed its claim in Awake never woke its objects, so it leaves their state
    // alone here too.
    if (instance != this) return;
    for (Node* object : preloadObjects)
        if (object) object->SetActive(false);
}

void CommonCanvas::OnDestroy() { ReleaseInstance(); }

}  // namespace tw
