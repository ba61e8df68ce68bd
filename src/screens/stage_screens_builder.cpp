/*
 * Builds the node trees for stage buttons and their containers in code and wires the component
 * pointers that the screens use at run time. BuildStageButton makes one button, BuildStageList
 * arranges ten of them in centred rows, and BuildPageControls adds arrows and dots to a swipe
 * list. The two screen builders combine these under a root that is handed to the canvas as the
 * last step. Numbers start empty and are filled in by StageSelectButton::Init.
 */
#include "screens/stage_screens_builder.h"

#include <memory>
#include <string>

#include "engine/button.h"
#include "engine/grid_layout_group.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/text.h"
#include "screens/menu_sprites.h"
#include "screens/stage_list.h"
#include "screens/stage_list_scroll_rect.h"
#include "screens/stage_screen.h"
#include "screens/stage_select_button.h"
#include "screens/stars.h"
#include "ui/horizontal_slide_list.h"
#include "ui/list_indicator.h"
#include "ui/ui_animation.h"

namespace tw {
namespace {

// The label sits below the centre so that it leaves the upper part of the lock picture free. For a
// 160 by 160 button its offset is -44.8 and its height 67.2.
Text& Number(Node& parent, std::string name, Vector2 size) {
    Node& node = ui::Box(parent, std::move(name), {{0.5f, 0.5f}, {0, -size.y * 0.28f}, {size.x, size.y * 0.42f}});
    return ui::AddText(node, "", ui::FontSize::Small);
}

// A page of a paged list: it starts at its place and moves only when the list turns it.
UIAnimation& PageTween(Node& page) {
    auto& tween = page.AddComponent<UIAnimation>();
    tween.settings.onlyButton = true;
    return tween;
}

// Scene values of the older containers.
struct StageScreensLayout {
    ui::Place card{{0.5f, 0.5f}, {0, 0}, {900, 900}};
    int perPage = 4;
    Vector2 pagePitch{190, 190};
    float arrowY = 0;
    float dotsY = -380;
    Vector2 gridCell{160, 160};
    Vector2 gridSpacing{30, 30};
};

}  // namespace

// The state pictures are siblings under one root, so StageSelectButton can switch between them by
// activating nodes. The parts are stored as raw pointers into this tree and are valid only while
// the tree lives.
StageSelectButton& BuildStageButton(Node& parent, int stage, const ui::Place& place, const StageButtonLayout& layout) {
    Node& root = ui::Box(parent, Concat("Stage", stage), place);
    // A fully transparent image over the whole box takes the press, so the touch area does not
    // depend on which state picture is showing.
    Image& hit = ui::AddImage(root, Color(0, 0, 0, 0));
    hit.raycastTarget = true;
    auto& button = root.AddComponent<StageSelectButton>();
    Button& press = root.AddComponent<Button>();
    // The handler holds a reference to the component on the same node, so that component must
    // outlive it.
    press.onClick = [&button] { button.OnClick(); };

    Node& unlock = ui::Stretch(root, "Unlock");
    AddMenuImage(unlock, "stage_open", layout.openTint);
    Node& number = ui::Stretch(unlock, "Number");
    number.Transform().sizeDelta = {0, -20};
    button.buttonText = &ui::AddText(number, "", ui::FontSize::Heading);
    Node& check = ui::Box(unlock, "Check", {{0.5f, 0.5f}, {0, 0}, layout.size * 0.72f});
    AddMenuImage(check, "stage_check", ui::Palette::Reward);

    Node& lock = ui::Stretch(root, "Lock");
    AddMenuImage(lock, "stage_lock", layout.lockedTint);
    button.lockText = &Number(lock, "LockNumber", layout.size);

    Node& goldLock = ui::Stretch(root, "GoldLock");
    AddMenuImage(goldLock, "stage_gold_lock", layout.goldTint);
    button.goldLockText = &Number(goldLock, "GoldLockNumber", layout.size);

    Node& stars = ui::Box(root, "Stars", {{0.5f, 0}, {0, 10}, {layout.size.x, layout.size.y * 0.25f}});
    // The stars are centred on the middle one: at a width of 160 they stand at -48, 0 and 48, each
    // 44.8 wide, which leaves a gap of 3.2 between them.
    for (int i = 0; i < 3; ++i)
        AddMenuImage(ui::Box(stars, Concat("Star", i), {{0.5f, 0.5f}, {(static_cast<float>(i) - 1) * layout.size.x * 0.3f, 0},
                                                    {layout.size.x * 0.28f, layout.size.y * 0.25f}}),
                  "star_empty", ui::Palette::Gold);
    button.stars = &stars.AddComponent<Stars>();
    stars.SetActive(false);

    button.unlockImage = &unlock;
    button.lockImage = &lock;
    button.goldLockImage = &goldLock;
    button.check = &check;
    // With these two hidden, a new button shows the plain lock until Init picks its state.
    goldLock.SetActive(false);
    unlock.SetActive(false);
    return button;
}

StageList& BuildStageList(Node& parent, const ui::Place& place, int perRow, Vector2 pitch,
                          const StageButtonLayout& layout) {
    Node& root = ui::Box(parent, "StageList", place);
    auto& list = root.AddComponent<StageList>();
    // Rounds up for a part-filled last row: ten buttons at 4 a row give (10 + 3) / 4 = 3 rows.
    // perRow must be above zero, as it divides here and in the loop.
    const int rows = (StageList::kStageCount + perRow - 1) / perRow;
    for (int i = 0; i < StageList::kStageCount; ++i) {
        const int row = i / perRow, column = i % perRow;
        // The last row may be shorter and is centred by its own count. At 4 a row, row 2 holds 10
        // - 8 = 2 buttons, at -0.5 and 0.5 of the pitch.
        const int inRow = std::min(perRow, StageList::kStageCount - row * perRow);
        // Row 0 gets the highest y: three rows stand at one pitch up, zero and one pitch down.
        const Vector2 at{(static_cast<float>(column) - static_cast<float>(inRow - 1) / 2) * pitch.x,
                         (static_cast<float>(rows - 1) / 2 - static_cast<float>(row)) * pitch.y};
        // Slots count from 0 and stages from 1, so slot 0 holds stage 1.
        list.stageButtons[static_cast<size_t>(i)] = &BuildStageButton(root, i + 1, {{0.5f, 0.5f}, at, layout.size}, layout);
    }
    return list;
}

// The arrow handlers keep a reference to the list, and the list keeps a pointer to the indicator,
// so both have to stay alive together.
void BuildPageControls(Node& parent, HorizontalSlideList& list, int pages, float arrowY, float dotsY) {
    constexpr float kArrow = 130;
    // A parent with no positive width of its own, such as a stretched one, gets a half width of
    // 470. A 900 wide parent gives 450, which puts the arrow centres at -385 and 385, their outer
    // edges flush with the parent's.
    const float halfWidth = parent.Transform().sizeDelta.x > 0 ? parent.Transform().sizeDelta.x / 2 : 470;
    auto arrow = [&](std::string name, std::string_view sprite, float x, std::function<void()> onClick) {
        Node& node = ui::Box(parent, std::move(name), {{0.5f, 0.5f}, {x, arrowY}, {kArrow, kArrow}});
        Image& image = AddMenuImage(node, sprite, ui::Palette::Primary);
        image.raycastTarget = true;
        Button& button = node.AddComponent<Button>();
        button.onClick = std::move(onClick);
        button.tintOnPress = true;
    };
    arrow("PrevPageButton", "arrow_left", -halfWidth + kArrow / 2, [&list] { list.OnClickPrevButton(); });
    arrow("NextPageButton", "arrow_right", halfWidth - kArrow / 2, [&list] { list.OnClickNextButton(); });

    constexpr float kDot = 34, kDotPitch = 54;
    // The row is one pitch wide per page. Three pages make it 162 wide, with dots at -54, 0 and
    // 54.
    Node& dots = ui::Box(parent, "PageDots", {{0.5f, 0.5f}, {0, dotsY}, {kDotPitch * static_cast<float>(pages), kDot}});
    auto& indicator = dots.AddComponent<ListIndicator>();
    indicator.thisListColor = ui::Palette::Primary;
    indicator.otherListColor = Color(1, 1, 1, 0.45f);
    for (int i = 0; i < pages; ++i) {
        Node& dot = ui::Box(dots, Concat("Dot", i),
                            {{0.5f, 0.5f}, {(static_cast<float>(i) - static_cast<float>(pages - 1) / 2) * kDotPitch, 0},
                             {kDot, kDot}});
        // Images are added in page order, so the index of an image is the index of its page.
        indicator.indicatorImages.push_back(&AddMenuImage(dot, "page_dot", Color::White()));
    }
    list.indicator = &indicator;
}

// The references taken below stay valid after the final move, since that passes on ownership of
// the root and does not relocate the nodes.
Node& BuildStageScreen(Node& canvas) {
    const StageScreensLayout layout;
    auto tree = ui::ScreenRoot("StageScreen");
    Node& root = *tree;
    auto& screen = root.AddComponent<StageScreen>();
    // StageScreen works out its own page count from this number, so it has to match the perPage
    // used to build the pages below.
    screen.settings.maxStageNumPerList = layout.perPage;
    Node& card = ui::PopupCard(root, layout.card.size);
    ui::Label(card, "Title", "STAGES", {{0.5f, 1}, {0, -70}, {800, 100}}, ui::FontSize::Heading, ui::Palette::TextDark);

    Node& pages = ui::Stretch(card, "Pages");
    auto& list = pages.AddComponent<HorizontalSlideList>();
    // Ten stages at 4 a page give (10 + 3) / 4 = 3 pages, the last with two buttons.
    const int pageCount = (StageList::kStageCount + layout.perPage - 1) / layout.perPage;
    for (int p = 0; p < pageCount; ++p) {
        Node& page = ui::Stretch(pages, Concat("Page", p));
        PageTween(page);
        // Each page holds the challenge's ten buttons and shows its own share of them.
        StageList& stages = BuildStageList(page, {{0.5f, 0.5f}, {0, 0}, {800, 600}}, 2, layout.pagePitch);
        for (int i = 0; i < StageList::kStageCount; ++i) {
            Node& button = stages.stageButtons[static_cast<size_t>(i)]->GetNode();
            // Position of the button within this page; a negative value belongs to an earlier page
            // and 4 or more to a later one. Index 6 on page 1 gives 2, which is column 0 of row 1,
            // at (-95, -95).
            const int onPage = i - p * layout.perPage;
            // Buttons of other pages stay in the list but inactive, so the slots of stageButtons
            // are filled on each page. The new positions replace the five-row layout from
            // BuildStageList and are centred for two rows of two, so they suit a perPage of 4.
            button.SetActive(onPage >= 0 && onPage < layout.perPage);
            if (onPage >= 0 && onPage < layout.perPage)
                button.Transform().anchoredPosition = {(static_cast<float>(onPage % 2) - 0.5f) * layout.pagePitch.x,
                                                       (0.5f - static_cast<float>(onPage / 2)) * layout.pagePitch.y};
        }
    }
    BuildPageControls(card, list, pageCount, layout.arrowY, layout.dotsY);
    screen.stageListParent = &pages;
    return canvas.AddChild(std::move(tree));
}

Node& BuildStageListScrollRect(Node& canvas) {
    const StageScreensLayout layout;
    auto tree = ui::ScreenRoot("StageListScrollRect");
    Node& root = *tree;
    Node& card = ui::PopupCard(root, layout.card.size);
    // The width is four cells and the three gaps between them: 4 * 160 + 3 * 30 = 730.
    Node& grid = ui::Box(card, "Grid", {{0.5f, 1}, {0, -40}, {4 * layout.gridCell.x + 3 * layout.gridSpacing.x, 600}});
    // With the pivot on the top edge, the offset of -40 is measured to the top of the grid, and a
    // change in height extends it downwards.
    grid.Transform().pivot = {0.5f, 1};
    auto& group = grid.AddComponent<GridLayoutGroup>();
    group.cellSize = layout.gridCell;
    group.spacing = layout.gridSpacing;
    group.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    group.constraintCount = StageListScrollRect::kPerRow;
    auto& list = grid.AddComponent<StageList>();
    // The buttons share one position here because the layout group on the grid arranges them.
    for (int i = 0; i < StageList::kStageCount; ++i)
        list.stageButtons[static_cast<size_t>(i)] = &BuildStageButton(grid, i + 1, {{0, 1}, {0, 0}, layout.gridCell});
    auto& scroll = card.AddComponent<StageListScrollRect>();
    scroll.stageListParent = &grid;
    return canvas.AddChild(std::move(tree));
}

}  // namespace tw
