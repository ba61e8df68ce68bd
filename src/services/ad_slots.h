#pragma once
// The ad places the facade serves, beside BannerSlot (core/game_types.h).
// Their values index the adapters' unit ids and ad objects.
#include <cstdint>

#include "core/game_types.h"

namespace tw {

// How a banner lines up with its UI rect.
enum class BannerAnchor : int32_t { Top = 0, Middle = 1, Bottom = 2 };

enum class InterstitialAdSlot : int32_t { Skip = 0, Count = 1 };

// NoSkip: shown before a result without the player asking; Click: the one the
// player asks for with a button.
enum class RewardedAdSlot : int32_t { NoSkip = 0, Click = 1, Count = 2 };

constexpr int kBannerSlotCount = 2;

}  // namespace tw
