// The costume economy in the whole game: the stand-in player earns gold in
// bouts, opens the capsule machine from the score screen, turns the lever
// with real drags and closes it, and the next bout shows the new costume;
// the saved store shows the costume owned and the gold spent.
#include <gtest/gtest.h>


#include <map>
#include <string>

#include "app/autoplay_bot.h"
#include "bout/ingame_screen.h"
#include "bout/player.h"
#include "core/data_manager.h"
#include "core/game_manager.h"
#include "engine/node.h"
#include "engine/player_prefs.h"
#include "engine/sprite.h"
#include "screens/gacha_machine.h"
#include "screens/gacha_screen.h"
#include "screens/score_screen.h"
#include "screens/title_player.h"
#include "screens/title_screen.h"
#include "support/game_harness.h"
#include "support/saved_ints.h"
#include "support/lever_drag.h"

namespace tw {
namespace {

using test::SavedInts;

using GM = GameManager;

// The first frame's sprite of a costume as its table names it ("weapon07_1").
std::string FirstFrameOf(CostumeType kind, int id) {
    const auto table = kind == CostumeType::Dress ? DataManager::DressDataList() : DataManager::WeaponDataList();
    return table && table->count(id) ? table->at(id).GetSpritePrefix() + "1" : "";
}

// The first frame the figure wears of that kind.
template <class Figure>
std::string WornFirstFrame(const Figure& player, CostumeType kind) {
    const std::vector<const Sprite*>& frames = kind == CostumeType::Dress ? player.imageSprites : player.weaponSprites;
    return !frames.empty() && frames[0] ? frames[0]->name : "";
}

TEST(CapsuleGame, TheStandInPlayerBuysADrawAndTheNextBoutShowsTheNewCostume) {
    test::GameHarness::Options o;
    // The free gift was just taken: the first draw is a paid one.
    o.beforeBoot = [] { GM::SetTakeFreeGiftTime(GM::Now()); };
    test::GameHarness game(o);
    game.Frame();
    auto& bot = game.Canvas().CreateChild("AutoplayBot").AddComponent<AutoplayBot>();

    // Bouts until the score screen offers the capsule machine for 100 gold.
    ASSERT_TRUE(game.RunUntil([] { return GachaScreen::Active(); }, 20 * 60))
        << "no draw after " << bot.Taps() << " taps, " << GM::Gold() << " gold";
    EXPECT_TRUE(ScoreScreen::Active());
    EXPECT_FALSE(GachaScreen::instance->FreeGiftMode());
    const int goldAtOpening = GM::Gold();
    EXPECT_GE(goldAtOpening, GachaScreen::kPrice);
    const int weaponsOwned = static_cast<int>(GM::OwnWeapon().size());
    const int dressesOwned = static_cast<int>(GM::OwnDress().size());

    // The bot turns the lever with real drags, watches the capsule and closes.
    ASSERT_TRUE(game.RunUntil([] { return GachaScreen::instance->gachaMachine->Play(); }, 20));
    EXPECT_EQ(bot.Draws(), 1);
    ASSERT_TRUE(game.RunUntil([] { return !GachaScreen::Active(); }, 20));
    const CostumeType kind = GachaScreen::costumeType;
    const int id = GachaScreen::costumeId;
    EXPECT_EQ(GM::Gold(), goldAtOpening - GachaScreen::kPrice);
    EXPECT_EQ(GM::GetCostumeState(kind, id), 1);  // owned and new
    EXPECT_EQ(kind == CostumeType::Dress ? GM::DressId() : GM::WeaponId(), id);
    EXPECT_EQ(static_cast<int>(GM::OwnWeapon().size() + GM::OwnDress().size()), weaponsOwned + dressesOwned + 1);

    // The next bout wears it.
    ASSERT_TRUE(game.RunUntil([] { return !ScoreScreen::Active() && IngameScreen::Active(); }, 20));
    game.Frames(2);
    Player* player = game.Find("IngameScreen")->GetComponentInChildren<Player>();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(WornFirstFrame(*player, kind), FirstFrameOf(kind, id));

    PlayerPrefs::Save();
    const auto saved = SavedInts(PlayerPrefs::Path());
    const std::string key = (kind == CostumeType::Dress ? "D" : "W") + std::to_string(id);
    ASSERT_TRUE(saved.count(key)) << key;
    EXPECT_GE(saved.at(key), 1);
    EXPECT_EQ(saved.at(kind == CostumeType::Dress ? "DressId" : "WeaponId"), id);
    // The store holds the gold the game shows (the random box may have added
    // some since the closing took the draw's 100 once).
    EXPECT_EQ(saved.at("Gold"), GM::Gold());
}

TEST(CapsuleGame, TheFreeGiftOverTheTitleIsDrawnWithADragAndTheTitleFigureWearsIt) {
    test::GameHarness::Options o;
    o.logoTime = 1;
    o.beforeBoot = [] { GM::SetBestLevel(4); };  // the gift was never taken: it is due
    test::GameHarness game(o);
    game.Frame();
    ASSERT_TRUE(game.RunUntil([] { return GachaScreen::Active(); }, 5));
    EXPECT_TRUE(GachaScreen::instance->FreeGiftMode());
    GachaMachine& machine = *GachaScreen::instance->gachaMachine;
    ASSERT_TRUE(game.RunUntil([&] { return machine.ReadingLever(); }, 6));

    // Twice round the lever, clockwise, through the engine's input.
    const Vector2 centre = game.ScreenCentreOf(*machine.touchArea);
    game.DragScreen(test::Arc(centre, 200, 5, -720));
    ASSERT_TRUE(machine.Play());
    // Back waits for the capsule, then closes the screen and books the gift.
    game.PressBack();
    EXPECT_TRUE(GachaScreen::Active());
    ASSERT_TRUE(game.RunUntil([&] { return !machine.Play(); }, 10));
    EXPECT_TRUE(GM::FreeGiftTiming());  // the timer restarts only at closing
    game.PressBack();
    EXPECT_FALSE(GachaScreen::Active());
    EXPECT_EQ(GM::Gold(), 0);
    EXPECT_FALSE(GM::FreeGiftTiming());
    const CostumeType kind = GachaScreen::costumeType;
    const int id = GachaScreen::costumeId;
    EXPECT_EQ(GM::GetCostumeState(kind, id), 1);
    // The title shows again with its figure in the new costume and the badge up.
    ASSERT_TRUE(game.Shows("TitleScreen"));
    EXPECT_EQ(WornFirstFrame(*TitleScreen::instance->player, kind), FirstFrameOf(kind, id));
    EXPECT_TRUE(TitleScreen::instance->newCostume->ActiveInHierarchy());
}

}  // namespace
}  // namespace tw
