#pragma once
// A UI scene for tween tests: a canvas, an event system, a recording sound
// manager, and elements built asleep, configured, then woken, as screens do.
#include <cmath>
#include <functional>
#include <string>

#include "engine/canvas_group.h"
#include "engine/image.h"
#include "engine/time.h"
#include "support/recorded_sounds.h"
#include "support/ui_scene.h"
#include "ui/ui_animation.h"

namespace tw::test {

class TweenScene : public UiScene {
public:
    static constexpr double kStep = 1.0 / 60.0;

    TweenScene() : sounds(scene.Root()) { Frame(); }
    ~TweenScene() { Time::timeScale = 1; }

    // An element with a group opacity, an image to press and a tween; its
    // settings are set before it wakes (or it is left asleep for the test to wake).
    UIAnimation& Element(const std::function<void(UIAnimation::Settings&)>& configure, Node* parent = nullptr,
                         Vector2 position = {0, 0}, bool wake = true) {
        Node& node = Box(parent ? *parent : *canvasNode, "Element" + std::to_string(++count_), position, {200, 100});
        node.SetActive(false);
        node.AddComponent<Image>();
        node.AddComponent<CanvasGroup>();
        UIAnimation& anim = node.AddComponent<UIAnimation>();
        if (configure) configure(anim.settings);
        Layout();
        if (wake) node.SetActive(true);
        return anim;
    }

    // Frames of 1/60 s until that many seconds have passed.
    void Pass(double seconds) {
        for (int i = 0, n = static_cast<int>(std::lround(seconds / kStep)); i < n; ++i) Frame();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }

    void PressOn(Node& node) {
        Layout();
        Press(CentreOf(node));
    }
    void ReleaseOn(Node& node) { Release(CentreOf(node)); }

    RecordedSounds sounds;

private:
    int count_ = 0;
};

inline float ScaleOf(const UIAnimation& anim) { return anim.GetNode().Transform().localScale.x; }
inline Vector2 PositionOf(const UIAnimation& anim) { return anim.GetNode().Transform().anchoredPosition; }
inline float AlphaOf(const UIAnimation& anim) { return anim.GetComponent<CanvasGroup>()->alpha; }
inline float RotationOf(const UIAnimation& anim) { return anim.GetNode().Transform().localRotationZ; }

}  // namespace tw::test
