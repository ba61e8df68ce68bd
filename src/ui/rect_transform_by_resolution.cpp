/*
 * Applies one set of layout overrides, chosen by the kind of screen, to the node's rectangle. Init
 * does the work, from Start or from an earlier caller, and the applied flag makes later calls do
 * nothing. A screen of none of the three kinds keeps its layout.
 */
#include "ui/rect_transform_by_resolution.h"

#include "core/game_manager.h"
#include "engine/node.h"
#include "ui/rect_transform_offsets.h"
#include "ui/ui_animation.h"

namespace tw {
namespace {

// The values of the chosen screen; a zero in any of them means "leave as it is".
struct Overrides {
    Vector2 pos;
    float scale;
    Vector2 size;
    Vector2 horizontal;
    Vector2 vertical;
};

}  // namespace

void RectTransformByResolution::Awake() { rect = &Transform(); }

void RectTransformByResolution::Start() { Init(); }

// Tests the screens in the same order as Init, so it names the scale Init picks; 0 means no
// override.
float RectTransformByResolution::CurrentScale() const {
    if (GameManager::GalaxyScreen()) return scaleGalaxy;
    if (GameManager::GalaxyTabScreen()) return scaleGalaxyTab;
    if (GameManager::IpadScreen()) return scaleIpad;
    return 0;
}

void RectTransformByResolution::Init() {
    if (applied) return;
    // Set before the screen is tested, so a screen without overrides is settled by the first call
    // too.
    applied = true;
    // Callers may come before this component's own creation (and a copy
    // holds its original's rectangle until then).
    if (HasNode()) rect = &Transform();
    Overrides o{};
    if (GameManager::GalaxyScreen())
        o = {posGalaxy, scaleGalaxy, sizeGalaxy, offsetHorizontalGalaxy, offsetVerticalGalaxy};
    else if (GameManager::GalaxyTabScreen())
        o = {posGalaxyTab, scaleGalaxyTab, sizeGalaxyTab, offsetHorizontalGalaxyTab, offsetVerticalGalaxyTab};
    else if (GameManager::IpadScreen())
        o = {posIpad, scaleIpad, sizeIpad, offsetHorizontalIpad, offsetVerticalIpad};
    else
        return;
    if (!rect) return;
    UIAnimation* animation = GetComponent<UIAnimation>();
    // Each axis stands alone: {0, 50} moves y to 50 and keeps x.
    if (o.pos.x != 0 || o.pos.y != 0) {
        rect->anchoredPosition = {o.pos.x != 0 ? o.pos.x : rect->anchoredPosition.x,
                                  o.pos.y != 0 ? o.pos.y : rect->anchoredPosition.y};
        if (animation) animation->SetInitPos(rect->anchoredPosition);
    }
    if (o.scale != 0) {
        rect->localScale = {o.scale, o.scale, o.scale};
        if (animation) animation->SetInitScale(o.scale);
    }
    if (o.size.x != 0 || o.size.y != 0)
        rect->sizeDelta = {o.size.x != 0 ? o.size.x : rect->sizeDelta.x, o.size.y != 0 ? o.size.y : rect->sizeDelta.y};
    // The edges come last, so they act on a rectangle already moved, scaled and resized.
    if (o.horizontal.x != 0) RectTransformOffsets::SetLeft(*rect, o.horizontal.x);
    if (o.horizontal.y != 0) RectTransformOffsets::SetRight(*rect, o.horizontal.y);
    if (o.vertical.x != 0) RectTransformOffsets::SetTop(*rect, o.vertical.x);
    if (o.vertical.y != 0) RectTransformOffsets::SetBottom(*rect, o.vertical.y);
}

}  // namespace tw
