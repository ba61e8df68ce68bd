/*
 * Each enabling starts GameManager's delayed routine, which switches this node off again.
 */
#include "bout/action_effect.h"

#include "core/game_manager.h"
#include "engine/node.h"

namespace tw {

void ActionEffect::OnEnable() { StartRoutine(GameManager::SetActiveRoutine(GetNode(), animTime, false)); }

}  // namespace tw
