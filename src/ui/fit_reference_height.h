#pragma once
// Lays its node over its parent as a stretched node, except on a parent
// shorter than the reference height (a 4:3 screen): there the node keeps the
// reference height and is scaled down whole, keeping every part's
// proportions and places. The
// stage's foot, bottomMargin high (the bottom banner's place), keeps its size
// and the rest scales above it, so nothing slides under the banner.
#include "engine/component.h"

namespace tw {

class FitReferenceHeight : public CloneableComponent<FitReferenceHeight> {
public:
    float referenceHeight = 1920;
    float bottomMargin = 0;

    void Awake() override { Fit(); }
    void Update() override { Fit(); }
    void Fit();
};

}  // namespace tw
