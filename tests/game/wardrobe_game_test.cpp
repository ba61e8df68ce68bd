// The wardrobe in the whole game: the title's control opens it and its back
// steps return; the grids stand in the order of taking with the NEW marks
// once; wearing a costume dresses the title's figure and the next bout's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bout/player.h"
#include "core/game_manager.h"
#include "engine/node.h"
#include "screens/costume_book.h"
#include "screens/costume_lists.h"
#include "screens/costume_screen.h"
#include "screens/costume_select_button.h"
#include "screens/title_player.h"
#include "screens/title_screen.h"
#include "support/game_harness.h"

namespace tw {
namespace {

using GM = GameManager;
using test::GameHarness;

// Options with both ad counts at zero and everything else at its default, so these counts call for
// no ads while a test walks through the screens.
GameHarness::Options Quiet() {
    GameHarness::Options o;
    o.gameState.adShowNumPerLevel = 0;
    o.gameState.adShowNumPerFail = 0;
    return o;
}

// Costumes won in this run, as the capsule machine gives them (the new
// flags live in memory only).
void Take(std::vector<int> weapons, std::vector<int> dresses = {}) {
    // The order of the ids matters: the last one taken is worn and stands first in its grid.
    // Take({5, 2}) leaves weapon 2 worn, with 5 behind it.
    for (int id : weapons) GM::TakeWeapon(id);
    for (int id : dresses) GM::TakeDress(id);
}

// Holds the game by pointer because it is made only in Boot, which lets a test prepare its options
// first. Tests then call Take, if they need costumes, and Open last, so the grids are checked as
// they stand after the taking.
class Wardrobe : public ::testing::Test {
protected:
    std::unique_ptr<GameHarness> game;

