// The built-in content, as shipped in the source assets folder: every table
// loads, every pattern string expands cleanly, and what the enemy plays stays
// readable. A failure names the table, line (from 1) and cell (from 0).
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "core/data_manager.h"
#include "core/image_manager.h"
#include "core/text_split.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/sprite_atlas.h"

namespace tw {
namespace {

// One pattern string of a table and where it stands.
struct PatternCell {
    std::string table;
    int line = 0;
    int cell = 0;
    std::string text;

    std::string Where() const {
        return table + " line " + std::to_string(line) + " cell " + std::to_string(cell) + " \"" + text + "\"";
    }
};

class ContentCheck : public ::testing::Test {
protected:
    void SetUp() override {
        previousRoot = Resources::Root();
        Resources::SetRoot(TW_SOURCE_DIR "/assets");
        Log::Capture log;
        ASSERT_TRUE(DataManager::Create());
        EXPECT_TRUE(log.Text().empty()) << "loading the built-in tables logged:\n" << log.Text();
    }
    void TearDown() override {
        DataManager::Destroy();
        Resources::SetRoot(previousRoot);
    }

    static std::vector<std::string> RawLines(const std::string& table) {
        const std::string text = Resources::LoadText("Data/" + table).value_or("");
        EXPECT_FALSE(text.empty()) << table;
        std::vector<std::string> lines;
        for (std::string_view line : SplitText(text, '\n')) lines.emplace_back(line);
        return lines;
    }

    // Cell `cell` of every data line of a table (lines from firstLine, 1-based).
    static void AddColumn(std::vector<PatternCell>& out, const std::string& table, int cell, int firstLine = 2,
                          int lastLine = 1 << 30) {
        const std::vector<std::string> lines = RawLines(table);
        for (int line = firstLine; line <= static_cast<int>(lines.size()) && line <= lastLine; ++line) {
            const auto cells = SplitText(lines[line - 1], '\t');
            ASSERT_GT(cells.size(), static_cast<std::size_t>(cell)) << table << " line " << line;
            out.push_back({table, line, cell, std::string(cells[cell])});
        }
    }

    // The strings normal levels draw: the entries of the attack and feint
    // lists (the enemy splits them at ",") and the wait string.
    static std::vector<PatternCell> NormalDraws() {
        std::vector<PatternCell> column;
        AddColumn(column, "infinite_normal", 1, 4, 6);
        std::vector<PatternCell> draws;
        for (const PatternCell& list : column) {
            if (list.line == 6) {
                draws.push_back(list);
                continue;
            }
            for (std::string_view entry : SplitText(list.text, ',')) {
                draws.push_back({list.table, list.line, list.cell, std::string(entry)});
            }
        }
        return draws;
    }

    static std::vector<PatternCell> AllPatternCells() {
        std::vector<PatternCell> cells = NormalDraws();
        AddColumn(cells, "PatternSequence", 1);
        AddColumn(cells, "PatternCollection", 1);
        AddColumn(cells, "infinite_level_new", 1);
        for (int n = 1; n <= DataManager::MaxChallengeNum; ++n) {
            AddColumn(cells, "Challenge/Challenge" + std::to_string(n), 4, 2, 1 + DataManager::MaxStageNum);
        }
        return cells;
    }

    // The tokens of one string, or a failure naming its place.
    static std::vector<std::string> Expand(const PatternCell& cell) {
        Log::Capture log;
        const auto tokens = DataManager::GetPatterns(cell.text, 0);
        EXPECT_TRUE(tokens && !tokens->empty()) << cell.Where() << " plays nothing";
        std::vector<std::string> out = tokens.value_or(std::vector<std::string>{});
        for (const std::string& token : out) {
            EXPECT_TRUE(DataManager::GetImageTimesByPattern(token)) << cell.Where() << ": token " << token;
        }
        EXPECT_EQ(DataManager::GetNumberOfPattern(cell.text), static_cast<int>(out.size())) << cell.Where();
        EXPECT_TRUE(log.Text().empty()) << cell.Where() << " logged:\n" << log.Text();
        return out;
    }

