#pragma once
// The sprites of the challenge and stage screens, from their own atlas.
#include <string_view>

#include "engine/math.h"

namespace tw {

class Image;
class Node;
struct Sprite;

// nullptr (logged by the atlas) when the atlas or the sprite is missing;
// the images then keep their plain colour.
const Sprite* ChallengeMenuSprite(std::string_view name);
// An image of that sprite that lets presses through, or a plain tint while
// the sprite is missing.
Image& AddMenuImage(Node& node, std::string_view sprite, Color tint);

}  // namespace tw
