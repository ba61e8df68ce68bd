/*
 * Turns a costume table row into sprites, positions and sizes, and copies them into a figure.
 * Dress and Weapon share one loader and differ in their table, atlas list and frame count. The Put
 * functions write only after the row was found, so a failed lookup leaves the target untouched.
 * ApplyPlayerRecord fills other fields than PutDress, so neither overwrites the other.
 */
#include "bout/costume_frames.h"

#include <memory>

#include "bout/unit.h"
#include "core/data_manager.h"
#include "core/image_manager.h"
#include "engine/log.h"

namespace tw {
namespace {

// A table that is not loaded is treated like an unknown id: a warning and no frames.
std::optional<CostumeFrames> Load(const std::shared_ptr<CostumeImageInfoMap>& rows, const AtlasList& atlases,
                                  int id, int frames, const char* kind) {
    const CostumeImageInfo* found = nullptr;
    if (rows)
        if (const auto it = rows->find(id); it != rows->end()) found = &it->second;
    if (!found) {
        Log::Warning("No ", kind, " ", id, " in the costume table; the figure keeps its ", kind);
        return std::nullopt;
    }
    const CostumeImageInfo& row = *found;
    CostumeFrames out;
    // A negative count means the row decides: a dress row with 8 positions has 8 frames. A weapon
    // is given the dress's count instead, so that both have a sprite for the same frame numbers.
    out.count = frames < 0 ? static_cast<int>(row.GetPositions().size()) : frames;
    out.sprites = ImageManager::GetSprites(atlases[row.GetAtlasIndex()], row.GetSpritePrefix(), out.count);
    out.positions = row.GetPositions();
    Unit::OffsetPositions(out.positions, out.count);
    out.sizes = row.GetSizes();
    return out;
}

}  // namespace

std::optional<CostumeFrames> CostumeFrames::Dress(int id) {
    return Load(DataManager::DressDataList(), ImageManager::DressSpriteAtlasList(), id, -1, "dress");
}

std::optional<CostumeFrames> CostumeFrames::Weapon(int id, int frames) {
    return Load(DataManager::WeaponDataList(), ImageManager::WeaponSpriteAtlasList(), id, frames, "weapon");
}

bool CostumeFrames::PutDress(Unit& figure, int id) {
    std::optional<CostumeFrames> dress = Dress(id);
    if (!dress) return false;
    figure.imageNum = dress->count;
    figure.imageSprites = std::move(dress->sprites);
    figure.imagePositions = dress->positions;
    figure.imageSizes = dress->sizes;
    return true;
}

// The weapon has no frame count of its own to store; the caller must pass the count of the dress
// being worn.
bool CostumeFrames::PutWeapon(int id, int frames, std::vector<const Sprite*>& sprites, SharedArray<Vector2>& positions,
                              SharedArray<float>& sizes) {
    std::optional<CostumeFrames> weapon = Weapon(id, frames);
    if (!weapon) return false;
    sprites = std::move(weapon->sprites);
    positions = weapon->positions;
    sizes = weapon->sizes;
    return true;
}

// The display times come from a separate call, not from the record that supplies the other three
// lists.
void CostumeFrames::ApplyPlayerRecord(Unit& figure) {
    const CharacterImageInfo record = DataManager::PlayerImageData();
    figure.imageActions = record.GetActionFlags();
    figure.imageTimesTimeOut = record.GetTimeOutTimes();
    figure.hitEffectPositions = record.GetHitEffectPositions();
    figure.imageTimes = DataManager::PlayerImageTimes();
}

}  // namespace tw
