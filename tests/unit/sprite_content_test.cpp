// Every sprite the image and costume tables name is in the generated atlases,
// and an enemy's attack frames look like attacks: a failure names the table,
// its line (from 1) and cell (from 0).
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/data_manager.h"
#include "core/image_manager.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/sprite_atlas.h"

namespace tw {
namespace {

class SpriteContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Saved before the switch, because SetRoot replaces it. TearDown puts this value back, so
        // tests that run later in the same process find the root they expect.
        root_ = Resources::Root();
        Resources::SetRoot(TW_TEST_ASSETS_DIR);
        // Added only after the root is switched, so anything the manager reads on creation comes
        // from the test assets.
        scene_.Root().CreateChild("ImageManager").AddComponent<ImageManager>();
    }
    void TearDown() override { Resources::SetRoot(root_); }

    // The line of a costume row, found by its id cell as the parser reads it.
    static int LineOfId(std::string_view table, int id) {
        const auto text = Resources::LoadText(Concat("Data/", table));
        // A table that can't be read gives 0, as does an id with no row. Real lines count from 1,
        // so 0 in a message means the line was not found.
        if (!text) return 0;
        std::string clean;
        // Quotes go first, so a row that begins with "12" in quotes and one that begins with a
        // bare 12 match the same search text.
        for (char c : *text)
            if (c != '"') clean += c;
        std::istringstream in(clean);
        // The tab belongs to the search text: id 1 looks for 1 and a tab, and so passes over rows
        // 10 and 12.
        const std::string start = Concat(id, "\t");
        std::string row;
        // With a start position of 0, rfind tests only the beginning of the row, so the same
        // number in a later cell doesn't count.
        for (int line = 1; std::getline(in, row); ++line)
            if (row.rfind(start, 0) == 0) return line;
        return 0;
    }

    // All frames of a figure or costume, each found in the atlas.
    static void ExpectFrames(std::string_view where, const SpriteAtlas* atlas, const std::string& prefix, int count,
                             int digitOffset) {
        // Runs for a null atlas as well. The loop reads one entry for each requested frame and
        // expects null for one that is missing, so a single run reports all the gaps.
        const auto frames = ImageManager::GetSprites(atlas, prefix, count, digitOffset);
        for (int i = 0; i < count; ++i)
            EXPECT_NE(frames[i], nullptr) << where << ": no frame " << i + 1 << " of prefix " << prefix << " in "
                                          << (atlas ? atlas->Name() : "(no atlas)");
    }

    std::string root_;
    Scene scene_;
};

TEST_F(SpriteContentTest, PlayerAndEnemyFramesAreInTheirAtlases) {
    const CharacterImageInfo player = DataManager::LoadPlayerImageDataFromResources();
    const SharedArray<CharacterImageInfo> looks = DataManager::LoadEnemyImageDataFromResources();
    // Skips only when both tables are absent. With just the player table present the test goes on
    // and fails at the assertion on the enemy looks.
    if (player.AtlasName.empty() && !looks) GTEST_SKIP() << "no image tables in " << TW_TEST_ASSETS_DIR;

    const SpriteAtlas* atlas = ImageManager::GetSpriteAtlas(player.GetAtlasName());
    EXPECT_NE(atlas, nullptr) << "PlayerImageInfo line 2 cell 0: atlas " << player.GetAtlasName();
    ExpectFrames("PlayerImageInfo line 2 cell 1", atlas, player.GetSpritePrefix(),
                 static_cast<int>(player.GetPositions().size()), ImageManager::kFigureDigitOffset);

    ASSERT_TRUE(looks);
    for (size_t i = 0; i < looks.size(); ++i) {
        const CharacterImageInfo& look = looks[i];
        const std::string line = Concat("EnemyImageInfo line ", i + 2);
        atlas = ImageManager::GetSpriteAtlas(look.GetAtlasName());
        EXPECT_NE(atlas, nullptr) << line << " cell 1: atlas " << look.GetAtlasName();
        ExpectFrames(line + " cell 2", atlas, look.GetSpritePrefix(), static_cast<int>(look.GetPositions().size()),
                     ImageManager::kFigureDigitOffset);
    }
}

