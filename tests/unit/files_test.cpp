/*
 * Runs the Files helpers against real folders on disk: filtering of outside names, joining a name
 * to a base folder, the folder getters, and whole-file reads and writes. The name rules are tables
 * in which each case is checked for acceptance and then for the exact text returned. Tests that
 * touch the disk make their own TempFolder, and a Log::Capture is opened just ahead of the calls
 * whose messages are checked. The folder getters depend on SetDataFolder having been called first.
 */
#include "engine/files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/log.h"
#include "engine/resources.h"
#include "support/temp_folder.h"

namespace tw {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

// The size of the result is the byte length of part multiplied by times. A three-byte character
// repeated 66 times gives 198 bytes, so adding "ab" reaches 200, while 67 repeats give 201. A
// count of zero or less gives an empty string.
std::string Repeat(std::string_view part, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += part;
    return out;
}

TEST(FilesSafeFileName, TableOfOutsideNames) {
    struct Case {
        std::string name;
        bool safe;
    };
    // The length limit counts bytes, not characters: 200 pass and 201 are refused. The name with a
    // NUL is built with an explicit length of 3, because a plain literal would end at "a" and
    // become an acceptable name.
    const Case cases[] = {
        {"Pattern.bytes", true},
        {"icon_01.png", true},
        {"a..b", true},
        {"name with spaces.png", true},
        {"%2e%2e", true},          // never decoded: a literal, harmless name
        {"%2e%2e%2fetc", true},
        {"caf\xc3\xa9.txt", true},  // UTF-8 is fine
        {"\xea\xb2\x80.png", true},
        {Repeat("a", 200), true},
        {Repeat("\xe2\x82\xac", 66) + "ab", true},  // 200 bytes of UTF-8
        {"", false},
        {".", false},
        {"..", false},
        {"../x", false},
        {"a/b", false},
        {"a\\b", false},
        {"..\\x", false},
        {".hidden", false},
        {std::string("a\0b", 3), false},
        {"line\nbreak", false},
        {"tab\there", false},
        {"del\x7f", false},
        {"c:evil", false},
        {"icon.png?v=2", false},
        {"star*", false},
        {"<tag>", false},
        {"pipe|", false},
        {"\"quoted\"", false},
        {Repeat("a", 201), false},
        {Repeat("\xe2\x82\xac", 67), false},  // 201 bytes
        {"\xff.png", false},                  // not UTF-8
        {"\xc0\xaf", false},                  // overlong '/'
        {"\xe2\x82", false},                  // cut short
        {"\xed\xa0\x80", false},              // surrogate
    };
    for (const Case& c : cases) {
        const auto result = Files::SafeFileName(c.name);
        EXPECT_EQ(result.has_value(), c.safe) << "name: \"" << c.name << "\"";
        // EXPECT_EQ carries on after a failure, so result may still be empty here even though the
        // case is marked safe. Testing it first keeps the dereference valid.
        if (c.safe && result) {
            EXPECT_EQ(*result, c.name);
        }
    }
}

TEST(FilesPathInside, JoinsPlainNamesAndRefusesEscapes) {
    TempFolder folder;
    const std::string base = folder.String();
    struct Case {
        std::string name;
        bool inside;
    };
    // Unlike SafeFileName, a slash between plain parts is accepted here. Empty, "." and ".." parts
    // are refused even where the path would end up inside: "a/../b" amounts to "b" in the base
    // folder and still gives nothing.
    const Case cases[] = {
        {"a.txt", true},       {"sub/a.txt", true},  {"%2e%2e", true},  {"..", false},
        {"../x", false},       {"", false},          {"/etc/passwd", false},
        {"a/../b", false},     {"./a", false},       {"a//b", false},   {"a/", false},
        {"a\\..\\b", false},   {std::string("a\0b", 3), false},
    };
    for (const Case& c : cases) {
        const auto result = Files::PathInside(base, c.name);
        EXPECT_EQ(result.has_value(), c.inside) << "name: \"" << c.name << "\"";
        if (c.inside && result) {
            // The expected text is the plain join of base and name, with no link resolved in it.
            EXPECT_EQ(*result, (fs::path(base) / c.name).string());
        }
    }
    // A base that already ends in a slash is accepted. An empty base is refused instead of
    // standing for the current folder.
    EXPECT_TRUE(Files::PathInside(base + "/", "a.txt").has_value());
    EXPECT_FALSE(Files::PathInside("", "a.txt").has_value());
}

TEST(FilesPathInside, FollowsLinksBeforeDeciding) {
    TempFolder outside;
    TempFolder folder;
    fs::create_directory(folder.Path() / "real");
    fs::create_directory_symlink(folder.Path() / "real", folder.Path() / "inner");
    fs::create_directory_symlink(outside.Path(), folder.Path() / "away");
    // A sibling whose name starts with the folder's name must not pass a text-prefix test.
    const fs::path sibling = folder.String() + "-sibling";
    fs::create_directory(sibling);
    fs::create_directory_symlink(sibling, folder.Path() / "twin");

    // No "file" exists behind these links, so the decision has to work for a target that is yet to
    // be created. "inner" is accepted because it leads to "real", which is in the same folder.
    EXPECT_TRUE(Files::PathInside(folder.String(), "inner/file").has_value());
    EXPECT_FALSE(Files::PathInside(folder.String(), "away/file").has_value());
    EXPECT_FALSE(Files::PathInside(folder.String(), "away").has_value());
    EXPECT_FALSE(Files::PathInside(folder.String(), "twin/file").has_value());
    // The sibling lies beside the temporary folder, not in it, so the test removes it itself. The
    // checks above are EXPECT, which lets a failed one still reach this line.
    fs::remove_all(sibling);
}

TEST(FilesFolders, CacheAndPersistentLiveUnderTheDataFolderAndAreCreated) {
    TempFolder data;
    const std::string root = data / "user";
    Files::SetDataFolder(root);
    EXPECT_EQ(Files::DataFolder(), root);
    EXPECT_EQ(Files::CacheFolder(), (fs::path(root) / "cache").string());
    EXPECT_EQ(Files::PersistentFolder(), (fs::path(root) / "persistent").string());
    // These checks run after the getters, so they hold whether a folder is created by
    // SetDataFolder or on the first request for it.
    EXPECT_TRUE(fs::is_directory(fs::path(root) / "cache"));
    EXPECT_TRUE(fs::is_directory(fs::path(root) / "persistent"));
    EXPECT_EQ(Files::ResourcesFolder(), Resources::Root());
}

TEST(FilesReadWrite, AtomicWriteRoundTripsAndReplaces) {
    TempFolder folder;
    const std::string path = folder / "cache/Data/Pattern.bytes";
    // The explicit length keeps the bytes that follow the NUL. They show that contents are written
    // and read as raw bytes, not as text.
    const std::string binary("head\0\x01\xff tail\r\n", 13);

    ASSERT_TRUE(Files::WriteAllAtomic(path, binary));  // creates the missing folders
    EXPECT_EQ(Files::ReadAll(path), binary);
    ASSERT_TRUE(Files::WriteAllAtomic(path, "second"));
    EXPECT_EQ(Files::ReadAll(path), "second");
    ASSERT_TRUE(Files::WriteAllAtomic(path, ""));
    // An empty file gives a present but empty string, which differs from the missing value ReadAll
    // returns for an absent file.
    EXPECT_EQ(Files::ReadAll(path), "");

    for (const auto& entry : fs::directory_iterator(fs::path(path).parent_path())) {
        EXPECT_EQ(entry.path().filename(), "Pattern.bytes") << "left behind: " << entry.path();
    }
}

TEST(FilesReadWrite, FailedWriteKeepsTheOldContents) {
    TempFolder folder;
    const std::string path = folder / "table.bytes";
    ASSERT_TRUE(Files::WriteAllAtomic(path, "old"));
    // Something in the way of the temporary file: the write cannot even start.
    fs::create_directory(path + ".tmp");
    Log::Capture log;
    EXPECT_FALSE(Files::WriteAllAtomic(path, "new"));
    EXPECT_TRUE(log.Contains("table.bytes"));
    EXPECT_EQ(Files::ReadAll(path), "old");
    fs::remove(path + ".tmp");

    // A folder where the file should be: the rename fails and no temporary is left.
    const std::string blocked = folder / "blocked";
    fs::create_directories(fs::path(blocked) / "child");
    EXPECT_FALSE(Files::WriteAllAtomic(blocked, "data"));
    EXPECT_FALSE(fs::exists(blocked + ".tmp"));
}

TEST(FilesReadWrite, ReadAllOfMissingOrFolderGivesNothing) {
    TempFolder folder;
    Log::Capture log;
    EXPECT_FALSE(Files::ReadAll(folder / "absent").has_value());
    EXPECT_TRUE(log.Text().empty()) << "a missing cache file is normal";
    // One capture serves both reads, so the check for an empty log has to come before this one.
    // Both reads return nothing, but only the folder is reported.
    EXPECT_FALSE(Files::ReadAll(folder.String()).has_value());
    EXPECT_TRUE(log.Contains(folder.String()));
}

}  // namespace
}  // namespace tw
