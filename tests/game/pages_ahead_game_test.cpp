// Pages asked for ahead in the whole game: the frame that first draws a
// picture finds its atlas page decoded. Headless, nothing draws, so a page is
// decoded only when the game asked for it; between frames the test lets the
// workers finish, as the rest of a real frame would.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "bout/costume_frames.h"
#include "bout/enemy.h"
#include "bout/ingame_screen.h"
#include "bout/play_screen.h"
#include "bout/player.h"
#include "core/game_manager.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/sprite.h"
#include "engine/sprite_atlas.h"
#include "screens/gacha_machine.h"
#include "screens/gacha_screen.h"
#include "screens/new_challenge_screen.h"
#include "screens/rate_app_screen.h"
#include "screens/title_screen.h"
#include "support/game_harness.h"
#include "support/lever_drag.h"
#include "ui/horizontal_slide_list.h"
#include "ui/ui_animation.h"

namespace tw {
namespace {

using test::GameHarness;

std::string Undecoded(const std::vector<const Sprite*>& sprites) {
    std::string missing;
    for (const Sprite* sprite : sprites)
        if (sprite && !sprite->atlas->PageDecoded(sprite->page))
            missing += sprite->atlas->Name() + "." + std::to_string(sprite->page) + " (" + sprite->name + ") ";
    return missing;
}

// The sprites of the images that show under a node.
std::vector<const Sprite*> Shown(Node& root) {
    std::vector<const Sprite*> sprites;
    for (const Image* image : root.GetComponentsInChildren<Image>())
        if (image->Enabled() && image->sprite) sprites.push_back(image->sprite);
    return sprites;
}

TEST(PagesAheadGame, TheTitlesPagesAreDecodedBeforeItsFirstFrame) {
    GameHarness game;
    SpriteAtlas::AwaitDecodes();  // what start-up asked for, while the logo would show
    game.Frame();
    ASSERT_TRUE(TitleScreen::Active());
    const std::vector<const Sprite*> shown = Shown(TitleScreen::instance->GetNode());
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(Undecoded(shown), "");
}

TEST(PagesAheadGame, TheNextBoutsFiguresAreDecodedAsSoonAsTheyAreKnown) {
    GameHarness game;
    auto frame = [&] {
        game.Frame();
        SpriteAtlas::AwaitDecodes();
    };
    game.Seconds(0.6f);  // the title's buttons pop in
    SpriteAtlas::AwaitDecodes();

    // A level cleared and a costume put on: asked for in the next frame.
    GameManager::SetBestLevel(2);
    GameManager::SetDressId(3);
    GameManager::SetWeaponId(2);
    frame();
    const std::vector<const Sprite*> next = PlayScreen::NextBoutSprites();
    ASSERT_FALSE(next.empty());
    EXPECT_EQ(Undecoded(next), "");

    // The bout's first frame draws exactly those.
    ASSERT_TRUE(game.Click("StartButton"));
    ASSERT_TRUE(game.RunUntil([] { return IngameScreen::Active(); }, 3));
    Enemy* enemy = PlayScreen::instance->settings.enemy;
    Player* player = PlayScreen::instance->settings.player;
    ASSERT_TRUE(enemy && enemy->image && enemy->image->sprite);
    ASSERT_TRUE(player && player->image && player->image->sprite);
    EXPECT_EQ(Undecoded({enemy->image->sprite, player->image->sprite}), "");
    EXPECT_EQ(Undecoded(enemy->imageSprites), "");
    EXPECT_EQ(Undecoded(player->imageSprites), "");
}

TEST(PagesAheadGame, AFreeGiftsPrizeAndTheRatingPopupAfterItAreDecodedWhileTheBallFalls) {
    GameHarness::Options options;
    options.logoTime = 1;
    options.beforeBoot = [] { GameManager::SetBestLevel(4); };  // the free gift is due
    GameHarness game(options);
    game.Frame();
    ASSERT_TRUE(game.RunUntil([] { return GachaScreen::Active(); }, 5));
    GachaMachine& machine = *GachaScreen::instance->gachaMachine;
    ASSERT_TRUE(game.RunUntil([&] { return machine.ReadingLever(); }, 6));
    // Every page let go, as a long while of other screens would (nothing
    // draws here, so only a trim does it).
    SpriteAtlas::AwaitDecodes();
    SpriteAtlas::SetPageBudget(0);
    SpriteAtlas::TrimPages();
    SpriteAtlas::SetPageBudget(SpriteAtlas::kPageBudgetBytes);
    game.DragScreen(test::Arc(game.ScreenCentreOf(*machine.touchArea), 200, 5, -720));
    ASSERT_TRUE(machine.Play());
    SpriteAtlas::AwaitDecodes();

    ASSERT_TRUE(machine.costumeIcon && machine.costumeIcon->sprite);
    EXPECT_EQ(Undecoded({machine.costumeIcon->sprite}), "") << "the icon the ball opens on";
    const int id = GachaScreen::costumeId;
    const std::optional<CostumeFrames> worn =
        GachaScreen::costumeType == CostumeType::Dress
            ? CostumeFrames::Dress(id)
            : CostumeFrames::Weapon(id, CostumeFrames::Dress(GameManager::DressId())->count);
    ASSERT_TRUE(worn);
    EXPECT_EQ(Undecoded(worn->sprites), "") << "the title's figure wears the prize";
    ASSERT_NE(RateAppScreen::instance, nullptr);
    std::vector<const Sprite*> popup;
    for (const Image* image : RateAppScreen::instance->GetNode().GetComponentsInChildren<Image>(true))
        if (image->sprite) popup.push_back(image->sprite);
    ASSERT_FALSE(popup.empty());
    EXPECT_EQ(Undecoded(popup), "") << "the rating popup that follows a gift";
}

// The challenge carousel: the pages either side of the one showing have
// their pictures decoded before a turn slides them in.
TEST(PagesAheadGame, TheCarouselsNeighbouringPagesAreDecodedBeforeATurnShowsThem) {
    GameHarness game;
    game.Seconds(1);
    NewChallengeScreen::SetActive(true);
    game.Frame();
    ASSERT_TRUE(NewChallengeScreen::instance && NewChallengeScreen::instance->horizontalSlideList);
    HorizontalSlideList& list = *NewChallengeScreen::instance->horizontalSlideList;
    const int n = list.PageCount();
    ASSERT_GT(n, 2);
    for (int turn = 0; turn < 3; ++turn) {
        SpriteAtlas::AwaitDecodes();  // the rest of the frame, in play
        for (int step : {1, -1}) {
            UIAnimation* page = list.listElements[static_cast<size_t>((list.listIndex + step + n) % n)];
            ASSERT_NE(page, nullptr);
            // Its images as they will show (hidden while the page is off screen).
            std::vector<const Sprite*> pictures;
            for (const Image* image : page->GetNode().GetComponentsInChildren<Image>(true))
                if (image->sprite) pictures.push_back(image->sprite);
            EXPECT_EQ(Undecoded(pictures), "") << "turn " << turn << ", the page " << (step > 0 ? "after" : "before");
        }
        list.OnClickNextButton();
        game.Seconds(list.moveAnimTime + 0.2f);
    }
}

}  // namespace
}  // namespace tw
