// What shows over the results and in the bout, on a phone's screen and on a
// 4:3 tablet's, in the whole game: the random box hides the result under it,
// its ONE MORE control stands inside the screen's panel, and the bout's floor
// panel stays under the fighters' feet.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/canvas.h"
#include "engine/layout_rebuilder.h"
#include "engine/node.h"
#include "engine/surface_ptr.h"
#include "screens/random_box.h"
#include "screens/random_box_screen.h"
#include "screens/score_screen.h"
#include "support/layout_checks.h"
#include "support/main_road.h"
#include "support/temp_folder.h"

namespace tw {
namespace {

using test::Inside;
using test::Overlap;
using test::ScreenSize;

bool SamePixels(const SDL_Surface* a, const SDL_Surface* b) {
    if (!a || !b || a->w != b->w || a->h != b->h || a->pitch != b->pitch) return false;
    return std::memcmp(a->pixels, b->pixels, static_cast<std::size_t>(a->pitch) * a->h) == 0;
}

class ResultOverlays : public test::MainRoad, public ::testing::WithParamInterface<ScreenSize> {
protected:
    test::TempFolder shots;

    void SetUp() override {
        test::GameHarness::Options o = test::Quiet();
        o.screenWidth = GetParam().width;
        o.screenHeight = GetParam().height;
        Boot(o);
    }
    SurfacePtr Shot(const std::string& name) {
        // TW_LAYOUT_SHOTS=DIR keeps the frames for a look.
        const char* keep = std::getenv("TW_LAYOUT_SHOTS");
        const std::string dir = keep ? keep : shots.String();
        const std::string path = dir + "/" + name + "_" + GetParam().name + ".png";
        EXPECT_TRUE(game->SaveScreenshot(path));
        return SurfacePtr(IMG_Load(path.c_str()));
    }
    Rect RectOf(Node& n) {
        LayoutRebuilder::ForceRebuild(game->Canvas());
        return n.Transform().worldRect;
    }
    void LoseToResults() {
        StartBout();
        GetHit();
        ASSERT_TRUE(RunToResults());
        game->Seconds(1.5f);  // every entry animation is over
    }
    void OpenRandomBox() {
        ScoreScreen::instance->OpenRandomBoxAfterAd();
        game->Seconds(2);
        ASSERT_TRUE(RandomBoxScreen::Active());
    }
};

// With the random box open, the frame is the same whether the result's card
// under it shows or not: none of it shows between the boxes.
TEST_P(ResultOverlays, TheRandomBoxHidesTheResultUnderIt) {
    LoseToResults();
    OpenRandomBox();
    Node* card = ScoreScreen::instance->GetNode().FindDeep("Panel");
    ASSERT_NE(card, nullptr);
    const SurfacePtr with = Shot("random_box");
    card->SetActive(false);
    const SurfacePtr without = Shot("random_box_without_result");
    card->SetActive(true);
    ASSERT_TRUE(with && without);
    EXPECT_TRUE(SamePixels(with.get(), without.get())) << "the result shows through the random box";
}

// The heading stands clear of the boxes, and after a box is picked ONE MORE
// and NO THANKS stand inside the screen, clear of each other, of the boxes
// and of the banner.
TEST_P(ResultOverlays, OneMoreStandsInsideItsPanel) {
    LoseToResults();
    OpenRandomBox();
    ASSERT_TRUE(game->RunUntil([] { return RandomBoxScreen::pickable; }, 10));
    RandomBoxScreen& screen = *RandomBoxScreen::instance;
    game->Seconds(0.5f);
    ASSERT_TRUE(screen.pickText->ActiveInHierarchy());
    EXPECT_TRUE(Inside(RectOf(*screen.pickText), RectOf(game->Canvas()))) << "the heading leaves the screen";
    for (RandomBox* box : screen.Boxes())
        EXPECT_FALSE(Overlap(RectOf(*screen.pickText), RectOf(box->GetNode()))) << "the heading touches a box";
    screen.Boxes()[0]->OnClickBox();
    Node& oneMore = screen.oneMoreButton->GetNode();
    ASSERT_TRUE(game->RunUntil([&] { return oneMore.ActiveInHierarchy(); }, 10));
    game->Seconds(1);
    Shot("one_more");
    Node* banner = game->Find("BottomBanner");
    ASSERT_NE(banner, nullptr);
    const Rect screenRect = RectOf(game->Canvas());
    const Rect above{screenRect.x, RectOf(*banner).yMax(), screenRect.width, screenRect.yMax() - RectOf(*banner).yMax()};
    Node& noThanks = screen.noThanksButton->GetNode();
    std::vector<Node*> parts{&oneMore, &noThanks};
    for (RandomBox* box : screen.Boxes()) parts.push_back(&box->GetNode());
    for (Node* part : parts) {
        ASSERT_TRUE(part->ActiveInHierarchy()) << part->Name();
        EXPECT_TRUE(Inside(RectOf(*part), above)) << part->Name() << " leaves the screen above the banner";
    }
    for (size_t i = 0; i < parts.size(); ++i)
        for (size_t j = i + 1; j < parts.size(); ++j)
            EXPECT_FALSE(Overlap(RectOf(*parts[i]), RectOf(*parts[j])))
                << parts[i]->Name() << " touches " << parts[j]->Name();
}

// In the bout the floor panel lies under the fighters' feet: in the drawn
// frame, the band just inside the floor's top edge shows only the floor
// under the fighters, as it does at the screen's side.
TEST_P(ResultOverlays, TheFloorPanelStaysUnderTheFighters) {
    StartBout();
    game->Seconds(0.5f);
    SurfacePtr shot = Shot("bout");
    ASSERT_TRUE(shot);
    shot.reset(SDL_ConvertSurfaceFormat(shot.get(), SDL_PIXELFORMAT_RGBA32, 0));
    ASSERT_TRUE(shot);
    Node* play = game->Find("IngameScreen/PlayScreen");
    ASSERT_NE(play, nullptr);
    Node* floor = play->FindDeep("Floor");
    ASSERT_NE(floor, nullptr);
    const tw::Canvas& canvas = *tw::Canvas::Root();
    const auto pixel = [&](Vector2 units) {
        const Vector2 p = canvas.CanvasToScreen(units);
        const int x = std::clamp(static_cast<int>(p.x), 0, shot->w - 1);
        const int y = std::clamp(shot->h - 1 - static_cast<int>(p.y), 0, shot->h - 1);
        const auto* q = static_cast<const Uint8*>(shot->pixels) + y * shot->pitch + x * 4;
        return std::array<int, 3>{q[0], q[1], q[2]};
    };
    const Rect ground = RectOf(*floor);
    const float scale = floor->Transform().worldScale.y;
    int inFloor = 0;
    for (float depth : {20.f, 35.f}) {  // below the edge line, above the bucket
        const float y = ground.yMax() - depth * scale;
        const auto side = pixel({RectOf(game->Canvas()).x + 4, y});
        for (Node* fighter : {&Play().settings.player->GetNode(), &TheEnemy().GetNode()}) {
            const Rect r = RectOf(*fighter);
            for (float x = r.x; x < r.xMax(); x += 2) {
                const auto c = pixel({x, y});
                if (std::abs(c[0] - side[0]) + std::abs(c[1] - side[1]) + std::abs(c[2] - side[2]) > 12) ++inFloor;
            }
        }
    }
    EXPECT_EQ(inFloor, 0) << "the fighters stand in the floor panel";
}

INSTANTIATE_TEST_SUITE_P(Screens, ResultOverlays,
                         test::PhoneAndTablet(), test::ScreenSizeName);

}  // namespace
}  // namespace tw
