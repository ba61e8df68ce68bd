// The cross-promotion catalogue without a server: the two data files, the
// names and addresses that come from them, the native card's rotation and the
// more-games grid's sizing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game_manager.h"
#include "engine/files.h"
#include "engine/log.h"
#include "platform/android_bridge.h"
#include "screens/house_ad_box.h"
#include "services/house_ad_manager.h"
#include "support/game_state_fixture.h"
#include "support/temp_folder.h"

namespace tw {
namespace {

using HA = HouseAdManager;

// The catalogue is static and outlives a test, as does the bridge's configuration, so both are
// reset before and after each one. Otherwise entries or installed packages from one test could
// decide the next.
class HouseAdCatalogue : public test::GameStateTest {
protected:
    void SetUp() override {
        GameStateTest::SetUp();
        AndroidBridge::Reset();
        HA::ResetCatalogue();
        Files::SetDataFolder(data.String());
    }
    void TearDown() override {
        HA::ResetCatalogue();
        AndroidBridge::Reset();
        GameStateTest::TearDown();
    }
    static void Installed(std::set<std::string, std::less<>> packages) {
        // Starts from the current configuration, so settings other than the package list survive.
        // The list is replaced, not extended. The tests call this before parsing, as that is when
        // entries get their installed mark.
        AndroidBridge::Config config = AndroidBridge::Configuration();
        config.installedPackages = std::move(packages);
        AndroidBridge::Configure(config);
    }
    test::TempFolder data;
};

// Icon folder, video folder, the show flag, a header, then the rows.
std::string Grid(const std::vector<std::string>& rows, const char* show = "y") {
    // Columns are split by tabs and lines end in CR LF. A full row has seven columns, in the order
    // of the header line: the id is second, the store link third, the new mark sixth and the icon
    // seventh.
    std::string text = "icons\thttps://cdn.test/icons\r\nvideos\thttps://cdn.test/videos\r\nshow\t";
    text += show;
    text += "\r\nlabel\tid\tstore\ta\tb\tnew\ticon\r\n";
    for (const std::string& row : rows) text += row + "\r\n";
    return text;
}

TEST_F(HouseAdCatalogue, ALongCatalogueOfFaultyRowsLogsAFewAndASum) {
    std::vector<std::string> rows;
    // Each row has a store link that is http and not https, so the same complaint arises 10,000
    // times.
    for (int i = 0; i < 10000; ++i) rows.push_back(Concat(i, "\tcom.other.app", i, "\thttp://store.test/", i, "\t\t\t\ti.png"));
    Log::Capture log;
    HA::ParsePopupData(Grid(rows));
    EXPECT_EQ(HA::PopupImageDatas.size(), 10000u) << "every row is still read";
    int written = 0;
    // Counts the complaints by searching on from one character after the last hit until nothing
    // more is found.
    for (size_t at = log.Text().find("is not https"); at != std::string::npos; at = log.Text().find("is not https", at + 1))
        ++written;
    // Together with the 9,992 rows named in the closing line this accounts for all 10,000, which
    // puts kShownRepeats at 8.
    EXPECT_EQ(written, Log::kShownRepeats);
    EXPECT_TRUE(log.Contains("… and 9,992 more rows like it")) << log.Text().substr(0, 2000);
}

TEST_F(HouseAdCatalogue, GridRowsCompleteTheirIdsAndStoreLinks) {
    struct Case {
        const char* row;
        const char* package;
        const char* store;
        bool isNew;
    };
    // An id starting with "com." is kept, and others get the prefix: "puzzle" and "org.maker.run"
    // both do. In the new column "y" and "yes" count, while a capital "Y", "n" and an empty cell
    // do not. Where the store link is empty or refused, the address is built from the completed
    // id, with & written as %26 and = as %3D.
    const Case cases[] = {
        {"1\tpuzzle\t\t\t\ty\tp.png", "com.velliport.puzzle", "https://play.google.com/store/apps/details?id=com.velliport.puzzle", true},
        // Dots without "com." still get the prefix in the grid.
        {"2\torg.maker.run\t\t\t\tn\tr.png", "com.velliport.org.maker.run", "https://play.google.com/store/apps/details?id=com.velliport.org.maker.run", false},
        {"3\tcom.other.jump\thttps://store.test/jump\t\t\tyes\tj.png", "com.other.jump", "https://store.test/jump", true},
        // A link that is not https gives way to the store's page of the id.
        {"4\tcom.other.fly\thttp://store.test/fly\t\t\t\tf.png", "com.other.fly", "https://play.google.com/store/apps/details?id=com.other.fly", false},
        {"5\tcom.other.dig\tstore page\t\t\tY\td.png", "com.other.dig", "https://play.google.com/store/apps/details?id=com.other.dig", false},
        // An id that would break the address is encoded, not passed through.
        {"6\tcom.x&id=evil\t\t\t\t\te.png", "com.x&id=evil", "https://play.google.com/store/apps/details?id=com.x%26id%3Devil", false},
    };
    std::vector<std::string> rows;
    for (const Case& c : cases) rows.push_back(c.row);
    HA::ParsePopupData(Grid(rows));
    // The size is asserted first because the loop below indexes the parsed list by the number of
    // cases.
    ASSERT_EQ(HA::PopupImageDatas.size(), std::size(cases));
    EXPECT_EQ(HA::PopupIconFolderUrl, "https://cdn.test/icons");
    EXPECT_EQ(HA::PopupVideoFolderUrl, "https://cdn.test/videos");
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].row);
        const HouseAdPopupEntry& e = HA::PopupImageDatas[i];
        EXPECT_EQ(e.package, cases[i].package);
        EXPECT_EQ(e.storeUrl, cases[i].store);
        EXPECT_EQ(e.isNew, cases[i].isNew);
        // Whatever a row contained, the link that ends up in the entry must pass the same test
        // that guards opening it.
        EXPECT_TRUE(HA::IsAllowedStoreLink(e.storeUrl));
    }
    EXPECT_TRUE(HA::HaveToShowPopup);
    EXPECT_TRUE(HA::ExistNotInstalledPopupImage);
}

