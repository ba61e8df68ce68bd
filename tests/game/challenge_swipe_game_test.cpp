// Swipes over the challenge carousel, in the whole game: a popup over the
// carousel (the buy confirmation, the not-enough-gold caution) keeps every
// drag from its pages, and a drag that ends on the stage button it began on
// turns the page without selecting the stage.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/game_manager.h"
#include "engine/node.h"
#include "screens/new_challenge_screen.h"
#include "screens/title_screen.h"
#include "support/game_harness.h"
#include "ui/horizontal_slide_list.h"

namespace tw {
namespace {

using test::GameHarness;

class CarouselSwipes : public ::testing::Test {
protected:
    std::unique_ptr<GameHarness> game;

    void Open(int gold) {
        GameHarness::Options o;
        o.gameState.adShowNumPerLevel = 0;
        o.gameState.adShowNumPerFail = 0;
        o.beforeBoot = [gold] { GameManager::TakeGold(gold); };
        game.reset();  // one game at a time
        game = std::make_unique<GameHarness>(o);
        game->Frame();
        ASSERT_TRUE(game->RunUntil([] { return TitleScreen::Active(); }, 3));
        game->Seconds(0.6f);  // the title's buttons pop in
        ASSERT_TRUE(game->Click("ChallengeButton"));
        ASSERT_TRUE(NewChallengeScreen::Active());
        game->Seconds(0.2f);
    }
    static int PageShown() { return NewChallengeScreen::instance->horizontalSlideList->listIndex; }
    // A sideways drag through the middle of the screen, one frame a step.
    void Drag(float fromX, float toX, float y = 960) {
        std::vector<Vector2> path;
        for (int i = 0; i <= 4; ++i) path.push_back({fromX + (toX - fromX) * static_cast<float>(i) / 4, y});
        game->DragScreen(path);
        game->Seconds(0.7f);  // a turn plays out
    }
    // Page 2 shows the locked challenge 2 and its buy button.
    void ToChallengeTwo() {
        Drag(800, 350);
        ASSERT_EQ(PageShown(), 1);
    }
};

TEST_F(CarouselSwipes, APopupOverTheCarouselKeepsEveryDragFromItsPages) {
    struct Case {
        const char* popup;
        int gold;  // enough for the confirmation, or too little: the caution
    };
    for (const Case& c : {Case{"BuyThemeCautionScreen", 100000}, Case{"MoneyCautionScreen", 0}}) {
        SCOPED_TRACE(c.popup);
        Open(c.gold);
        ToChallengeTwo();
        ASSERT_TRUE(game->Click("BuyButton"));
        ASSERT_TRUE(game->Shows(c.popup));
        // Drags both ways, long and short, over the popup and beside it.
        Drag(800, 350);
        Drag(300, 800);
        Drag(1000, 100, 700);
        EXPECT_EQ(PageShown(), 1) << "the covered carousel turned";
        EXPECT_TRUE(game->Shows(c.popup));
        // Closed, the carousel reads drags again.
        game->PressBack();
        ASSERT_FALSE(game->Shows(c.popup));
        Drag(800, 350);
        EXPECT_EQ(PageShown(), 2);
    }
}

TEST_F(CarouselSwipes, ADragThatEndsOnTheStageButtonItBeganOnIsNoTap) {
    Open(0);
    ASSERT_EQ(PageShown(), 0);
    Node& stage = *game->Find("NewChallengeScreen/Pages/List/Challenge1/Card/Face/StageList/Stage1");
    const Vector2 centre = game->ScreenCentreOf(stage);
    const float half = stage.Transform().worldRect.width / 2;
    ASSERT_GT(2 * half * 0.8f, NewChallengeScreen::instance->horizontalSlideList->slideThreshold);
    // From the button's right edge to its left edge, and released there.
    Drag(centre.x + half * 0.8f, centre.x - half * 0.8f, centre.y);
    EXPECT_EQ(PageShown(), 1) << "the drag turns the page";
    EXPECT_FALSE(TitleScreen::instance->startPressed) << "and selects no stage";
    EXPECT_TRUE(NewChallengeScreen::Active());
    EXPECT_TRUE(TitleScreen::Active());
    // A tap on a stage still selects it.
    Drag(350, 800);
    ASSERT_EQ(PageShown(), 0);
    ASSERT_TRUE(game->Click("NewChallengeScreen/Pages/List/Challenge1/Card/Face/StageList/Stage1"));
    EXPECT_TRUE(TitleScreen::instance->startPressed);
}

}  // namespace
}  // namespace tw
