// The shop in the whole game: the title's shop button opens it, its gold
// control opens the gold shop panel, under which the banner slots hide
// their ads, and each closes by its own control.
#include <gtest/gtest.h>

#include "core/game_manager.h"
#include "engine/image.h"
#include "engine/node.h"
#include "screens/gold_shop.h"
#include "screens/shop_screen.h"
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

}  // namespace
}  // namespace tw
