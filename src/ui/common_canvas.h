#pragma once
// The scene's one root canvas: it gives its size and scaler to the unit
// conversions, shows the logo at creation, and wakes a list of objects at
// creation (so each registers) that it hides again in its first frame.
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/single_instance.h"

namespace tw {

class Canvas;
class Node;
class RectTransform;

class CommonCanvas : public CloneableComponent<CommonCanvas>, public SingleInstance<CommonCanvas> {
public:

    Canvas* scaler = nullptr;     // cached at creation
    RectTransform* rect = nullptr;
    Node* logoScreen = nullptr;
    std::vector<Node*> preloadObjects;
    Node* moneyCautionScreen = nullptr;

    static Canvas* CanvasScaler();
    // In canvas units; the reference resolution while there is no canvas.
    static Vector2 Size();
    static void ShowMoneyCautionScreen();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

}  // namespace tw
