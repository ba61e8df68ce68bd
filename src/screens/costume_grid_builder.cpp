/*
 * Supplies the layout pieces shared by the wardrobe and the costume book: sprite lookup in their
 * atlas, an area clear of a drawn rim, a node stretched to its parent's height, and a vertical
 * scrolling grid. ScrollGrid sets only a fixed size, so callers follow it with SpanHeight on the
 * viewport, which is the returned node's parent.
 */
#include "screens/costume_grid_builder.h"

#include "core/image_manager.h"
#include "engine/content_size_fitter.h"
#include "engine/grid_layout_group.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/scroll_rect.h"

namespace tw {

AtlasSetting WardrobeArt() { return ImageManager::ScreenAtlas("Wardrobe"); }

const Sprite* WardrobeSprite(const AtlasSetting& art, std::string_view name) {
    const SpriteAtlas* atlas = art.Get();
    return atlas ? atlas->Find(name) : nullptr;
}

Node& InsideRim(Node& framed, std::string name) {
    Node& inside = ui::Stretch(framed, std::move(name));
    // Anchors are shares of the parent, so the area follows any later resize: a 1000 x 1500 frame
    // loses 62.5 at each side and 93.75 at top and bottom.
    inside.Transform().anchorMin = {kRimOpening, kRimOpening};
    inside.Transform().anchorMax = {1 - kRimOpening, 1 - kRimOpening};
    inside.Transform().SetInsets(0, 0, 0, 0);
    return inside;
}

// With stretched anchors sizeDelta is added to the parent's height, and the centre moves by half
// the difference of the margins. For bottom 160, top 200 and a parent 1000 high, the node is 640
// high, centred 20 below the middle, and runs from 160 to 800.
void SpanHeight(Node& node, float bottom, float top) {
    RectTransform& t = node.Transform();
    t.anchorMin.y = 0;
    t.anchorMax.y = 1;
    t.pivot.y = 0.5f;
    t.sizeDelta.y = -(bottom + top);
    t.anchoredPosition.y = (bottom - top) / 2;
}

Node& ScrollGrid(Node& parent, std::string name, const ui::Place& place, const ScrollGridLayout& layout) {
    Node& view = ui::Box(parent, std::move(name), place);
    // Transparent, but it catches the drags that fall between the cells.
    ui::AddImage(view, Color(0, 0, 0, 0));
    auto& scroll = view.AddComponent<ScrollRect>();
    scroll.horizontal = false;
    Node& content = view.CreateChild("Content");
    RectTransform& t = content.Transform();
    t.anchorMin = {0, 1};
    t.anchorMax = {1, 1};
    // The top pivot keeps the first row in place while the fitter grows the content downwards.
    // With the default layout, 13 cells make 3 rows: 3 * 150 + 2 * 18 + 2 * 16 = 518 high.
    t.pivot = {0.5f, 1};
    t.anchoredPosition = {0, 0};
    t.sizeDelta = {0, 0};
    auto& grid = content.AddComponent<GridLayoutGroup>();
    grid.cellSize = layout.cellSize;
    grid.spacing = layout.spacing;
    grid.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = layout.columns;
    grid.childAlignment = Alignment::UpperCenter;
    grid.padding = {layout.padding, layout.padding, layout.padding, layout.padding};
    content.AddComponent<ContentSizeFitter>().verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    scroll.SetContent(&content);
    return content;
}

}  // namespace tw