TEST_F(HouseAdCatalogue, GridEndsAtAShortOrEmptyRowAndMarksInstalledApps) {
    Installed({"com.velliport.a", "com.velliport.b"});
    // The third row has an icon but no id and ends the list, so the complete row with "c" after it
    // is not read.
    HA::ParsePopupData(Grid({"1\ta\t\t\t\t\ta.png", "2\tb\t\t\t\t\tb.png", "3\t\t\t\t\t\tend.png", "4\tc\t\t\t\t\tc.png"}));
    ASSERT_EQ(HA::PopupImageDatas.size(), 2u);
    EXPECT_TRUE(HA::PopupImageDatas[0].installed);
    EXPECT_TRUE(HA::PopupImageDatas[1].installed);
    // Every app already there: nothing to show.
    EXPECT_FALSE(HA::ExistNotInstalledPopupImage);
    // The file's show flag is "y", but with both apps installed there is nothing left to offer,
    // and that outweighs the flag.
    EXPECT_FALSE(HA::HaveToShowPopup);

    HA::ParsePopupData(Grid({"1\ta\t\t\t\t\ta.png", "2\tc\t\t", "3\td\t\t\t\t\td.png"}));
    ASSERT_EQ(HA::PopupImageDatas.size(), 1u);  // the 3-column row ends the list
    // The second row has six columns, one short of the icon, so it is dropped and the first row
    // alone remains.
    HA::ParsePopupData(Grid({"1\tc\t\t\t\t\tc.png", "2\td\t\t\t\tnew"}));
    EXPECT_EQ(HA::PopupImageDatas.size(), 1u);  // fewer than 7 columns: not read past
    EXPECT_TRUE(HA::ExistNotInstalledPopupImage);
    HA::ParsePopupData(Grid({}, "n"));
    EXPECT_FALSE(HA::HaveToShowPopup);
}

