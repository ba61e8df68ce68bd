#pragma once
// The title's player figure: the dress drawn by the figure's own frames and
// the weapon on an image of its own, both frame by frame.
#include <memory>
#include <vector>

#include "core/shared_array.h"
#include "engine/math.h"
#include "screens/title_unit.h"

namespace tw {

class Image;
struct Sprite;

class TitlePlayer : public TitleUnit {
public:
    TitlePlayer() = default;
    TitlePlayer(const TitlePlayer&) = default;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<TitlePlayer>(*this); }

    Image* weapon = nullptr;
    std::vector<const Sprite*> weaponSprites;
    SharedArray<Vector2> weaponPositions;
    SharedArray<float> weaponSizes;

    // The dress first (the weapon takes its frame count), then the weapon,
    // then the player's per-frame tables.
    void SetImageData(int dressId, int weaponId);
    using TitleUnit::SetImageData;
    void SetDressImage(int id);
    void SetWeaponImage(int id);

    void ApplyFrame() override;
};

}  // namespace tw
