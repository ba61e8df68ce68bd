#pragma once
// DroppedGoldText: the "+" and amount label shown where gold is collected.
#include "engine/component.h"

namespace tw {

class Node;
class Text;

class DroppedGoldText : public CloneableComponent<DroppedGoldText> {
public:
    void Awake() override;
    // Shows the label at (x, y) from the parent's next text slot (FloatingTextSlots).
    void Init(Node& parent, int amount, float x, float y);

private:
    void Cache();

    Text* text = nullptr;
};

}  // namespace tw
