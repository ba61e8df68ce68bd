/*
 * Hands the challenge to each stage button, numbering stages from 1 and skipping empty slots.
 */
#include "screens/stage_list.h"

#include "screens/stage_select_button.h"

namespace tw {

void StageList::Init(int challenge) {
    for (int i = 0; i < kStageCount; ++i)
        if (StageSelectButton* button = stageButtons[static_cast<size_t>(i)]) button->Init(challenge, i + 1);
}

}  // namespace tw
