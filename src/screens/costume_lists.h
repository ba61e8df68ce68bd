#pragma once
// One wardrobe grid: every costume of one kind, owned ones first (the most
// recently taken at the top left), then the rest in id order, with the
// kind's random control. The cell at index i of `cells` always shows id i.
#include <vector>

#include "core/game_types.h"
#include "engine/component.h"

namespace tw {

class Button;
class CostumeScreen;
class CostumeSelectButton;
class Node;

class CostumeLists : public CloneableComponent<CostumeLists> {
public:
    Node* costumeList = nullptr;  // the scrolling container of the cells
    CostumeType costumeType = CostumeType::Weapon;
    Button* randomButton = nullptr;
    Node* randomSelectedImage = nullptr;
    CostumeScreen* screen = nullptr;  // holds the cell template
    std::vector<CostumeSelectButton*> cells;

    // Re-marks, re-colours and reorders the cells, scrolled to the top.
    void Init();
    void Show();
    void UpdateSelected();
    void OnClickRandomButton();
    void SelectRandomWeapon();
    void SelectRandomDress();

    // Builds the missing cells once.
    void Awake() override;

private:
    void Reorder();
    void UpdateRandomMark();
};

}  // namespace tw
