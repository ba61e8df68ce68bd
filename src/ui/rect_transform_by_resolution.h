#pragma once
// Per-element corrections for the three screen shapes other than the common
// phone: position, scale, size and edge insets, applied once. A 0 (or a 0
// component) keeps what the screen has.
#include "engine/component.h"
#include "engine/math.h"

namespace tw {

class RectTransform;

class RectTransformByResolution : public CloneableComponent<RectTransformByResolution> {
public:
    RectTransform* rect = nullptr;  // cached at creation
    // Tall phones. Horizontal offsets: x left, y right; vertical: x top, y bottom.
    Vector2 posGalaxy;
    float scaleGalaxy = 0;
    Vector2 sizeGalaxy;
    Vector2 offsetHorizontalGalaxy;
    Vector2 offsetVerticalGalaxy;
    // 16:10 tablets.
    Vector2 posGalaxyTab;
    float scaleGalaxyTab = 0;
    Vector2 sizeGalaxyTab;
    Vector2 offsetHorizontalGalaxyTab;
    Vector2 offsetVerticalGalaxyTab;
    // 4:3 tablets.
    Vector2 posIpad;
    float scaleIpad = 0;
    Vector2 sizeIpad;
    Vector2 offsetHorizontalIpad;
    Vector2 offsetVerticalIpad;
    // Kept with the settings; nothing reads them.
    bool moveByBanner = false;
    float moveByBannerRatio = 0;
    bool applied = false;

    // Applies the overrides of the device's class once; later calls do nothing.
    void Init();
    // The scale override of the device's class (0: none, or the common phone).
    float CurrentScale() const;

    void Awake() override;
    void Start() override;
};

}  // namespace tw
