/*
 * Switches the node's Image to the new atlas's first sprite before releasing its hold on the old
 * atlas.
 */
#include "engine/loaded_image.h"

#include "engine/image.h"
#include "engine/sprite_atlas.h"

namespace tw {

void LoadedImage::Set(std::shared_ptr<const SpriteAtlas> atlas) {
    Image* image = GetComponent<Image>();
    if (image) image->sprite = atlas && !atlas->Sprites().empty() ? &atlas->Sprites().front() : nullptr;
    atlas_ = std::move(atlas);
}

}  // namespace tw
