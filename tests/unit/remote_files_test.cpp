// The remote version and ad-pacing files, the fetch policy and the small
// helpers of the web and cache loaders.
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

#include "core/game_manager.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "support/game_state_fixture.h"
#include "support/temp_folder.h"

namespace tw {
namespace {

using GM = GameManager;

TEST(RemoteVersion, ComparesDotSeparatedNumbers) {
    struct Case {
        const char* a;
        const char* b;
        std::optional<int> order;
    };
    const Case cases[] = {
        {"1.10", "1.9", 1},      // numbers, not text
        {"1.9", "1.10", -1},
        {"1.2", "1.2.0", 0},     // missing parts count as 0
        {"1.2.1", "1.2", 1},
        {"2", "10", -1},
        {"0.1.0", "0.1.0", 0},
        {" 1.3 ", "1.3", 0},     // blanks around the text
        {"01.5", "1.5", 0},
        {"1.x", "1.2", std::nullopt},
        {"1..2", "1.2", std::nullopt},
        {"", "1.2", std::nullopt},
        {"-1", "1", std::nullopt},
        {"1.2", "1.2.3.4.5.6.7.8.9.10", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        const std::optional<int> order = GM::CompareVersions(c.a, c.b);
        ASSERT_EQ(order.has_value(), c.order.has_value());
        if (order) {
            EXPECT_EQ(*order < 0 ? -1 : (*order > 0 ? 1 : 0), *c.order);
        }
    }
}

TEST(RemoteVersion, OnlyAnAskingFlagAndAHigherVersionForceTheUpdate) {
    struct Case {
        std::string file;
        const char* app;
        bool update;
    };
    const Case cases[] = {
        {"y\t1.10", "1.9", true},
        {"y\t1.9", "1.10", false},  // as text 1.9 would compare higher
        {"Y\t2.0", "1.9", true},
        {"\xEF\xBB\xBFy\t2.0", "1.9", true},  // a byte-order mark before the flag
        {"y\t2.0\r\nn\t9.0", "1.9", true},     // only the first line counts
        {"n\t2.0", "1.9", false},
        {"N\t2.0", "1.9", false},
        {"yes\t2.0", "1.9", false},
        {"y\t1.9", "1.9", false},
        {"y", "1.9", false},            // no version field
        {"y\tsoon", "1.9", false},      // not a version: never forces
        {"", "1.9", false},
        {"y\t2.0\textra", "1.9", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(GM::UpdateRequired(c.file, c.app), c.update);
    }
}

TEST(RemoteAdPacing, AppliesLinesInOrderUpToTheFirstBadOne) {
    struct Case {
        std::string file;
        int applied;
        int perLevel;
        bool full, skip;
        int perFail;
        bool fullAtFail, skipAtFail;
    };
    // The scene values are 3, yes, yes, 3, yes, yes.
    const Case cases[] = {
        {"level\t4\nfull\t0\nskip\t0\nany\tthing\nfail\t2\nfullFail\t0\nskipFail\t0", 6, 4, false, false, 2, false,
         false},
        {"a\t4\r\nb\t1\r\nc\t1\r\n\r\ne\t0\r\nf\t1\r\ng\t2", 6, 4, true, true, 0, true, false},  // 2 is no 1
        {"a\t5\nb\tx\nc\t0", 1, 5, true, true, 3, true, true},  // stops at line 2
        {"a\t5\nb\t0\nc\t0\nd", 3, 5, false, false, 3, true, true},  // line 5 missing
        {"a 5", 0, 3, true, true, 3, true, true},  // no tab field
        {"", 0, 3, true, true, 3, true, true},
        // A count below 0 is refused like a non-number; a flag may hold anything.
        {"a\t-1\nb\t0", 0, 3, true, true, 3, true, true},
        {"a\t2\nb\t-5\nc\t1\nd\t\ne\t-2147483648\nf\t0", 3, 2, false, true, 3, true, true},
        {"a\t2147483647\nb\t1\nc\t1\nd\t\ne\t0", 4, 2147483647, true, true, 0, true, true},
        // A count below 0 is broken like a word; 0 (never) is a count.
        {"a\t-1\nb\t0\nc\t0", 0, 3, true, true, 3, true, true},
        {"a\t0\nb\t0\nc\t0\nd\t0\ne\t-2147483648\nf\t0", 3, 0, false, false, 3, true, true},
        // A flag's value may be anything: only 1 is yes.
        {"a\t2\nb\t-1\nc\t-7\nd\t0\ne\t0\nf\t-1\ng\t1", 6, 2, false, false, 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        GM::Settings s;
        EXPECT_EQ(GM::ApplyAdPacing(c.file, s), c.applied);
        EXPECT_EQ(s.adShowNumPerLevel, c.perLevel);
        EXPECT_EQ(s.showFullAd, c.full);
        EXPECT_EQ(s.showSkipAd, c.skip);
        EXPECT_EQ(s.adShowNumPerFail, c.perFail);
        EXPECT_EQ(s.showFullAdAtFail, c.fullAtFail);
        EXPECT_EQ(s.showSkipAdAtFail, c.skipAtFail);
    }
}

class AdTimingTest : public test::GameStateTest {};

TEST_F(AdTimingTest, EveryNthLevelAndNeverWithZero) {
    // No game-state object: the scene defaults rule (every 3rd level and failure).
    for (int n : {0, 3, 6, 9}) EXPECT_TRUE(GM::GetShowAdTiming(n)) << n;
    for (int n : {1, 2, 4, 5}) EXPECT_FALSE(GM::GetShowAdTiming(n)) << n;
    Scene scene;
    GM& gm = scene.Root().CreateChild("GameManager").AddComponent<GM>();
    ASSERT_EQ(GM::ApplyAdPacing("a\t3\nb\t1\nc\t1\nd\t0\ne\t0", gm.settings), 4);
    for (int n : {0, 3, 6}) EXPECT_TRUE(GM::GetShowAdTiming(n)) << n;
    for (int n : {1, 2}) EXPECT_FALSE(GM::GetShowAdTiming(n)) << n;
    for (int n : {0, 1, 2, 3, 6}) EXPECT_FALSE(GM::GetFailAdTiming(n)) << n;
}

TEST_F(AdTimingTest, ACountBelowZeroAsksForNoAdWhateverTheLevel) {
    Scene scene;
    GM& gm = scene.Root().CreateChild("GameManager").AddComponent<GM>();
    struct Case {
        int every;
        int n;
        bool due;
    };
    constexpr int kMin = std::numeric_limits<int>::min();
    constexpr int kMax = std::numeric_limits<int>::max();
    const Case cases[] = {
        {-1, kMin, false}, {-1, 0, false}, {-1, 4, false}, {-3, -3, false}, {kMin, 0, false},
        {0, 0, false},     {1, kMin, true}, {2, kMin, true}, {3, -3, true},  {3, kMax, false},
    };
    for (const Case& c : cases) {
        gm.settings.adShowNumPerLevel = gm.settings.adShowNumPerFail = c.every;
        EXPECT_EQ(GM::GetShowAdTiming(c.n), c.due) << c.every << ", " << c.n;
        EXPECT_EQ(GM::GetFailAdTiming(c.n), c.due) << c.every << ", " << c.n;
    }
}

TEST_F(AdTimingTest, SkippableAndFullAdsAlternateOnlyWhenBothAreAllowed) {
    Scene scene;
    GM& gm = scene.Root().CreateChild("GameManager").AddComponent<GM>();
    struct Case {
        bool full, skip;
        bool answers[4];
    };
    const Case cases[] = {
        {true, true, {true, false, true, false}},
        {true, false, {false, false, false, false}},
        {false, true, {true, true, true, true}},
        {false, false, {true, true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.full << c.skip);
        GM::ResetRunState();
        gm.settings.showFullAd = gm.settings.showFullAdAtFail = c.full;
        gm.settings.showSkipAd = gm.settings.showSkipAdAtFail = c.skip;
        for (bool expected : c.answers) EXPECT_EQ(GM::SkipAdTiming(), expected);
        // The failure answers keep their own turn.
        for (bool expected : c.answers) EXPECT_EQ(GM::SkipAdTimingAtFail(), expected);
    }
}

TEST(RemoteFetch, OnlyHttpsOrThisMachine) {
    const std::pair<const char*, bool> cases[] = {
        {"https://files.example.com/game/version.txt", true},
        {"HTTPS://files.example.com/x", true},
        {"http://files.example.com/game/version.txt", false},
        {"http://127.0.0.1:8080/game/version.txt", true},
        {"http://localhost/x", true},
        {"http://[::1]:9/x", true},
        {"http://127.0.0.1.example.com/x", false},
        {"http://localhost@example.com/x", false},
        {"http://user@127.0.0.1/x", false},
        {"ftp://127.0.0.1/x", false},
        {"file:///etc/passwd", false},
        {"https://", false},
        {"", false},
        {"/game/version.txt", false},
    };
    for (const auto& [url, allowed] : cases) EXPECT_EQ(GM::IsAllowedRemoteUrl(url), allowed) << url;
}

TEST(RemoteFetch, RetriesWaitOneSecondDoublingUpToAMinute) {
    const float expected[] = {1, 2, 4, 8, 16, 32, 60, 60, 60};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(GM::RetryDelay(i), expected[i]) << i;
    EXPECT_EQ(GM::RetryDelay(1000), 60);
}

TEST(RemoteHelpers, DateLinesOfDownloadedData) {
    struct Case {
        const char* text;
        std::optional<DateTime> date;
    };
    const Case cases[] = {
        {"20.05.31", DateTime{2020, 5, 31, 0, 0, 0}},
        {"20.05.31.14\tnew levels\r\nmore", DateTime{2020, 5, 31, 14, 0, 0}},
        {"24.02.29", DateTime{2024, 2, 29, 0, 0, 0}},
        {"23.02.29", std::nullopt},   // no such day
        {"20.13.01", std::nullopt},
        {"20.05.31.24", std::nullopt},
        {"2020.05.31", std::nullopt},
        {"20.5.31", std::nullopt},
        {"20.05", std::nullopt},
        {"20.05.31.14.00", std::nullopt},
        {"", std::nullopt},
        {"\t20.05.31", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(GM::GetDateTime(c.text), c.date);
    }
}

TEST(RemoteHelpers, FileNamesAndImageSignatures) {
    EXPECT_EQ(GM::GetFileNameFromUrl("https://a.example/x/icon_3.png"), "icon_3.png");
    EXPECT_EQ(GM::GetFileNameFromUrl("https://a.example/x/"), "");
    EXPECT_EQ(GM::GetFileNameFromUrl("icon.png"), "icon.png");

    const std::string png("\x89PNG\r\n\x1a\n rest", 13);
    const std::string jfif("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00", 11);
    const std::string exif("\xFF\xD8\xFF\xE1\x00\x10" "Exif\x00\x00", 12);
    Log::Capture log;
    EXPECT_TRUE(GM::CheckPngFile(png));
    EXPECT_TRUE(GM::CheckPngFile(jfif));
    EXPECT_FALSE(log.Contains("Texture cannot be loaded"));
    EXPECT_FALSE(GM::CheckPngFile(exif));  // other JPEG headers are refused
    EXPECT_FALSE(GM::CheckPngFile(png.substr(0, 7)));
    EXPECT_FALSE(GM::CheckPngFile(""));
    EXPECT_TRUE(log.Contains("Texture cannot be loaded"));
}

TEST(RemoteHelpers, FolderOfAPathIsCreatedWithItsParents) {
    test::TempFolder folder;
    GM::FindAndCreateFolder(folder / "cache/data/deep/Pattern.bytes");
    EXPECT_TRUE(std::filesystem::is_directory(folder / "cache/data/deep"));
    EXPECT_FALSE(std::filesystem::exists(folder / "cache/data/deep/Pattern.bytes"));
}

}  // namespace
}  // namespace tw