TEST_F(HouseAdCatalogue, GarbageParsesToAnEmptyCatalogue) {
    // The explicit length 12 keeps the leading zero byte in the string; built from a plain C
    // string it would be empty. The long runs of tabs and newlines give thousands of empty columns
    // and empty rows.
    for (const std::string& text : {std::string(), std::string("\r\n\r\n\t\t\t"), std::string("\0\xff\xfe garbage", 12),
                                   std::string(4000, '\t'), std::string(2000, '\n')}) {
        HA::ParsePopupData(text);
        EXPECT_TRUE(HA::PopupImageDatas.empty());
        EXPECT_FALSE(HA::ExistNotInstalledPopupImage);
        HA::ParseNativeData(text);
        EXPECT_TRUE(HA::NativeBoostDatas.empty());
        EXPECT_TRUE(HA::NativeNormalDatas.empty());
        EXPECT_FALSE(HA::HaveToShowNativeBoost || HA::HaveToShowNativeNormal);
    }
}

std::string Native(const std::vector<std::string>& boost, const std::vector<std::string>& normal,
                   const char* video = "y") {
    // Lines end in a bare LF here, while Grid writes CR LF. The "boost" and "normal" lines open
    // the two sections, so rows between them belong to the first and rows after "normal" to the
    // second.
    std::string text = "images\thttps://cdn.test/images\nvideos\thttps://cdn.test/videos\nvideo\t";
    text += video;
    text += "\nimage\ty\nboost\tid\n";
    for (const std::string& row : boost) text += row + "\n";
    text += "normal\t\n";
    for (const std::string& row : normal) text += row + "\n";
    return text;
}

std::string NativeRow(const std::string& id) {
    // Makes nine columns with the id second, the video sixth, the icon seventh, then the name and
    // the text. Because the id is repeated in the later ones, a value read from a wrong column is
    // easy to spot.
    return "x\t" + id + "\t\t\t\t" + id + ".mp4\t" + id + ".png\tGame " + id + "\tAbout " + id;
}

TEST_F(HouseAdCatalogue, NativeSectionsAndTheirRules) {
    Installed({"com.velliport.a", "com.velliport.n1"});
    HA::ParseNativeData(Native({NativeRow("a"), NativeRow("org.maker.b")}, {NativeRow("n1")}));
    ASSERT_EQ(HA::NativeBoostDatas.size(), 2u);
    ASSERT_EQ(HA::NativeNormalDatas.size(), 1u);
    // The native list's weaker test: any dot keeps the id as it is.
    EXPECT_EQ(HA::NativeBoostDatas[0].package, "com.velliport.a");
    EXPECT_EQ(HA::NativeBoostDatas[1].package, "org.maker.b");
    EXPECT_EQ(HA::NativeBoostDatas[1].gameName, "Game org.maker.b");
    EXPECT_EQ(HA::NativeBoostDatas[1].info, "About org.maker.b");
    EXPECT_EQ(HA::NativeBoostDatas[1].videoFile, "org.maker.b.mp4");
    EXPECT_TRUE(HA::NativeBoostDatas[0].installed);
    // One app that is not installed is enough: "a" is there already, but "org.maker.b" is not.
    EXPECT_TRUE(HA::HaveToShowNativeBoost);
    EXPECT_FALSE(HA::HaveToShowNativeNormal);  // its one app is installed
    EXPECT_TRUE(HA::HaveToShowNativeVideo);
    EXPECT_TRUE(HA::HaveToShowNativeImage);
    EXPECT_EQ(HA::NativeIconFolderUrl, "https://cdn.test/images");

    // Systems of API level 20 and older play no video.
    AndroidBridge::SetOperatingSystem("Android OS 4.4 / API-19");
    HA::ParseNativeData(Native({NativeRow("a")}, {}));
    EXPECT_FALSE(HA::HaveToShowNativeVideo);
}