    // Checks every strike of the tokens against the enemy looks' attack
    // frames at a speed factor: the strike and the frame before it (the
    // tell) must show at least the given seconds.
    static void ExpectReadable(const PatternCell& cell, const std::vector<std::string>& tokens, float speed,
                               float minStrike, float minTell) {
        std::set<int> strikeFrames;  // of any look
        for (const CharacterImageInfo& look : DataManager::EnemyImageDataList()) {
            for (int frame = 1; frame < 4; ++frame) {
                if (look.ActionFlags[frame]) strikeFrames.insert(frame);
            }
        }
        for (const std::string& token : std::set<std::string>(tokens.begin(), tokens.end())) {
            const SharedArray<float> times = DataManager::GetImageTimesByPattern(token);
            if (times.size() != 4) continue;  // reported by Expand
            for (int frame : strikeFrames) {
                if (times[frame] == 0) continue;
                EXPECT_GE(times[frame] / speed, minStrike)
                    << cell.Where() << ": " << token << " strikes for too short a time";
                EXPECT_GE(times[frame - 1] / speed, minTell) << cell.Where() << ": " << token << " strikes without a tell";
            }
        }
    }

    std::string previousRoot;
};

TEST_F(ContentCheck, EveryTableIsThereInFull) {
    const SharedArray<CharacterImageInfo> looks = DataManager::EnemyImageDataList();
    ASSERT_EQ(looks.size(), 11u);
    for (std::size_t look = 0; look < looks.size(); ++look) {
        EXPECT_EQ(looks[look].Positions.size(), 4u) << "EnemyImageInfo look " << look;
        EXPECT_FALSE(looks[look].SpritePrefix.empty()) << "EnemyImageInfo look " << look;
        // A strike on the rest frame would come without any tell.
        EXPECT_FALSE(looks[look].ActionFlags[0]) << "EnemyImageInfo look " << look;
    }
    EXPECT_EQ(DataManager::PlayerImageData().Positions.size(), 3u);
    for (float time : DataManager::PlayerImageTimes()) EXPECT_GE(time, 0.f);
    for (const auto& costumes : {DataManager::WeaponDataList(), DataManager::DressDataList()}) {
        ASSERT_TRUE(costumes);
        for (int id = 0; id < 72; ++id) EXPECT_TRUE(costumes->count(id)) << "costume id " << id;
    }
    ASSERT_TRUE(DataManager::InfiniteLevelDataList());
    for (int level = 10; level <= 500; level += 5) {
        EXPECT_TRUE(DataManager::InfiniteLevelDataList()->count(level)) << "infinite_level_new: no level " << level;
    }
    const tw::InfiniteData tuning = DataManager::InfiniteData();
    ASSERT_FALSE(tuning.StepScores.empty());
    EXPECT_GT(tuning.MaxLevel, 0);
    EXPECT_GE(tuning.MaxTime, tuning.MinTime);
    EXPECT_GT(tuning.MinTime, 0);
    EXPECT_GT(tuning.MinSpeed, 0.f);
    EXPECT_GT(tuning.MaxSpeed, 0.f);
    // The attack draw reads entries 0, 1 and 2 of the attack list.
    const tw::InfiniteNormalData normal = DataManager::InfiniteNormalData();
    EXPECT_GE(SplitText(normal.AttackPattern, ',').size(), 3u);
    EXPECT_LE(normal.WaitRatio + normal.AttackRatio, 100);
    EXPECT_GT(normal.BaseLevel, 0);

    Log::Capture log;
    for (int n = 1; n <= DataManager::MaxChallengeNum; ++n) {
        EXPECT_EQ(DataManager::LoadStageDataListFromResources(n).size(), 11u) << "Challenge/Challenge" << n;
    }
    ASSERT_TRUE(DataManager::LoadTimeLevelData());
    EXPECT_EQ(DataManager::LoadTimeLevelData()->size(), 11u);
    EXPECT_TRUE(log.Text().empty()) << log.Text();
}

TEST_F(ContentCheck, EveryPatternStringExpandsCleanly) {
    for (const PatternCell& cell : AllPatternCells()) Expand(cell);
}

// Every draw of normal levels can come from level 1 on, so each must leave a
// person half a second of warning at the fastest speed before level 5.
TEST_F(ContentCheck, NormalLevelsGiveHalfASecondOfWarningBeforeLevelFive) {
    const tw::InfiniteData tuning = DataManager::InfiniteData();
    const float speed = 1.f / Mathf::Lerp(1.f / tuning.MinSpeed, 1.f / tuning.MaxSpeed, 4.f / 1000.f);
    for (const PatternCell& cell : NormalDraws()) ExpectReadable(cell, Expand(cell), speed, 0.25f, 0.5f);
}

TEST_F(ContentCheck, BossLevelsStayHumanAtTheirFastestStep) {
    const tw::InfiniteData tuning = DataManager::InfiniteData();
    const float fastest = std::pow(1.f + tuning.SpeedIncreseRatio, static_cast<float>(tuning.StepScores.size() - 1));
    std::vector<PatternCell> cells;
    AddColumn(cells, "infinite_level_new", 1);
    for (const PatternCell& cell : cells) {
        // Beginners (a 0.35 s reaction) meet the first bosses and still clear
        // some up to level 95; past it the tells stay above a quick reaction.
        const bool early = cell.line <= 6;     // levels 10 to 30
        const bool beginners = cell.line <= 19;  // up to level 95
        ExpectReadable(cell, Expand(cell), fastest, early ? 0.3f : beginners ? 0.25f : 0.2f,
                       early ? 0.5f : beginners ? 0.4f : 0.35f);
    }
}

// Sprites the tables name, by atlas. The sprite and sound lookups of the
// finished game check these against the atlases; the naming rule below is
// what lets a figure tell its frames apart.
std::map<std::string, std::vector<std::string>> SpriteNamesOfTables() {
    std::map<std::string, std::vector<std::string>> names;
    const CharacterImageInfo player = DataManager::PlayerImageData();
    for (int frame = 1; frame <= 3; ++frame) {
        names[player.AtlasName].push_back(player.SpritePrefix + "_0" + std::to_string(frame));
    }
    for (const CharacterImageInfo& look : DataManager::EnemyImageDataList()) {
        for (int frame = 1; frame <= 4; ++frame) {
            names[look.AtlasName].push_back(look.SpritePrefix + "_0" + std::to_string(frame));
        }
    }
    for (const auto& [kind, costumes] : {std::pair{"Weapon", DataManager::WeaponDataList()},
                                         std::pair{"Dress", DataManager::DressDataList()}}) {
        for (const auto& [id, costume] : *costumes) {
            for (int frame = 1; frame <= 3; ++frame) {
                names[kind + std::to_string(costume.AtlasIndex)].push_back(costume.SpritePrefix + std::to_string(frame));
            }
            names["Icon"].push_back(costume.IconName);
        }
    }
    return names;
}

TEST_F(ContentCheck, SpriteNamesFollowTheNamingScheme) {
    // A figure takes the sprites that start with its prefix and reads the
    // frame from the character two places on; a costume from the character
    // right after it. So no prefix may start another figure's names.
    std::map<std::string, std::vector<std::string>> prefixes;
    prefixes[DataManager::PlayerImageData().AtlasName].push_back(DataManager::PlayerImageData().SpritePrefix);
    for (const CharacterImageInfo& look : DataManager::EnemyImageDataList()) {
        prefixes[look.AtlasName].push_back(look.SpritePrefix);
    }
    for (const auto& [kind, costumes] : {std::pair{"Weapon", DataManager::WeaponDataList()},
                                         std::pair{"Dress", DataManager::DressDataList()}}) {
        for (const auto& [id, costume] : *costumes) {
            prefixes[kind + std::to_string(costume.AtlasIndex)].push_back(costume.SpritePrefix);
        }
    }
    const auto names = SpriteNamesOfTables();
    for (const auto& [atlas, atlasPrefixes] : prefixes) {
        EXPECT_EQ(std::set<std::string>(atlasPrefixes.begin(), atlasPrefixes.end()).size(), atlasPrefixes.size())
            << "a prefix repeats in atlas " << atlas;
        for (const std::string& prefix : atlasPrefixes) {
            int owned = 0;
            for (const std::string& name : names.at(atlas)) owned += name.starts_with(prefix);
            EXPECT_TRUE(owned == 3 || owned == 4) << "prefix " << prefix << " in " << atlas << " takes " << owned;
        }
    }
    std::set<std::string> icons(names.at("Icon").begin(), names.at("Icon").end());
    EXPECT_EQ(icons.size(), names.at("Icon").size()) << "an icon name repeats";
}


// The generated atlases of the build, as the game's image manager holds them.
class ContentSprites : public ContentCheck {
protected:
    void SetUp() override {
        ContentCheck::SetUp();
        scene.Root().CreateChild("ImageManager").AddComponent<ImageManager>(
            ImageManager::DefaultSettings(TW_TEST_ASSETS_DIR "/atlases"));
    }

