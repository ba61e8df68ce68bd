#pragma once
// One cell of the costume book: a costume's icon over the cell's own image,
// in colour when the costume is owned, greyed when it is not.
#include "core/game_types.h"
#include "engine/component.h"
#include "screens/costume_lock_look.h"

namespace tw {

class Image;

class CostumeBookElement : public CloneableComponent<CostumeBookElement> {
public:
    // A dress icon reaches this far past the cell on its left, top and right.
    static constexpr float kDressIconOverhang = 10;

    Image* icon = nullptr;        // the child "Icon"
    Image* background = nullptr;  // on the cell itself
    CostumeLockLook lockLook;

    // Finds the parts below its own node (after a clone, the copied
    // pointers still name the template's parts).
    void BindParts();
    // Binds the cell to a costume and colours it; true when it is owned.
    bool Init(CostumeType kind, int id);

private:
    void LoadIcon(CostumeType kind, int id);
    CostumeType kind_ = CostumeType::Weapon;
    int id_ = -1;
};

}  // namespace tw
