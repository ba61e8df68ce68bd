// The menus' layout on a phone's screen and on a 4:3 tablet's, read from the
// node rectangles of the whole game and checked on its drawn frame: headings
// and controls stand inside the opening of their drawn rims and inside their
// cards, nothing of one screen shows between the parts of another, and text
// reads on what is drawn behind it (contrast of at least 4.5:1).
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "core/game_manager.h"
#include "engine/button.h"
#include "engine/canvas.h"
#include "engine/image.h"
#include "engine/layout_rebuilder.h"
#include "engine/node.h"
#include "engine/scroll_rect.h"
#include "engine/surface_ptr.h"
#include "engine/text.h"
#include "screens/bonus_button.h"
#include "screens/gacha_machine.h"
#include "screens/gacha_screen.h"
#include "screens/gold_info.h"
#include "screens/title_screen.h"
#include "screens/title_unit.h"
#include "support/game_harness.h"
#include "support/layout_checks.h"
#include "support/lever_drag.h"
#include "support/temp_folder.h"

namespace tw {
namespace {

using test::Contrast;
using test::GameHarness;
using test::Inside;
using test::Overlap;
using test::ScreenSize;
using test::VisibleRect;

std::string Show(const Rect& r) {
    return "(" + std::to_string(static_cast<int>(r.x)) + ", " + std::to_string(static_cast<int>(r.y)) + ") - (" +
           std::to_string(static_cast<int>(r.xMax())) + ", " + std::to_string(static_cast<int>(r.yMax())) + ")";
}

// The opening a drawn rim leaves: its inner edge lies 28 of the sprite's 512
// in from each side of the node it is stretched over.
Rect Opening(Node& rim) {
    const Rect r = rim.Transform().worldRect;
    const float dx = r.width * 28 / 512, dy = r.height * 28 / 512;
    return {r.x + dx, r.y + dy, r.width - 2 * dx, r.height - 2 * dy};
}

class FramesAndContrast : public ::testing::TestWithParam<ScreenSize> {
protected:
    std::unique_ptr<GameHarness> game;
    test::TempFolder shots;
    SurfacePtr frame;

    void SetUp() override {
        GameHarness::Options o;
        o.screenWidth = GetParam().width;
        o.screenHeight = GetParam().height;
        game = std::make_unique<GameHarness>(o);
        game->Seconds(1);  // the title's buttons pop in
    }

    Node& Get(const std::string& path) {
        Node* n = game->Find(path);
        if (!n) throw std::runtime_error("no " + path);
        return *n;
    }
    Rect RectOf(Node& n) {
        LayoutRebuilder::ForceRebuild(game->Canvas());
        return n.Transform().worldRect;
    }
    void ExpectInside(Node& n, const Rect& outer, const std::string& what) {
        const Rect r = RectOf(n);
        EXPECT_TRUE(Inside(r, outer)) << n.Name() << " " << Show(r) << " leaves " << what << " " << Show(outer);
    }
    void ExpectApart(const std::vector<Node*>& nodes) {
        LayoutRebuilder::ForceRebuild(game->Canvas());
        for (size_t i = 0; i < nodes.size(); ++i)
            for (size_t j = i + 1; j < nodes.size(); ++j)
                EXPECT_FALSE(Overlap(VisibleRect(*nodes[i]), VisibleRect(*nodes[j])))
                    << nodes[i]->Name() << " touches " << nodes[j]->Name();
    }

