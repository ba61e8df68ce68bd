/*
 * Answers questions about costume records by picking the table for the kind and looking the id up
 * in it. Each call fetches the table anew and holds it while reading, and a missing table counts
 * as one without records.
 */
#include "screens/costume_icons.h"

#include "core/data_manager.h"
#include "core/image_manager.h"
#include "engine/log.h"

namespace tw {

std::shared_ptr<CostumeImageInfoMap> CostumeIcons::Table(CostumeType kind) {
    switch (kind) {
        case CostumeType::Weapon: return DataManager::WeaponDataList();
        case CostumeType::Dress: return DataManager::DressDataList();
        case CostumeType::Challenge: break;
    }
    return nullptr;
}

// The wardrobe grid makes this many cells and gives them ids 0 to count - 1, so it reaches each
// record only if the ids run from 0 without gaps.
int CostumeIcons::Count(CostumeType kind) {
    const auto table = Table(kind);
    return table ? static_cast<int>(table->size()) : 0;
}

bool CostumeIcons::HasRecord(CostumeType kind, int id) {
    const auto table = Table(kind);
    return table && table->count(id) > 0;
}

const Sprite* CostumeIcons::Icon(CostumeType kind, int id) {
    const auto table = Table(kind);
    // Without a table the iterator is a mere placeholder; the test below checks the table first
    // and so never compares it.
    const auto row = table ? table->find(id) : CostumeImageInfoMap::iterator();
    if (!table || row == table->end()) {
        Log::Warning("Costume icons: no ", kind == CostumeType::Weapon ? "weapon" : "dress", " record ", id);
        return nullptr;
    }
    return ImageManager::GetSprite(ImageManager::IconSpriteAtlas(), row->second.GetIconName());
}

}  // namespace tw
