/*
 * Builds the costume book's node tree, hidden, and fills in its CostumeBook component along the
 * way. The root catches presses and carries the paper, an optional rim and a face laid out inside
 * the rim, which holds the title, bar, count, grid and back control. No costume is placed here:
 * the book receives an empty grid and one inactive template cell that stands outside that grid.
 * The same atlas setting supplies the sprites and is kept in the book's settings.
 */
#include "screens/costume_book_builder.h"

#include <string>

#include "engine/button.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/text.h"
#include "screens/costume_book.h"
#include "screens/costume_book_element.h"
#include "screens/costume_grid_builder.h"

namespace tw {
namespace {

Node& CellTemplate(Node& parent, const CostumeBookLayout& layout, const AtlasSetting& art) {
    Node& cell = ui::Box(parent, "BookCell", {{0.5f, 0.5f}, {0, 0}, layout.cell});
    ui::AddImage(cell, Color::White(), WardrobeSprite(art, "book_cell"));
    Node& area = ui::Stretch(cell, "IconArea");
    area.Transform().SetInsets(layout.iconInset, layout.iconInset, layout.iconInset, layout.iconInset);
    Node& icon = ui::Stretch(area, "Icon");
    Image& iconImage = ui::AddImage(icon, Color::White());
    iconImage.preserveAspect = true;
    iconImage.raycastTarget = false;
    auto& element = cell.AddComponent<CostumeBookElement>();
    element.lockLook = layout.lockLook;
    // Runs once the Icon child and both images exist, because it looks them up in the tree and
    // would store null for a part not made yet.
    element.BindParts();
    cell.SetActive(false);
    return cell;
}

}  // namespace

CostumeBook& BuildCostumeBook(Node& parent, const CostumeBookLayout& layout, AtlasSetting art) {
    // Only a setting with neither an atlas nor a folder name is replaced; a caller's setting that
    // names a folder is kept even when its atlas is missing.
    if (!art.Get() && art.Folder().empty()) art = WardrobeArt();
    Node& root = ui::Box(parent, "CostumeBook", layout.place);
    // Switched off before the component is added, so the book does not wake while its fields are
    // still unset.
    root.SetActive(false);
    auto& book = root.AddComponent<CostumeBook>();
    book.settings.lockLook = layout.lockLook;
    book.settings.art = art;
    const Vector2 page = layout.place.size;

    // The page swallows presses, so nothing under the book reacts.
    ui::AddImage(root, Color(0, 0, 0, 0));
    Node& paper = ui::Stretch(root, "Page");
    paper.Transform().SetInsets(layout.pageInset, layout.pageInset, layout.pageInset, layout.pageInset);
    ui::AddImage(paper, ui::Palette::Panel).raycastTarget = false;
    // Without the sprite no Frame node is made, since a plain white image would cover the paper.
    if (const Sprite* rim = WardrobeSprite(art, "book_frame"))
        ui::AddImage(ui::Stretch(root, "Frame"), Color::White(), rim).raycastTarget = false;
    // The heading, the count and the grid stand in the part the rim leaves
    // open, on the paper, whatever the book's size.
    Node& face = InsideRim(root, "Face");
    // The rim takes 0.0625 of the width on each side: a page 1000 wide leaves 875, the wardrobe's
    // page of 1040 leaves 910.
    const float faceWidth = page.x * (1 - 2 * kRimOpening);
    ui::Label(face, "Title", "COSTUME BOOK", {{0.5f, 1}, {0, -layout.titleFromTop}, {faceWidth - 40, 90}},
              ui::FontSize::Heading, ui::Palette::TextDark);
    // Centres bar, gap and count as one group: 600 + 20 + 200 = 820, so the bar's centre lies at
    // -410 + 300 = -110 and the count's at 310.
    const float barX = -(layout.bar.x + layout.countWidth + layout.countGap) / 2 + layout.bar.x / 2;
    Node& bar = ui::Box(face, "AchieveBar", {{0.5f, 1}, {barX, -layout.barFromTop}, layout.bar});
    ui::AddImage(bar, ui::Palette::PanelEdge);
    Node& fill = ui::Stretch(bar, "Fill");
    fill.Transform().SetInsets(6, 6, 6, 6);
    Image& fillImage = ui::AddImage(fill, ui::Palette::Gold);
    fillImage.type = Image::Type::Filled;
    fillImage.fillMethod = Image::FillMethod::Horizontal;
    fillImage.fillOrigin = Image::Left;
    fillImage.fillAmount = 0;
    Node& count = ui::Label(face, "AchieveText", "0/0",
                            {{0.5f, 1}, {barX + layout.bar.x / 2 + layout.countGap + layout.countWidth / 2,
                                         -layout.barFromTop},
                             {layout.countWidth, 70}},
                            ui::FontSize::Body, ui::Palette::TextDark);

    const float footer = layout.backButton ? layout.footerHeight : 20;
    ScrollGridLayout grid;
    grid.cellSize = layout.cell;
    grid.spacing = {layout.cellSpacing, layout.cellSpacing};
    grid.columns = layout.columns;
    grid.padding = layout.gridPadding;
    Node& elements = ScrollGrid(face, "Elements", {{0.5f, 0.5f}, {0, 0}, {faceWidth - 20, 100}}, grid);
    // ScrollGrid returns the inner content, so its parent is the viewport. This replaces the
    // placeholder height of 100 with the face's height less the footer and the header.
    SpanHeight(*elements.Parent(), footer, layout.headerHeight);

    book.elementParent = &elements;
    book.elementPrefab = &CellTemplate(root, layout, art);
    book.achieveText = count.GetComponent<Text>();
    book.achieveBar = &fillImage;
    if (layout.backButton) {
        Node& back = ui::TextButton(face, "BookBackButton", "BACK", {{0.5f, 0}, {0, footer / 2}, layout.back},
                                    ui::Palette::Secondary, nullptr);
        book.backButton = back.GetComponent<Button>();
    }
    return book;
}

}  // namespace tw
