#include "engine/canvas.h"

#include <cmath>

#include "engine/device.h"
#include "engine/layout_rebuilder.h"
#include "engine/log.h"
#include "engine/scene.h"

namespace tw {

Vector2 Canvas::ScreenSize() {
    int w = Device::ScreenWidth(), h = Device::ScreenHeight();
    if (w <= 0 || h <= 0) return {1080, 1920};
    return {static_cast<float>(w), static_cast<float>(h)};
}

float Canvas::PxToDp(float pixels) { return pixels * 160.f / Device::Dpi(); }
float Canvas::DpToPx(float dp) { return dp * Device::Dpi() / 160.f; }

float Canvas::ScaleFactor() const {
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    // Blend in log space so that matching half way treats growth and
    // shrinkage alike.
    float logW = std::log2(ScreenSize().x / referenceResolution.x);
    float logH = std::log2(ScreenSize().y / referenceResolution.y);
    float blended = Mathf::LerpUnclamped(logW, logH, Mathf::Clamp01(matchWidthOrHeight));
    return std::exp2(blended);
}

Vector2 Canvas::Size() const { return ScreenSize() / ScaleFactor(); }

void Canvas::PlaceOnScreen() {
    RectTransform& t = Transform();
    Vector2 size = Size();
    t.sizeDelta = size;
    t.worldRect = {0, 0, size.x, size.y};
    t.worldScale = {1, 1};
    t.rectSize = size;
}

void Canvas::Awake() {
    if (!root_) root_ = this;
    Scene* scene = Scene::Current();
    if (!scene) {
        Log::Warning("Canvas: no scene to lay out in");
        return;
    }
    // Layout runs after the frame's routines so every change of the frame
    // shows in the rectangles that drawing and the next frame's input read.
    scene->AddLateHook([alive = life_.Watch(), this] {
        if (!alive.expired() && IsActiveAndEnabled()) LayoutRebuilder::Rebuild(GetNode());
    });
}

Canvas::~Canvas() {
    if (root_ == this) root_ = nullptr;
}

}  // namespace tw
