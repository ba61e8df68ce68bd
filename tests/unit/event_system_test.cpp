/*
 * Checks how pointer and key input turns into selection, clicks, drags and scrolling. The fixture
 * tests build nodes on a canvas, lay them out so that positions are valid, then feed presses and
 * run frames; buttons made by MakeButton write their names to a shared click list. ScrollTest adds
 * a scrollable column of such buttons. The Input tests at the end work without a scene: they feed
 * raw pointer data or SDL events and call BeginFrame, which turns what was fed into the edges of
 * one frame.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/canvas_group.h"
#include "engine/event_system.h"
#include "engine/image.h"
#include "engine/input.h"
#include "engine/scroll_rect.h"
#include "engine/vertical_layout_group.h"
#include "support/ui_scene.h"

namespace tw {
namespace {

using test::UiScene;

// Records the pointer events its node receives.
class Recorder : public CloneableComponent<Recorder>,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler {
public:
    // Only the pointer is kept, so the vector must exist as long as events can arrive, and a clone
    // writes to the same vector. The node's name in each entry shows which node handled the event.
    explicit Recorder(std::vector<std::string>* log) : log_(log) {}
    void OnPointerDown(const PointerEventData&) override { log_->push_back(GetNode().Name() + " down"); }
    void OnPointerUp(const PointerEventData&) override { log_->push_back(GetNode().Name() + " up"); }
    void OnPointerClick(const PointerEventData&) override { log_->push_back(GetNode().Name() + " click"); }

private:
    std::vector<std::string>* log_;
};

// Reads the selection in its Update, as the bout reads taps.
class SelectionReader : public CloneableComponent<SelectionReader> {
public:
    Node* seen = nullptr;
    bool sawPress = false;
    void Update() override {
        // Frames without a press are skipped, so seen keeps the selection as it was during the
        // last press, which may be null.
        if (!Input::PointerDown()) return;
        sawPress = true;
        seen = EventSystem::Current()->CurrentSelected();
    }
};

class EventSystemTest : public ::testing::Test {
protected:
    // The screen is 540 x 960 pixels and the canvas has two units to a pixel. Boxes are given in
    // units from their anchor, pointer positions in pixels from the bottom left, so the screen
    // centre is {270, 480}.
    UiScene ui{540, 960};

    Button& MakeButton(Node& parent, const std::string& name, Vector2 pos, Vector2 size, Vector2 anchor = {0.5f, 0.5f}) {
        Node& n = UiScene::Box(parent, name, pos, size, anchor);
        n.AddComponent<Image>();
        auto& b = n.AddComponent<Button>();
        // The name is captured by value because the parameter is gone when the click comes; the
        // list is reached through this, so the button must not be clicked after the fixture is
        // gone.
        b.onClick = [this, name] { clicks.push_back(name); };
        return b;
    }
    std::vector<std::string> clicks;
};

TEST_F(EventSystemTest, PressOnAButtonSelectsItAndElsewhereSelectsNothing) {
    Button& ok = MakeButton(*ui.canvasNode, "Ok", {0, 0}, {300, 200});
    // A plain image (no button) beside it.
    UiScene::Box(*ui.canvasNode, "Backdrop", {0, -600}, {1080, 400}).AddComponent<Image>();
    ui.Layout();

    ui.Press(ui.CentreOf(ok.GetNode()));
    EXPECT_EQ(ui.events->CurrentSelected(), &ok.GetNode());
    ui.Release(ui.CentreOf(ok.GetNode()));
    EXPECT_EQ(clicks, std::vector<std::string>{"Ok"});
    EXPECT_EQ(ui.events->CurrentSelected(), &ok.GetNode()) << "the selection stays after the click";

    // The backdrop's centre lies 600 units, or 300 pixels, below the screen centre: 480 - 300 =
    // 180.
    ui.Press({270, 180});  // over the backdrop
    EXPECT_EQ(ui.events->CurrentSelected(), nullptr);
    ui.Release({270, 180});
    ui.Tap({5, 950});  // over nothing at all
    EXPECT_EQ(ui.events->CurrentSelected(), nullptr);
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(EventSystemTest, PointerYIsMeasuredFromTheBottom) {
    // A button along the top edge of the screen.
    Button& top = MakeButton(*ui.canvasNode, "Top", {0, -100}, {1080, 200}, {0.5f, 1});
    ui.Layout();
    // The button is 200 units high at the top edge and covers y 860 to 960. With y counted from
    // the top, this tap would hit it and the next one would miss.
    ui.Tap({270, 10});  // near the bottom: misses
    EXPECT_TRUE(clicks.empty());
    ui.Tap({270, 950});  // near the top: hits
    EXPECT_EQ(clicks, std::vector<std::string>{"Top"});
    EXPECT_NEAR(Input::PointerPosition().y, 950, 1e-4);
    (void)top;
}

TEST_F(EventSystemTest, ClickOnlyWhenReleasedOverThePressedButton) {
    Button& a = MakeButton(*ui.canvasNode, "A", {-200, 0}, {200, 200});
    Button& b = MakeButton(*ui.canvasNode, "B", {200, 0}, {200, 200});
    ui.Layout();
    struct Case {
        const char* what;
        Button* pressOn;
        Vector2 releaseAt;
        std::vector<std::string> clicks;
    };
    // The buttons are 100 pixels wide on screen, so a slide of 40 from the centre still ends
    // inside. That case fails to click because of the distance dragged, not because of where it
    // ends.
    const Case cases[] = {
        {"released inside", &a, ui.CentreOf(a.GetNode()), {"A"}},
        {"released outside any button", &a, {270, 900}, {}},
        {"released over another button", &a, ui.CentreOf(b.GetNode()), {}},
        // A drag is no tap, even one that ends on the button it began on.
        {"dragged within it", &a, ui.CentreOf(a.GetNode()) + Vector2{40, 0}, {}},
        {"a wobble under the drag threshold", &a, ui.CentreOf(a.GetNode()) + Vector2{5, 0}, {"A"}},
    };
    for (const Case& c : cases) {
        clicks.clear();
        ui.Press(ui.CentreOf(c.pressOn->GetNode()));
        // The move is fed while still pressed and gets a frame of its own, so the drag is noticed
        // before the release arrives.
        ui.PointerTo(c.releaseAt, true);  // slide there still pressed
        ui.Frame();
        ui.Release(c.releaseAt);
        EXPECT_EQ(clicks, c.clicks) << c.what;
    }
    // A press and release inside one frame is a click too.
    clicks.clear();
    // Both states are fed before a single frame runs. Input that kept only the latest state would
    // lose the press here.
    ui.PointerTo(ui.CentreOf(b.GetNode()), true);
    ui.PointerTo(ui.CentreOf(b.GetNode()), false);
    ui.Frame();
    EXPECT_EQ(clicks, std::vector<std::string>{"B"});
}

TEST_F(EventSystemTest, TopmostTargetWinsAndNonTargetsLetPressesThrough) {
    Button& under = MakeButton(*ui.canvasNode, "Under", {0, 0}, {400, 400});
    // Cover is added after Under, so it lies on top where they overlap.
    Node& cover = UiScene::Box(*ui.canvasNode, "Cover", {0, 0}, {200, 200});
    auto& coverImage = cover.AddComponent<Image>();
    coverImage.color = Color::Clear();  // invisible still blocks
    ui.Layout();
    Vector2 centre = ui.CentreOf(under.GetNode());
    ui.Tap(centre);
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(ui.events->RaycastAt(centre), &cover);

    coverImage.raycastTarget = false;
    ui.Tap(centre);
    EXPECT_EQ(clicks, std::vector<std::string>{"Under"});

    // A group that does not block lets presses through its children as well.
    coverImage.raycastTarget = true;
    // The image is a raycast target again, so only the group's setting can let the tap through to
    // Under.
    cover.AddComponent<CanvasGroup>().blocksRaycasts = false;
    ui.Tap(centre);
    EXPECT_EQ(clicks.size(), 2u);
}

TEST_F(EventSystemTest, InteractableAndGroupsGateClicksAndSelection) {
    Button& b = MakeButton(*ui.canvasNode, "B", {0, 0}, {300, 300});
    ui.Layout();
    // A button that is not interactable is refused twice: no click, and no selection either.
    b.interactable = false;
    ui.Tap(ui.CentreOf(b.GetNode()));
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(ui.events->CurrentSelected(), nullptr);

    b.interactable = true;
    // The group sits on the canvas, above the button, so it has to act on descendants while the
    // button's own flag stays true.
    auto& group = ui.canvasNode->AddComponent<CanvasGroup>();
    group.interactable = false;
    ui.Tap(ui.CentreOf(b.GetNode()));
    EXPECT_TRUE(clicks.empty());
    group.interactable = true;
    ui.Tap(ui.CentreOf(b.GetNode()));
    EXPECT_EQ(clicks, std::vector<std::string>{"B"});
}

TEST_F(EventSystemTest, SelectionIsSetBeforeUpdateAndClearedWhenInactive) {
    Button& pause = MakeButton(*ui.canvasNode, "PauseButton", {0, 0}, {200, 200});
    auto& reader = ui.scene.Root().CreateChild("Reader").AddComponent<SelectionReader>();
    ui.Layout();
    // The press runs one frame. The reader's Update must already see the new selection in it, so
    // the event system has to work before the components update.
    ui.Press(ui.CentreOf(pause.GetNode()));
    ASSERT_TRUE(reader.sawPress);
    ASSERT_NE(reader.seen, nullptr);
    EXPECT_EQ(reader.seen->Name(), "PauseButton");
    ui.Release(ui.CentreOf(pause.GetNode()));

    // No frame runs between hiding the node and the check, so the selection must be gone at once.
    pause.GetNode().SetActive(false);
    EXPECT_EQ(ui.events->CurrentSelected(), nullptr);
    pause.GetNode().SetActive(true);
    EXPECT_EQ(ui.events->CurrentSelected(), nullptr) << "it does not come back by itself";

    // A selected button whose ancestor goes inactive is dropped too, and a
    // destroyed one never dangles.
    ui.Tap(ui.CentreOf(pause.GetNode()));
    ASSERT_EQ(ui.events->CurrentSelected(), &pause.GetNode());
    // Nothing asks for the selection between off and on. It must therefore be dropped by the
    // deactivation itself; a check made only when the selection is read would find the button
    // active again.
    ui.canvasNode->SetActive(false);
    ui.canvasNode->SetActive(true);
    EXPECT_EQ(ui.events->CurrentSelected(), nullptr);
    ui.Tap(ui.CentreOf(pause.GetNode()));
    ASSERT_EQ(ui.events->CurrentSelected(), &pause.GetNode());
    // The frame after Destroy lets the removal take place before the selection is read.
    pause.GetNode().Destroy();
    ui.Frame();
    EXPECT_EQ(ui.events->CurrentSelected(), nullptr);
}

TEST_F(EventSystemTest, ThePressesSelectionHoldsForItsFrameWhenTheClickHidesTheButton) {
    Button& resume = MakeButton(*ui.canvasNode, "ResumeButton", {0, 0}, {300, 200});
    // The click hides its own button, which clears the current selection in the middle of the
    // frame.
    resume.onClick = [&resume] { resume.GetNode().SetActive(false); };
    ui.Layout();
    // Pressed and released between two frames: the click runs in the press's frame.
    const Vector2 centre = ui.CentreOf(resume.GetNode());
    ui.PointerTo(centre, true);
    ui.PointerTo(centre, false);
    ui.Frame();
    EXPECT_FALSE(resume.GetNode().ActiveSelf());
    EXPECT_EQ(ui.events->CurrentSelected(), nullptr);
    // SelectedAtPress keeps what the press selected until the frame ends, so code that runs after
    // the click can still tell that the press landed on a button.
    EXPECT_EQ(ui.events->SelectedAtPress(), &resume.GetNode());
    ui.Frame();
    EXPECT_EQ(ui.events->SelectedAtPress(), nullptr) << "only the press's own frame";
    resume.GetNode().SetActive(true);
    ui.Press(centre);
    EXPECT_EQ(ui.events->SelectedAtPress(), &resume.GetNode());
    ui.Release(centre);
    ui.Press({5, 950});  // a press on nothing selects nothing
    EXPECT_EQ(ui.events->SelectedAtPress(), nullptr);
}

TEST_F(EventSystemTest, DownAndUpGoToTheNearestHandlerClickToTheClickable) {
    std::vector<std::string> log;
    Node& card = UiScene::Box(*ui.canvasNode, "Card", {0, 0}, {400, 400});
    // The card has the handlers but no image, the icon an image but no handlers. An event has to
    // climb from the node that was hit to the nearest ancestor that takes it.
    card.AddComponent<Recorder>(&log);
    Node& icon = UiScene::Box(card, "Icon", {0, 0}, {100, 100});
    icon.AddComponent<Image>();  // the target; the card handles its events
    ui.Layout();
    ui.Tap(ui.CentreOf(icon));
    EXPECT_EQ(log, (std::vector<std::string>{"Card down", "Card up", "Card click"}));

    // Released elsewhere: the pressed node still hears the release, but no click.
    log.clear();
    ui.Press(ui.CentreOf(icon));
    ui.Release({5, 5});
    EXPECT_EQ(log, (std::vector<std::string>{"Card down", "Card up"}));

    // A release that arrives while the pressed node is gone reaches nobody.
    log.clear();
    ui.Press(ui.CentreOf(icon));
    // The card is destroyed between press and release, with a frame to remove it. The pressed node
    // must be forgotten by then, or the release would go to a dead node.
    card.Destroy();
    ui.Frame();
    ui.Release({270, 480});
    EXPECT_EQ(log, (std::vector<std::string>{"Card down"}));
}

// Reuses the scene and click list of EventSystemTest, so a test can check both how far the list
// moved and whether a row was clicked.
class ScrollTest : public EventSystemTest {
protected:
    // A 600 x 400 viewport over a column of ten 100-high rows (1000 high).
    void SetUp() override {
        Node& view = UiScene::Box(*ui.canvasNode, "List", {0, 0}, {600, 400});
        view.AddComponent<Image>();
        scroll = &view.AddComponent<ScrollRect>();
        scroll->horizontal = false;
        // Without inertia the content stops where the drag ends, so positions can be compared
        // exactly. The inertia test turns it back on.
        scroll->inertia = false;
        content = &view.CreateChild("Content");
        RectTransform& t = content->Transform();
        // The content spans the view's width and hangs from its top edge by its own top. Its
        // anchoredPosition.y is thus the distance scrolled: 0 at the top and 1000 - 400 = 600 at
        // the end.
        t.anchorMin = {0, 1};
        t.anchorMax = {1, 1};
        t.pivot = {0.5f, 1};
        t.sizeDelta = {0, 1000};
        auto& column = content->AddComponent<VerticalLayoutGroup>();
        // Keeps the rows at the 100 units they were given instead of letting the column resize
        // them.
        column.childControlHeight = column.childForceExpandHeight = false;
        for (int i = 0; i < 10; ++i) MakeButton(*content, "Row" + std::to_string(i), {}, {600, 100});
        scroll->SetContent(content);
        ui.Layout();
    }
    // Rows were added in order, so the child index is the row number.
    Node& Row(int i) { return *content->GetChild(i); }
    ScrollRect* scroll = nullptr;
    Node* content = nullptr;
};

TEST_F(ScrollTest, DragMovesContentClampedAndCancelsTheClick) {
    EXPECT_NEAR(scroll->NormalizedPosition().y, 1, 1e-4) << "starts at the top";
    Vector2 start = ui.CentreOf(Row(1));
    ui.Press(start);
    // Up by 150 pixels = 300 canvas units at this scale.
    for (int step = 1; step <= 3; ++step) {
        ui.PointerTo({start.x, start.y + 50.f * step}, true);
        ui.Frame();
    }
    ui.Release({start.x, start.y + 150});
    EXPECT_TRUE(clicks.empty()) << "a drag is not a click";
    EXPECT_NEAR(content->Transform().anchoredPosition.y, 300, 1e-3);
    // 300 of 600 units scrolled gives 0.5; the normalized value runs from 1 at the top down to 0
    // at the end.
    EXPECT_NEAR(scroll->NormalizedPosition().y, 1 - 300.f / 600, 1e-4);

    // Far past the end: the content stops with its bottom on the viewport's.
    ui.Press(start);
    // 800 pixels are 1600 units, which added to the 300 already scrolled would reach 1900; the
    // clamp holds it at 600.
    ui.PointerTo({start.x, start.y + 800}, true);
    ui.Frame();
    ui.Release({start.x, start.y + 800});
    EXPECT_NEAR(content->Transform().anchoredPosition.y, 600, 1e-3);
    EXPECT_NEAR(scroll->NormalizedPosition().y, 0, 1e-4);

    // A small wobble under the threshold is still a click.
    ui.Press(ui.CentreOf(Row(9)));
    ui.PointerTo(ui.CentreOf(Row(9)) + Vector2{0, 3}, true);
    ui.Frame();
    ui.Release(ui.CentreOf(Row(9)) + Vector2{0, 3});
    EXPECT_EQ(clicks, std::vector<std::string>{"Row9"});
}

TEST_F(ScrollTest, NormalizedPositionAndClippedHits) {
    scroll->SetNormalizedPosition({0, 0.5f});
    EXPECT_NEAR(content->Transform().anchoredPosition.y, 300, 1e-3);
    EXPECT_NEAR(scroll->NormalizedPosition().y, 0.5f, 1e-4);
    // Row 0 now lies above the viewport: pressing where it is hits nothing of it.
    Vector2 hidden = ui.CentreOf(Row(0));
    // Row 0's centre is now 250 units above the view's top edge, 225 pixels above the view's
    // centre. The view reaches only 100 pixels up, so the row is clipped there and must not take
    // the tap.
    EXPECT_GT(hidden.y, ui.CentreOf(scroll->GetNode()).y + 100);
    ui.Tap(hidden);
    EXPECT_TRUE(clicks.empty());
    ui.Tap(ui.CentreOf(Row(4)));
    EXPECT_EQ(clicks, std::vector<std::string>{"Row4"});
}

TEST_F(ScrollTest, InertiaCarriesARelease) {
    scroll->inertia = true;
    Vector2 start = ui.CentreOf(Row(2));
    ui.Press(start);
    for (int step = 1; step <= 4; ++step) {
        ui.PointerTo({start.x, start.y + 20.f * step}, true);
        // Each step gets its own frame, so the list sees a steady motion of 20 pixels a frame,
        // from which the glide gets its speed.
        ui.Frame();
    }
    ui.Release({start.x, start.y + 80});
    float atRelease = content->Transform().anchoredPosition.y;
    EXPECT_GE(atRelease, 160) << "dragged 80 pixels, 160 units, and already gliding on";
    // The huge first step lets the first comparison pass; after that each step must be smaller
    // than the one before.
    float previous = atRelease, previousStep = 1e9f;
    for (int i = 0; i < 5; ++i) {
        ui.Frame();
        float now = content->Transform().anchoredPosition.y;
        EXPECT_GT(now, previous) << "keeps going up";
        EXPECT_LT(now - previous, previousStep) << "and slows down";
        previousStep = now - previous;
        previous = now;
    }
    // Stopping must remove the remaining speed, so the next frame leaves the content where it was.
    scroll->StopMovement();
    ui.Frame();
    EXPECT_FLOAT_EQ(content->Transform().anchoredPosition.y, previous);
}

TEST_F(ScrollTest, AClonedListScrollsItsOwnContent) {
    auto copy = scroll->GetNode().Clone();
    // The clone is moved into the canvas and copy is empty afterwards; list2 is the way to reach
    // it.
    Node& list2 = ui.canvasNode->AddChild(std::move(copy));
    list2.Transform().anchoredPosition = {0, 600};
    auto* scroll2 = list2.GetComponent<ScrollRect>();
    ASSERT_NE(scroll2, nullptr);
    EXPECT_FALSE(scroll2->horizontal) << "settings come along";
    // The copy must refer to the content inside its own subtree. If it still held the original's
    // pointer, scrolling the copy would move the first list.
    EXPECT_EQ(scroll2->Content()->Parent(), &list2);
    ui.Layout();
    scroll2->SetNormalizedPosition({0, 0});
    EXPECT_NEAR(scroll2->Content()->Transform().anchoredPosition.y, 600, 1e-3);
    EXPECT_NEAR(content->Transform().anchoredPosition.y, 0, 1e-3) << "the original stays";
}

TEST_F(EventSystemTest, PressTintDarkensTheButtonUntilRelease) {
    Button& b = MakeButton(*ui.canvasNode, "B", {0, 0}, {300, 300});
    b.tintOnPress = true;
    auto* image = b.GetNode().GetComponent<Image>();
    ui.Layout();
    ui.Press(ui.CentreOf(b.GetNode()));
    EXPECT_EQ(image->tint, b.pressedColor);
    EXPECT_EQ(image->color, Color::White()) << "the colour setting itself stays";
    // The release lies outside the button and still has to end the tint, or the button would stay
    // dark after a press that slid off.
    ui.Release({5, 5});
    EXPECT_EQ(image->tint, Color::White());
}

TEST(Input, EdgesLastOneFrameAndYIsTurnedOnce) {
    // Input keeps its state in statics that outlive a test, so it is reset before and after.
    Input::Reset();
    Input::FeedPointer(10, 100, true, 960);
    Input::BeginFrame();
    EXPECT_TRUE(Input::PointerDown());
    EXPECT_TRUE(Input::PointerHeld());
    EXPECT_FALSE(Input::PointerUp());
    // The fed y counts from the top, the reported one from the bottom: 960 - 100 = 860.
    EXPECT_EQ(Input::PointerPosition(), (Vector2{10, 860}));
    // Nothing was fed since the last frame, so the edge goes but the held state stays.
    Input::BeginFrame();
    EXPECT_FALSE(Input::PointerDown());
    EXPECT_TRUE(Input::PointerHeld());
    Input::FeedPointer(20, 200, false, 960);
    // Two back presses before one frame merge into a single edge; the second is not saved up for
    // the next frame.
    Input::FeedBack();
    Input::FeedBack();
    Input::BeginFrame();
    EXPECT_TRUE(Input::PointerUp());
    EXPECT_FALSE(Input::PointerHeld());
    EXPECT_EQ(Input::ReleasePosition(), (Vector2{20, 760}));
    EXPECT_TRUE(Input::BackDown());
    Input::BeginFrame();
    EXPECT_FALSE(Input::BackDown()) << "one edge a frame";
    EXPECT_FALSE(Input::PointerUp());
    Input::Reset();
}

TEST(Input, SdlMouseFingersAndBackKeys) {
    Input::Reset();
    const Vector2 screen{540, 960};
    SDL_Event e{};
    // The first finger drives the pointer, scaled from SDL's 0..1.
    e.type = SDL_FINGERDOWN;
    // SDL gives finger positions as fractions from the top left. Here x is 0.5 * 540 = 270 and y
    // is 960 - 0.25 * 960 = 720.
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = 7;
    e.tfinger.x = 0.5f;
    e.tfinger.y = 0.25f;
    Input::HandleEvent(e, screen);
    SDL_Event second = e;
    second.tfinger.fingerId = 8;
    second.tfinger.y = 0.9f;
    Input::HandleEvent(second, screen);  // a second finger is ignored
    Input::BeginFrame();
    EXPECT_TRUE(Input::PointerDown());
    EXPECT_EQ(Input::PointerPosition(), (Vector2{270, 720}));
    // Lifting the second finger must not release the pointer, which belongs to finger 7 until that
    // one goes up.
    second.type = SDL_FINGERUP;
    Input::HandleEvent(second, screen);
    Input::BeginFrame();
    EXPECT_TRUE(Input::PointerHeld());
    e.type = SDL_FINGERUP;
    Input::HandleEvent(e, screen);
    Input::BeginFrame();
    EXPECT_TRUE(Input::PointerUp());

    // The mouse's left button; SDL's mouse copies of touches are dropped.
    SDL_Event m{};
    m.type = SDL_MOUSEBUTTONDOWN;
    m.button.button = SDL_BUTTON_LEFT;
    // SDL marks mouse events it makes from touches with this id. Taking them as well would count
    // each touch twice.
    m.button.which = SDL_TOUCH_MOUSEID;
    Input::HandleEvent(m, screen);
    Input::BeginFrame();
    EXPECT_FALSE(Input::PointerDown());
    m.button.which = 0;
    m.button.x = 100;
    m.button.y = 60;
    Input::HandleEvent(m, screen);
    Input::BeginFrame();
    EXPECT_TRUE(Input::PointerDown());
    EXPECT_EQ(Input::PointerPosition(), (Vector2{100, 900}));

    // The Escape key and Android's back key give the same back edge.
    for (SDL_Keycode key : {SDLK_ESCAPE, SDLK_AC_BACK}) {
        SDL_Event k{};
        k.type = SDL_KEYDOWN;
        k.key.keysym.sym = key;
        Input::HandleEvent(k, screen);
        Input::BeginFrame();
        EXPECT_TRUE(Input::BackDown()) << key;
        k.key.repeat = 1;  // held keys repeat; that is not a new press
        Input::HandleEvent(k, screen);
        Input::BeginFrame();
        EXPECT_FALSE(Input::BackDown()) << key;
    }

    // Printable keys: one edge a frame each, never the back key; repeats and
    // keys without a character are no press.
    auto key = [&](SDL_Keycode sym, bool repeat = false) {
        SDL_Event k{};
        k.type = SDL_KEYDOWN;
        k.key.keysym.sym = sym;
        k.key.repeat = repeat ? 1 : 0;
        Input::HandleEvent(k, screen);
    };
    // Three keys go down before one frame, so each needs its own edge. F1 has no character: its
    // SDL key code lies far outside the printable range.
    key(SDLK_a);
    key(SDLK_QUOTE);
    key(SDLK_F1);
    Input::BeginFrame();
    EXPECT_TRUE(Input::KeyDown('a'));
    EXPECT_TRUE(Input::KeyDown('\''));
    EXPECT_FALSE(Input::KeyDown('b'));
    EXPECT_FALSE(Input::BackDown());
    // Codes outside the range kept must answer false rather than be used as an index.
    EXPECT_FALSE(Input::KeyDown(-1));
    EXPECT_FALSE(Input::KeyDown(100000));
    // The repeat makes no new edge, and the quote's edge from the frame before is gone as well.
    key(SDLK_a, true);
    Input::BeginFrame();
    EXPECT_FALSE(Input::KeyDown('a'));
    EXPECT_FALSE(Input::KeyDown('\''));
    Input::Reset();
}

}  // namespace
}  // namespace tw
