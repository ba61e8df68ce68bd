#pragma once
// Bucket: the play screen's character item, whose first two frames show the
// fever sprite in the fever bout and its normal sprites otherwise.
#include <vector>

#include "bout/character_item.h"

namespace tw {

class Bucket : public CharacterItem {
public:
    Bucket() = default;
    Bucket(const Bucket&) = default;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Bucket>(*this); }

    std::vector<const Sprite*> normalSprites;  // at least two
    const Sprite* feverSprite = nullptr;

    using CharacterItem::Init;
    void Init(bool fever);
};

}  // namespace tw
