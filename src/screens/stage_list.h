#pragma once
// The ten stage buttons of one challenge, stages 1 to 10 in order.
#include <array>

#include "engine/component.h"

namespace tw {

class StageSelectButton;

class StageList : public CloneableComponent<StageList> {
public:
    static constexpr int kStageCount = 10;
    std::array<StageSelectButton*, kStageCount> stageButtons{};

    void Init(int challenge);
};

}  // namespace tw
