#pragma once
// LevelProgressIndicator: the row under the caption: the current and the
// next level number and one mark per step, ticked as steps are cleared. A
// challenge stage shows its own number and the next stage's, and its marks
// fill with the share of the stage's target scored.
#include <vector>

#include "engine/component.h"

namespace tw {

class Node;
class Text;

class LevelProgressIndicator : public CloneableComponent<LevelProgressIndicator> {
public:
    struct Settings {
        Text* curLevelText = nullptr;
        Text* nextLevelText = nullptr;
        // One entry per step, in step order: its tick and its current-step mark.
        std::vector<Node*> stepChecks;
        std::vector<Node*> stepCurrents;
    };
    Settings settings;

    // A next number of 0 or less leaves the next badge out (the last stage).
    void Init(int curLevel, int nextLevel);
    // Ticks the share score / target of the marks and marks the next one current.
    void SetShare(int score, int target);
    // Ticks the first n steps (as many as there are marks).
    void SetCheckNum(int n);
    // Marks step n as current; nothing past the last mark.
    void SetCurNum(int n);
};

}  // namespace tw