    // The line of a costume row, found by its id cell as the parser reads it
    // (double quotes removed).
    static int LineOfId(const std::string& table, int id) {
        const std::vector<std::string> lines = RawLines(table);
        const std::string start = std::to_string(id) + "\t";
        for (std::size_t i = 1; i < lines.size(); ++i) {
            std::string line = lines[i];
            std::erase(line, '"');
            if (line.starts_with(start)) return static_cast<int>(i) + 1;
        }
        return 0;
    }

    // Every frame of a figure or costume, found in its atlas.
    static std::vector<const Sprite*> ExpectFrames(const std::string& where, const SpriteAtlas* atlas,
                                                   const std::string& prefix, int count, int digitOffset) {
        const auto frames = ImageManager::GetSprites(atlas, prefix, count, digitOffset);
        for (int i = 0; i < count; ++i) {
            EXPECT_NE(frames[i], nullptr) << where << ": no frame " << i + 1 << " of " << prefix << " in atlas "
                                          << (atlas ? atlas->Name() : "(none)");
        }
        return frames;
    }

    Scene scene;
};

TEST_F(ContentSprites, EveryFigureFrameIsInItsAtlas) {
    const CharacterImageInfo player = DataManager::PlayerImageData();
    const SpriteAtlas* atlas = ImageManager::GetSpriteAtlas(player.AtlasName);
    EXPECT_NE(atlas, nullptr) << "PlayerImageInfo line 2 cell 0: atlas " << player.AtlasName;
    ExpectFrames("PlayerImageInfo line 2 cell 1", atlas, player.SpritePrefix,
                 static_cast<int>(player.Positions.size()), ImageManager::kFigureDigitOffset);

    const SharedArray<CharacterImageInfo> looks = DataManager::EnemyImageDataList();
    for (std::size_t look = 0; look < looks.size(); ++look) {
        const std::string line = "EnemyImageInfo line " + std::to_string(look + 2);
        atlas = ImageManager::GetSpriteAtlas(looks[look].AtlasName);
        EXPECT_NE(atlas, nullptr) << line << " cell 1: atlas " << looks[look].AtlasName;
        ExpectFrames(line + " cell 2", atlas, looks[look].SpritePrefix,
                     static_cast<int>(looks[look].Positions.size()), ImageManager::kFigureDigitOffset);
    }
}

TEST_F(ContentSprites, EveryCostumeFrameAndIconIsInItsAtlas) {
    const SpriteAtlas* icons = ImageManager::IconSpriteAtlas();
    ASSERT_NE(icons, nullptr);
    for (const auto& [table, costumes, atlases] :
         {std::tuple{std::string(DataManager::weaponImageDataFileName), DataManager::WeaponDataList(),
                     ImageManager::WeaponSpriteAtlasList()},
          std::tuple{std::string(DataManager::dressImageDataFileName), DataManager::DressDataList(),
                     ImageManager::DressSpriteAtlasList()}}) {
        ASSERT_TRUE(costumes) << table;
        for (const auto& [id, costume] : *costumes) {
            const std::string line = table + " line " + std::to_string(LineOfId(table, id));
            const SpriteAtlas* atlas = atlases[costume.AtlasIndex];
            EXPECT_NE(atlas, nullptr) << line << " cell 1: atlas index " << costume.AtlasIndex;
            EXPECT_NE(ImageManager::GetSprite(icons, costume.IconName), nullptr)
                << line << " cell 2: icon " << costume.IconName;
            ExpectFrames(line + " cell 3", atlas, costume.SpritePrefix, DataManager::PlayerFrameCount, 0);
        }
    }
}

// The share of a sprite's pixels in the red of an attack's burst.
double RedShare(const Sprite& sprite) {
    const SDL_Surface* page = sprite.atlas->PageSurface(sprite.page);
    long red = 0;
    for (int y = 0; y < sprite.rect.h; ++y) {
        const auto* row = static_cast<const Uint8*>(page->pixels) + (sprite.rect.y + y) * page->pitch;
        for (int x = 0; x < sprite.rect.w; ++x) {
            const Uint8* p = row + (sprite.rect.x + x) * 4;
            red += p[3] > 200 && p[0] > 220 && p[1] < 90 && p[2] < 90;
        }
    }
    return static_cast<double>(red) / (sprite.rect.w * sprite.rect.h);
}

TEST_F(ContentSprites, AnEnemysAttackFramesStandOutAtAGlance) {
    const SharedArray<CharacterImageInfo> looks = DataManager::EnemyImageDataList();
    for (std::size_t look = 0; look < looks.size(); ++look) {
        const auto frames = ImageManager::GetSprites(ImageManager::GetSpriteAtlas(looks[look].AtlasName),
                                                     looks[look].SpritePrefix, 4, ImageManager::kFigureDigitOffset);
        for (std::size_t frame = 0; frame < frames.size(); ++frame) {
            if (!frames[frame]) continue;  // reported above
            const std::string where = "EnemyImageInfo line " + std::to_string(look + 2) + " cell 8, frame " +
                                      std::to_string(frame + 1);
            if (looks[look].ActionFlags[frame])
                EXPECT_GT(RedShare(*frames[frame]), 0.15) << where << " attacks but does not look it";
            else
                EXPECT_LT(RedShare(*frames[frame]), 0.01) << where << " looks like an attack";
        }
    }
}

}  // namespace
}  // namespace tw
