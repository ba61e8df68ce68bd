/*
 * Writes tiny SVG atlases to a temporary folder and checks how ImageManager's static lookups
 * answer for them, covering both what they return and what they log when something is missing. The
 * fixture writes the folders and fills the settings; a test then calls Create, which puts an
 * ImageManager into the scene, and from there on uses static functions that depend on that
 * instance. A Log::Capture is opened, or cleared, just before the calls whose messages matter. The
 * last two tests need no scene and check DefaultSettings, once on the test assets and once on
 * atlases that exist only in packed form.
 */
#include "core/image_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/node.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "support/temp_folder.h"

namespace tw {
namespace {

// One red square serves for all sprites, since the tests compare names and pointers and never
// pixels.
std::string Svg() {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" height=\"8\">"
           "<rect width=\"8\" height=\"8\" fill=\"#ff0000\"/></svg>";
}

// Small atlases in a temporary folder, one folder per atlas, and a scene
// with an ImageManager whose settings point at them.
class ImageManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The w01_ names are chosen to collide or stray: w01_1 and w01_10 share the character
        // after the prefix, w01_5 lies past a three-slot list, w01_x has no digit there and w01_
        // has nothing at all.
        Atlas("Common", {"sword", "w01_1", "w01_2", "w01_3", "w01_10", "w01_5", "w01_x", "w01_"});
        // enemy00_05 is one frame more than the four a figure asks for, and enemy01_01 belongs to
        // a different prefix.
        Atlas("Enemy", {"enemy00_01", "enemy00_02", "enemy00_03", "enemy00_04", "enemy00_05", "enemy01_01"});
        Atlas("Infinite", {"a"});
        for (const char* name : {"Challenge1", "Challenge2", "Challenge3", "Dress0", "Dress1"}) Atlas(name, {"a"});
        settings.commonSprieAtlas = Setting("Common");
        settings.enemySprieAtlas = Setting("Enemy");
        settings.infiniteSprieAtlas = Setting("Infinite");
        settings.challengeSpriteAtlasList = {Setting("Challenge1"), Setting("Challenge2"), Setting("Challenge3")};
        settings.dressSprieAtlasList = {Setting("Dress0"), Setting("Dress1")};
        // No folder of this name is written, so the icon atlas is the one that fails to load. The
        // weapon list is left unset and stays empty.
        settings.iconSprieAtlas = Setting("NoSuchFolder");
    }

    // The folder name becomes the atlas name and the file name without .svg becomes the sprite
    // name; the tests look things up by both.
    void Atlas(const std::string& folder, const std::vector<std::string>& sprites) {
        for (const auto& s : sprites) temp.Write(folder + "/" + s + ".svg", Svg());
    }
    AtlasSetting Setting(const std::string& folder) { return AtlasSetting(temp / folder); }

    // Kept out of SetUp so that a test can take copies of the settings before any manager exists.
    ImageManager& Create() {
        return scene.Root().CreateChild("ImageManager").AddComponent<ImageManager>(settings);
    }

    // A null slot becomes "-", so one vector comparison checks order, length and gaps together.
    static std::vector<std::string> Names(const std::vector<const Sprite*>& sprites) {
        std::vector<std::string> out;
        for (const Sprite* s : sprites) out.push_back(s ? s->name : "-");
        return out;
    }

    // Members are destroyed in reverse order, so the scene and its components go before the
    // settings and the folder they were loaded from.
    test::TempFolder temp;
    ImageManager::Settings settings;
    Scene scene;
};

