#pragma once
// Scales its node down so a stage laid out at the reference height fits a
// shorter parent (a 4:3 screen), keeping every part's proportions and
// places; on a screen as tall as the reference or taller it stays at 1.
#include "engine/component.h"

namespace tw {

class FitReferenceHeight : public CloneableComponent<FitReferenceHeight> {
public:
    float referenceHeight = 1920;

    void Awake() override { Fit(); }
    void Update() override { Fit(); }
    void Fit();
};

}  // namespace tw
