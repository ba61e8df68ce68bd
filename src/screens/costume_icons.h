#pragma once
// The costume tables as the costume grids read them: how many records a
// kind has, whether an id has one, and the id's icon from the icon atlas.
#include <memory>

#include "core/content_records.h"
#include "core/game_types.h"

namespace tw {

struct Sprite;

class CostumeIcons {
public:
    // The kind's table; null for a kind without one or before the tables load.
    static std::shared_ptr<CostumeImageInfoMap> Table(CostumeType kind);
    static int Count(CostumeType kind);
    static bool HasRecord(CostumeType kind, int id);
    // The sprite of the record's icon name; null (logged) without a record
    // or without that sprite.
    static const Sprite* Icon(CostumeType kind, int id);
};

}  // namespace tw
