// Costume collection: taking costumes, order texts, the start-of-run lists and
// the random rotation that wears every owned costume once per cycle.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "core/data_manager.h"
#include "core/game_manager.h"
#include "engine/log.h"
#include "engine/player_prefs.h"
#include "engine/resources.h"
#include "support/game_state_fixture.h"
#include "support/temp_folder.h"

namespace tw {
namespace {

using GM = GameManager;
using Ids = std::vector<int>;

// Costume state is a number for each id: 0 is not owned, taking a costume writes 1 to mark it as
// new, and 2 is owned without that mark. Own writes 2 straight into the state without going
// through TakeWeapon or TakeDress, so tests that need the lists call BuildCostumeLists or Start
// after it.
class CostumeTest : public test::GameStateTest {
protected:
    // What a start does for the costumes: the starter pair, the lists, the pick.
    static void Start() {
        // The order matters: the lists are gathered from the owned states, so the starters must be
        // owned first, and the random pick then draws from those lists.
        GM::OwnStarterCostumes();
        GM::BuildCostumeLists();
        GM::SetRandomCostume();
    }
    static void Own(CostumeType kind, const Ids& ids) {
        for (int id : ids) GM::SetCostumeState(kind, id, 2);
    }
};

TEST_F(CostumeTest, FreshInstallOwnsOnlyTheStarterPair) {
    Start();
    EXPECT_EQ(GM::OwnWeapon(), Ids{0});
    EXPECT_EQ(GM::OwnDress(), Ids{0});
    EXPECT_EQ(GM::OrderOfTakeWeapon(), "0");
    EXPECT_EQ(GM::WeaponId(), 0);
    EXPECT_TRUE(GM::RemainUnownedCostume());
    // With id 0 owned, 71 left over means the weapon ids in use here number 72.
    EXPECT_EQ(GM::GetUnownedWeapon().size(), 71u);
}

TEST_F(CostumeTest, TableIdsComeFromTheSourceAndDecideWhatIsLeftToWin) {
    // The ids have gaps on purpose. Weapons left to win are the source's ids less the owned ones,
    // {0, 3, 9} less {0, 9}, which leaves 3. Dresses have only the owned 0, so taking weapon 3
    // leaves nothing of either kind.
    GM::SetCostumeIdSource([](CostumeType kind) { return kind == CostumeType::Weapon ? Ids{0, 3, 9} : Ids{0}; });
    Own(CostumeType::Weapon, {0, 9});
    Own(CostumeType::Dress, {0});
    GM::BuildCostumeLists();
    EXPECT_EQ(GM::WeaponList(), (Ids{0, 3, 9}));
    EXPECT_EQ(GM::GetUnownedWeapon(), Ids{3});
    EXPECT_TRUE(GM::GetUnownedDress().empty());
    GM::TakeWeapon(3);
    EXPECT_FALSE(GM::RemainUnownedCostume());
}

TEST_F(CostumeTest, TableIdsAreTheKeysOfTheContentTables) {
    test::TempFolder folder;
    // The resource root is shared state, so the old value is kept here and put back at the end.
    const std::string previousRoot = Resources::Root();
    Resources::SetRoot(folder.String());
    std::string weapons = "id\tatlas\ticon\tprefix\tp1\tp2\tp3\tsizes";
    // Rows are tab-separated in the order of the header. Ids 0, 2 and 5 tell keys from row
    // numbers, which would come out as 0, 1 and 2.
    for (int id : {0, 2, 5}) weapons += "\n" + std::to_string(id) + "\t0\ticon\tw_\t1,2\t3,4\t5,6\t1,1,1";
    folder.Write("Data/Costume/Weapon.bytes", weapons);
    ASSERT_TRUE(DataManager::Create());
    // With no source set, the ids come from the loaded tables, so DataManager has to be created
    // before this.
    GM::SetCostumeIdSource(nullptr);
    EXPECT_EQ(GM::WeaponList(), (Ids{0, 2, 5}));
    EXPECT_TRUE(GM::DressList().empty());  // the table is missing; nothing to win
    DataManager::Destroy();
    Resources::SetRoot(previousRoot);
}

TEST_F(CostumeTest, TakingAWeaponOwnsSelectsAndFlagsIt) {
    Start();
    GM::TakeWeapon(5);
    EXPECT_EQ(GM::GetWeaponState(5), 1);
    EXPECT_EQ(GM::OrderOfTakeWeapon(), "0,5");
    EXPECT_EQ(GM::OwnWeapon(), (Ids{0, 5}));
    EXPECT_NE(std::find(GM::UnusedWeapon().begin(), GM::UnusedWeapon().end(), 5), GM::UnusedWeapon().end());
    EXPECT_EQ(GM::WeaponId(), 5);
    EXPECT_TRUE(GM::UnlockedNewWeapon());
    EXPECT_TRUE(GM::HaveToUseNewWeapon());
    EXPECT_FALSE(GM::UnlockedNewDress());
    EXPECT_EQ(Calls(), (std::vector<std::string>{"ShowTitleNewCostume"}));

    // The new weapon is worn in the next bout even with the random option on.
    GM::SetRandomWeapon(true);
    GM::SetRandomCostume();
    EXPECT_EQ(GM::WeaponId(), 5);
    GM::UseCostume();
    // The flag raised by TakeWeapon is down once the bout has used the costume.
    EXPECT_FALSE(GM::HaveToUseNewWeapon());
}

TEST_F(CostumeTest, TakingTwiceAppendsTwiceAndMarksNewAgain) {
    Start();
    GM::TakeDress(4);
    GM::SetDressState(4, 2);
    GM::TakeDress(4);
    // The order text records each take, so the second one adds another 4. The owned list comes
    // from the states and holds each id once. The second take also puts the state back from 2 to
    // 1.
    EXPECT_EQ(GM::OrderOfTakeDress(), "0,4,4");
    EXPECT_EQ(GM::GetDressState(4), 1);
    EXPECT_EQ(GM::OwnDress(), (Ids{0, 4}));
    EXPECT_EQ(GM::DressId(), 4);
    EXPECT_TRUE(GM::UnlockedNewDress());
    EXPECT_FALSE(GM::UnlockedNewWeapon());
}

TEST_F(CostumeTest, OlderSavesGetTheirOrderTextRebuilt) {
    Own(CostumeType::Weapon, {0, 2, 4});
    Own(CostumeType::Dress, {0});
    // Only the dress has an order text, so Start must rebuild the weapon's from the owned ids, in
    // rising order, and leave the dress's alone. Owning the starters again must not add a second
    // 0.
    PlayerPrefs::SetString("OrderOfTakeDress", "0");
    Start();
    EXPECT_EQ(GM::OrderOfTakeWeapon(), "0,2,4");
    EXPECT_EQ(GM::OrderOfTakeDress(), "0");
    // A kept order is left as it stands.
    PlayerPrefs::SetString("OrderOfTakeWeapon", "0,4,2");
    Start();
    EXPECT_EQ(GM::OrderOfTakeWeapon(), "0,4,2");
}

TEST_F(CostumeTest, BothKindsReadTheSharedUsedText) {
    Own(CostumeType::Weapon, {0, 1, 2, 3});
    Own(CostumeType::Dress, {0, 2});
    PlayerPrefs::SetString("UsedCostume", "1,2");
    GM::BuildCostumeLists();
    EXPECT_EQ(GM::UsedWeapon(), (Ids{1, 2}));
    // Used ids are not checked against ownership: dress 1 is listed although only 0 and 2 are
    // owned. The unused list is the owned ids less the used ones, so {0, 2} less {1, 2} leaves 0.
    EXPECT_EQ(GM::UsedDress(), (Ids{1, 2}));
    EXPECT_EQ(GM::UnusedWeapon(), (Ids{0, 3}));
    EXPECT_EQ(GM::UnusedDress(), Ids{0});
}

TEST_F(CostumeTest, UnreadablePiecesOfTheUsedTextAreSkipped) {
    Own(CostumeType::Weapon, {0, 1, 2, 3});
    // Each piece between commas must be a whole int or it is dropped: "1.5" is not read as 1, and
    // 99999999999, too large for an int, is not clamped. Spaces around a number and a leading sign
    // are accepted, the order of the text is kept, and a negative id such as -4 passes through.
    const std::pair<const char*, Ids> cases[] = {
        {"", {}},           {"1,,2", {1, 2}},        {"x,3", {3}},     {" 2 ,1", {2, 1}},
        {"1,2,", {1, 2}},   {"99999999999,1", {1}},  {"1.5,2", {2}},   {"-4,+3", {-4, 3}},
    };
    for (const auto& [text, used] : cases) {
        PlayerPrefs::SetString("UsedCostume", text);
        Log::Capture log;
        EXPECT_EQ(GM::InitUsedCostume(CostumeType::Weapon), used) << '"' << text << '"';
    }
    Log::Capture log;
    PlayerPrefs::SetString("UsedCostume", "1,oops");
    GM::InitUsedCostume(CostumeType::Weapon);
    EXPECT_TRUE(log.Contains("oops"));
}

TEST_F(CostumeTest, TheChallengeKindIsNoCostume) {
    // Planted so that a Challenge call treated as a weapon would show: the read below must give 0
    // and not 2, and the write must not turn this into 1.
    PlayerPrefs::SetInt("W3", 2);
    EXPECT_EQ(GM::GetCostumeState(CostumeType::Challenge, 3), 0);
    GM::SetCostumeState(CostumeType::Challenge, 3, 1);
    EXPECT_EQ(PlayerPrefs::GetInt("W3"), 2);
    EXPECT_FALSE(GM::IsCostumeSelected(CostumeType::Challenge, 0));
    EXPECT_TRUE(GM::IsCostumeSelected(CostumeType::Weapon, 0));
    EXPECT_TRUE(GM::InitOwnCostume(CostumeType::Challenge).empty());
    EXPECT_TRUE(GM::InitUnusedCostume(CostumeType::Challenge).empty());
    // The 0 returned here is also the starter's id, so it does not by itself tell a caller that
    // nothing was found.
    EXPECT_EQ(GM::GetRandomUnusedCostume(CostumeType::Challenge), 0);
}

TEST_F(CostumeTest, RandomWeaponsWearEveryOwnedOneOncePerCycle) {
    Own(CostumeType::Weapon, {0, 3, 7});
    GM::SetRandomWeapon(true);
    Start();
    for (int cycle = 0; cycle < 4; ++cycle) {
        // A multiset keeps repeats, so wearing 3 twice and 7 never would show as {0, 3, 3}.
        std::multiset<int> worn;
        for (int bout = 0; bout < 3; ++bout) {
            worn.insert(GM::WeaponId());
            // UseCostume marks the weapon now selected, so it must run before the next pick
            // replaces it. The last pick in each cycle is already the first weapon of the
            // following one.
            GM::UseCostume();
            GM::SetRandomCostume();
        }
        EXPECT_EQ(worn, (std::multiset<int>{0, 3, 7})) << "cycle " << cycle;
    }
    EXPECT_EQ(GM::DressId(), 0);  // the dress is not on random
}

// A pick leaves the not-yet-used list at once, worn or not, so a level left
// before its bout starts does not offer the same weapon again this cycle.
TEST_F(CostumeTest, EachPickLeavesTheUnusedListAtOnce) {
    Own(CostumeType::Weapon, {0, 3, 7});
    GM::SetRandomWeapon(true);
    // Start is not used because it would make a pick of its own, and the first count below would
    // then be 1 instead of 2.
    GM::BuildCostumeLists();
    std::set<int> picked;
    // Three owned weapons leave 2, 1 and then 0 after each pick. The break comes before the
    // decrement because left is unsigned and would wrap below 0.
    for (size_t left = 2;; --left) {
        GM::SetRandomCostume();
        picked.insert(GM::WeaponId());
        EXPECT_EQ(GM::UnusedWeapon().size(), left);
        if (left == 0) break;
    }
    EXPECT_EQ(picked, (std::set<int>{0, 3, 7}));
    GM::SetRandomCostume();  // an empty list starts again from every owned weapon
    // The list is refilled with three weapons and the pick takes one out, leaving two.
    EXPECT_EQ(GM::UnusedWeapon().size(), 2u);
}

// Both kinds write the one key; the dress, marked last, has the last word.
TEST_F(CostumeTest, UsedTextHoldsTheLastWrittenListAndEmptiesWhenACycleEnds) {
    Own(CostumeType::Weapon, {0, 3});
    Own(CostumeType::Dress, {0, 1});
    GM::BuildCostumeLists();
    // Setting the ids directly fixes what is worn, so the lists do not depend on a random pick.
    GM::SetWeaponId(3);
    GM::SetDressId(0);
    GM::UseCostume();
    EXPECT_EQ(GM::UsedWeapon(), Ids{3});
    EXPECT_EQ(GM::UnusedWeapon(), Ids{0});
    EXPECT_EQ(GM::UsedDress(), Ids{0});
    EXPECT_EQ(PlayerPrefs::GetString("UsedCostume"), "0");

    GM::SetWeaponId(0);
    GM::SetDressId(1);
    GM::UseCostume();  // both cycles end
    // The used weapons would now be 3 and 0, which is every owned one, so the used list is emptied
    // and the unused list filled again.
    EXPECT_TRUE(GM::UsedWeapon().empty());
    EXPECT_EQ(GM::UnusedWeapon(), (Ids{0, 3}));
    EXPECT_TRUE(GM::UsedDress().empty());
    EXPECT_EQ(GM::UnusedDress(), (Ids{0, 1}));
    // The default "x" tells a stored empty text from a missing key.
    EXPECT_EQ(PlayerPrefs::GetString("UsedCostume", "x"), "");
}

TEST_F(CostumeTest, PickingWithNothingOwnedChangesNothing) {
    GM::SetRandomWeapon(true);
    // Id 4 is not owned. With nothing to choose from, the pick must leave the selection alone and
    // not fall back to 0.
    GM::SetWeaponId(4);
    GM::SetRandomCostume();  // lists not built
    EXPECT_EQ(GM::WeaponId(), 4);
}

}  // namespace
}  // namespace tw
