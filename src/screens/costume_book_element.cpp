/*
 * Fills one cell of the costume book: finds its two images, loads the costume's icon when the
 * binding changes, then sizes and colours it by the saved costume state. Init drives all of this
 * and can be called again to show another costume in the same cell.
 */
#include "screens/costume_book_element.h"

#include "core/game_manager.h"
#include "engine/image.h"
#include "engine/node.h"
#include "screens/costume_icons.h"
#include "ui/rect_transform_offsets.h"

namespace tw {

void CostumeBookElement::BindParts() {
    background = GetNode().GetComponent<Image>();
    Node* iconNode = GetNode().FindDeep("Icon");
    icon = iconNode ? iconNode->GetComponent<Image>() : nullptr;
}

void CostumeBookElement::LoadIcon(CostumeType kind, int id) {
    // Skips the lookup only when a sprite is already there, so a costume whose icon was missing is
    // tried again on the next Init.
    if (icon->sprite && kind == kind_ && id == id_) return;
    kind_ = kind;
    id_ = id;
    icon->sprite = CostumeIcons::HasRecord(kind, id) ? CostumeIcons::Icon(kind, id) : nullptr;
}

bool CostumeBookElement::Init(CostumeType kind, int id) {
    // Catches only null pointers. A fresh clone holds the template's pointers, which pass this
    // test, so whoever clones a cell calls BindParts first.
    if (!icon || !background) BindParts();
    if (!icon || !background) return false;
    icon->GetNode().SetActive(true);
    LoadIcon(kind, id);
    const int state = GameManager::GetCostumeState(kind, id);
    const float overhang = kind == CostumeType::Dress ? -kDressIconOverhang : 0;
    RectTransform& rect = icon->GetNode().Transform();
    // The offsets are insets, so -10 moves an edge 10 units outside the icon's parent. They are
    // written for each kind, so a cell that changes from a dress to a weapon loses the overhang.
    RectTransformOffsets::SetLeft(rect, overhang);
    RectTransformOffsets::SetTop(rect, overhang);
    RectTransformOffsets::SetRight(rect, overhang);
    if (state == 0) {
        icon->color = lockLook.lockIconColor;
        icon->greyscale = lockLook.uiGrayscale;
        background->color = lockLook.lockButtonColor;
        return false;
    }
    icon->color = Color::White();
    icon->greyscale = false;
    background->color = Color::White();
    return true;
}

}  // namespace tw
