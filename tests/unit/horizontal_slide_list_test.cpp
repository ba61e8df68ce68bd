/*
 * Checks the sideways page list through simulated presses, drags and arrow clicks. A turn changes
 * listIndex, slides the old page out and the new one in, recolours the dots and reports the page
 * to the show event, whose calls collect in told. Build makes the list, its dots and its arrows,
 * shows page 0 and empties told, so it has to run before a test touches list or dots. Time moves
 * on through Frame and Pass, and a turn lasts 0.6 s, so tests wait 0.7 s to see it finished.
 */
#include "ui/horizontal_slide_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/object_pool.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/node.h"
#include "support/screen_scene.h"
#include "ui/list_indicator.h"
#include "ui/ui_animation.h"
#include "ui/ui_kit.h"

namespace tw {
namespace {

// A list of pages across the whole 1080 x 1920 screen, with its arrows and
// three dots, read through the engine's real input.
class SlideListTest : public test::ScreenTest {
protected:
    static constexpr Color kThis = Color::Hex(0xff8a1f);
    static constexpr Color kOther = Color(1, 1, 1, 0.4f);

    HorizontalSlideList* list = nullptr;
    ListIndicator* dots = nullptr;
    std::vector<int> told;

    void SetUp() override {
        ScreenTest::SetUp();
        CanvasNode().CreateChild("ObjectPool").AddComponent<ObjectPool>();
    }
    void Build(int pages) {
        Node& node = ui::Stretch(CanvasNode(), "List");
        list = &node.AddComponent<HorizontalSlideList>();
        // The waits in the tests are chosen around this number: 0.7 s is past a whole turn, and
        // 0.3 s is the halfway point at which the old page goes.
        list->moveAnimTime = 0.6f;
        for (int i = 0; i < pages; ++i) {
            Node& page = ui::Box(node, "Page" + std::to_string(i), {{0.5f, 0.5f}, {0, 0}, {600, 600}});
            auto& tween = page.AddComponent<UIAnimation>();
            tween.settings.onlyButton = true;
            list->listElements.push_back(&tween);
        }
        Node& row = ui::Box(CanvasNode(), "Dots", {{0.5f, 0}, {0, 200}, {300, 40}});
        dots = &row.AddComponent<ListIndicator>();
        dots->thisListColor = kThis;
        dots->otherListColor = kOther;
        // Each dot starts in the other colour, so a lit one must have been coloured by the list.
        for (int i = 0; i < pages; ++i) dots->indicatorImages.push_back(&ui::AddImage(row.CreateChild("Dot"), kOther));
        list->indicator = dots;
        list->AddShowEvent([this](int page) { told.push_back(page); });
        ui::TextButton(CanvasNode(), "Next", ">", {{1, 0.5f}, {-80, 0}, {120, 120}}, ui::Palette::Primary,
                       [this] { list->OnClickNextButton(); });
        ui::TextButton(CanvasNode(), "Prev", "<", {{0, 0.5f}, {80, 0}, {120, 120}}, ui::Palette::Primary,
                       [this] { list->OnClickPrevButton(); });
        list->ShowListElement(0);
        // Drops what the first show may have reported, so told holds just the pages a test itself
        // turns to.
        told.clear();
        Frame();
    }
    void Drag(Vector2 from, Vector2 to) {
        ui->Press(from);
        // The pointer is moved to the midpoint while held, and a frame runs before the release, so
        // the list can see the drag in progress and not only its two ends.
        ui->PointerTo({(from.x + to.x) / 2, (from.y + to.y) / 2}, true);
        Frame();
        ui->Release(to);
    }
    bool PageActive(int i) const { return list->listElements[static_cast<size_t>(i)]->GetNode().ActiveSelf(); }
    Vector2 PagePosition(int i) const {
        return list->listElements[static_cast<size_t>(i)]->GetNode().Transform().anchoredPosition;
    }
    int ActivePages() const {
        int n = 0;
        for (size_t i = 0; i < list->listElements.size(); ++i) n += PageActive(static_cast<int>(i)) ? 1 : 0;
        return n;
    }
};

// Drags in screen pixels (y from the bottom; the band is 384 to 1536).
struct DragCase {
    const char* what;
    Vector2 from, to;
    int page;  // shown once the turn is over; 0: no turn
};

TEST_F(SlideListTest, DragsTurnOnlyWhenLongEnoughAndInsideTheMiddleBand) {
    // From 600 to 550 is 50 pixels and turns; to 551 is 49 and does not, so the threshold itself
    // counts. The slanted drag goes 400 sideways and 900 up and still turns, because only the
    // sideways part is measured. Both ends must lie in the band: one case fails by its press at
    // 1650, another by its release at 300.
    const DragCase cases[] = {
        {"right to left: the next page", {800, 960}, {400, 960}, 1},
        {"left to right: the previous page, wrapping to the last", {300, 960}, {700, 960}, 2},
        {"exactly the threshold turns", {600, 960}, {550, 960}, 1},
        {"one pixel short does not", {600, 960}, {551, 960}, 0},
        {"vertical drags do not", {540, 500}, {540, 1400}, 0},
        {"a press in the top fifth is no swipe", {800, 1650}, {300, 960}, 0},
        {"a release in the bottom fifth is no swipe", {800, 960}, {300, 300}, 0},
        {"slanted drags turn by their sideways part", {900, 500}, {500, 1400}, 1},
        {"over a button on the page it still turns", {1000, 960}, {600, 960}, 1},
    };
    for (const DragCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The shown page and told would carry over from one drag to the next. Calling the pair by
        // hand stays balanced: the first round takes down the scene the framework set up, and the
        // last scene is left for the framework to take down.
        TearDown();  // a fresh scene for each drag
        SetUp();
        Build(3);
        Drag(c.from, c.to);
        Pass(0.7);
        EXPECT_EQ(list->listIndex, c.page);
        EXPECT_EQ(ActivePages(), 1);
        EXPECT_TRUE(PageActive(c.page));
        EXPECT_EQ(PagePosition(c.page), Vector2(0, 0));
        // When no turn happens the event must stay silent; page 0 is not reported again.
        EXPECT_EQ(told, c.page == 0 ? std::vector<int>{} : std::vector<int>{c.page});
    }
}

TEST_F(SlideListTest, ArrowsTurnOnceAPressAndWrapBothWays) {
    Build(3);
    // The click is a press and a release too, which the swipe reading sees as well. With no
    // sideways travel it must not add a second turn to the button's own.
    Click(CanvasNode(), "Next");
    EXPECT_EQ(list->listIndex, 1);  // a tap without a drag: exactly one turn
    Pass(0.7);
    Click(CanvasNode(), "Next");
    Pass(0.7);
    Click(CanvasNode(), "Next");
    Pass(0.7);
    EXPECT_EQ(list->listIndex, 0);  // from the last page to the first
    Click(CanvasNode(), "Prev");
    Pass(0.7);
    EXPECT_EQ(list->listIndex, 2);  // from the first to the last
    // The event receives the index after wrapping: the third Next reports 0 and the Prev after it
    // reports 2.
    EXPECT_EQ(told, (std::vector<int>{1, 2, 0, 2}));
    EXPECT_EQ(ActivePages(), 1);
}

TEST_F(SlideListTest, TheDotsFollowThePageShown) {
    Build(3);
    // Gives one value per dot, so the comparisons also catch a second dot left lit after a turn.
    auto colours = [this] {
        std::vector<bool> lit;
        for (Image* dot : dots->indicatorImages) lit.push_back(dot->color == kThis);
        return lit;
    };
    EXPECT_EQ(colours(), (std::vector<bool>{true, false, false}));
    // Going back from page 0 wraps to page 2, so the last dot lights.
    list->OnClickPrevButton();
    Frame();
    EXPECT_EQ(colours(), (std::vector<bool>{false, false, true}));
    list->ShowListElement(1);
    EXPECT_EQ(colours(), (std::vector<bool>{false, true, false}));
}

TEST_F(SlideListTest, ATurnSlidesTheOldPageOutAndTheNewOneIn) {
    Build(3);
    list->OnClickNextButton();
    Frame();
    EXPECT_TRUE(PageActive(0));
    EXPECT_TRUE(PageActive(1));
    // At 0.2 s the turn is before its 0.3 s midpoint and the old page is still on its way out. The
    // next 0.15 s bring it to 0.35 s, past the midpoint but short of the end, so the new page is
    // still right of the centre.
    Pass(0.2);
    EXPECT_LT(PagePosition(0).x, -1.f);  // leaving to the left
    Pass(0.15);                          // half a turn: the old page is gone
    EXPECT_FALSE(PageActive(0));
    EXPECT_GT(PagePosition(1).x, 1.f);   // arriving from the right
    Pass(0.4);
    EXPECT_EQ(PagePosition(1), Vector2(0, 0));
}

TEST_F(SlideListTest, ASecondTurnWithinHalfATurnKeepsTheFirstPageUp) {
    Build(3);
    list->OnClickNextButton();
    Frame();
    Pass(0.1);
    // The second turn comes 0.1 s into the first, before page 0 is due to be switched off at 0.3
    // s. Its own deactivation, that of page 1, takes the slot.
    list->OnClickNextButton();  // the slot holds one deactivation: page 0's is dropped
    Frame();
    Pass(1.0);
    EXPECT_EQ(list->listIndex, 2);
    // Page 0 stays active even a full second later, next to page 2. A change to how the
    // deactivation is scheduled will show up here first.
    EXPECT_TRUE(PageActive(0));
    EXPECT_FALSE(PageActive(1));
    EXPECT_TRUE(PageActive(2));
    EXPECT_EQ(told, (std::vector<int>{1, 2}));
}

TEST_F(SlideListTest, TheReleaseOfTheTapThatOpenedTheListIsNoSwipe) {
    Build(3);
    list->GetNode().SetActive(false);
    // The press lands while the list is inactive. The release comes 800 pixels to the right, far
    // beyond the threshold, so it would turn the page if the list measured a drag whose press it
    // had not seen.
    ui->Press({100, 960});
    list->GetNode().SetActive(true);  // the list shows between the press and the release
    ui->Release({900, 960});
    Pass(0.7);
    EXPECT_EQ(list->listIndex, 0);
    EXPECT_TRUE(told.empty());
}

TEST_F(SlideListTest, PageIndicesStayInsideTheList) {
    Build(3);
    // Direct indices are clamped, not wrapped: 7 gives the last page, 2, and -1 gives 0, whereas
    // the Prev arrow on page 0 goes to the last page.
    list->ShowListElement(7);
    EXPECT_EQ(list->listIndex, 2);
    list->ShowListElement(-1);
    EXPECT_EQ(list->listIndex, 0);
    EXPECT_EQ(ActivePages(), 1);

    // No pages at all: shows and turns change nothing and divide by nothing.
    list->listElements.clear();
    list->ShowListElement(3);
    list->OnClickNextButton();
    Frame();
    list->OnClickPrevButton();
    Frame();
    EXPECT_EQ(list->listIndex, 0);
}

TEST_F(SlideListTest, InitCollectsPagesAndMakesDotsOnlyWhenThereAreNone) {
    Node& node = ui::Stretch(CanvasNode(), "Auto");
    auto& autoList = node.AddComponent<HorizontalSlideList>();
    autoList.autoAllocate = true;
    // "Arrow" carries a tween like the pages, so the list would take it for one if it were not
    // named in exceptChilds.
    for (const char* name : {"A", "B", "Arrow", "C"}) node.CreateChild(name).AddComponent<UIAnimation>();
    node.CreateChild("Label");  // no tween: no page
    autoList.exceptChilds = {node.Find("Arrow")->GetComponent<UIAnimation>()};
    Node& dotTemplate = ui::Box(CanvasNode(), "DotTemplate", {{0.5f, 0.5f}, {0, 0}, {30, 30}});
    ui::AddImage(dotTemplate, Color::White());
    // The template is hidden, so each dot made from it has to be switched on; the loop below
    // checks that.
    dotTemplate.SetActive(false);
    Node& row = ui::Box(CanvasNode(), "Row", {{0.5f, 0}, {0, 100}, {300, 30}});
    auto& indicator = row.AddComponent<ListIndicator>();
    indicator.indicatorImagePrefab = &dotTemplate;
    autoList.indicator = &indicator;

    autoList.Init();
    ASSERT_EQ(autoList.PageCount(), 3);
    // "C" lands at index 2 because the excluded "Arrow" takes up no place and the order of the
    // children is kept.
    EXPECT_EQ(&autoList.listElements[2]->GetNode(), node.Find("C"));
    ASSERT_EQ(indicator.indicatorImages.size(), 3u);
    for (Image* dot : indicator.indicatorImages) {
        EXPECT_EQ(dot->GetNode().Parent(), &row);
        EXPECT_TRUE(dot->GetNode().ActiveSelf());
    }
    node.CreateChild("D").AddComponent<UIAnimation>();
    // The second Init gives 4 pages and not 3 + 4, so it collects the list afresh instead of
    // adding to it.
    autoList.Init();  // the dots stay, whatever the new number of pages
    EXPECT_EQ(autoList.PageCount(), 4);
    EXPECT_EQ(indicator.indicatorImages.size(), 3u);
    autoList.listElements.clear();
    // Reallocate fills the emptied list by itself, without another Init.
    autoList.Reallocate(0);
    EXPECT_EQ(autoList.PageCount(), 4);
}

}  // namespace
}  // namespace tw
