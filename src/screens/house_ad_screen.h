#pragma once
// The "MORE GAME" screen: the grid box over a blind. It opens once the grid
// has loaded; until then, or with every listed app installed, the player is
// sent to the maker's page in the store instead.
#include "core/single_instance.h"
#include "engine/component.h"
#include "engine/routine.h"

namespace tw {

class HouseAdBox;
class Node;

class HouseAdScreen : public CloneableComponent<HouseAdScreen>, public SingleInstance<HouseAdScreen> {
public:
    // Scene references.
    HouseAdBox* houseAdBoxClicked = nullptr;
    Node* blind = nullptr;

    // Whether the screen opens; the argument changes nothing.
    static bool Show(bool fromSettings);
    static void Hide();
    static bool Active();
    static void SetActive(bool value);
    static void OnClickCloseButton();

    void Awake() override;
    void OnDestroy() override;

private:
    Routine ShowWhenLoadedRoutine();
};

}  // namespace tw
