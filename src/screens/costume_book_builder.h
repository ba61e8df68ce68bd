#pragma once
// The costume book's scene: a framed page with the owned count and its bar
// over a scrolling grid of every costume, and its own back control when
// asked for. The wardrobe and the capsule screen each build one.
#include "core/image_manager.h"
#include "screens/costume_lock_look.h"
#include "ui/ui_kit.h"

namespace tw {

class CostumeBook;

struct CostumeBookLayout {
    // The page in its parent, in canvas units of the 1080 x 1920 reference.
    ui::Place place{{0.5f, 0.5f}, {0, 0}, {1000, 1500}};
    bool backButton = true;
    float pageInset = 40;  // the paper ends under the rim, clear of its rounded corners
    // Measured from the top of the part the rim leaves open.
    float titleFromTop = 55;
    float barFromTop = 150;
    float headerHeight = 200;
    Vector2 bar{600, 44};
    float countWidth = 200;
    float countGap = 20;
    // Six cells a row fit the opening of the smallest book with room to spare.
    Vector2 cell{132, 132};
    float cellSpacing = 12;
    float gridPadding = 12;
    int columns = 6;
    float iconInset = 10;  // icons sit this far inside their cell
    Vector2 back{360, 120};
    float footerHeight = 160;  // room for the back control
    CostumeLockLook lockLook;
};

// Hidden, as the last child of parent. The book loads the wardrobe's art
// unless the caller hands it the art its own screen already holds.
CostumeBook& BuildCostumeBook(Node& parent, const CostumeBookLayout& layout = {}, AtlasSetting art = {});

}  // namespace tw
