#pragma once
// One cell of a wardrobe grid: a costume's icon over the cell's image, with
// the owned frame, the NEW badge and the chosen mark. Owned costumes are
// chosen by a tap; the others are greyed and ignore taps.
#include "core/game_types.h"
#include "engine/component.h"
#include "screens/costume_lock_look.h"

namespace tw {

class Image;
class Node;
class UIAnimation;

class CostumeSelectButton : public CloneableComponent<CostumeSelectButton> {
public:
    // Parts, found by name below the cell (BindParts).
    Image* icon = nullptr;        // "Icon"
    Image* background = nullptr;  // the cell's own image
    Node* unlock = nullptr;       // "Unlock": the frame of an owned cell
    Node* newImage = nullptr;     // "NewImage"
    Node* selectedImage = nullptr;  // "SelectedImage"
    // Further marks of the template; the wardrobe keeps them hidden.
    Node* progress = nullptr;
    Node* lockImage = nullptr;
    Node* questionMark = nullptr;
    Node* videoImage = nullptr;
    UIAnimation* animation = nullptr;  // the press animation of the cell

    CostumeLockLook lockLook;
    CostumeType costumeType = CostumeType::Weapon;
    int costumeId = 0;
    bool isSelected = false;
    bool isLocked = true;

    // Finds the parts below its own node and binds its tap (after a clone,
    // the copied pointers still name the template's parts).
    void BindParts();
    void Init(CostumeType kind, int id);
    void UpdateSelected();
    void OnClick();

private:
    void LoadIcon();
    void ShowUnlocked(bool isNew);
    void ShowLocked();
    bool RandomOn() const;
    bool iconTried_ = false;
};

}  // namespace tw