    void Boot(const GameHarness::Options& options) {
        game = std::make_unique<GameHarness>(options);
        game->Seconds(1);  // the title's entry
    }
    void Open() {
        ASSERT_TRUE(game->Click("CostumeButton"));
        game->Frame();
        ASSERT_TRUE(CostumeScreen::Active());
    }
    // The back key, then time for the title's buttons to pop in when it returns.
    void Back() {
        game->PressBack();
        game->Seconds(1);
    }
    // Dereferences the static instance, so it is for use once the wardrobe has been opened.
    static CostumeScreen& Screen() { return *CostumeScreen::instance; }
    // The ids of a grid's cells in screen order.
    static std::vector<int> ScreenOrder(const CostumeLists& grid, size_t count) {
        std::vector<int> ids;
        // Follows the order of the child nodes, which is the order on screen. Children without a
        // select button are passed over and don't use up the count; a grid with fewer cells than
        // asked gives a shorter list.
        for (const auto& child : grid.costumeList->Children()) {
            if (ids.size() == count) break;
            if (auto* cell = child->GetComponent<CostumeSelectButton>()) ids.push_back(cell->costumeId);
        }
        return ids;
    }
    // Looks up by costume id, not by place on screen: cells stays indexed by id however the grid
    // is sorted. The id must have a cell, as nothing checks the range.
    static CostumeSelectButton& Cell(const CostumeLists& grid, int id) { return *grid.cells[static_cast<size_t>(id)]; }
    // A null node counts as not shown, so only a true result proves that the node exists.
    static bool Shown(const Node* node) { return node && node->ActiveInHierarchy(); }
};

TEST_F(Wardrobe, OpensFromTheTitleAndTheBackStepsLeaveTheBookThenReturn) {
    Boot(Quiet());
    Open();
    EXPECT_FALSE(game->Shows("TitleScreen"));
    EXPECT_TRUE(Shown(&Screen().weaponLists->GetNode()));
    ASSERT_TRUE(game->Click("DressTab"));
    game->Frame();
    EXPECT_TRUE(Shown(&Screen().dressLists->GetNode()));
    EXPECT_FALSE(Shown(&Screen().weaponLists->GetNode()));
    // The scales tell which tab is active, and both are checked so that the old tab is seen to
    // shrink back.
    EXPECT_FLOAT_EQ(Screen().dressTab->Transform().localScale.x, Screen().settings.tabActiveScale);
    EXPECT_FLOAT_EQ(Screen().weaponTab->Transform().localScale.x, Screen().settings.tabDeactiveScale);

    ASSERT_TRUE(game->Click("BookButton"));
    game->Frame();
    EXPECT_TRUE(Screen().costumeBook->Shows());
    // The book takes the place of both grids, whichever tab was active.
    EXPECT_FALSE(Shown(&Screen().dressLists->GetNode()));
    EXPECT_FALSE(Shown(&Screen().weaponLists->GetNode()));
    Back();  // out of the book, to the tab shown before
    EXPECT_FALSE(Screen().costumeBook->Shows());
    EXPECT_TRUE(Shown(&Screen().dressLists->GetNode()));
    EXPECT_TRUE(CostumeScreen::Active());
    ASSERT_TRUE(game->Click("BackButton"));
    game->Seconds(1);
    EXPECT_FALSE(CostumeScreen::Active());
    EXPECT_TRUE(game->Shows("TitleScreen"));

    Open();  // reopens on the last tab
    EXPECT_TRUE(Shown(&Screen().dressLists->GetNode()));
    Back();
    EXPECT_TRUE(game->Shows("TitleScreen"));
    game->PressBack();  // the title's own step follows: the exit popup
    EXPECT_TRUE(game->Shows("ExitScreen"));
}

TEST_F(Wardrobe, GridsStandInTheOrderOfTakingWithNewMarksOnce) {
    Boot(Quiet());
    Take({5, 2}, {7});
    Open();
    const CostumeLists& weapons = *Screen().weaponLists;
    ASSERT_EQ(weapons.cells.size(), 72u);
    // Taken ones come first, the latest in front (2, then 5); the others follow by id: 0, 1, 3, 4.
    EXPECT_EQ(ScreenOrder(weapons, 6), (std::vector<int>{2, 5, 0, 1, 3, 4}));
    EXPECT_EQ(ScreenOrder(*Screen().dressLists, 3), (std::vector<int>{7, 0, 1}));
    EXPECT_TRUE(Shown(Cell(weapons, 2).newImage));
    EXPECT_TRUE(Shown(Cell(weapons, 5).newImage));
    EXPECT_FALSE(Shown(Cell(weapons, 0).newImage));
    EXPECT_TRUE(Shown(Cell(weapons, 2).selectedImage)) << "the last taken is worn";
    EXPECT_FALSE(Shown(Cell(weapons, 5).selectedImage));
    EXPECT_TRUE(Cell(weapons, 1).isLocked);
    EXPECT_TRUE(Shown(Screen().weaponTabNewIcon));
    EXPECT_TRUE(Shown(Screen().dressTabNewIcon));
    // Opening the wardrobe already stores the costume as seen, while its NEW mark stays up for
    // this visit, as checked above. The mark is gone only at the next opening.
    EXPECT_EQ(GM::GetCostumeState(CostumeType::Weapon, 5), 2) << "seen now";

    // A tab tap hides both tab badges.
    ASSERT_TRUE(game->Click("WeaponTab"));
    game->Frame();
    EXPECT_FALSE(Shown(Screen().weaponTabNewIcon));
    EXPECT_FALSE(Shown(Screen().dressTabNewIcon));

    // A greyed cell ignores the tap.
    ASSERT_TRUE(game->Click("WeaponCell1"));
    game->Frame();
    // Weapon 1 was never taken, so weapon 2 from Take stays worn.
    EXPECT_EQ(GM::WeaponId(), 2);

    Back();
    EXPECT_FALSE(GM::UnlockedNewWeapon());
    EXPECT_FALSE(game->Shows("NewCostume")) << "the title's badge: seen in the wardrobe";
    // The weapons reference from the first visit is used again below: closing hides the screen and
    // keeps its cells, which is why the child count must still be 72.
    Open();
    EXPECT_FALSE(Shown(Cell(weapons, 2).newImage));
    EXPECT_FALSE(Shown(Cell(weapons, 5).newImage));
    EXPECT_FALSE(Shown(Screen().weaponTabNewIcon));
    EXPECT_EQ(ScreenOrder(weapons, 3), (std::vector<int>{2, 5, 0})) << "the same order again";
    EXPECT_EQ(weapons.costumeList->ChildCount(), 72) << "no cells made again";
}

TEST_F(Wardrobe, AnOrderTextWithIdsWithoutCellsOrTwiceKeepsTheLastPlace) {
    GameHarness::Options o = Quiet();
    // Runs before the game boots, so the order text is in place when the grids are first built.
    // State 2 makes weapons 3 and 4 owned and already seen.
    o.beforeBoot = [] {
        GM::OwnStarterCostumes();
        GM::SetWeaponState(3, 2);
        GM::SetWeaponState(4, 2);
        GM::SetOrderOfTakeWeapon("0,4,99,3,x,4");
    };
    Boot(o);
    Open();
    // The text "0,4,99,3,x,4" reads from its end: 4, then x skipped as no id, 3, 99 skipped for
    // want of a cell, the earlier 4 ignored as already placed, and 0. Weapons 1 and 2, not in the
    // text, follow by id.
    EXPECT_EQ(ScreenOrder(*Screen().weaponLists, 5), (std::vector<int>{4, 3, 0, 1, 2}));
}

TEST_F(Wardrobe, RandomControlHidesTheChosenMarksUntilACostumeIsChosen) {
    Boot(Quiet());
    Take({5});
    Open();
    const CostumeLists& weapons = *Screen().weaponLists;
    // The path picks the button inside the weapon grid, since the bare name would not say which
    // grid is meant.
    ASSERT_TRUE(game->Click("CostumeScreen/WeaponLists/RandomButton"));
    game->Frame();
    EXPECT_TRUE(GM::RandomWeapon());
    EXPECT_TRUE(Shown(weapons.randomSelectedImage));
    // Covers weapon 5 too, which was worn since Take: random wearing leaves no single cell marked.
    for (const CostumeSelectButton* cell : weapons.cells) EXPECT_FALSE(Shown(cell->selectedImage)) << cell->costumeId;
    ASSERT_TRUE(game->Click("CostumeScreen/WeaponLists/RandomButton"));  // a second tap leaves it on
    game->Frame();
    EXPECT_TRUE(GM::RandomWeapon());
    EXPECT_FALSE(GM::RandomDress()) << "one kind at a time";

    // Picks 0 and not the formerly worn 5, so the check shows the mark following the tap instead
    // of returning to its old cell.
    ASSERT_TRUE(game->Click("WeaponCell0"));
    game->Frame();
    EXPECT_FALSE(GM::RandomWeapon());
    EXPECT_EQ(GM::WeaponId(), 0);
    EXPECT_FALSE(Shown(weapons.randomSelectedImage));
    EXPECT_TRUE(Shown(Cell(weapons, 0).selectedImage));
    EXPECT_FALSE(Shown(Cell(weapons, 5).selectedImage));
}

TEST_F(Wardrobe, WearingACostumeDressesTheTitleAndTheNextBout) {
    Boot(Quiet());
    Take({5}, {3});
    Open();
    // Take left weapon 5 and dress 3 worn. Changing to weapon 0 first means that the 5 found at
    // the end comes from the later tap on its cell, not from the taking.
    ASSERT_TRUE(game->Click("WeaponCell0"));
    ASSERT_TRUE(game->Click("DressTab"));
    game->Frame();
    ASSERT_TRUE(game->Click("DressCell0"));
    game->Frame();
    ASSERT_TRUE(game->Click("WeaponTab"));
    game->Frame();
    ASSERT_TRUE(game->Click("WeaponCell5"));
    game->Frame();
    EXPECT_EQ(GM::WeaponId(), 5);
    EXPECT_EQ(GM::DressId(), 0);
    Back();
    game->Seconds(1);

    // The title's player wears weapon 5 and dress 0 now.
    const TitlePlayer& title = *TitleScreen::instance->player;
    ASSERT_FALSE(title.weaponSprites.empty());
    ASSERT_NE(title.weaponSprites[0], nullptr);
    // The sprite's name carries the weapon id in two digits, so it proves which costume is drawn,
    // beyond the stored id.
    EXPECT_EQ(title.weaponSprites[0]->name, "weapon05_1");
    ASSERT_TRUE(game->Click("StartButton"));
    ASSERT_TRUE(game->RunUntil([&] { return game->Shows("IngameScreen"); }, 3));
    game->Frame();
    // Searched under the in-game screen, because the title's figure is a separate TitlePlayer with
    // sprites of its own.
    Player* player = game->Find("IngameScreen")->GetComponentInChildren<Player>();
    ASSERT_NE(player, nullptr);
    ASSERT_FALSE(player->weaponSprites.empty());
    ASSERT_NE(player->weaponSprites[0], nullptr);
    EXPECT_EQ(player->weaponSprites[0]->name, "weapon05_1");
    EXPECT_EQ(GM::WeaponId(), 5) << "the bout keeps the worn weapon";
    EXPECT_EQ(GM::DressId(), 0);
}

}  // namespace
}  // namespace tw