TEST_F(SpriteContentTest, CostumeFramesAndIconsAreInTheirAtlases) {
    struct Table {
        std::string_view name;
        std::shared_ptr<CostumeImageInfoMap> rows;
        AtlasList atlases;
    };
    const Table tables[] = {
        {DataManager::weaponImageDataFileName, DataManager::LoadWeaponImageDataFromResources(),
         ImageManager::WeaponSpriteAtlasList()},
        {DataManager::dressImageDataFileName, DataManager::LoadCostumeImageDataFromResources(),
         ImageManager::DressSpriteAtlasList()},
    };
    // One missing table is a failure, caught in the loop below; only the absence of both skips the
    // test.
    if (!tables[0].rows && !tables[1].rows) GTEST_SKIP() << "no costume tables in " << TW_TEST_ASSETS_DIR;
    const SpriteAtlas* icons = ImageManager::IconSpriteAtlas();
    ASSERT_NE(icons, nullptr);
    for (const Table& table : tables) {
        ASSERT_TRUE(table.rows) << table.name;
        for (const auto& [id, row] : *table.rows) {
            const std::string line = Concat(table.name, " line ", LineOfId(table.name, id), " (id ", id, ")");
            // The index counts within this table's own atlas list, so the same number in a weapon
            // row and a dress row picks from different lists.
            const SpriteAtlas* atlas = table.atlases[row.GetAtlasIndex()];
            EXPECT_NE(atlas, nullptr) << line << " cell 1: atlas index " << row.GetAtlasIndex();
            EXPECT_NE(ImageManager::GetSprite(icons, row.GetIconName()), nullptr)
                << line << " cell 2: icon " << row.GetIconName();
            // Unlike the figures, whose count comes from their positions, a costume row needs the
            // same fixed number of frames, with no digit offset.
            ExpectFrames(line + " cell 3", atlas, row.GetSpritePrefix(), DataManager::PlayerFrameCount, 0);
        }
    }
}

// The share of a sprite's pixels in the attack burst's red.
double RedShare(const Sprite& sprite) {
    const SDL_Surface* page = sprite.atlas->PageSurface(sprite.page);
    long red = 0;
    for (int y = 0; y < sprite.rect.h; ++y) {
        // Rows are stepped by pitch, the surface's row length in bytes, which can be more than
        // width times 4.
        const auto* row = static_cast<const Uint8*>(page->pixels) + (sprite.rect.y + y) * page->pitch;
        for (int x = 0; x < sprite.rect.w; ++x) {
            const Uint8* p = row + (sprite.rect.x + x) * 4;
            // Bytes are read as red, green, blue, alpha. A pixel of 230, 60, 40 at alpha 255
            // counts; 230, 120, 40 doesn't, as its green is too high.
            if (p[3] > 200 && p[0] > 220 && p[1] < 90 && p[2] < 90) ++red;
        }
    }
    // The divisor is the whole rectangle, transparent pixels included: 40 red pixels in a 10 by 20
    // sprite give 0.2.
    return static_cast<double>(red) / (sprite.rect.w * sprite.rect.h);
}

TEST_F(SpriteContentTest, AnEnemysAttackFramesStandOutAtAGlance) {
    const SharedArray<CharacterImageInfo> looks = DataManager::LoadEnemyImageDataFromResources();
    if (!looks) GTEST_SKIP() << "no enemy table in " << TW_TEST_ASSETS_DIR;
    for (size_t i = 0; i < looks.size(); ++i) {
        const CharacterImageInfo& look = looks[i];
        const auto frames =
            ImageManager::GetSprites(ImageManager::GetSpriteAtlas(look.GetAtlasName()), look.GetSpritePrefix(),
                                     static_cast<int>(look.GetActionFlags().size()), ImageManager::kFigureDigitOffset);
        for (size_t f = 0; f < frames.size(); ++f) {
            if (!frames[f]) continue;  // reported by the test above
            const double red = RedShare(*frames[f]);
            // The limits leave a wide gap. In a 100 by 100 sprite an attack frame needs more than
            // 1500 red pixels and any other frame fewer than 100, so a share of 0.05 fails either
            // way.
            if (look.GetActionFlags()[f])
                EXPECT_GT(red, 0.15) << "EnemyImageInfo line " << i + 2 << " frame " << f + 1 << " attacks";
            else
                EXPECT_LT(red, 0.01) << "EnemyImageInfo line " << i + 2 << " frame " << f + 1 << " does not attack";
        }
    }
}

}  // namespace
}  // namespace tw
