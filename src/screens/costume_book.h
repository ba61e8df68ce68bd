#pragma once
// The costume book: every costume of both kinds in one fixed mixed order,
// owned ones in colour and the others greyed, under a header that counts
// the owned costumes and a fill bar. The wardrobe and the capsule screen each
// hold one; the book only reads the costume states.
#include <string_view>
#include <vector>

#include "core/game_types.h"
#include "core/image_manager.h"
#include "engine/component.h"
#include "screens/costume_lock_look.h"

namespace tw {

class Button;
class CostumeBookElement;
class Image;
class Node;
class Text;

class CostumeBook : public CloneableComponent<CostumeBook> {
public:
    // Cell i shows entry i: "W" and a weapon id or "D" and a dress id.
    static constexpr std::string_view costumeBookOrder =
        "D42,D60,W50,D17,W43,D50,D27,W62,D40,W69,W57,D37,D67,W61,D55,W59,D71,D38,W66,D32,W36,W24,D3,W41,D69,W3,W19,"
        "D30,D4,W53,W15,W68,W44,W17,D70,D22,W54,W26,D31,W71,D29,D54,D8,D34,D11,W22,D43,W70,D24,W23,D46,D52,W30,D51,"
        "D48,D9,D28,W31,D35,D66,W60,D33,W58,W64,W56,D23,W32,W35,D1,D2,D59,W37,W63,W12,W51,W42,D41,D26,W2,W28,W11,W1,"
        "D18,D13,W4,W39,W14,W46,W33,D57,W5,D47,D49,W29,W65,D15,D16,D14,W7,D21,W0,D45,W13,W38,D64,W34,D63,W52,D58,"
        "W47,D44,D36,D68,W18,D0,D62,D56,W55,W48,D12,W21,D7,W40,D19,D25,W27,W6,W49,W67,W9,W45,D20,W10,D5,D10,W16,D6,"
        "D39,W25,W20,W8,D61,D65,D53";

    struct Entry {
        CostumeType kind = CostumeType::Weapon;
        int id = 0;
    };
    // The display order, parsed once; a malformed entry is left out (logged).
    static const std::vector<Entry>& DisplayOrder();

    struct Settings {
        CostumeLockLook lockLook;
        AtlasSetting art;  // held so the cells' sprites live as long as the book
    };
    Settings settings;

    // Scene objects, filled by the builder.
    Node* elementParent = nullptr;  // the scrolling container of the cells
    Node* elementPrefab = nullptr;  // the template of one cell
    Text* achieveText = nullptr;
    Image* achieveBar = nullptr;
    Button* backButton = nullptr;  // may be missing

    std::vector<CostumeBookElement*> cells;

    // Builds the cells on the first call, then re-colours every cell and
    // recounts the header and the bar.
    void Init();
    // Shows the book scrolled to the top.
    void Show();
    void CloseBook();
    bool Shows() const;

    void Awake() override;

private:
    void BuildCells(int total);
    bool built_ = false;
};

}  // namespace tw
