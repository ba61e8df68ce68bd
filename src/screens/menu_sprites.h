#pragma once
// The sprites of the challenge and stage screens, from their own atlas.
#include <string_view>

namespace tw {

struct Sprite;

// nullptr (logged by the atlas) when the atlas or the sprite is missing;
// the images then keep their plain colour.
const Sprite* ChallengeMenuSprite(std::string_view name);

}  // namespace tw
