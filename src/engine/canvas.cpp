#include "engine/canvas.h"

#include <cmath>

#include "engine/layout_rebuilder.h"
#include "engine/log.h"
#include "engine/scene.h"

namespace tw {

void Canvas::SetScreenSize(Vector2 pixels) {
    if (pixels.x <= 0 || pixels.y <= 0) {
        Log::Warning("Canvas: ignoring screen size ", pixels.x, " x ", pixels.y);
        return;
    }
    screenSize_ = pixels;
}

void Canvas::SetDpi(float dpi) {
    if (!(dpi > 0)) {
        Log::Warning("Canvas: unknown dpi ", dpi, ", using 160");
        dpi = 160;
    }
    dpi_ = dpi;
}

float Canvas::ScaleFactor() const {
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    // Blend in log space so that matching half way treats growth and
    // shrinkage alike.
    float logW = std::log2(screenSize_.x / referenceResolution.x);
    float logH = std::log2(screenSize_.y / referenceResolution.y);
    float blended = Mathf::LerpUnclamped(logW, logH, Mathf::Clamp01(matchWidthOrHeight));
    return std::exp2(blended);
}

Vector2 Canvas::Size() const { return screenSize_ / ScaleFactor(); }

void Canvas::PlaceOnScreen() {
    RectTransform& t = Transform();
    Vector2 size = Size();
    t.sizeDelta = size;
    t.worldRect = {0, 0, size.x, size.y};
    t.worldScale = {1, 1};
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
        if (!alive.expired() && IsActiveAndEnabled()) LayoutRebuilder::ForceRebuild(GetNode());
    });
}

Canvas::~Canvas() {
    if (root_ == this) root_ = nullptr;
}

}  // namespace tw
