#pragma once
// The wardrobe, one of the three top screens: a weapon grid and a dress grid
// behind two tabs, each with its random control, and the costume book in
// place of the grids. Owned costumes are worn by a tap; a costume won since
// the last visit carries a NEW badge once. Its back control (and the back
// key) leaves the book first, then returns to the title.
#include "core/image_manager.h"
#include "core/single_instance.h"
#include "engine/component.h"
#include "screens/costume_lock_look.h"

namespace tw {

class CostumeBook;
class CostumeLists;
class Node;

class CostumeScreen : public CloneableComponent<CostumeScreen>, public SingleInstance<CostumeScreen>,
                      public InstanceSwitch<CostumeScreen> {
public:
    struct Settings {
        float tabActiveScale = 1;
        float tabDeactiveScale = 0.9f;
        // The look of a locked cell; the book's cells share it.
        CostumeLockLook lockLook;
        AtlasSetting art;  // held so the cells' sprites live as long as the screen
    };
    Settings settings;

    CostumeScreen() = default;
    CostumeScreen(const CostumeScreen&) = default;

    // Scene objects, filled by the builder.
    CostumeLists* weaponLists = nullptr;
    CostumeLists* dressLists = nullptr;
    CostumeBook* costumeBook = nullptr;
    Node* weaponTab = nullptr;
    Node* dressTab = nullptr;
    Node* weaponTabNewIcon = nullptr;
    Node* dressTabNewIcon = nullptr;
    Node* costumeSelectButtonPrefab = nullptr;

    // The tab shown last, in memory only: the wardrobe reopens on it.
    bool weaponTabActive = true;

    // Refreshes the chosen and random marks of both grids.
    static void UpdateSelected();

    void OnClickWeaponTab(bool userTap);
    void OnClickDressTab(bool userTap);
    void OnClickBookButton();
    void OnClickBackButton();

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void ShowTab(bool weapon, bool userTap);
    void HideTabBadges();
};

}  // namespace tw
