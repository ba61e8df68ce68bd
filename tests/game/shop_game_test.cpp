// The shop in the whole game: the title's shop button opens it, its gold
// control opens the gold shop panel, under which the banner slots hide
// their ads, and each closes by its own control.
#include <gtest/gtest.h>

#include <vector>

#include "core/game_manager.h"
#include "engine/image.h"
#include "engine/node.h"
#include "screens/exit_screen.h"
#include "screens/gold_shop.h"
#include "screens/shop_screen.h"
#include "screens/title_screen.h"
#include "services/admob_banner.h"
#include "services/banner_box.h"
#include "services/banner_builder.h"
#include "support/game_harness.h"

namespace tw {
namespace {

using test::GameHarness;

TEST(ShopGame, OpensFromTheTitleAndTheGoldShopHidesTheBannerSlotsAds) {
    GameHarness game;
    game.Seconds(1);  // the title's buttons pop in
    BannerBox& box = BuildMiddleBannerBox(game.Canvas(), {{0.5f, 0.5f}, {0, -700}, {1000, 160}});
    box.Show();
    ASSERT_TRUE(game.RunUntil([&] { return !box.admobBanner->backPanel->Enabled(); }, 3));

    ASSERT_TRUE(game.Click("ShopButton"));
    game.Frame();
    EXPECT_TRUE(ShopScreen::Active());
    ASSERT_TRUE(game.Click("GoldShopButton"));
    game.Frame();
    EXPECT_TRUE(GoldShopScreen::Active());
    EXPECT_TRUE(box.admobBanner->backPanel->Enabled()) << "the ad hides behind the back panel";

    ASSERT_TRUE(game.Click("GoldShopCloseButton"));
    game.Frame();
    EXPECT_FALSE(GoldShopScreen::Active());
    EXPECT_TRUE(game.RunUntil([&] { return !box.admobBanner->backPanel->Enabled(); }, 3)) << "and shows again";
    ASSERT_TRUE(game.Click("ShopCloseButton"));
    game.Frame();
    EXPECT_FALSE(ShopScreen::Active());
    EXPECT_TRUE(game.Shows("TitleScreen"));
}

// The back key closes the uppermost panel first, as its close control would,
// and only then reaches the title's steps (the quit confirmation).
TEST(ShopGame, TheBackKeyClosesTheUppermostPanelBeforeTheTitlesSteps) {
    struct Case {
        const char* name;
        std::vector<const char*> open;    // buttons pressed, in order
        std::vector<const char*> closes;  // the panel each back press closes, uppermost first
    };
    const Case cases[] = {
        {"shop", {"ShopButton"}, {"ShopScreen"}},
        {"gold shop over the shop", {"ShopButton", "GoldShopButton"}, {"GoldShopScreen", "ShopScreen"}},
        {"fetch page", {"DevButton", "DevFetchTestButton", "DevButton"}, {"HttpTest"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameHarness game(GameHarness::Options::WithDevControls());
        game.Seconds(1);  // the title's buttons pop in
        for (const char* button : c.open) {
            ASSERT_TRUE(game.Click(button));
            game.Frame();
        }
        for (size_t i = 0; i < c.closes.size(); ++i) {
            ASSERT_TRUE(game.Shows(c.closes[i]));
            game.PressBack();
            game.Frame();
            EXPECT_FALSE(game.Shows(c.closes[i]));
            for (size_t j = i + 1; j < c.closes.size(); ++j) EXPECT_TRUE(game.Shows(c.closes[j])) << c.closes[j];
            EXPECT_FALSE(ExitScreen::Active()) << "no quit confirmation while a panel was open";
        }
        EXPECT_TRUE(TitleScreen::Active());
        game.PressBack();  // now the title's step
        EXPECT_TRUE(ExitScreen::Active());
        EXPECT_FALSE(game.QuitRequested());
    }
}

}  // namespace
}  // namespace tw
