#pragma once
// The sprite of the Image on the same node when it was made at run time (a
// downloaded icon): the node holds its share of the atlas for as long as the
// image shows it, whatever a cache drops meanwhile.
#include <memory>

#include "engine/component.h"
#include "engine/life_token.h"

namespace tw {

class SpriteAtlas;

class LoadedImage : public CloneableComponent<LoadedImage> {
public:
    // Shows the atlas's first sprite; nullptr clears the image.
    void Set(std::shared_ptr<const SpriteAtlas> atlas);
    const SpriteAtlas* Atlas() const { return atlas_.get(); }
    // For hooks that may outlive the node.
    std::weak_ptr<char> Watch() const { return life_.Watch(); }

private:
    std::shared_ptr<const SpriteAtlas> atlas_;
    LifeToken life_;
};

}  // namespace tw
