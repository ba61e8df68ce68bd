/*
 * Runs one wardrobe grid. Awake must come first: it gathers the cells already in the container and
 * clones the template until there is one for each record. Init then binds each cell to the id
 * equal to its index, sorts the nodes by when the costumes were taken, and shows the grid. Later
 * changes of choice go through UpdateSelected, which refreshes the marks without moving a cell.
 */
#include "screens/costume_lists.h"

#include "core/game_manager.h"
#include "core/number_text.h"
#include "core/text_split.h"
#include "engine/button.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/scroll_rect.h"
#include "screens/costume_icons.h"
#include "screens/costume_screen.h"
#include "screens/costume_select_button.h"

namespace tw {

void CostumeLists::Awake() {
    if (costumeList)
        for (const auto& child : costumeList->Children())
            if (auto* cell = child->GetComponent<CostumeSelectButton>()) cells.push_back(cell);
    // Only the two costume kinds have tables; a grid of another kind keeps its scene cells.
    const bool costumeKind = costumeType == CostumeType::Weapon || costumeType == CostumeType::Dress;
    const int target = costumeKind ? CostumeIcons::Count(costumeType) : 0;
    Node* prefab = screen ? screen->costumeSelectButtonPrefab : nullptr;
    while (costumeList && prefab && static_cast<int>(cells.size()) < target) {
        Node& copy = costumeList->AddChild(prefab->Clone());  // keeps the template's scale
        auto* cell = copy.GetComponent<CostumeSelectButton>();
        // Leaving the loop matters here: the cell count would not grow, so the same template would
        // be cloned forever.
        if (!cell) {
            Log::Warning("Wardrobe: the cell template has no cell");
            copy.Destroy();
            break;
        }
        copy.SetName(Concat(costumeType == CostumeType::Weapon ? "WeaponCell" : "DressCell", cells.size()));
        // The clone's pointers still name the template's parts, so they are bound anew before the
        // cell is switched on.
        cell->BindParts();
        if (screen) cell->lockLook = screen->settings.lockLook;
        cells.push_back(cell);
        copy.SetActive(true);
    }
    // The builder makes this button without a handler; it does nothing until the grid has woken.
    if (randomButton) randomButton->onClick = [this] { OnClickRandomButton(); };
}

void CostumeLists::Init() {
    if (costumeList) {
        costumeList->Transform().anchoredPosition.y = 0;
        // Ends any scrolling left from the last visit, which would carry the grid away from the
        // top again.
        if (auto* scroll = costumeList->GetComponentInParent<ScrollRect>()) scroll->StopMovement();
    }
    for (size_t i = 0; i < cells.size(); ++i) cells[i]->Init(costumeType, static_cast<int>(i));
    Reorder();
    UpdateRandomMark();
    GetNode().SetActive(true);
}

// The order text lists ids from first taken to last. Each one moves to the front in turn, so the
// last ends up first: with five cells, "0,3,1" gives 1, 3, 0, 2, 4. An id listed twice stands
// where its last mention puts it. Only the nodes move; `cells` keeps its id order.
void CostumeLists::Reorder() {
    // Back to id order first, so the costumes never taken stay in id order
    // whatever an earlier order text (a save since reset) moved.
    for (CostumeSelectButton* cell : cells) cell->GetNode().SetAsLastSibling();
    const std::string order =
        costumeType == CostumeType::Weapon ? GameManager::OrderOfTakeWeapon() : GameManager::OrderOfTakeDress();
    if (order.empty()) return;
    for (std::string_view piece : SplitText(order, ',')) {
        const auto id = NumberText::ParseInt(piece);
        // The id is used as an index below, so text that is no number, a negative id or one past
        // the last cell is skipped.
        if (!id || *id < 0 || *id >= static_cast<int>(cells.size())) {
            Log::Info("Wardrobe: taken costume \"", piece, "\" has no cell; skipped");
            continue;
        }
        cells[static_cast<size_t>(*id)]->GetNode().SetAsFirstSibling();
    }
}

void CostumeLists::UpdateRandomMark() {
    if (!randomSelectedImage) return;
    randomSelectedImage->SetActive(costumeType == CostumeType::Weapon ? GameManager::RandomWeapon()
                                                                      : GameManager::RandomDress());
}

void CostumeLists::Show() { GetNode().SetActive(true); }

void CostumeLists::UpdateSelected() {
    for (CostumeSelectButton* cell : cells) cell->UpdateSelected();
    UpdateRandomMark();
}

void CostumeLists::OnClickRandomButton() {
    if (costumeType == CostumeType::Dress)
        SelectRandomDress();
    else
        SelectRandomWeapon();
}

// Only switches random choice on; a tap while it is on changes nothing. The flag is set before the
// refresh because the random mark is read from it.
void CostumeLists::SelectRandomWeapon() {
    if (GameManager::RandomWeapon()) return;
    GameManager::SetRandomWeapon(true);
    UpdateSelected();
}

void CostumeLists::SelectRandomDress() {
    if (GameManager::RandomDress()) return;
    GameManager::SetRandomDress(true);
    UpdateSelected();
}

}  // namespace tw
