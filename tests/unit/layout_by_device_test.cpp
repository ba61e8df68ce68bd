// Per-device-class layout corrections, edge insets and the root canvas.
#include <gtest/gtest.h>

#include "core/game_manager.h"
#include "engine/canvas.h"
#include "engine/device.h"
#include "engine/node.h"
#include "support/ui_scene.h"
#include "ui/common_canvas.h"
#include "ui/rect_transform_by_resolution.h"
#include "ui/rect_transform_offsets.h"
#include "ui/ui_animation.h"

namespace tw {
namespace {

// A scene whose device has the given drawing area, measured as at start.
class DeviceClassTest : public ::testing::Test {
protected:
    void Screen(int width, int height) {
        // Assigning alone would build the new scene first and destroy the old one after it, so the
        // old scene's reset would undo the new screen size.
        ui.reset();  // its end resets the device
        ui = std::make_unique<test::UiScene>(width, height);
        GameManager::MeasureScreen();
    }
    Node& Element(Vector2 position, Vector2 size) {
        return test::UiScene::Box(*ui->canvasNode, "Element", position, size);
    }
    // gtest calls this before it destroys the fixture's members, so the run state is reset while
    // the scene still exists.
    void TearDown() override { GameManager::ResetRunState(); }
    std::unique_ptr<test::UiScene> ui;
};

// Gives one element values for all three classes, so a test sees which set is taken. A zero
// component keeps the element's own value: at {40, 500}, {0, 300} gives {40, 300} and {-50, 0}
// gives {-50, 500}. The 4:3 class gets no scale here, so its scale stays 1.
RectTransformByResolution& WithOverrides(Node& node) {
    auto& r = node.AddComponent<RectTransformByResolution>();
    r.posGalaxy = {0, 300};
    r.scaleGalaxy = 0.9f;
    r.posGalaxyTab = {0, 120};
    r.scaleGalaxyTab = 0.8f;
    r.sizeGalaxyTab = {700, 0};
    r.posIpad = {-50, 0};
    r.offsetHorizontalIpad = {0, 0};
    return r;
}

TEST_F(DeviceClassTest, TheCommonPhoneShapeKeepsEverythingButCountsAsApplied) {
    Screen(1080, 1920);
    Node& e = Element({40, 500}, {600, 200});
    auto& r = WithOverrides(e);
    ui->Frame();
    // The flag is set although no value changed: it records that the choice was made, not that
    // something moved.
    EXPECT_TRUE(r.applied);
    EXPECT_EQ(e.Transform().anchoredPosition, (Vector2{40, 500}));
    EXPECT_EQ(e.Transform().localScale.x, 1);
}

TEST_F(DeviceClassTest, EachClassTakesItsOwnValuesAndZerosKeepTheScreens) {
    struct Case {
        int width, height;
        Vector2 pos;
        float scale;
        Vector2 size;
    };
    const Case cases[] = {
        {1440, 3040, {40, 300}, 0.9f, {600, 200}},   // tall phone
        {1200, 1920, {40, 120}, 0.8f, {700, 200}},   // 16:10 tablet: x and height kept
        {1536, 2048, {-50, 500}, 1, {600, 200}},     // 4:3 tablet: only the x
    };
    // Height over width is about 2.11, 1.6 and 1.33. Each round builds a new scene, so no element
    // carries over values from the round before.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        Screen(c.width, c.height);
        Node& e = Element({40, 500}, {600, 200});
        WithOverrides(e);
        ui->Frame();
        EXPECT_EQ(e.Transform().anchoredPosition, c.pos);
        EXPECT_FLOAT_EQ(e.Transform().localScale.x, c.scale);
        EXPECT_FLOAT_EQ(e.Transform().localScale.z, c.scale);
        EXPECT_EQ(e.Transform().sizeDelta, c.size);
    }
}

TEST_F(DeviceClassTest, AppliedOnceForTheLifeOfTheElement) {
    Screen(1200, 1920);
    Node& e = Element({40, 500}, {600, 200});
    auto& r = WithOverrides(e);
    r.Init();
    e.Transform().anchoredPosition = {10, 10};  // moved by the screen afterwards
    // Applying the overrides again would put y back to 120, so {10, 10} must outlast this call,
    // the hide and show, and the frame.
    r.Init();
    e.SetActive(false);
    e.SetActive(true);
    ui->Frame();
    EXPECT_EQ(e.Transform().anchoredPosition, (Vector2{10, 10}));
}

TEST_F(DeviceClassTest, InsetsMoveOnlyTheirOwnEdge) {
    Screen(1536, 2048);
    Node& e = test::UiScene::Box(*ui->canvasNode, "Stretched", {0, 0}, {0, 0});
    e.Transform().anchorMin = {0, 0};
    e.Transform().anchorMax = {1, 1};
    // Insets are distances from the anchors, so the anchors have to be set first. The order is
    // left, right, top, bottom.
    e.Transform().SetInsets(10, 20, 30, 40);
    auto& r = e.AddComponent<RectTransformByResolution>();
    r.offsetHorizontalIpad = {100, 0};  // left only
    r.offsetVerticalIpad = {0, 200};    // bottom only
    r.Init();
    const RectTransform& t = e.Transform();
    EXPECT_FLOAT_EQ(t.Left(), 100);
    EXPECT_FLOAT_EQ(t.Right(), 20);
    EXPECT_FLOAT_EQ(t.Top(), 30);
    EXPECT_FLOAT_EQ(t.Bottom(), 200);

    RectTransform plain;
    plain.anchorMin = {0, 0};
    plain.anchorMax = {1, 1};
    // An off-centre pivot shows whether the opposite edge really stays. Taking the right inset
    // from 2 to 50 narrows the rectangle by 48, so the pivot point must move left by 0.2 * 48 =
    // 9.6 to leave the left edge at 1.
    plain.pivot = {0.2f, 0.7f};
    plain.SetInsets(1, 2, 3, 4);
    RectTransformOffsets::SetRight(plain, 50);
    RectTransformOffsets::SetTop(plain, 60);
    EXPECT_FLOAT_EQ(plain.Left(), 1);
    EXPECT_FLOAT_EQ(plain.Right(), 50);
    EXPECT_FLOAT_EQ(plain.Top(), 60);
    EXPECT_FLOAT_EQ(plain.Bottom(), 4);
}

TEST_F(DeviceClassTest, ATweenEnabledBeforeTheFirstFrameStartsFromTheOverrides) {
    Screen(1200, 1920);
    auto tree = std::make_unique<Node>("Tweened");
    Node& e = *tree;
    e.Transform().anchoredPosition = {40, 500};
    // The tween comes first on the node, so it is enabled before the overrides' own start.
    auto& tween = e.AddComponent<UIAnimation>();
    auto& r = e.AddComponent<RectTransformByResolution>();
    // The node is still outside the scene, so these values are in place before AddChild enables
    // the components.
    r.posGalaxyTab = {0, 120};
    r.scaleGalaxyTab = 0.8f;
    ui->canvasNode->AddChild(std::move(tree));
    EXPECT_TRUE(r.applied);
    // No frame has run yet. A tween that read the transform before the overrides were applied
    // would hold {40, 500} and scale 1 as its start.
    EXPECT_EQ(tween.InitPos(), (Vector2{40, 120}));
    EXPECT_FLOAT_EQ(tween.InitScale(), 0.8f);
}

TEST(CommonCanvasTest, ShowsTheLogoWakesThePreloadsAndHidesThemInItsFirstFrame) {
    test::UiScene ui(1080, 1920);
    auto tree = std::make_unique<Node>("Root");
    auto& canvas = tree->AddComponent<Canvas>();
    auto& common = tree->AddComponent<CommonCanvas>();
    Node& logo = tree->CreateChild("Logo");
    logo.SetActive(false);
    Node& popup = tree->CreateChild("Popup");
    popup.SetActive(false);
    // Counts its wake-ups. Its node starts inactive, so a count of 1 means the canvas switched the
    // popup on for a moment.
    struct Wakes : CloneableComponent<Wakes> {
        int awakened = 0;
        void Awake() override { ++awakened; }
    };
    auto& wakes = popup.AddComponent<Wakes>();
    common.logoScreen = &logo;
    common.preloadObjects = {&popup};
    // Joining the scene wakes the canvas, so logoScreen and preloadObjects must be set before
    // this.
    ui.scene.Root().AddChild(std::move(tree));
    EXPECT_EQ(CommonCanvas::instance, &common);
    EXPECT_EQ(CommonCanvas::CanvasScaler(), &canvas);
    EXPECT_TRUE(logo.ActiveInHierarchy());
    EXPECT_EQ(wakes.awakened, 1);
    ui.Frame();
    EXPECT_FALSE(popup.ActiveSelf());
    EXPECT_TRUE(logo.ActiveInHierarchy());

    Node& second = ui.scene.Root().CreateChild("SecondCanvas");
    // This node is already live, so the component wakes at once, finds an instance in place and
    // hides its own node.
    second.AddComponent<CommonCanvas>();
    EXPECT_FALSE(second.ActiveSelf());
    EXPECT_EQ(CommonCanvas::instance, &common);
}

TEST(CommonCanvasTest, SizeIsTheCanvasInCanvasUnits) {
    EXPECT_EQ(CommonCanvas::Size(), (Vector2{1080, 1920}));  // none yet: the reference
    test::UiScene ui(540, 1170);
    Node& root = ui.scene.Root().CreateChild("Root");
    root.AddComponent<Canvas>();
    root.AddComponent<CommonCanvas>();
    // The scale is 1080 / 540 = 2, and the height follows it: 1170 * 2 = 2340.
    EXPECT_EQ(CommonCanvas::Size(), (Vector2{1080, 2340}));  // width matched
}

}  // namespace
}  // namespace tw
