/*
 * Dresses one grid cell from what GameManager holds about its costume and hands taps back to it.
 * BindParts has to run first, because everything after it works through the pointers stored there;
 * Init then sets the costume and ends up in ShowLocked or ShowUnlocked. A tap on an owned cell
 * writes the choice to GameManager and calls CostumeScreen::UpdateSelected, while the cell's own
 * UpdateSelected reads the choice back from GameManager.
 */
#include "screens/costume_select_button.h"

#include "core/game_manager.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/node.h"
#include "screens/costume_icons.h"
#include "screens/costume_screen.h"
#include "ui/rect_transform_offsets.h"
#include "ui/ui_animation.h"

namespace tw {
namespace {

void Hide(Node* node) {
    if (node) node->SetActive(false);
}
void Show(Node* node, bool value = true) {
    if (node) node->SetActive(value);
}
Node* Part(Node& cell, std::string_view name) { return cell.FindDeep(name); }

}  // namespace

void CostumeSelectButton::BindParts() {
    Node& cell = GetNode();
    background = cell.GetComponent<Image>();
    Node* iconNode = Part(cell, "Icon");
    icon = iconNode ? iconNode->GetComponent<Image>() : nullptr;
    unlock = Part(cell, "Unlock");
    newImage = Part(cell, "NewImage");
    selectedImage = Part(cell, "SelectedImage");
    progress = Part(cell, "Progress");
    lockImage = Part(cell, "LockImage");
    questionMark = Part(cell, "QuestionMark");
    videoImage = Part(cell, "VideoImage");
    animation = cell.GetComponent<UIAnimation>();
    if (auto* button = cell.GetComponent<Button>()) button->onClick = [this] { OnClick(); };
}

void CostumeSelectButton::LoadIcon() {
    // A sprite already in place ends the call, and iconTried_ limits a costume without a record to
    // one lookup.
    if (!icon || icon->sprite || iconTried_) return;
    iconTried_ = true;
    if (CostumeIcons::HasRecord(costumeType, costumeId)) icon->sprite = CostumeIcons::Icon(costumeType, costumeId);
}

void CostumeSelectButton::Init(CostumeType kind, int id) {
    // The comparison must come before the new kind and id are stored. LoadIcon leaves an existing
    // sprite alone, so a cell that changes costume would keep the old picture if it were not
    // cleared here.
    if (kind != costumeType || id != costumeId) {
        iconTried_ = false;
        if (icon) icon->sprite = nullptr;
    }
    costumeType = kind;
    costumeId = id;
    Hide(videoImage);
    Hide(questionMark);
    LoadIcon();
    const int state = GameManager::GetCostumeState(kind, id);
    // State 0 is locked, 1 is owned and new, other values are owned. A costume at 1 gets its badge
    // and is stored as 2, so the next Init shows it without one.
    if (state == 0)
        ShowLocked();
    else
        ShowUnlocked(state == 1);
    if (!icon) return;
    if (kind == CostumeType::Weapon) {
        RectTransform& rect = icon->GetNode().Transform();
        RectTransformOffsets::SetLeft(rect, 0);
        RectTransformOffsets::SetTop(rect, 0);
        RectTransformOffsets::SetRight(rect, 0);
    }
    icon->GetNode().SetActive(true);
}

void CostumeSelectButton::ShowUnlocked(bool isNew) {
    isSelected = GameManager::IsCostumeSelected(costumeType, costumeId);
    if (animation) animation->settings.animType |= UIAnimationType::Button;
    isLocked = false;
    Show(unlock);
    // This must precede the NEW badge below, since newImage is hidden here along with the rest.
    for (Node* mark : {progress, questionMark, videoImage, newImage, lockImage}) Hide(mark);
    Show(selectedImage, !RandomOn() && isSelected);
    if (isNew) {
        Show(newImage);
        // The badge shows at one opening only.
        GameManager::SetCostumeState(costumeType, costumeId, 2);
    }
    if (icon) {
        // Undoes the tint and greyscale that ShowLocked leaves on a cell whose costume has since
        // been unlocked.
        icon->color = Color::White();
        icon->greyscale = false;
    }
    if (background) background->color = Color::White();
}

void CostumeSelectButton::ShowLocked() {
    if (animation) animation->settings.animType &= ~UIAnimationType::Button;
    for (Node* mark : {videoImage, progress, unlock, newImage, lockImage}) Hide(mark);
    isLocked = true;
    if (icon) {
        icon->color = lockLook.lockIconColor;
        icon->greyscale = lockLook.uiGrayscale;
    }
    if (background) background->color = lockLook.lockButtonColor;
}

bool CostumeSelectButton::RandomOn() const {
    return costumeType == CostumeType::Weapon ? GameManager::RandomWeapon() : GameManager::RandomDress();
}

void CostumeSelectButton::UpdateSelected() {
    if (RandomOn()) {
        Hide(selectedImage);
        return;
    }
    // Ids are compared within their own kind, so weapon 3 is not marked because dress 3 is worn.
    isSelected = (costumeType == CostumeType::Weapon && costumeId == GameManager::WeaponId()) ||
                 (costumeType == CostumeType::Dress && costumeId == GameManager::DressId());
    Show(selectedImage, isSelected);
}

void CostumeSelectButton::OnClick() {
    if (isLocked) return;
    Hide(newImage);
    if (costumeType == CostumeType::Weapon) {
        GameManager::SetWeaponId(costumeId);
        // Random choice goes off for this kind, or UpdateSelected would hide the mark of the
        // costume just tapped.
        GameManager::SetRandomWeapon(false);
    } else {
        GameManager::SetDressId(costumeId);
        GameManager::SetRandomDress(false);
    }
    CostumeScreen::UpdateSelected();
}

}  // namespace tw
