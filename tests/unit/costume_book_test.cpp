/*
 * Builds the costume book on a test canvas and checks which cells it shows, how they are coloured
 * and what the achievement text and bar count. The fixture prepares the image manager, the data
 * tables, the starter costumes and the costume lists before it builds the book, since the book
 * shows their contents. Tests then change ownership, tables, scroll position or layout and open a
 * book to see the effect. Cells are addressed by their position in the display order, which Index
 * searches by kind and id.
 */
#include "screens/costume_book.h"

#include <gtest/gtest.h>

#include <string>

#include "core/data_manager.h"
#include "core/game_manager.h"
#include "core/image_manager.h"
#include "engine/image.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/text.h"
#include "screens/costume_book_builder.h"
#include "screens/costume_book_element.h"
#include "screens/costume_icons.h"
#include "support/screen_scene.h"

namespace tw {
namespace {

using GM = GameManager;

// A book on the shipped tables and atlases, with the starter costumes owned.
class CostumeBookTest : public test::ScreenTest {
protected:
    // Set by SetUp for each test; the fixture does not delete it.
    CostumeBook* book = nullptr;

    void SetUp() override {
        ScreenTest::SetUp();
        ui->scene.Root().CreateChild("Images").AddComponent<ImageManager>();
        DataManager::Create();
        GM::OwnStarterCostumes();
        GM::BuildCostumeLists();
        book = &BuildCostumeBook(CanvasNode());
    }
    void TearDown() override {
        DataManager::Destroy();
        ScreenTest::TearDown();
    }
    // Init fills the cells before Show, and one frame runs afterwards so that the checks see an
    // updated screen. A second call within a test refreshes the same book after a state change.
    void Open() {
        book->Init();
        book->Show();
        Frame();
    }
    // The display entry a cell shows, found by the sprite it loaded.
    static bool Coloured(const CostumeBookElement& cell) {
        // Both signs must agree: an icon in colour on a tinted background does not count as
        // coloured.
        return !cell.icon->greyscale && cell.background->color == Color::White();
    }
    // The letter W selects weapons and any other letter the other kind. A pair that is not in the
    // order gives -1, so callers that index cells with the result need a pair that exists.
    static int Index(char kind, int id) {
        const auto& order = CostumeBook::DisplayOrder();
        for (size_t i = 0; i < order.size(); ++i)
            if ((order[i].kind == CostumeType::Weapon) == (kind == 'W') && order[i].id == id) return static_cast<int>(i);
        return -1;
    }
};

TEST_F(CostumeBookTest, DisplayOrderHoldsEveryCostumeOnce) {
    const auto& order = CostumeBook::DisplayOrder();
    ASSERT_EQ(order.size(), 144u);
    // Row 0 counts weapons and row 1 dresses, 72 ids each, which makes the 144 entries. The fatal
    // range checks on the id come before the increment and keep it inside the row.
    int seen[2][72] = {};
    for (const auto& e : order) {
        ASSERT_GE(e.id, 0);
        ASSERT_LT(e.id, 72);
        ++seen[e.kind == CostumeType::Weapon ? 0 : 1][e.id];
    }
    for (auto& kind : seen)
        for (int n : kind) EXPECT_EQ(n, 1);
}

TEST_F(CostumeBookTest, StarterCostumesCountTwoAndShowInColourAtTheirPlaces) {
    Open();
    EXPECT_EQ(book->achieveText->text, "2/144");
    EXPECT_FLOAT_EQ(book->achieveBar->fillAmount, 2.0f / 144);
    ASSERT_EQ(book->cells.size(), 144u);
    EXPECT_EQ(Index('W', 0), 100) << "weapon 0 is the 101st cell";
    EXPECT_EQ(Index('D', 0), 114) << "dress 0 is the 115th cell";
    // Cells run parallel to the display order, so the two owned positions are those Index returned
    // above.
    for (size_t i = 0; i < book->cells.size(); ++i) {
        const CostumeBookElement& cell = *book->cells[i];
        const bool owned = i == 100 || i == 114;
        EXPECT_EQ(Coloured(cell), owned) << "cell " << i;
        if (!owned) {
            EXPECT_EQ(cell.icon->color, book->settings.lockLook.lockIconColor) << i;
            EXPECT_EQ(cell.background->color, book->settings.lockLook.lockButtonColor) << i;
        }
    }
}

TEST_F(CostumeBookTest, NewAndOwnedCostumesCountAndTheOrderStaysWhateverIsOwned) {
    Open();
    // Kept as a pointer, so the later comparison shows that the very same sprite object is still
    // in use.
    const Sprite* firstIcon = book->cells[0]->icon->sprite;
    ASSERT_NE(firstIcon, nullptr) << "cell 0 shows dress 42's icon";
    EXPECT_EQ(firstIcon, CostumeIcons::Icon(CostumeType::Dress, 42));

    GM::SetCostumeState(CostumeType::Dress, 42, 1);   // newly won
    GM::SetCostumeState(CostumeType::Weapon, 53, 2);  // owned and seen
    // Taken before the second Open, because an Init that appended its cells again would raise the
    // count.
    const size_t childrenBefore = static_cast<size_t>(book->elementParent->ChildCount());
    Open();
    // States 1 and 2 both count as owned: two starters plus these two give 4.
    EXPECT_EQ(book->achieveText->text, "4/144");
    EXPECT_TRUE(Coloured(*book->cells[0]));
    EXPECT_TRUE(Coloured(*book->cells[static_cast<size_t>(Index('W', 53))]));
    EXPECT_EQ(book->cells[0]->icon->sprite, firstIcon) << "same cell, same costume, icon loaded once";
    EXPECT_EQ(static_cast<size_t>(book->elementParent->ChildCount()), childrenBefore) << "no cells made again";
    EXPECT_EQ(GM::GetCostumeState(CostumeType::Dress, 42), 1) << "the book changes no state";

    // Dress icons reach past their cell on three sides; weapon icons do not.
    const RectTransform& dress = book->cells[0]->icon->GetNode().Transform();
    const RectTransform& weapon = book->cells[2]->icon->GetNode().Transform();  // W50
    EXPECT_FLOAT_EQ(dress.Left(), -CostumeBookElement::kDressIconOverhang);
    EXPECT_FLOAT_EQ(dress.Top(), -CostumeBookElement::kDressIconOverhang);
    EXPECT_FLOAT_EQ(dress.Right(), -CostumeBookElement::kDressIconOverhang);
    EXPECT_FLOAT_EQ(weapon.Left(), 0);
    EXPECT_FLOAT_EQ(weapon.Right(), 0);
}

TEST_F(CostumeBookTest, AnIdWithoutARecordIsSkippedWithALogLine) {
    // A content refresh that lost dress 42 (cell 0) and weapon 0.
    DataManager::DressDataList()->erase(42);
    DataManager::WeaponDataList()->erase(0);
    // The capture has to exist before Open, which is when the missing records are reported.
    Log::Capture log;
    Open();
    EXPECT_TRUE(log.Contains("no dress record 42")) << log.Text();
    EXPECT_EQ(book->achieveText->text, "1/142") << "weapon 0 has no record to count";
    // Gaps are not closed up: cells 0 and 100 go inactive while dress 0 keeps position 114.
    EXPECT_FALSE(book->cells[0]->GetNode().ActiveSelf()) << "its cell stays empty";
    EXPECT_TRUE(book->cells[1]->GetNode().ActiveSelf());
    EXPECT_FALSE(book->cells[100]->GetNode().ActiveSelf());
    EXPECT_TRUE(Coloured(*book->cells[114]));
}

TEST_F(CostumeBookTest, ShowScrollsToTheTopAndTheBackControlClosesTheBook) {
    Open();
    RectTransform& content = book->elementParent->Transform();
    // Both coordinates start away from zero, so that resetting just the height can be told from
    // clearing the whole position.
    content.anchoredPosition = {5, 800};
    book->CloseBook();
    EXPECT_FALSE(book->Shows());
    book->Show();
    EXPECT_TRUE(book->Shows());
    EXPECT_FLOAT_EQ(content.anchoredPosition.y, 0);
    EXPECT_FLOAT_EQ(content.anchoredPosition.x, 5) << "the horizontal position is kept";
    Frame();
    Click(book->GetNode(), "BookBackButton");
    Frame();
    EXPECT_FALSE(book->Shows());
}

TEST_F(CostumeBookTest, ABookWithoutItsOwnBackControl) {
    CostumeBookLayout layout;
    layout.backButton = false;
    CostumeBook& other = BuildCostumeBook(CanvasNode(), layout);
    // The fixture's book is still on the same canvas, so the search below starts at this book's
    // own node.
    other.Init();
    other.Show();
    Frame();
    EXPECT_EQ(other.backButton, nullptr);
    EXPECT_EQ(other.GetNode().FindDeep("BookBackButton"), nullptr);
    EXPECT_EQ(other.achieveText->text, "2/144");
}

}  // namespace
}  // namespace tw