TEST_F(HouseAdCatalogue, MediaNamesBecomeCachePathsInsideTheCacheFolder) {
    const std::string cache = Files::CacheFolder();
    struct Case {
        const char* file;
        const char* url;    // empty: refused
        const char* cache;  // the cache file's name
    };
    // A plain name is joined to the given folder, while a full address is used as it stands and
    // cached under the part after its last slash, so "a/b/c.png" becomes "c.png". Two addresses
    // ending in the same name thus share a cache path. Plain http is accepted for the loopback
    // host and refused for the other host listed.
    const Case cases[] = {
        {"icon.png", "https://cdn.test/icons/icon.png", "icon.png"},
        {"https://other.test/a/b/c.png", "https://other.test/a/b/c.png", "c.png"},
        {"http://127.0.0.1:8080/x.png", "http://127.0.0.1:8080/x.png", "x.png"},
        {"../escape.png", "", ""},                        // a separator in a plain name
        {"..", "", ""},
        {"https://cdn.test/icons/..", "", ""},           // the name after the last "/"
        {"https://cdn.test/icons/", "", ""},             // no name at all
        {"http://evil.test/x.png", "", ""},              // not https
        {"ftp://http.test/x.png", "", ""},
        {"a\\b.png", "", ""},
        {".hidden", "", ""},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const auto media = HA::MediaFor("https://cdn.test/icons", c.file);
        // An empty url in the table stands for a refusal, where MediaFor returns no value; the
        // loop then moves on without reading it.
        ASSERT_EQ(media.has_value(), *c.url != '\0');
        if (!media) continue;
        EXPECT_EQ(media->url, c.url);
        EXPECT_EQ(media->cachePath, Files::PathInside(cache, Concat(HA::kMediaFolder, "/", c.cache)).value());
    }
}

TEST_F(HouseAdCatalogue, StoreLinksOpenOnlyAsHttpsOrStorePages) {
    for (const char* good : {"https://store.test/app", "market://details?id=com.a.b", "HTTPS://store.test/x"})
        EXPECT_TRUE(HA::IsAllowedStoreLink(good)) << good;
    for (const char* bad : {"http://store.test/app", "javascript:alert(1)", "file:///etc/passwd", "intent://x", "",
                            "https://", "market://", "mailto:a@b.c"})
        EXPECT_FALSE(HA::IsAllowedStoreLink(bad)) << bad;
}

// Boost apps A (installed), B and C, as the rotation example has them.
class HouseAdRotation : public HouseAdCatalogue {
protected:
    void SetUp() override {
        HouseAdCatalogue::SetUp();
        // Must come before the parse below, so that A is marked as installed. The indices are then
        // 0 for A, 1 for B and 2 for C.
        Installed({"com.velliport.a"});
        HA::ParseNativeData(Native({NativeRow("a"), NativeRow("b"), NativeRow("c")}, {}));
    }
    // One show of the card, as the card counts it.
    int Show() {
        std::string link, name, info;
        // LoadNativeData does not count the show; the line after it does. During a load the
        // counter therefore holds the number of shows before this one.
        const int index = HA::LoadNativeData(nullptr, nullptr, link, name, info, reload);
        GameManager::SetNativeShowNum(GameManager::NativeShowNum() + 1);
        return index;
    }
    // A member and not a fresh argument, so its value carries over from one show to the next. A
    // test that starts over sets it to true again.
    bool reload = true;
};

TEST_F(HouseAdRotation, MovesOnAfterThreeShowsAndSkipsInstalledApps) {
    GameManager::SetNativeIndex(1);  // B
    std::vector<int> shown;
    // The counter starts at 0, so the first three loads find 0, 1 and 2 and stay on B; the fourth
    // finds 3 and moves to C. From C the search wraps to index 0, finds A installed and goes on to
    // B.
    for (int i = 0; i < 7; ++i) shown.push_back(Show());
    // B three times, C three times, then past A (installed) to B.
    EXPECT_EQ(shown, (std::vector<int>{1, 1, 1, 2, 2, 2, 1}));
}

