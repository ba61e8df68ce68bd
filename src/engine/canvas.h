#pragma once
// The root of a UI tree: maps canvas units to screen pixels. The canvas is
// laid out for a reference resolution (portrait 1080 x 1920) and scaled to
// the screen by matching its width, its height or a blend of the two, so the
// UI keeps its proportions on every phone.
#include "engine/component.h"
#include "engine/life_token.h"
#include "engine/math.h"

namespace tw {

class Canvas : public CloneableComponent<Canvas> {
public:
    Vector2 referenceResolution{1080, 1920};
    // 0 matches the width (portrait phones fill their width), 1 the height.
    float matchWidthOrHeight = 0;

    // The first canvas created is the root one (null when there is none).
    static Canvas* Root() { return root_; }

    // The drawing area in pixels (the device's; the reference resolution
    // until the backend has told it).
    static Vector2 ScreenSize();

    // Pixels per canvas unit.
    float ScaleFactor() const;
    // The canvas in canvas units: the screen divided by the scale factor.
    Vector2 Size() const;

    // Points: screen pixels with y from the bottom <-> canvas units.
    Vector2 ScreenToCanvas(Vector2 pixels) const { return pixels / ScaleFactor(); }
    Vector2 CanvasToScreen(Vector2 units) const { return units * ScaleFactor(); }
    float ScreenToCanvasLength(float pixels) const { return pixels / ScaleFactor(); }
    float CanvasToScreenLength(float units) const { return units * ScaleFactor(); }
    // Density-independent pixels: 160 a inch.
    static float PxToDp(float pixels);
    static float DpToPx(float dp);

    // Puts the canvas node's rectangle over the whole screen; the layout pass
    // starts from here.
    void PlaceOnScreen();

    Canvas() = default;
    Canvas(const Canvas&) = default;
    ~Canvas() override;
    void Awake() override;

private:
    LifeToken life_;
    static inline Canvas* root_ = nullptr;
};

}  // namespace tw
