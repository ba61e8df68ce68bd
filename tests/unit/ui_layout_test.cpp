/*
 * Builds small node trees on a canvas of a chosen pixel size, runs a layout pass and compares the
 * resulting rectangles with sums worked out by hand. A rectangle is its lower-left corner with a
 * width and a height, and y grows upwards, so whatever hangs from a top edge is found by
 * subtracting. Expected values are in canvas units; at 1080 x 1920 these equal pixels and the
 * canvas centre is (540, 960). Several tests change a setting after the first pass, and the change
 * shows in the rectangles only once layout has run again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/canvas.h"
#include "engine/content_size_fitter.h"
#include "engine/device.h"
#include "engine/grid_layout_group.h"
#include "engine/horizontal_layout_group.h"
#include "engine/layout_element.h"
#include "engine/layout_rebuilder.h"
#include "engine/vertical_layout_group.h"
#include "support/ui_scene.h"

namespace tw {
namespace {

using test::UiScene;

void ExpectRect(const Rect& actual, const Rect& expected, const char* what) {
    // Adds the label to each failure below, since the reported line is in this helper and not in
    // the test. The tolerance covers float rounding in the sums.
    SCOPED_TRACE(what);
    EXPECT_NEAR(actual.x, expected.x, 1e-3);
    EXPECT_NEAR(actual.y, expected.y, 1e-3);
    EXPECT_NEAR(actual.width, expected.width, 1e-3);
    EXPECT_NEAR(actual.height, expected.height, 1e-3);
}

// A layout element with fixed answers, standing in for texts and images.
class Sized : public CloneableComponent<Sized>, public ILayoutElement {
public:
    // Without a third argument the flexible size is 0, so the child takes spare room only where
    // the group forces its children to expand.
    Sized(Vector2 min, Vector2 preferred, Vector2 flexible = {}) : min_(min), preferred_(preferred), flexible_(flexible) {}
    // Axis 0 is the width; any other value is taken as the height.
    float MinSize(int axis) const override { return axis == 0 ? min_.x : min_.y; }
    float PreferredSize(int axis) const override { return axis == 0 ? preferred_.x : preferred_.y; }
    float FlexibleSize(int axis) const override { return axis == 0 ? flexible_.x : flexible_.y; }

private:
    Vector2 min_, preferred_, flexible_;
};

// For groups that ask their children for sizes. Where a group leaves sizes alone, the tests use
// plain boxes instead.
Node& SizedChild(Node& parent, const char* name, Vector2 min, Vector2 preferred, Vector2 flexible = {}) {
    Node& n = parent.CreateChild(name);
    n.AddComponent<Sized>(min, preferred, flexible);
    return n;
}

struct PlacementCase {
    // place changes a fresh transform and expected works from the canvas size, so one case serves
    // both screens.
    const char* name;
    std::function<void(RectTransform&)> place;
    std::function<Rect(float w, float h)> expected;  // from the canvas size
};

TEST(RectLayout, AnchorsPivotAndInsetsOnTwoScreens) {
    const std::vector<PlacementCase> cases = {
        {"centred",
         [](RectTransform& t) { t.sizeDelta = {200, 100}; },
         [](float w, float h) { return Rect{w / 2 - 100, h / 2 - 50, 200, 100}; }},
        {"top-right corner, pivot in the corner",
         [](RectTransform& t) {
             // With both anchors and the pivot in the corner, the offset places the rect's own
             // upper-right corner: x is w - 20 - 200 and y is h - 30 - 100.
             t.anchorMin = t.anchorMax = {1, 1};
             t.pivot = {1, 1};
             t.anchoredPosition = {-20, -30};
             t.sizeDelta = {200, 100};
         },
         [](float w, float h) { return Rect{w - 220, h - 130, 200, 100}; }},
        {"bottom bar stretched across",
         [](RectTransform& t) {
             // Where the anchors are apart, sizeDelta is added to the span between them: w - 40
             // wide, with 20 left on each side. Vertically they coincide, so 120 is the plain
             // height.
             t.anchorMin = {0, 0};
             t.anchorMax = {1, 0};
             t.pivot = {0.5f, 0};
             t.anchoredPosition = {0, 50};
             t.sizeDelta = {-40, 120};
         },
         [](float w, float) { return Rect{20, 50, w - 40, 120}; }},
        {"full stretch with insets",
         [](RectTransform& t) {
             // The insets come as left, right, top, bottom, so the rect starts at (10, 40) and
             // loses 30 of the width and 70 of the height. The uneven pivot must not change that.
             t.anchorMin = {0, 0};
             t.anchorMax = {1, 1};
             t.pivot = {0.3f, 0.8f};
             t.SetInsets(10, 20, 30, 40);
         },
         [](float w, float h) { return Rect{10, 40, w - 30, h - 70}; }},
        {"lower-left pivot at the centre anchor",
         [](RectTransform& t) {
             // The offset moves the pivot, here the lower-left corner, away from the canvas
             // centre. The size is left at its initial 100 x 100.
             t.pivot = {0, 0};
             t.anchoredPosition = {10, 10};
         },
         [](float w, float h) { return Rect{w / 2 + 10, h / 2 + 10, 100, 100}; }},
        {"left half by anchors",
         [](RectTransform& t) {
             // With a zero sizeDelta the rect is exactly the span of the anchors, from a quarter
             // to three quarters of the height.
             t.anchorMin = {0, 0.25f};
             t.anchorMax = {0.5f, 0.75f};
             t.sizeDelta = {0, 0};
         },
         [](float w, float h) { return Rect{0, h / 4, w / 2, h / 2}; }},
    };
    // A 540 x 960 window fills the 1080 x 1920 reference at half scale; a tall
    // 1080 x 2400 phone keeps the width and gains height.
    struct Screen {
        int w, h;
        float canvasW, canvasH;
    };
    for (Screen s : {Screen{540, 960, 1080, 1920}, Screen{1080, 2400, 1080, 2400}}) {
        UiScene ui(s.w, s.h);
        std::vector<Node*> nodes;
        // All cases hang side by side under one canvas without a layout group, so none affects
        // another.
        for (auto& c : cases) {
            Node& n = ui.canvasNode->CreateChild(c.name);
            c.place(n.Transform());
            nodes.push_back(&n);
        }
        ui.Layout();
        // The expected rects are computed from the canvas size, so the test stops here if that is
        // already off.
        ASSERT_NEAR(ui.canvas->Size().x, s.canvasW, 1e-3);
        ASSERT_NEAR(ui.canvas->Size().y, s.canvasH, 1e-3);
        for (size_t i = 0; i < cases.size(); ++i) {
            SCOPED_TRACE(testing::Message() << s.w << "x" << s.h);
            ExpectRect(nodes[i]->Transform().worldRect, cases[i].expected(s.canvasW, s.canvasH), cases[i].name);
        }
    }
}

TEST(RectLayout, InsetsReadBackWhateverThePivot) {
    for (Vector2 pivot : {Vector2{0.5f, 0.5f}, Vector2{0, 0}, Vector2{1, 0.25f}}) {
        // A transform without node or parent is enough, because the insets follow from the
        // anchors, pivot, offset and sizeDelta alone.
        RectTransform t;
        t.anchorMin = {0, 0};
        t.anchorMax = {1, 1};
        t.pivot = pivot;
        t.SetInsets(12, 34, 56, 78);
        EXPECT_FLOAT_EQ(t.Left(), 12);
        EXPECT_FLOAT_EQ(t.Right(), 34);
        EXPECT_FLOAT_EQ(t.Top(), 56);
        EXPECT_FLOAT_EQ(t.Bottom(), 78);
        // Changing one inset keeps the others where they were.
        t.SetInsets(t.Left(), t.Right(), 5, t.Bottom());
        EXPECT_FLOAT_EQ(t.Left(), 12);
        EXPECT_FLOAT_EQ(t.Right(), 34);
        EXPECT_FLOAT_EQ(t.Top(), 5);
        EXPECT_FLOAT_EQ(t.Bottom(), 78);
        // The insets take 12 + 34 = 46 from the width and 5 + 78 = 83 from the height.
        Rect r = t.LocalRectIn({0, 0, 1000, 500});
        ExpectRect(r, {12, 78, 1000 - 46, 500 - 83}, "in a parent rect at the origin");
    }
}

TEST(RectLayout, ScaleAppliesAboutThePivotAndCarriesToChildren) {
    UiScene ui(1080, 1920);
    Node& parent = UiScene::Box(*ui.canvasNode, "Parent", {0, 0}, {400, 400});
    // Doubled about its centre pivot, the parent reaches 400 units to each side of the canvas
    // centre instead of 200.
    parent.Transform().localScale = {2, 2, 1};
    Node& child = UiScene::Box(parent, "Child", {50, 0}, {100, 60});
    // The parent's 2 and the child's own 0.5 cancel out in x, so the width stays 100, while the
    // height doubles to 120.
    child.Transform().localScale = {0.5f, 1, 1};
    ui.Layout();
    ExpectRect(parent.Transform().worldRect, {540 - 400, 960 - 400, 800, 800}, "parent");
    // The child's pivot sits 50 units right of the parent's, doubled.
    ExpectRect(child.Transform().worldRect, {540 + 100 - 50, 960 - 60, 100, 120}, "child");
    EXPECT_EQ(child.Transform().worldScale, (Vector2{1, 2}));
    // RectSize leaves scale out of the account, unlike worldRect.
    EXPECT_NEAR(child.Transform().RectSize().x, 100, 1e-4);
    EXPECT_NEAR(child.Transform().RectSize().y, 60, 1e-4);
}

// Tweens hide things by scaling them to 0: the node and what hangs under it
// keep their real sizes, so stretched children and groups do not collapse.
TEST(RectLayout, ScaleZeroKeepsTheUnscaledSizesBelow) {
    UiScene ui(1080, 1920);
    Node& panel = UiScene::Box(*ui.canvasNode, "Panel", {0, 0}, {400, 300});
    Node& inset = panel.CreateChild("Inset");
    inset.Transform().anchorMin = {0, 0};
    inset.Transform().anchorMax = {1, 1};
    // Leaves 400 - 20 = 380 by 300 - 40 = 260.
    inset.Transform().SetInsets(10, 10, 20, 20);
    Node& row = panel.CreateChild("Row");
    row.Transform().anchorMin = {0, 0};
    row.Transform().anchorMax = {1, 1};
    row.Transform().sizeDelta = {};
    // The children ask for nothing, so their widths come from the forced expansion alone: 400
    // shared by two is 200 each.
    row.AddComponent<HorizontalLayoutGroup>().childForceExpandWidth = true;
    Node& a = SizedChild(row, "A", {0, 0}, {0, 0});
    Node& b = SizedChild(row, "B", {0, 0}, {0, 0});
    // Hidden in both axes, hidden in x only, and shown. At scale 0 a size cannot be won back by
    // dividing the world rect by the scale, as that would be 0 / 0.
    for (Vector3 scale : {Vector3{0, 0, 1}, Vector3{0, 1, 1}, Vector3{1, 1, 1}}) {
        SCOPED_TRACE(scale.x * 10 + scale.y);
        panel.Transform().localScale = scale;
        ui.Layout();
        EXPECT_EQ(panel.Transform().RectSize(), (Vector2{400, 300}));
        EXPECT_EQ(inset.Transform().RectSize(), (Vector2{380, 260}));
        EXPECT_NEAR(inset.Transform().worldRect.width, 380 * scale.x, 1e-3);
        for (Node* n : {&a, &b}) EXPECT_NEAR(n->Transform().RectSize().x, 200, 1e-3) << n->Name();
    }
}

// Arranging works on the subtrees that have groups or fitters; a group under
// a plain node that changed this frame still arranges for the new size, and
// one under an inactive node is left alone.
TEST(RectLayout, GroupsBelowPlainNodesFollowTheirChanges) {
    UiScene ui(1080, 1920);
    // The panel has neither group nor fitter; it affects the column only through the column's
    // stretched anchors.
    Node& panel = UiScene::Box(*ui.canvasNode, "Panel", {0, 0}, {600, 200});
    Node& column = panel.CreateChild("Column");
    column.Transform().anchorMin = {0, 0};
    column.Transform().anchorMax = {1, 1};
    column.Transform().sizeDelta = {};
    column.AddComponent<VerticalLayoutGroup>();
    Node& item = SizedChild(column, "Item", {0, 0}, {0, 0});
    Node& off = UiScene::Box(*ui.canvasNode, "Off", {0, 0}, {300, 300});
    off.SetActive(false);
    Node& idle = UiScene::Box(off, "Idle", {0, 0}, {300, 300});
    idle.AddComponent<VerticalLayoutGroup>();
    Node& untouched = UiScene::Box(idle, "Untouched", {10, 10}, {20, 20});
    ui.Layout();
    EXPECT_NEAR(item.Transform().RectSize().x, 600, 1e-3);
    // Only the plain node changes here. The column's group still has to notice and pass the new
    // width on to its item.
    panel.Transform().sizeDelta = {800, 200};
    ui.Layout();
    EXPECT_NEAR(item.Transform().RectSize().x, 800, 1e-3);
    EXPECT_NEAR(item.Transform().worldRect.x, 540 - 400, 1e-3);
    // A group that ran would have placed and sized this child, so the unchanged numbers show that
    // it was left alone.
    EXPECT_EQ(untouched.Transform().anchoredPosition, (Vector2{10, 10}));
    EXPECT_EQ(untouched.Transform().RectSize(), (Vector2{20, 20}));
}

TEST(RectLayout, ForcedRebuildOfANewSubtreePlacesItsAncestorsToo) {
    UiScene ui(540, 960);
    Node& panel = UiScene::Box(*ui.canvasNode, "Panel", {100, 0}, {300, 300});
    // Anchored to the panel's upper-right corner, so its place depends on the panel's rect, and
    // that in turn on the canvas.
    Node& label = UiScene::Box(panel, "Label", {0, 0}, {50, 50}, {1, 1});
    // Nothing was laid out yet: the rebuild of the leaf alone must still see
    // the canvas and the panel where they are.
    LayoutRebuilder::ForceRebuild(label);
    // From the canvas centre: 100 for the panel's offset, 150 to its right edge, back 25 for half
    // the label. The half-scale window still gives a canvas of 1080 x 1920.
    ExpectRect(label.Transform().worldRect, {540 + 100 + 150 - 25, 960 + 150 - 25, 50, 50}, "label");
}

TEST(Canvas, ScaleFactorMatchesWidthHeightOrABlend) {
    struct Case {
        int w, h;
        // A match of 0 follows the width, as in 540 / 1080 = 0.5, and 1 follows the height, as in
        // 2400 / 1920 = 1.25. Halfway the two ratios are multiplied and the root is taken, so it
        // is a geometric mean and not the plain average.
        float match, scale;
    } cases[] = {
        {540, 960, 0, 0.5f},
        {1080, 2400, 0, 1},
        {1080, 2400, 1, 1.25f},
        {1440, 2560, 0, 4.f / 3},
        {1536, 2048, 0.5f, std::sqrt((1536.f / 1080) * (2048.f / 1920))},
    };
    for (const Case& c : cases) {
        UiScene ui(c.w, c.h);
        ui.canvas->matchWidthOrHeight = c.match;
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " match " << c.match);
        EXPECT_NEAR(ui.canvas->ScaleFactor(), c.scale, 1e-4);
        // Whatever the match, canvas units times the factor give the screen's pixels again.
        EXPECT_NEAR(ui.canvas->Size().x * c.scale, c.w, 1e-2);
        EXPECT_NEAR(ui.canvas->Size().y * c.scale, c.h, 1e-2);
    }
}

TEST(Canvas, ConvertsBetweenCanvasUnitsPixelsAndDp) {
    UiScene ui(540, 960);
    // A 540 pixel wide window shows 1080 canvas units, so a unit is half a pixel.
    EXPECT_EQ(ui.canvas->CanvasToScreen({1080, 1920}), (Vector2{540, 960}));
    EXPECT_EQ(ui.canvas->ScreenToCanvas({270, 480}), (Vector2{540, 960}));
    EXPECT_FLOAT_EQ(ui.canvas->CanvasToScreenLength(100), 50);
    EXPECT_FLOAT_EQ(ui.canvas->ScreenToCanvasLength(50), 100);
    EXPECT_FLOAT_EQ(Canvas::PxToDp(100), 100);  // density unknown: 160
    // Density-independent units count 160 to the inch, so 480 dpi makes one of them 3 pixels: 300
    // pixels are 100 and 50 are 150.
    Device::SetDpi(480);
    EXPECT_FLOAT_EQ(Canvas::PxToDp(300), 100);
    EXPECT_FLOAT_EQ(Canvas::DpToPx(50), 150);
    EXPECT_EQ(Canvas::Root(), ui.canvas);
}

TEST(LayoutGroups, RowKeepsOwnSizesWithSpacingPaddingAndAlignment) {
    UiScene ui(1080, 1920);
    Node& row = UiScene::Box(*ui.canvasNode, "Row", {0, 0}, {600, 200});
    auto& group = row.AddComponent<HorizontalLayoutGroup>();
    // With neither control nor forced expansion the group only moves its children, and the sizes
    // given to the boxes stay.
    group.childControlWidth = group.childControlHeight = false;
    group.childForceExpandWidth = group.childForceExpandHeight = false;
    group.spacing = 10;
    // The order is left, right, top, bottom, so the row begins 5 from the left and 7 below the
    // top.
    group.padding = {5, 0, 7, 0};
    Node& a = UiScene::Box(row, "A", {}, {100, 50});
    Node& b = UiScene::Box(row, "B", {}, {60, 40});
    Node& hidden = UiScene::Box(row, "Hidden", {}, {500, 40});
    hidden.SetActive(false);
    Node& c = UiScene::Box(row, "C", {}, {80, 30});
    ui.Layout();
    float left = 540 - 300, top = 960 + 100;
    ExpectRect(a.Transform().worldRect, {left + 5, top - 7 - 50, 100, 50}, "a");
    // Left padding 5, the first box's 100 and one gap of 10 make 115; adding 60 and another gap
    // gives 185 for the next visible box.
    ExpectRect(b.Transform().worldRect, {left + 115, top - 7 - 40, 60, 40}, "b");
    ExpectRect(c.Transform().worldRect, {left + 185, top - 7 - 30, 80, 30}, "c (the inactive child takes no place)");

    // Centred: the block of 100 + 60 + 80 + 2 gaps sits in the middle.
    group.childAlignment = Alignment::MiddleCenter;
    // Uneven padding would push the block away from the row's middle.
    group.padding = {};
    ui.Layout();
    float block = 100 + 60 + 80 + 20;
    ExpectRect(a.Transform().worldRect, {540 - block / 2, 960 - 25, 100, 50}, "a centred");
}

TEST(LayoutGroups, ControlledRowSharesSurplusAndShrinksTowardsMinimum) {
    UiScene ui(1080, 1920);
    Node& row = UiScene::Box(*ui.canvasNode, "Row", {0, 0}, {500, 100});
    auto& group = row.AddComponent<HorizontalLayoutGroup>();
    // Off, so that only children with a flexible size of their own share the surplus; A has none
    // and stays at its preferred 100.
    group.childForceExpandWidth = false;
    group.childForceExpandHeight = true;
    Node& a = SizedChild(row, "A", {50, 10}, {100, 20});
    Node& b = SizedChild(row, "B", {50, 10}, {100, 20}, {1, 0});
    Node& c = SizedChild(row, "C", {50, 10}, {100, 20}, {3, 0});
    ui.Layout();
    // 200 spare units split 1 : 3 between the flexible children; heights fill.
    EXPECT_NEAR(a.Transform().RectSize().x, 100, 1e-3);
    // The preferred widths take 300 of 500. One quarter of the 200 left over is 50, three quarters
    // are 150.
    EXPECT_NEAR(b.Transform().RectSize().x, 150, 1e-3);
    EXPECT_NEAR(c.Transform().RectSize().x, 250, 1e-3);
    EXPECT_NEAR(a.Transform().RectSize().y, 100, 1e-3);
    EXPECT_NEAR(c.Transform().worldRect.xMax(), 540 + 250, 1e-3);

    // 225 units for 300 preferred, 150 minimum: each child gives up half its slack.
    row.Transform().sizeDelta.x = 225;
    ui.Layout();
    for (Node* n : {&a, &b, &c}) EXPECT_NEAR(n->Transform().RectSize().x, 75, 1e-3) << n->Name();
}

TEST(LayoutGroups, ColumnWithFitterGrowsToItsChildren) {
    UiScene ui(1080, 1920);
    // Anchor and pivot both sit at the top, so when the fitter changes the height the top edge
    // stays at 1920 and the column grows downwards. The height of 10 is only a starting value.
    Node& column = UiScene::Box(*ui.canvasNode, "Column", {0, 0}, {300, 10}, {0.5f, 1});
    column.Transform().pivot = {0.5f, 1};
    auto& group = column.AddComponent<VerticalLayoutGroup>();
    group.spacing = 20;
    group.padding = {10, 10, 30, 40};
    // Keeps the items at their own heights, so that the column's height is the plain sum checked
    // below.
    group.childForceExpandHeight = false;
    auto& fitter = column.AddComponent<ContentSizeFitter>();
    fitter.verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    std::vector<Node*> items;
    for (float h : {100.f, 50.f, 70.f}) items.push_back(&SizedChild(column, "Item", {0, h}, {0, h}));
    ui.Layout();
    // Top padding, three items with two gaps and bottom padding: 330 in all.
    float height = 30 + 100 + 20 + 50 + 20 + 70 + 40;
    ExpectRect(column.Transform().worldRect, {540 - 150, 1920 - height, 300, height}, "column");
    // Widths fill the column inside the padding; items stack downwards.
    ExpectRect(items[0]->Transform().worldRect, {400, 1920 - 30 - 100, 280, 100}, "first");
    ExpectRect(items[2]->Transform().worldRect, {400, 1920 - 30 - 100 - 20 - 50 - 20 - 70, 280, 70}, "last");

    // A child appearing later is laid out on the next rebuild.
    items[1]->SetActive(false);
    ui.Layout();
    // The sleeping item gives up its own 50 and also one gap of 20.
    EXPECT_NEAR(column.Transform().RectSize().y, height - 70, 1e-3);
}

TEST(LayoutGroups, GridFillsRowsFromTheChosenCorner) {
    UiScene ui(1080, 1920);
    // Exactly four columns: 4 * 100 + 3 * 10 = 430.
    Node& grid = UiScene::Box(*ui.canvasNode, "Grid", {0, 0}, {430, 10});
    auto& g = grid.AddComponent<GridLayoutGroup>();
    g.cellSize = {100, 50};
    g.spacing = {10, 5};
    g.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    g.constraintCount = 4;
    grid.AddComponent<ContentSizeFitter>().verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    std::vector<Node*> cells;
    // The boxes' own size of 1 x 1 plays no part, since the grid gives each child the cell size.
    for (int i = 0; i < 10; ++i) cells.push_back(&UiScene::Box(grid, "Cell", {}, {1, 1}));
    ui.Layout();
    // A reference and not a copy, so the later checks read the rect as it is after each further
    // layout pass.
    const Rect& box = grid.Transform().worldRect;
    // Ten cells in rows of four need three rows, which makes 160.
    EXPECT_NEAR(box.height, 3 * 50 + 2 * 5, 1e-3);
    for (int i = 0; i < 10; ++i) {
        // Cell 5, for example, is column 1 of row 1: one step of 100 + 10 to the right and one of
        // 50 + 5 down from the top.
        int col = i % 4, row = i / 4;
        SCOPED_TRACE(i);
        ExpectRect(cells[i]->Transform().worldRect,
                   {box.x + col * 110.f, box.yMax() - row * 55.f - 50, 100, 50}, "cell");
    }
    // From the lower-right corner the first cell takes that corner.
    g.startCorner = GridLayoutGroup::Corner::LowerRight;
    ui.Layout();
    // Three steps along is the last column, and the bottom row starts at the box's own y.
    ExpectRect(cells[0]->Transform().worldRect, {box.x + 3 * 110.f, box.y, 100, 50}, "first from lower right");

    // Flexible: as many columns as the width holds (430 holds 3 of 110 plus one 100).
    g.startCorner = GridLayoutGroup::Corner::UpperLeft;
    g.constraint = GridLayoutGroup::Constraint::Flexible;
    // Ten units too few for a fourth column, while three need only 320. The fourth cell therefore
    // starts the second row.
    grid.Transform().sizeDelta.x = 420;
    ui.Layout();
    EXPECT_NEAR(cells[3]->Transform().worldRect.x, box.x + 0, 1e-3);  // wrapped to the second row
    // Three to a row, ten cells take four rows, so the fitter makes the grid 215 high.
    EXPECT_NEAR(grid.Transform().RectSize().y, 4 * 50 + 3 * 5, 1e-3);
}

TEST(LayoutGroups, FitterSizesToPreferredWithStretchedAnchors) {
    UiScene ui(1080, 1920);
    Node& bar = ui.canvasNode->CreateChild("Bar");
    // The horizontal anchors span the whole canvas of 1080, so the fitter cannot simply store 400
    // as sizeDelta; the difference of -680 to the span gives the wanted width.
    bar.Transform().anchorMin = {0, 0};
    bar.Transform().anchorMax = {1, 0};
    bar.AddComponent<Sized>(Vector2{0, 0}, Vector2{400, 90});
    auto& fitter = bar.AddComponent<ContentSizeFitter>();
    fitter.horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    // The two axes are fitted independently: the height follows the minimum of 0 and ignores the
    // preferred 90.
    fitter.verticalFit = ContentSizeFitter::FitMode::MinSize;
    ui.Layout();
    EXPECT_NEAR(bar.Transform().RectSize().x, 400, 1e-3);
    EXPECT_NEAR(bar.Transform().RectSize().y, 0, 1e-3);
}

}  // namespace
}  // namespace tw