TEST_F(ImageManagerTest, AtlasNamesOfTheTablesPickTheirSettings) {
    Create();
    struct Case {
        const char* name;
        const char* atlas;  // folder name of the atlas found; nullptr: none
    };
    // Challenge numbers count from one: 1 gives the first of the three atlases, while 0 and 4 fall
    // off either end. Names must match in full and in case, so IngameEnemy2 and ingameenemy find
    // nothing. The last entry carries the lowest 32-bit int, where stepping down by one to get an
    // index would overflow.
    const Case cases[] = {
        {"IngameCommon", "Common"},        {"IngameEnemy", "Enemy"},
        {"IngameInfinite", "Infinite"},    {"IngameChallenge1", "Challenge1"},
        {"IngameChallenge3", "Challenge3"}, {"IngameChallenge4", nullptr},
        {"IngameChallenge0", nullptr},     {"IngameChallenge", nullptr},
        {"IngameChallengeX", nullptr},     {"ingameenemy", nullptr},
        {"IngameEnemy2", nullptr},         {"", nullptr},
        {"IngameChallenge-2147483648", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh capture for each case keeps a message about an earlier name from satisfying this
        // one's check.
        Log::Capture log;
        const SpriteAtlas* atlas = ImageManager::GetSpriteAtlas(c.name);
        if (c.atlas) {
            ASSERT_NE(atlas, nullptr);
            EXPECT_EQ(atlas->Name(), c.atlas);
        } else {
            EXPECT_EQ(atlas, nullptr);
            EXPECT_NE(log.Text(), "");  // a table naming no atlas is worth a line
        }
    }
}

TEST_F(ImageManagerTest, SpriteByNameAndMissingOnes) {
    Create();
    const SpriteAtlas* common = ImageManager::CommonSpriteAtlas();
    ASSERT_NE(common, nullptr);
    const Sprite* sword = ImageManager::GetSprite(common, "sword");
    ASSERT_NE(sword, nullptr);
    EXPECT_EQ(sword->name, "sword");
    // The sprite points back at the very atlas it was found in, not at an equal copy.
    EXPECT_EQ(sword->atlas, common);

    Log::Capture log;
    EXPECT_EQ(ImageManager::GetSprite(common, "shield"), nullptr);
    EXPECT_TRUE(log.Contains("shield"));
    log.Clear();
    // A failed atlas lookup returns null, and that null can be passed straight on: the result is
    // null again and the log names the sprite that was wanted.
    EXPECT_EQ(ImageManager::GetSprite(nullptr, "sword"), nullptr);
    EXPECT_TRUE(log.Contains("sword"));
}

TEST_F(ImageManagerTest, NumberedSpritesFillTheirSlotsAndStrayDigitsAreLogged) {
    Create();
    const SpriteAtlas* common = ImageManager::CommonSpriteAtlas();
    Log::Capture log;
    // Only the one character after the prefix counts: w01_10 comes after
    // w01_1 in name order and takes slot 1.
    EXPECT_EQ(Names(ImageManager::GetSprites(common, "w01_", 3)),
              (std::vector<std::string>{"w01_10", "w01_2", "w01_3"}));
    // The trailing " of" matters for the bare prefix: "sprite w01_" alone would already be found
    // in the message about w01_5.
    for (const char* stray : {"w01_5", "w01_x", "w01_"})
        EXPECT_TRUE(log.Contains(std::string("sprite ") + stray + " of")) << stray << " in\n" << log.Text();
    // Wider lists leave missing frames empty.
    EXPECT_EQ(Names(ImageManager::GetSprites(common, "w01_", 6)),
              (std::vector<std::string>{"w01_10", "w01_2", "w01_3", "-", "w01_5", "-"}));
    // With no match, or with no atlas, the list still has the requested length, so a caller can
    // index its slots without checking the size first.
    EXPECT_EQ(Names(ImageManager::GetSprites(common, "none_", 2)), (std::vector<std::string>{"-", "-"}));
    EXPECT_EQ(Names(ImageManager::GetSprites(nullptr, "w01_", 2)), (std::vector<std::string>{"-", "-"}));
}

TEST_F(ImageManagerTest, FigureFramesReadTheDigitTwoPlacesAfterThePrefix) {
    Create();
    const SpriteAtlas* enemy = ImageManager::GetSpriteAtlas("IngameEnemy");
    Log::Capture log;
    // After the prefix, enemy00_03 goes on with _03. Skipping two characters reaches the 3, which
    // fills slot 2.
    EXPECT_EQ(Names(ImageManager::GetSprites(enemy, "enemy00", 4, ImageManager::kFigureDigitOffset)),
              (std::vector<std::string>{"enemy00_01", "enemy00_02", "enemy00_03", "enemy00_04"}));
    EXPECT_TRUE(log.Contains("enemy00_05"));
    EXPECT_FALSE(log.Contains("enemy01_01"));  // another prefix, not a stray frame
    // Logged once, not every time a figure is dressed.
    log.Clear();
    // The same request again; its result was checked above, and only its silence about the stray
    // frame matters here.
    ImageManager::GetSprites(enemy, "enemy00", 4, ImageManager::kFigureDigitOffset);
    EXPECT_FALSE(log.Contains("enemy00_05"));
}

TEST_F(ImageManagerTest, CostumeListsByAtlasIndex) {
    Create();
    const AtlasList dresses = ImageManager::DressSpriteAtlasList();
    ASSERT_EQ(dresses.Count(), 2);
    ASSERT_NE(dresses[1], nullptr);
    EXPECT_EQ(dresses[1]->Name(), "Dress1");
    Log::Capture log;
    // An index past the end or below zero gives null and a log line that names the list.
    EXPECT_EQ(dresses[2], nullptr);
    EXPECT_EQ(dresses[-1], nullptr);
    EXPECT_TRUE(log.Contains("dress"));
    // Nothing was set for weapons, so even index 0 is out of range and must give null.
    EXPECT_EQ(ImageManager::WeaponSpriteAtlasList().Count(), 0);
    EXPECT_EQ(ImageManager::WeaponSpriteAtlasList()[0], nullptr);
}

TEST_F(ImageManagerTest, AtlasesLoadOnFirstUseOnlyAndAMissingFolderIsLoggedOnce) {
    // This copy is taken before the manager exists and before anything is loaded, so the pointer
    // comparison below shows that copies share what is loaded later.
    AtlasSetting enemy = settings.enemySprieAtlas;
    Create();
    const SpriteAtlas* first = ImageManager::EnemySpriteAtlas();
    ASSERT_NE(first, nullptr);
    // Asking by table name and asking by the accessor must lead to one atlas, not to two loads of
    // the same folder.
    EXPECT_EQ(ImageManager::GetSpriteAtlas("IngameEnemy"), first);
    EXPECT_EQ(enemy.Get(), first);  // copies of a setting share the loaded atlas

    Log::Capture log;
    EXPECT_EQ(ImageManager::IconSpriteAtlas(), nullptr);
    EXPECT_TRUE(log.Contains("NoSuchFolder"));
    // Clearing between the two calls leaves only the second one's output to check. It has to be
    // empty, so the failure is remembered and not reported each time.
    log.Clear();
    EXPECT_EQ(ImageManager::IconSpriteAtlas(), nullptr);
    EXPECT_EQ(log.Text(), "");
}

TEST_F(ImageManagerTest, OneInstanceAndNoneAfterItGoes) {
    ImageManager& first = Create();
    EXPECT_EQ(ImageManager::instance, &first);
    Node& second = scene.Root().CreateChild("Second");
    second.AddComponent<ImageManager>(settings);
    // The second manager does not take over: the first stays registered and the newcomer's node is
    // switched off.
    EXPECT_EQ(ImageManager::instance, &first);
    EXPECT_FALSE(second.ActiveSelf());

    first.GetNode().Destroy();
    // The static pointer is checked only after the scene has stepped once following Destroy.
    scene.Step(1.0 / 60);
    EXPECT_EQ(ImageManager::instance, nullptr);
    Log::Capture log;
    EXPECT_EQ(ImageManager::GetSpriteAtlas("IngameEnemy"), nullptr);
    // Without a manager the list accessors return an empty list, just as the atlas lookup returns
    // null, so callers need no check of their own.
    EXPECT_EQ(ImageManager::DressSpriteAtlasList().Count(), 0);
    EXPECT_TRUE(log.Contains("no instance"));
}

TEST(ImageManagerDefaults, TheGeneratedAtlasesFolder) {
    // The resource root is global state. It is put back before the first check, so a failing
    // assertion cannot leave it changed for other tests.
    const std::string root = Resources::Root();
    Resources::SetRoot(TW_TEST_ASSETS_DIR);
    const ImageManager::Settings s = ImageManager::DefaultSettings();
    Resources::SetRoot(root);
    // The two adjacent literals join into one path, so the default must equal the atlases folder
    // under the resource root.
    EXPECT_EQ(s.commonSprieAtlas.Folder(), ImageManager::DefaultSettings(TW_TEST_ASSETS_DIR "/atlases")
                                               .commonSprieAtlas.Folder());

    EXPECT_EQ(s.challengeSpriteAtlasList.size(), 10u);
    EXPECT_GT(s.dressSprieAtlasList.size(), 0u);
    EXPECT_GT(s.weaponSprieAtlasList.size(), 0u);
    // Entry i must carry i in its folder path, because costumes are picked by index. Sorting by
    // text would break this, as it puts 10 ahead of 2.
    for (const auto* list : {&s.dressSprieAtlasList, &s.weaponSprieAtlasList}) {
        for (size_t i = 0; i < list->size(); ++i)
            EXPECT_NE((*list)[i].Folder().find(std::to_string(i)), std::string::npos) << (*list)[i].Folder();
    }
    const SpriteAtlas* common = s.commonSprieAtlas.Get();
    ASSERT_NE(common, nullptr);
    EXPECT_EQ(common->Name(), "IngameCommon");
    EXPECT_NE(s.iconSprieAtlas.Folder().find("Icon"), std::string::npos);
}

// The build ships atlases packed; a packed form is enough without its folder.
TEST(ImageManagerDefaults, PackedAtlasesAreListedAndLoadedWithoutTheirFolders) {
    test::TempFolder temp;
    for (const char* name : {"Dress0", "Dress1", "Weapon0", "IngameCommon"}) {
        temp.Write(std::string(name) + "/a.svg", Svg());
        auto atlas = SpriteAtlas::LoadFolder(temp / name);
        ASSERT_NE(atlas, nullptr);
        ASSERT_TRUE(atlas->SavePacked(temp / name));
        // With the source folder gone, only the packed form can answer the lookups below.
        std::filesystem::remove_all(temp / name);
    }
    const ImageManager::Settings s = ImageManager::DefaultSettings(temp.String());
    EXPECT_EQ(s.dressSprieAtlasList.size(), 2u);
    EXPECT_EQ(s.weaponSprieAtlasList.size(), 1u);
    Log::Capture log;
    for (const AtlasSetting* setting : {&s.dressSprieAtlasList[1], &s.weaponSprieAtlasList[0], &s.commonSprieAtlas}) {
        const SpriteAtlas* atlas = setting->Get();
        ASSERT_NE(atlas, nullptr) << setting->Folder();
        EXPECT_NE(atlas->Find("a"), nullptr) << setting->Folder();
    }
    // Loading from the packed form must not complain about the missing folder.
    EXPECT_TRUE(log.Text().empty()) << log.Text();
}

}  // namespace
}  // namespace tw
