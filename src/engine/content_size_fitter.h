#pragma once
// Sizes its own node to what the node's layout elements ask for (a text's
// preferred size, a layout group's total), per axis.
#include "engine/component.h"
#include "engine/math.h"

namespace tw {

class ContentSizeFitter : public CloneableComponent<ContentSizeFitter> {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    // Applies the fit on one axis, keeping the anchors.
    void SetLayout(int axis, Vector2 parentSize);
};

}  // namespace tw
