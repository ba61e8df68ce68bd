/*
 * Finds sprites in the challenge atlas and turns them into images that ignore taps.
 */
#include "screens/menu_sprites.h"

#include "core/image_manager.h"
#include "engine/image.h"
#include "engine/node.h"
#include "ui/ui_kit.h"

namespace tw {

const Sprite* ChallengeMenuSprite(std::string_view name) {
    const SpriteAtlas* atlas = ImageManager::ScreenSpriteAtlas("ChallengeMenu");
    return atlas ? ImageManager::GetSprite(atlas, name) : nullptr;
}

Image& AddMenuImage(Node& node, std::string_view sprite, Color tint) {
    const Sprite* s = ChallengeMenuSprite(sprite);
    // White keeps the sprite's own colours; the tint is meant for the plain rectangle, which also
    // needs no aspect ratio.
    Image& image = ui::AddImage(node, s ? Color::White() : tint, s);
    image.preserveAspect = s != nullptr;
    image.raycastTarget = false;
    return image;
}

}  // namespace tw
