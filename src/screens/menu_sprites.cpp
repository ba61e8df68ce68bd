#include "screens/menu_sprites.h"

#include "core/image_manager.h"

namespace tw {

const Sprite* ChallengeMenuSprite(std::string_view name) {
    const SpriteAtlas* atlas = ImageManager::GetSpriteAtlas("ChallengeMenu");
    return atlas ? ImageManager::GetSprite(atlas, name) : nullptr;
}

}  // namespace tw
