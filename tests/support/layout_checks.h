#pragma once
// Checks of laid-out rectangles (canvas units) and of text contrast, shared
// by the layout tests.
#include <algorithm>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/math.h"
#include "engine/node.h"
#include "engine/scroll_rect.h"

namespace tw::test {

inline bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

inline bool Inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x && inner.xMax() <= outer.xMax() && inner.y >= outer.y && inner.yMax() <= outer.yMax();
}

// The part of a node a player can see: clipped by the scroll views it lies in.
inline Rect VisibleRect(Node& node) {
    Rect r = node.Transform().worldRect;
    for (Node* n = node.Parent(); n; n = n->Parent()) {
        const ScrollRect* scroll = n->GetComponent<ScrollRect>();
        if (!scroll || !scroll->Viewport()) continue;
        const Rect v = scroll->Viewport()->Transform().worldRect;
        const float x0 = std::max(r.x, v.x), y0 = std::max(r.y, v.y);
        const float x1 = std::min(r.xMax(), v.xMax()), y1 = std::min(r.yMax(), v.yMax());
        r = Rect{x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
    }
    return r;
}

// Relative luminance and contrast ratio as the web's accessibility rules define them.
inline float Luminance(Color c) {
    auto channel = [](float v) { return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
}

inline float Contrast(Color a, Color b) {
    const float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// The screens a layout is checked on: a tall phone at the reference size and
// a 4:3 tablet, shorter than the reference.
struct ScreenSize {
    const char* name;
    int width, height;
};

inline auto PhoneAndTablet() {
    return ::testing::Values(ScreenSize{"Phone", 1080, 1920}, ScreenSize{"Tablet4by3", 1440, 1920});
}

inline std::string ScreenSizeName(const ::testing::TestParamInfo<ScreenSize>& info) { return info.param.name; }

}  // namespace tw::test
