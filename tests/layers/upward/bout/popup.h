// A popup that reaches past its hooks.
#include "core/game_manager.h"
#include "services/advertisement_manager.h"

class AdvertisementManager;
