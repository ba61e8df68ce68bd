// The frame's layout pass re-places only what changed: after any change and
// one frame, every shown rectangle is where a full rebuild puts it.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/content_size_fitter.h"
#include "engine/horizontal_layout_group.h"
#include "engine/layout_rebuilder.h"
#include "engine/node.h"
#include "engine/text.h"
#include "support/ui_scene.h"

namespace tw {
namespace {

using test::UiScene;

// The defaulted comparison is exact, floats included, and covers the node pointer. A frame pass
// must therefore give the very same numbers as a full rebuild, for the same nodes in the same
// order.
struct Placement {
    const Node* node;
    Rect world;
    Vector2 scale, size;
    bool operator==(const Placement&) const = default;
};

// Every shown node's resolved rectangle, in tree order.
std::vector<Placement> Shown(const Node& root) {
    std::vector<Placement> out;
    // A lambda cannot name itself, so it is handed in as `self` to recurse.
    auto visit = [&](auto& self, const Node& n) -> void {
        // Leaves out the whole subtree, so rectangles gone stale under a hidden node are not
        // compared until it is shown again.
        if (!n.ActiveSelf()) return;
        const RectTransform& t = n.Transform();
        out.push_back({&n, t.worldRect, t.worldScale, t.rectSize});
        for (auto& child : n.Children()) self(self, *child);
    };
    visit(visit, root);
    return out;
}

// gtest finds this overload by its name and argument type and uses it to print the elements of a
// failed comparison.
void PrintTo(const Placement& p, std::ostream* os) {
    *os << p.node->Path() << " at " << p.world.x << "," << p.world.y << " " << p.world.width << "x" << p.world.height;
}

class LayoutRebuildTest : public ::testing::Test {
protected:
    LayoutRebuildTest() {
        panel = &UiScene::Box(*ui.canvasNode, "Panel", {0, 0}, {600, 400});
        inner = &UiScene::Box(*panel, "Inner", {50, 20}, {200, 100});
        leaf = &UiScene::Box(*inner, "Leaf", {10, 10}, {40, 40});
        stretch = &UiScene::Box(*panel, "Stretch", {}, {});
        stretch->Transform().anchorMin = {0, 0};
        stretch->Transform().anchorMax = {1, 1};
        // Between full-stretch anchors the size is relative to the parent: 600x400 less 20 each
        // way gives 580x380. A change of the panel's size must therefore reach this node too.
        stretch->Transform().sizeDelta = {-20, -20};
        other = &UiScene::Box(*ui.canvasNode, "Other", {0, 600}, {300, 300});
        hidden = &UiScene::Box(*panel, "Hidden", {-100, -100}, {80, 80});
        hiddenChild = &UiScene::Box(*hidden, "Child", {0, 0}, {20, 20}, {1, 1});
        // Hidden before the first frame, so that frame already runs with this subtree switched
        // off.
        hidden->SetActive(false);
        row = &UiScene::Box(*ui.canvasNode, "Row", {0, -600}, {10, 100});
        row->AddComponent<HorizontalLayoutGroup>().childForceExpandWidth = false;
        // The fitter replaces the width of 10 with the preferred width of the row's content, so a
        // change of text has to travel upward from the label to the row.
        row->AddComponent<ContentSizeFitter>().horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
        label = &row->CreateChild("Label").AddComponent<Text>();
        label->font = test::TestFontPath();
        label->fontSize = 40;
        label->text = "ONE";
        // Settles the first layout, so that a test's change is the only thing left for the next
        // frame to place.
        ui.Frame();
    }
    // After the change and one frame, as a full rebuild has it.
    void ExpectAsFullRebuild(const char* what) {
        ui.Frame();
        // The copy must be taken before ForceRebuild, which writes to the same transforms and
        // would cover up whatever the frame had missed.
        const std::vector<Placement> frame = Shown(*ui.canvasNode);
        LayoutRebuilder::ForceRebuild(*ui.canvasNode);
        EXPECT_EQ(frame, Shown(*ui.canvasNode)) << what;
    }

    // Declared before the pointers and built first, since the constructor hangs its nodes on this
    // scene's canvas. The pointers own nothing.
    UiScene ui{540, 960};
    Node *panel, *inner, *leaf, *stretch, *other, *hidden, *hiddenChild, *row;
    Text* label;
};

TEST_F(LayoutRebuildTest, EveryChangeIsPlacedInTheNextFrame) {
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    // The cases run in order on one tree and their changes add up: `inner` is still scaled when it
    // moves to `other`. Reordering or removing a case changes the start of those after it.
    const Case cases[] = {
        {"a leaf moved", [&] { leaf->Transform().anchoredPosition = {30, -5}; }},
        {"a parent moved", [&] { panel->Transform().anchoredPosition = {40, 80}; }},
        {"a parent resized", [&] { panel->Transform().sizeDelta = {500, 300}; }},
        {"a parent's pivot", [&] { panel->Transform().pivot = {0, 1}; }},
        {"a parent scaled", [&] { inner->Transform().localScale = {2, 0.5f, 1}; }},
        {"anchors", [&] { leaf->Transform().anchorMin = leaf->Transform().anchorMax = {1, 0}; }},
        {"moved to another parent", [&] { inner->SetParent(*other); }},
        {"a new child", [&] { UiScene::Box(*other, "New", {5, 5}, {10, 10}); }},
        {"moved while hidden, then shown", [&] {
             // A frame passes while the moved node is hidden. That frame must not use up the
             // change, or the node would come back at its old place.
             hidden->SetActive(true);
             ui.Frame();
             hidden->SetActive(false);
             hidden->Transform().anchoredPosition = {120, 0};
             ui.Frame();
             hidden->SetActive(true);
         }},
        {"a parent resized under a hidden child that changed", [&] {
             // Here the child and an ancestor both change while the subtree is hidden, so showing
             // it must bring in both.
             hidden->SetActive(false);
             hiddenChild->Transform().sizeDelta = {30, 30};
             panel->Transform().sizeDelta = {640, 420};
             ui.Frame();
             hidden->SetActive(true);
         }},
        {"a label in a fitted row grew", [&] { label->text = "ONE TWO THREE"; }},
        {"the screen turned", [&] { Device::SetScreenSize(960, 540); }},
    };
    for (const Case& c : cases) {
        c.change();
        ExpectAsFullRebuild(c.what);
    }
    // Comparing the two passes would also succeed if neither fitted the row. A width above 200,
    // from a start of 10, shows that the fitting took place.
    EXPECT_GT(row->Transform().rectSize.x, 200) << "the row fits the longer label";
}

// A frame in which nothing changed places nothing anew, and the next change
// is still seen.
TEST_F(LayoutRebuildTest, QuietFramesKeepEveryRectangle) {
    const std::vector<Placement> before = Shown(*ui.canvasNode);
    ui.Frame();
    ui.Frame();
    EXPECT_EQ(Shown(*ui.canvasNode), before);
    leaf->Transform().sizeDelta = {60, 60};
    ui.Frame();
    EXPECT_EQ(leaf->Transform().rectSize, (Vector2{60, 60}));
    // Shows that the comparison can notice a change, so the equality above means something.
    EXPECT_NE(Shown(*ui.canvasNode), before);
}

}  // namespace
}  // namespace tw
