/*
 * Shows the share of all stages cleared and, on each enabling, switches the number row's layout
 * group off and back on after a short real-time wait.
 */
#include "screens/challenge_button.h"

#include <cmath>

#include "core/game_manager.h"
#include "core/routine_utils.h"
#include "engine/image.h"
#include "engine/horizontal_layout_group.h"
#include "engine/node.h"
#include "engine/text.h"

namespace tw {

void ChallengeButton::OnEnable() {
    if (!numsParent) return;
    numsParent->SetEnabled(false);
    RoutineUtils::RestartRoutine(*this, numsSlot, EnableNumsRoutine());
}

Routine ChallengeButton::EnableNumsRoutine() {
    co_await Wait::Realtime(numsEnableTime);
    if (numsParent) numsParent->SetEnabled(true);
}

void ChallengeButton::Init() {
    GetNode().SetActive(true);
    // The casts matter: 37 of 100 gives 0.37 and "37%", where integer division would give 0.
    const float fraction = static_cast<float>(GameManager::AllClearStageNum()) / static_cast<float>(maxStageNum);
    if (achieveGauge) achieveGauge->fillAmount = fraction;
    if (achieveText) achieveText->text = Concat(static_cast<int>(std::lround(fraction * 100)), "%");
}

}  // namespace tw
