#pragma once
// Rebuilds its graphic's mesh (and the mesh's modifiers) every frame.
#include "engine/component.h"

namespace tw {

class Graphic;

class SetDirty : public CloneableComponent<SetDirty> {
public:
    Graphic* m_graphic = nullptr;  // set by the screen that builds the element
    void Update() override;
};

}  // namespace tw