    // Draws the frame as it stands now (TW_LAYOUT_SHOTS=DIR keeps it for a look).
    void Draw(const std::string& name) {
        const char* keep = std::getenv("TW_LAYOUT_SHOTS");
        const std::string path = (keep ? std::string(keep) : shots.String()) + "/" + name + "_" + GetParam().name + ".png";
        ASSERT_TRUE(game->SaveScreenshot(path));
        frame.reset(IMG_Load(path.c_str()));
        ASSERT_TRUE(frame);
        frame.reset(SDL_ConvertSurfaceFormat(frame.get(), SDL_PIXELFORMAT_RGBA32, 0));
        ASSERT_TRUE(frame);
    }
    // Pixels of the drawn frame over a node's rectangle (canvas units).
    std::vector<Color> PixelsOver(Node& n) { return PixelsOver(RectOf(n)); }
    std::vector<Color> PixelsOver(const Rect& r) {
        std::vector<Color> out;
        const tw::Canvas* canvas = tw::Canvas::Root();
        const Vector2 a = canvas->CanvasToScreen({r.x, r.y}), b = canvas->CanvasToScreen({r.xMax(), r.yMax()});
        const int h = frame->h;
        for (int y = std::max(0, static_cast<int>(a.y)); y < std::min(h, static_cast<int>(b.y)); ++y)
            for (int x = std::max(0, static_cast<int>(a.x)); x < std::min(frame->w, static_cast<int>(b.x)); ++x) {
                const auto* p = static_cast<const Uint8*>(frame->pixels) + (h - 1 - y) * frame->pitch + x * 4;
                out.push_back(Color(p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, 1));
            }
        return out;
    }
    // What a text is drawn on: the commonest colour under its box that is
    // not the text's own (nor its outline's) colour.
    float DrawnContrast(Node& n) {
        const Text& text = *n.GetComponent<Text>();
        std::map<std::tuple<int, int, int>, int> counts;
        auto near = [](Color a, Color b) {
            return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 0.25f;
        };
        for (Color c : PixelsOver(n)) {
            if (near(c, text.color) || (text.outline.enabled && near(c, text.outline.color))) continue;
            ++counts[{static_cast<int>(c.r * 255 + 0.5f), static_cast<int>(c.g * 255 + 0.5f),
                      static_cast<int>(c.b * 255 + 0.5f)}];
        }
        if (counts.empty()) return 0;
        const auto most = std::max_element(counts.begin(), counts.end(),
                                           [](const auto& a, const auto& b) { return a.second < b.second; });
        const auto [r, g, b] = most->first;
        return Contrast(text.color, Color(r / 255.f, g / 255.f, b / 255.f, 1));
    }
    void ExpectReadable(Node& n, const std::string& what) {
        EXPECT_GE(DrawnContrast(n), 4.5f) << what << " (\"" << n.GetComponent<Text>()->text
                                           << "\") does not read on what is drawn behind it";
    }
};

TEST_P(FramesAndContrast, TheShopsHeadingGoldAndCardsStandInsideItsFrame) {
    ASSERT_TRUE(game->Click("ShopButton"));
    game->Seconds(1);
    Node& shop = Get("ShopScreen");
    Node* rim = shop.FindDeep("Rim");
    ASSERT_NE(rim, nullptr);
    const Rect opening = Opening(*rim);
    ExpectInside(*rim, game->Canvas().Transform().worldRect, "the screen");
    std::vector<Node*> parts;
    for (const char* name : {"Title", "GoldShopButton", "ShopCloseButton", "VideoButton", "FacebookButton",
                             "InstagramButton", "Themes"})
        parts.push_back(shop.FindDeep(name));
    parts.push_back(&shop.GetComponentInChildren<GoldInfo>()->GetNode());
    for (Node* part : parts) {
        ASSERT_NE(part, nullptr);
        ExpectInside(*part, opening, "the rim's opening");
    }
    ExpectApart(parts);
    // Each theme card lies inside the list, clear of its sides.
    Node& list = *shop.FindDeep("ThemeList");
    const Rect view = RectOf(list);
    ASSERT_NE(list.Find("Content"), nullptr);
    ASSERT_FALSE(list.Find("Content")->Children().empty());
    for (const auto& cell : list.Find("Content")->Children()) {
        const Rect r = RectOf(*cell);
        EXPECT_TRUE(r.x > view.x && r.xMax() < view.xMax()) << cell->Name() << " touches the list's side";
    }
    Draw("shop");
    ExpectReadable(*shop.FindDeep("Title"), "the shop's heading");
}

TEST_P(FramesAndContrast, TheCostumeBooksHeadingStandsInsideItsFrameAndReads) {
    ASSERT_TRUE(game->Click("CostumeButton"));
    game->Seconds(1);
    ASSERT_TRUE(game->Click("BookButton"));
    game->Seconds(1);
    Node& book = Get("CostumeBook");
    ASSERT_TRUE(book.ActiveInHierarchy());
    Node* rim = book.Find("Frame");
    ASSERT_NE(rim, nullptr);
    const Rect opening = Opening(*rim);
    std::vector<Node*> parts;
    for (const char* name : {"Title", "AchieveBar", "AchieveText", "Elements"}) parts.push_back(book.FindDeep(name));
    for (Node* part : parts) {
        ASSERT_NE(part, nullptr);
        ExpectInside(*part, opening, "the book's rim opening");
    }
    ExpectApart(parts);
    Draw("book");
    ExpectReadable(*book.FindDeep("Title"), "the book's heading");
}

// The title's parts stand apart from each other and above the banner: on
// a 4:3 screen the title shows scaled down whole.
TEST_P(FramesAndContrast, TheTitlesPartsStandApartAboveTheBanner) {
    Node& title = Get("TitleScreen");
    std::vector<Node*> parts;
    for (const char* name : {"TitleImage", "LevelText", "ChallengeButton", "StartButton", "CostumeButton",
                             "ShopButton", "BonusButton", "SettingsButton", "RankingButton", "MoreGameButton",
                             "ExitButton", "NativeAdButton"}) {
        Node* n = title.FindDeep(name);
        ASSERT_NE(n, nullptr) << name;
        parts.push_back(n);
    }
    parts.push_back(&TitleScreen::instance->bucket->GetNode());
    const Rect screen = RectOf(game->Canvas());
    const float bannerTop = RectOf(Get("BottomBanner")).yMax();
    const Rect above{screen.x, bannerTop, screen.width, screen.yMax() - bannerTop};
    for (Node* part : parts) ExpectInside(*part, above, "the screen above the banner");
    ExpectApart(parts);
}

// The shop's gold button and the bonus's green one carry dark letters.
TEST_P(FramesAndContrast, TheTitlesShopAndBonusLabelsRead) {
    Draw("title");
    ExpectReadable(*Get("ShopButton").Find("Label"), "the title's SHOP");
    ExpectReadable(*Get("BonusButton").Find("Label"), "the title's BONUS");
}

// After the day's bonus is claimed the button counts down to the next one,
// and says so: the time has a caption, both on the button and readable.
TEST_P(FramesAndContrast, TheBonusCountdownSaysWhatItCountsTo) {
    ASSERT_TRUE(game->Click("BonusButton"));  // the calendar collects as it opens
    game->Seconds(2);
    game->Restart();  // the title shows the claimed day from the start
    game->Seconds(1.5f);
    auto* bonus = Get("BonusButton").GetComponent<BonusButton>();
    ASSERT_NE(bonus, nullptr);
    ASSERT_TRUE(bonus->ShowsCountdown()) << "the claimed bonus counts down";
    Node& button = Get("BonusButton");
    const Rect face = RectOf(button);
    std::vector<Node*> shown;
    for (Text* text : button.GetComponentsInChildren<Text>())
        if (text->GetNode().ActiveInHierarchy() && !text->text.empty()) shown.push_back(&text->GetNode());
    bool time = false, caption = false;
    Draw("bonus");
    for (Node* n : shown) {
        const std::string& t = n->GetComponent<Text>()->text;
        time = time || (t.size() == 8 && t[2] == ':' && t[5] == ':');
        caption = caption || t.find("NEXT BONUS") != std::string::npos;
        ExpectInside(*n, face, "the bonus button");
        ExpectReadable(*n, "the bonus countdown");
    }
    EXPECT_TRUE(time) << "no time to the next bonus shows";
    EXPECT_TRUE(caption) << "the time shows bare, without saying what it counts to";
    ExpectApart(shown);
}

// The free gift's draw: the prize's picture stays on the result card, as
// does every part of the card, and the card stays on the screen.
TEST_P(FramesAndContrast, TheCapsulePrizeStaysOnItsCard) {
    GameHarness::Options o;
    o.screenWidth = GetParam().width;
    o.screenHeight = GetParam().height;
    o.logoTime = 1;
    o.beforeBoot = [] {
        GameManager::SetBestLevel(4);  // the free gift is due
        // Every weapon owned: the prize is a dress, the taller picture.
        for (int id = 0; id < 200; ++id) GameManager::SetWeaponState(id, 1);
    };
    game.reset();  // one game at a time
    game = std::make_unique<GameHarness>(o);
    game->Frame();
    ASSERT_TRUE(game->RunUntil([] { return GachaScreen::Active(); }, 5));
    GachaMachine& machine = *GachaScreen::instance->gachaMachine;
    ASSERT_TRUE(game->RunUntil([&] { return machine.ReadingLever(); }, 6));
    game->DragScreen(test::Arc(game->ScreenCentreOf(*machine.touchArea), 200 * GetParam().width / 1080.f, 5, -720));
    ASSERT_TRUE(machine.Play());
    ASSERT_EQ(GachaScreen::costumeType, CostumeType::Dress);
    Node& result = *GachaScreen::instance->resultScreen;
    ASSERT_TRUE(game->RunUntil([&] { return result.ActiveInHierarchy(); }, 15));
    game->Seconds(1);
    Draw("capsule");
    Node& card = *result.Find("Card");
    const Rect face = RectOf(card);
    ExpectInside(card, game->Canvas().Transform().worldRect, "the screen");
    ExpectInside(GachaScreen::instance->resultScreenIcon->GetNode(), face, "the result card");
    std::vector<Node*> parts;
    for (const auto& child : card.Children())
        if (child->ActiveSelf()) {
            ExpectInside(*child, face, "the result card");
            parts.push_back(child.get());
        }
    ExpectApart(parts);
    // The costume's picture ends inside the badge it is drawn on: below the
    // badge's outline (12 of the icon's 512 from its foot) only the card shows.
    const Rect icon = RectOf(GachaScreen::instance->resultScreenIcon->GetNode());
    const float side = std::min(icon.width, icon.height);
    const Rect foot{icon.Center().x - side / 2 + 4, icon.Center().y - side / 2, side - 8, side * 10 / 512};
    int spilled = 0;
    const Color paper = card.Find("Face")->GetComponent<Image>()->color;
    for (Color c : PixelsOver(foot))
        if (std::abs(c.r - paper.r) + std::abs(c.g - paper.g) + std::abs(c.b - paper.b) > 0.1f) ++spilled;
    EXPECT_EQ(spilled, 0) << "the prize's figure spills out of its badge onto the card";
    // The picture drawn over the machine stays clear of the card as well.
    Node& shown = machine.costumeIcon->GetNode();
    if (shown.ActiveInHierarchy()) {
        EXPECT_FALSE(Overlap(RectOf(shown), face)) << "the prize over the machine covers the card";
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, FramesAndContrast,
                         test::PhoneAndTablet(), test::ScreenSizeName);

}  // namespace
}  // namespace tw