TEST_F(HouseAdRotation, AClickKeepsTheAppForSixShows) {
    GameManager::SetNativeIndex(1);
    Show();
    GameManager::SetNativeClicked(true);
    std::vector<int> shown;
    for (int i = 0; i < 6; ++i) shown.push_back(Show());
    // One show came before the click, so B gets 1 + 5 = 6 shows, and the next load moves to C. The
    // click mark is cleared by then, so it does not lengthen C's stay.
    EXPECT_EQ(shown, (std::vector<int>{1, 1, 1, 1, 1, 2}));
    EXPECT_FALSE(GameManager::NativeClicked());
}

TEST_F(HouseAdRotation, AStoredIndexPastAShorterListIsBroughtIntoRange) {
    for (int stored : {7, -2, 1 << 30}) {
        SCOPED_TRACE(stored);
        GameManager::SetNativeIndex(stored);
        // With no shows counted the rotation is not due, so the index has to be corrected by the
        // range check alone.
        GameManager::SetNativeShowNum(0);
        reload = true;
        std::string link, name, info;
        const int index = HA::LoadNativeData(nullptr, nullptr, link, name, info, reload);
        ASSERT_GE(index, 0);
        ASSERT_LT(index, 3);
        // The name must belong to the returned index: 0 goes with "Game a", 1 with "Game b". An
        // index corrected only after the texts were read would fail here.
        EXPECT_EQ(name, "Game " + std::string(1, static_cast<char>('a' + index)));
    }
}

TEST_F(HouseAdRotation, EmptyOrAllInstalledListsEndTheRotation) {
    Installed({"com.velliport.a", "com.velliport.b", "com.velliport.c"});
    HA::ParseNativeData(Native({NativeRow("a"), NativeRow("b"), NativeRow("c")}, {}));
    // The card's callers never show an all-installed list; if one did, the
    // search stops after one round instead of spinning.
    HA::HaveToShowNativeBoost = true;
    // Three counted shows make the rotation due, which starts the search for another app. With all
    // three installed it comes back round to index 0.
    GameManager::SetNativeShowNum(3);
    EXPECT_EQ(Show(), 0);
    HA::ResetCatalogue();
    // The flag is forced on while both lists are empty, so there is no entry 0 to read; the call
    // still has to return 0.
    HA::HaveToShowNativeNormal = true;  // nothing listed at all
    EXPECT_EQ(Show(), 0);
}

TEST(HouseAdGrid, CellsRowsAndHeight) {
    const HouseAdBox box;
    struct Case {
        int entries;
        bool landscape;
        int cells;
        float height;  // for cells 100 high
    };
    // Portrait uses 3 columns and at least 12 cells, landscape 5 columns and at least 10. A
    // started row counts in full: 13 cells make 5 rows in portrait, 5 * 100 + 40 = 540, and 3 rows
    // in landscape, 340. The 40 is added once, however many rows there are.
    const Case cases[] = {
        {3, false, 12, 4 * 100 + 40},    // fillers up to 12, 3 columns
        {13, true, 13, 3 * 100 + 40},    // 5 columns
        {0, false, 12, 4 * 100 + 40},
        {12, false, 12, 4 * 100 + 40},
        {13, false, 13, 5 * 100 + 40},
        {4, true, 10, 2 * 100 + 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.entries << (c.landscape ? " landscape" : " portrait"));
        const int cells = box.CellCount(c.entries, c.landscape);
        EXPECT_EQ(cells, c.cells);
        // The height is computed from the cell count, fillers included, and not from the number of
        // entries: no entries at all still give 4 rows in portrait.
        EXPECT_FLOAT_EQ(box.GridHeight(cells, 100, c.landscape), c.height);
    }
}

}  // namespace
}  // namespace tw
