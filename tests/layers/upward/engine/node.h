// The engine includes nothing of the game.
#include "engine/log.h"
#include "core/game_manager.h"
#include "node_ref.h"
