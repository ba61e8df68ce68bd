/*
 * Checks how a resource name turns into a file under the root folder and how that file's text is
 * read. The root is static state shared by the whole process, so the fixture points it at a
 * temporary folder for each test and puts the former root back afterwards.
 */
#include "engine/resources.h"

#include <gtest/gtest.h>

#include "engine/log.h"
#include "support/temp_folder.h"

namespace tw {
namespace {

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = Resources::Root();
        Resources::SetRoot(folder_ / "assets");
        folder_.Write("assets/Data/Pattern.bytes", "id\tname\n1\tjab\n");
        folder_.Write("assets/Data/Both.bytes", "from bytes");
        folder_.Write("assets/Data/Both.txt", "from txt");
        folder_.Write("assets/Data/Notes.txt", "from txt");
        // Lies one level above the root, so "../secret" names a file that exists and its refusal
        // cannot be confused with a plain missing file.
        folder_.Write("secret.bytes", "outside the assets");
    }
    void TearDown() override { Resources::SetRoot(saved_); }

    test::TempFolder folder_;
    std::string saved_;
};

TEST_F(ResourcesTest, LoadTextPrefersBytesThenTxt) {
    EXPECT_EQ(Resources::LoadText("Data/Pattern"), "id\tname\n1\tjab\n");
    EXPECT_EQ(Resources::LoadText("Data/Both"), "from bytes");
    EXPECT_EQ(Resources::LoadText("Data/Notes"), "from txt");
}

TEST_F(ResourcesTest, MissingResourceIsLoggedByName) {
    Log::Capture log;
    EXPECT_FALSE(Resources::LoadText("Data/Missing").has_value());
    EXPECT_TRUE(log.Contains("Data/Missing"));
}

TEST_F(ResourcesTest, NamesThatLeaveTheRootAreRefused) {
    for (const char* name : {"../secret", "Data/../../secret", "/etc/passwd", "", "Data//Pattern", "./Data/Pattern"}) {
        // Made anew for each name, so a message logged for an earlier name cannot satisfy the
        // check for this one.
        Log::Capture log;
        EXPECT_FALSE(Resources::LoadText(name).has_value()) << name;
        EXPECT_FALSE(log.Text().empty()) << name;
        EXPECT_EQ(Resources::PathOf(name), "") << name;
    }
}

TEST_F(ResourcesTest, PathOfJoinsTheRoot) {
    EXPECT_EQ(Resources::PathOf("sounds/strike.wav"), folder_ / "assets" + "/sounds/strike.wav");
}

TEST(ResourcesDefault, RootIsTheBuildsAssetsFolder) {
    EXPECT_EQ(Resources::Root(), TW_TEST_ASSETS_DIR);
}

}  // namespace
}  // namespace tw
