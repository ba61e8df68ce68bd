/*
 * Builds the whole wardrobe as a detached tree and attaches it to the parent at the end.
 * Background, controls and tabs come first, then the frame, the cell template, the two grids and
 * the book, so later parts draw over earlier ones. The CostumeScreen component collects pointers
 * to the parts, and the button handlers call back into it. Both grids and the book start hidden;
 * the screen switches them on, and the grids clone their cells from the template when they first
 * wake.
 */
#include "screens/costume_screen_builder.h"

#include <memory>
#include <string>

#include "engine/button.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/text.h"
#include "screens/costume_book.h"
#include "screens/costume_book_builder.h"
#include "screens/costume_grid_builder.h"
#include "screens/costume_lists.h"
#include "screens/costume_screen.h"
#include "screens/costume_select_button.h"
#include "ui/ui_animation.h"

namespace tw {
namespace {

// Scene values of the wardrobe, in canvas units of the 1080 x 1920
// reference. Heights are measured from the bottom edge, clear of the
// bottom banner, or from the top edge where they say so.
struct WardrobeLayout {
    // A place is an anchor in the parent, an offset from it and a size: this control's centre lies
    // 80 right of and 80 below the top left corner.
    ui::Place back{{0, 1}, {80, -80}, {110, 110}};
    ui::Place title{{0.5f, 1}, {0, -80}, {700, 100}};
    // The tabs and the book control, in one row under the title.
    float tabsFromTop = 230;
    Vector2 tab{400, 140};
    // The row leaves gaps of 20: the weapon tab spans -490 to -90, the dress tab -70 to 330 and
    // the book control 350 to 490. Changing one width means moving its neighbours.
    float weaponTabX = -290;
    float dressTabX = 130;
    float bookButtonX = 420;
    Vector2 bookButton{140, 140};
    Vector2 tabBadge{96, 96};
    // The frame around the grids, from above the banner to under the tabs.
    float frameBottom = 200;
    // The tabs are 140 high around 230, so they end 300 below the top, 10 above the frame.
    float frameFromTop = 310;
    float frameWidth = 1040;
    // The random control's row at the frame's foot, inside the rim's band.
    float randomRow = 230;
    Vector2 randomButton{340, 120};
    float randomX = -280;
    float gridFromRim = 64;  // the first row of cells clear of the rim's top band
    // Cell size, spacing, columns and padding. A row needs 6 * 140 + 5 * 10 + 2 * 16 = 922, which
    // fits the viewport's width of 1040 - 100 = 940.
    ScrollGridLayout grid{{140, 140}, {10, 12}, 6, 16};
    float iconInset = 13;
    float dressIconOverhang = 6;  // dress icons reach a little past their area
    Vector2 selectedMark{60, 60};
    Vector2 newBadge{80, 80};
    // The book covers the tabs and the frame.
    float bookFromTop = 145;
};

constexpr float kCanvasHeight = 1920;  // the reference, for the book's nominal size

// Starts hidden, for the screen or the cell to show when something is new. Neither image nor label
// takes presses, so a tap on the badge reaches the tab or cell under it.
Node& NewBadge(Node& parent, std::string name, const ui::Place& place, const AtlasSetting& art) {
    Node& badge = ui::Box(parent, std::move(name), place);
    ui::AddImage(badge, ui::Palette::Danger, WardrobeSprite(art, "new_badge")).raycastTarget = false;
    Text& label = ui::AddText(ui::Stretch(badge, "Label"), "NEW", ui::FontSize::Small * 2 / 3);
    label.raycastTarget = false;
    badge.SetActive(false);
    return badge;
}

Node& CellTemplate(Node& parent, const WardrobeLayout& layout, const AtlasSetting& art) {
    Node& cell = ui::Box(parent, "CostumeCell", {{0.5f, 0.5f}, {0, 0}, layout.grid.cellSize});
    ui::AddImage(cell, Color::White(), WardrobeSprite(art, "wardrobe_cell"));
    cell.AddComponent<Button>();
    auto& press = cell.AddComponent<UIAnimation>();
    press.settings.onlyButton = true;
    Node& area = ui::Stretch(cell, "IconArea");
    area.Transform().SetInsets(layout.iconInset, layout.iconInset, layout.iconInset, layout.iconInset);
    Node& icon = ui::Stretch(area, "Icon");
    const float o = -layout.dressIconOverhang;
    // Negative insets grow the icon 6 units past its area on three sides, which leaves 13 - 6 = 7
    // to the cell's edge; the fourth side stays on the area's edge.
    icon.Transform().SetInsets(o, o, o, 0);
    Image& iconImage = ui::AddImage(icon, Color::White());
    iconImage.preserveAspect = true;
    iconImage.raycastTarget = false;
    Node& unlock = ui::Stretch(cell, "Unlock");
    const Sprite* rim = WardrobeSprite(art, "cell_unlock");
    // With no sprite the image is made fully transparent, as a plain white one would hide the icon
    // beneath it.
    ui::AddImage(unlock, rim ? Color::White() : Color(0, 0, 0, 0), rim).raycastTarget = false;
    Node& selected = ui::Box(cell, "SelectedImage", {{1, 0}, {-24, 24}, layout.selectedMark});
    ui::AddImage(selected, ui::Palette::Reward, WardrobeSprite(art, "selected_mark")).raycastTarget = false;
    selected.SetActive(false);
    NewBadge(cell, "NewImage", {{1, 1}, {-18, -18}, layout.newBadge}, art);
    auto& button = cell.AddComponent<CostumeSelectButton>();
    // Comes after all the children are in place, since it binds to parts of this cell. The lock
    // look is not set here: CostumeLists copies it from the screen's settings to each clone.
    button.BindParts();
    cell.SetActive(false);
    return cell;
}

Node& Tab(Node& parent, std::string name, std::string text, float x, const WardrobeLayout& layout,
          const AtlasSetting& art, std::string_view sprite, Color color, std::function<void()> onClick) {
    Node& tab = ui::TextButton(parent, std::move(name), std::move(text),
                               {{0.5f, 1}, {x, -layout.tabsFromTop}, layout.tab}, color, std::move(onClick));
    // A found sprite is drawn in white so the button's colour does not tint it; otherwise the
    // coloured button stays as it is.
    if (const Sprite* s = WardrobeSprite(art, sprite)) {
        Image* image = tab.GetComponent<Image>();
        image->sprite = s;
        image->color = Color::White();
    }
    return tab;
}

CostumeLists& Grid(Node& parent, std::string name, CostumeType kind, CostumeScreen& screen,
                   const WardrobeLayout& layout, const AtlasSetting& art) {
    Node& root = ui::Stretch(parent, std::move(name));
    root.SetActive(false);  // the wardrobe wakes it, and it makes its cells
    auto& grid = root.AddComponent<CostumeLists>();
    grid.costumeType = kind;
    // Must be set before the grid wakes, because its Awake reaches the cell template through the
    // screen and makes no cells without it.
    grid.screen = &screen;
    grid.costumeList = &ScrollGrid(root, "Scroll", {{0.5f, 0.5f}, {0, 0}, {layout.frameWidth - 100, 100}}, layout.grid);
    // The root fills the screen, so these margins count from the screen's edges: 200 + 230 = 430
    // below and 310 + 64 = 374 above, or 1116 high on the 1920 canvas.
    SpanHeight(*grid.costumeList->Parent(), layout.frameBottom + layout.randomRow, layout.frameFromTop + layout.gridFromRim);
    // The middle of the random row: 200 + 115 = 315, so the button, 120 high, runs from 255 to 375
    // and stays under the grid's lower edge at 430.
    const float rowY = layout.frameBottom + layout.randomRow / 2;
    Node& random = ui::TextButton(root, "RandomButton", "RANDOM",
                                  {{0.5f, 0}, {layout.randomX, rowY}, layout.randomButton}, ui::Palette::Secondary,
                                  nullptr);
    Node& label = *random.Find("Label");
    // Keeps a square as wide as the button is high, 120, free for the die. The die is centred at
    // 60 and 110 wide, so it spans 5 to 115.
    label.Transform().SetInsets(layout.randomButton.y, 10, 0, 0);
    label.GetComponent<Text>()->fontSize = ui::FontSize::Body;
    Node& die = ui::Box(random, "Die", {{0, 0.5f}, {layout.randomButton.y / 2, 0}, {110, 110}});
    ui::AddImage(die, Color::White(), WardrobeSprite(art, "random_button")).raycastTarget = false;
    // Shares the die's centre but is 140 wide, so it shows 15 units past it on each side.
    Node& mark = ui::Box(random, "RandomSelected", {{0, 0.5f}, {layout.randomButton.y / 2, 0}, {140, 140}});
    ui::AddImage(mark, ui::Palette::Gold, WardrobeSprite(art, "random_selected")).raycastTarget = false;
    mark.SetActive(false);
    grid.randomButton = random.GetComponent<Button>();
    grid.randomSelectedImage = &mark;
    return grid;
}

}  // namespace

Node& BuildCostumeScreen(Node& parent) {
    const WardrobeLayout layout;
    auto tree = ui::ScreenRoot("CostumeScreen");
    Node& root = *tree;
    auto& screen = root.AddComponent<CostumeScreen>();
    screen.settings.art = WardrobeArt();
    // A reference to the screen's own setting, which keeps the atlas loaded for as long as the
    // screen lives.
    const AtlasSetting& art = screen.settings.art;
    ui::AddImage(ui::Stretch(root, "Background"), ui::Palette::Backdrop);

    // The handlers hold a reference to the screen component, which belongs to the same tree as the
    // buttons and keeps its address when the tree is attached.
    ui::TextButton(root, "BackButton", "\u25C0", layout.back, ui::Palette::Secondary,
                   [&screen] { screen.OnClickBackButton(); });
    ui::Label(root, "Title", "WARDROBE", layout.title, ui::FontSize::Heading, ui::Palette::Gold);

    Node& weaponTab = Tab(root, "WeaponTab", "WEAPONS", layout.weaponTabX, layout, art, "tab_weapon",
                          ui::Palette::Secondary, [&screen] { screen.OnClickWeaponTab(true); });
    Node& dressTab = Tab(root, "DressTab", "DRESSES", layout.dressTabX, layout, art, "tab_dress",
                         ui::Palette::Primary, [&screen] { screen.OnClickDressTab(true); });
    for (Node* tab : {&weaponTab, &dressTab}) tab->Find("Label")->GetComponent<Text>()->fontSize = ui::FontSize::Body;
    const ui::Place badge{{1, 1}, {-20, -14}, layout.tabBadge};
    Node& weaponBadge = NewBadge(weaponTab, "NewIcon", badge, art);
    Node& dressBadge = NewBadge(dressTab, "NewIcon", badge, art);
    Node& bookButton = ui::TextButton(root, "BookButton", "", {{0.5f, 1}, {layout.bookButtonX, -layout.tabsFromTop},
                                                               layout.bookButton},
                                      ui::Palette::PanelEdge, [&screen] { screen.OnClickBookButton(); });
    if (const Sprite* s = WardrobeSprite(art, "book_button")) {
        bookButton.GetComponent<Image>()->sprite = s;
        bookButton.GetComponent<Image>()->color = Color::White();
    } else {
        // The button is made with an empty label because the sprite speaks for itself; the word
        // appears only without it.
        bookButton.Find("Label")->GetComponent<Text>()->text = "BOOK";
    }

    Node& frame = ui::Box(root, "Frame", {{0.5f, 0.5f}, {0, 0}, {layout.frameWidth, 100}});
    // Replaces the placeholder height of 100: on the 1920 canvas the frame is 1920 - 200 - 310 =
    // 1410 high, and it follows the height of other screens.
    SpanHeight(frame, layout.frameBottom, layout.frameFromTop);
    Node& paper = ui::Stretch(frame, "Paper");
    paper.Transform().SetInsets(40, 40, 40, 40);  // under the rim, clear of its rounded corners
    ui::AddImage(paper, ui::Palette::Panel);
    if (const Sprite* rim = WardrobeSprite(art, "wardrobe_frame"))
        ui::AddImage(ui::Stretch(frame, "Rim"), Color::White(), rim).raycastTarget = false;

    // One template serves both grids. It hangs on the root rather than in a grid, where Awake
    // would count it as a cell.
    screen.costumeSelectButtonPrefab = &CellTemplate(root, layout, art);
    screen.weaponLists = &Grid(root, "WeaponLists", CostumeType::Weapon, screen, layout, art);
    screen.dressLists = &Grid(root, "DressLists", CostumeType::Dress, screen, layout, art);

    CostumeBookLayout book;
    // The width matters to the book's builder, which derives its heading and grid widths from it.
    // The height, 1920 - 200 - 145 = 1575, is only nominal and is replaced by SpanHeight below.
    book.place = {{0.5f, 0.5f}, {0, 0}, {layout.frameWidth, kCanvasHeight - layout.frameBottom - layout.bookFromTop}};
    book.backButton = false;  // the wardrobe's back control leaves the book
    book.lockLook = screen.settings.lockLook;
    screen.costumeBook = &BuildCostumeBook(root, book, art);
    // Starting 145 below the top, the book covers the tabs, which begin at 160, but leaves the
    // title and the back control visible, as they end at 130 and 135.
    SpanHeight(screen.costumeBook->GetNode(), layout.frameBottom, layout.bookFromTop);

    screen.weaponTab = &weaponTab;
    screen.dressTab = &dressTab;
    screen.weaponTabNewIcon = &weaponBadge;
    screen.dressTabNewIcon = &dressBadge;
    // Attached last, with the screen's pointers filled: its Awake switches on the grids, and they
    // need the template at once.
    return parent.AddChild(std::move(tree));
}

}  // namespace tw
