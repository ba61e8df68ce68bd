#pragma once
// A scene with a root canvas and an event system on a screen of the given
// size, and helpers that place boxes and drive the pointer the way the
// backend does (pixels with y from the top in, one frame per step).
#include <gtest/gtest.h>

#include <string>

#include "engine/canvas.h"
#include "engine/device.h"
#include "engine/event_system.h"
#include "engine/font_cache.h"
#include "engine/input.h"
#include "engine/layout_rebuilder.h"
#include "engine/node.h"
#include "engine/resources.h"
#include "engine/scene.h"

namespace tw::test {

inline std::string TestFontPath() { return std::string(TW_TEST_ASSETS_DIR) + "/fonts/DejaVuSans-Bold.ttf"; }

class UiScene {
public:
    explicit UiScene(int width = 540, int height = 960) {
        Device::Reset();
        Device::SetScreenSize(width, height);
        Input::Reset();
        Resources::SetRoot(TW_TEST_ASSETS_DIR);
        canvasNode = &scene.Root().CreateChild("Canvas");
        canvas = &canvasNode->AddComponent<Canvas>();
        events = &canvasNode->AddComponent<EventSystem>();
    }
    ~UiScene() {
        Input::Reset();
        Device::Reset();
    }
    UiScene(const UiScene&) = delete;
    UiScene& operator=(const UiScene&) = delete;

    // A box anchored at one point of its parent, pivot in its centre.
    static Node& Box(Node& parent, const std::string& name, Vector2 position, Vector2 size,
                     Vector2 anchor = {0.5f, 0.5f}) {
        Node& n = parent.CreateChild(name);
        RectTransform& t = n.Transform();
        t.anchorMin = t.anchorMax = anchor;
        t.pivot = {0.5f, 0.5f};
        t.anchoredPosition = position;
        t.sizeDelta = size;
        return n;
    }

    void Layout() { LayoutRebuilder::ForceRebuild(*canvasNode); }
    float ScreenHeight() const { return static_cast<float>(Device::ScreenHeight()); }

    void Frame() {
        Input::BeginFrame();
        scene.Step(1.0 / 60.0);
    }
    // Pointer positions in screen pixels, y from the bottom.
    void PointerTo(Vector2 p, bool down) { Input::FeedPointer(p.x, ScreenHeight() - p.y, down, ScreenHeight()); }
    void Press(Vector2 p) {
        PointerTo(p, true);
        Frame();
    }
    void Release(Vector2 p) {
        PointerTo(p, false);
        Frame();
    }
    void Tap(Vector2 p) {
        Press(p);
        Release(p);
    }
    // The screen pixel at a node's centre.
    Vector2 CentreOf(const Node& n) { return canvas->CanvasToScreen(n.Transform().worldRect.Center()); }

    Scene scene;
    Node* canvasNode = nullptr;
    Canvas* canvas = nullptr;
    EventSystem* events = nullptr;
};

}  // namespace tw::test
