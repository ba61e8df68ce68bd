// Cross-promotion over the whole game, with the maker's web folder served
// from this machine: the grid catalogue and its icons, cached and read back,
// the more-games screen and the back key, the title's card, and a hostile
// catalogue that must change nothing outside the cache folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "core/game_manager.h"
#include "engine/device.h"
#include "engine/files.h"
#include "engine/loaded_image.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/text.h"
#include "platform/android_bridge.h"
#include "platform/video_player.h"
#include "screens/house_ad_box.h"
#include "screens/house_ad_content.h"
#include "screens/house_ad_screen.h"
#include "services/banner_box.h"
#include "services/banner_builder.h"
#include "services/house_ad_banner.h"
#include "services/house_ad_manager.h"
#include "support/game_harness.h"
#include "support/local_http_server.h"
#include "support/png_bytes.h"
#include "support/temp_folder.h"
#include "support/test_video.h"

namespace tw {
namespace {

namespace fs = std::filesystem;
using test::GameHarness;
using HA = HouseAdManager;

// The title's buttons pop in one after another before they take a press.
constexpr float kMenuPopIn = 1.5f;

// The same size and colour give the same bytes at each call, which lets a test compare a cached
// file with a freshly made picture.
std::string Png(int size, uint8_t r, uint8_t g, uint8_t b) { return test::PngBytes(size, size, r, g, b); }

// Where a downloaded picture or video is cached.
std::string MediaFile(std::string_view name) {
    // Media lie one folder below the catalogue files, which the tests read straight from the cache
    // folder, so a picture and a catalogue of one name have different paths.
    return Concat(Files::CacheFolder(), "/", HouseAdManager::kMediaFolder, "/", name);
}

// A PNG signature over bytes that do not decode.
std::string BrokenPng() { return Png(64, 1, 2, 3).substr(0, 40) + std::string(200, 'x'); }

// The maker's server: any path answers with what was put there, and counts its hits.
class MakerServer {
public:
    MakerServer() {
        // The capture leaves out the leading slash, so the keys read "icons/a.png", the form that
        // Serve and Hits take.
        server_.Routes().Get(R"(/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
            // Requests are handled on the server's own threads while the test calls Serve and Hits
            // from its thread, so both maps are touched under the lock.
            std::lock_guard lock(mutex_);
            auto it = files_.find(req.matches[1]);
            // Counted before the file is looked up, so a request that ends in a 404 is a hit too.
            ++hits_[req.matches[1]];
            if (it == files_.end()) {
                res.status = 404;
                return;
            }
            // Text, pictures and video all go out under this one type, so the content type tells
            // the game nothing about what it received.
            res.set_content(it->second, "application/octet-stream");
        });
        // The route is in place before the first request can come in.
        server_.Start();
    }
    // A second call for the same path replaces the body, which is how a test publishes a newer
    // catalogue or a mended icon between two starts.
    void Serve(const std::string& path, std::string body) {
        std::lock_guard lock(mutex_);
        files_[path] = std::move(body);
    }
    // The index operator adds a zero for a path nobody asked for, so the answer is 0 rather than
    // an error; that is also why this method is not const.
    int Hits(const std::string& path) {
        std::lock_guard lock(mutex_);
        return hits_[path];
    }
    std::string Url(const std::string& path) const { return server_.Url(path); }

private:
    test::LocalHttpServer server_;
    // Guards files_ and hits_.
    std::mutex mutex_;
    std::map<std::string, std::string> files_;
    std::map<std::string, int> hits_;
};

// Builds a grid catalogue: tab-separated lines ending in CR LF, first the two media folders, then
// the show switch and the column labels, then one line per row.
std::string GridFile(const MakerServer& server, const std::vector<std::string>& rows) {
    std::string text = "icons\t" + server.Url("/icons") + "\r\nvideos\t" + server.Url("/videos") +
                       "\r\nshow\ty\r\nlabel\tid\tstore\ta\tb\tnew\ticon\r\n";
    for (const std::string& row : rows) text += row + "\r\n";
    return text;
}

// The fields follow the label line of GridFile, with store, a and b left empty. GridRow("a",
// "a.png", true) gives x, a, three empty fields, y, a.png. With no store link in the row, the
// tests expect the one that CompleteStoreUrl makes from the package name.
std::string GridRow(const std::string& id, const std::string& icon, bool isNew = false) {
    return "x\t" + id + "\t\t\t\t" + (isNew ? "y" : "n") + "\t" + icon;
}

// Each test makes its game as a local variable, so the game is gone before the server it downloads
// from.
class HouseAdGame : public ::testing::Test {
protected:
    // Puts up what the tests share: both version files and three icons. The catalogues themselves
    // are left to each test; one that is not served answers 404.
    void SetUp() override {
        server.Serve("controller/more_games_version.txt", "24.05.30\tgrid\r\n");
        server.Serve("thumpwell/native_version.txt", "24.05.30.09\r\n");
        server.Serve("icons/a.png", Png(64, 230, 70, 60));
        server.Serve("icons/b.png", Png(64, 90, 190, 80));
        server.Serve("icons/c.png", Png(64, 60, 120, 220));
    }
    // Points the game at the local server and simulates a device that has the given packages
    // installed.
    GameHarness::Options Options(std::set<std::string, std::less<>> installed = {}) {
        GameHarness::Options o;
        o.gameState.domain = server.Url("");
        // The set is captured by copy because the boot runs after this function has returned and
        // its parameter is gone.
        o.beforeBoot = [this, installed] {
            // Starts from the current configuration, so that the fields other than the installed
            // packages keep their values.
            AndroidBridge::Config config = AndroidBridge::Configuration();
            config.installedPackages = installed;
            AndroidBridge::Configure(config);
            Device::SetOpenUrlHandler([this](const std::string& url) {
                opened.push_back(url);
                return true;
            });
        };
        return o;
    }
    // Polled from the first frames on, when the screen or its box may not exist yet, hence the two
    // null checks before the flag is read.
    static bool GridLoaded() {
        return HouseAdScreen::instance && HouseAdScreen::instance->houseAdBoxClicked &&
               HouseAdScreen::instance->houseAdBoxClicked->LoadedGrid;
    }
    // The grid's cells in drawing order, by store link.
    static std::vector<std::string> GridOrder() {
        // Filler cells carry no content component or an empty store link and are passed over, so
        // the result lists apps alone, installed ones included.
        std::vector<std::string> links;
        for (const auto& cell : HouseAdScreen::instance->houseAdBoxClicked->contentParent->Children())
            if (auto* content = cell->GetComponent<HouseAdContent>(); content && !content->StoreUrl().empty())
                links.push_back(content->StoreUrl());
        return links;
    }
    MakerServer server;
    std::vector<std::string> opened;
};

TEST_F(HouseAdGame, TheGridLoadsOpensAndClosesWithTheBackKey) {
    server.Serve("controller/more_games.txt",
                 GridFile(server, {GridRow("a", "a.png", true), GridRow("b", "b.png"), GridRow("c", "c.png")}));
    GameHarness game(Options({"com.velliport.b"}));
    ASSERT_TRUE(game.RunUntil(GridLoaded, 10));
    game.Seconds(kMenuPopIn);
    // Installed apps come last, greyed, with the installed bar.
    EXPECT_EQ(GridOrder(), (std::vector<std::string>{HA::CompleteStoreUrl("", "com.velliport.a"),
                                                       HA::CompleteStoreUrl("", "com.velliport.c"),
                                                       HA::CompleteStoreUrl("", "com.velliport.b")}));
    // Three apps and nine fillers in four rows of three.
    HouseAdBox& box = *HouseAdScreen::instance->houseAdBoxClicked;
    EXPECT_EQ(box.contentParent->Children().size(), 12u);
    // The height must come from all 12 cells, fillers included, and not from the three apps.
    EXPECT_FLOAT_EQ(box.contentParent->Transform().sizeDelta.y, box.GridHeight(12, 330, false));
    for (HouseAdContent* cell : box.EntryCells()) {
        // The icon needs no wait of its own here: once the grid counts as loaded, its pictures are
        // there.
        ASSERT_NE(cell->gameIconImage->Atlas(), nullptr);
        EXPECT_EQ(cell->completeBar->ActiveSelf(), cell->Installed());
        EXPECT_EQ(cell->installBar->ActiveSelf(), !cell->Installed());
        // The front of the order is "a", since it is the first row and is not installed, while the
        // installed "b" has moved to the end.
        EXPECT_EQ(cell->newIcon->ActiveSelf(), cell->StoreUrl() == GridOrder().front());  // only "a" is new
    }

    ASSERT_TRUE(game.Click("MoreGameButton"));
    game.Frames(2);
    EXPECT_TRUE(HouseAdScreen::Active());
    EXPECT_TRUE(game.Shows("HouseAdBox"));
    EXPECT_TRUE(game.Shows("HouseAdScreen/Blind"));
    ASSERT_TRUE(game.SaveScreenshot(testing::TempDir() + "house_ad_grid.png"));
    // A tap on an icon opens its store page.
    box.EntryCells().front()->OnClickGameIcon();
    // Stops the test here if no link was recorded, as back() on an empty vector is undefined.
    ASSERT_FALSE(opened.empty());
    EXPECT_EQ(opened.back(), box.EntryCells().front()->StoreUrl());

    game.PressBack();
    game.Frame();
    EXPECT_FALSE(HouseAdScreen::Active());
    EXPECT_TRUE(game.Shows("TitleScreen"));
    // A second open shows the same grid without building it again.
    ASSERT_TRUE(game.Click("MoreGameButton"));
    game.Frames(2);
    EXPECT_TRUE(game.Shows("HouseAdBox"));
    // Still 12: building the cells a second time on top of the first would make 24.
    EXPECT_EQ(box.contentParent->Children().size(), 12u);
}

TEST_F(HouseAdGame, IconsAndDataAreReadBackFromTheCacheAtTheNextStart) {
    server.Serve("controller/more_games.txt", GridFile(server, {GridRow("a", "a.png"), GridRow("c", "c.png")}));
    GameHarness game(Options());
    ASSERT_TRUE(game.RunUntil(GridLoaded, 10));
    const std::string cache = Files::CacheFolder();
    for (const char* name : {"a.png", "c.png"}) EXPECT_TRUE(fs::exists(MediaFile(name))) << name;
    EXPECT_TRUE(fs::exists(cache + "/more_games.txt"));
    // The baseline for the restarts below: one download each. The server keeps running across a
    // restart, so its counts add up over all the starts.
    EXPECT_EQ(server.Hits("icons/a.png"), 1);
    EXPECT_EQ(server.Hits("controller/more_games.txt"), 1);

    game.Restart();
    ASSERT_TRUE(game.RunUntil(GridLoaded, 10));
    // Same version date: the data file and the icons come from the cache.
    EXPECT_EQ(server.Hits("controller/more_games.txt"), 1);
    EXPECT_EQ(server.Hits("icons/a.png"), 1);
    // The version file is asked for at each start, because it decides whether the cached catalogue
    // still holds: two starts, two hits.
    EXPECT_EQ(server.Hits("controller/more_games_version.txt"), 2);

    // A newer date downloads the data again, over the cache file.
    server.Serve("controller/more_games_version.txt", "24.06.02\r\n");
    // The new catalogue has one row where the old one had two, so the size checked below tells a
    // replaced list (1) from a merged one (3).
    server.Serve("controller/more_games.txt", GridFile(server, {GridRow("b", "b.png")}));
    game.Restart();
    ASSERT_TRUE(game.RunUntil(GridLoaded, 10));
    EXPECT_EQ(server.Hits("controller/more_games.txt"), 2);
    ASSERT_EQ(HA::PopupImageDatas.size(), 1u);
    EXPECT_EQ(HA::PopupImageDatas[0].package, "com.velliport.b");
}

TEST_F(HouseAdGame, AnIconThatDoesNotDecodeIsLeftOutAndFetchedAgain) {
    server.Serve("controller/more_games.txt",
                 GridFile(server, {GridRow("a", "a.png"), GridRow("b", "b.png"), GridRow("c", "c.png")}));
    // Replaces the good icon that SetUp put there, before the game starts and asks for it.
    server.Serve("icons/b.png", BrokenPng());
    GameHarness game(Options());
    ASSERT_TRUE(game.RunUntil(GridLoaded, 10)) << "the grid does not wait for the broken cell";
    const std::vector<std::string> two{HA::CompleteStoreUrl("", "com.velliport.a"),
                                       HA::CompleteStoreUrl("", "com.velliport.c")};
    // Unlike GridOrder this looks at whether the cell is switched on: a cell whose icon failed
    // still belongs to the box's entries but is inactive.
    auto shown = [] {
        std::vector<std::string> links;
        for (HouseAdContent* cell : HouseAdScreen::instance->houseAdBoxClicked->EntryCells())
            if (cell->GetNode().ActiveSelf()) links.push_back(cell->StoreUrl());
        return links;
    };
    EXPECT_EQ(shown(), two);
    EXPECT_FALSE(fs::exists(MediaFile("b.png"))) << "bytes that do not decode are not cached";
    game.Seconds(kMenuPopIn);
    ASSERT_TRUE(game.Click("MoreGameButton"));
    game.Frames(2);
    EXPECT_TRUE(game.Shows("HouseAdBox")) << "the grid opens, not the maker's page";
    // No link was opened, so the click did not fall back to the web page.
    EXPECT_TRUE(opened.empty());
    ASSERT_TRUE(game.SaveScreenshot(testing::TempDir() + "house_ad_grid_broken_icon.png"));

    // A broken file already in the cache (as an older build kept it) is dropped and fetched again.
    Files::WriteAllAtomic(MediaFile("b.png"), BrokenPng());
    server.Serve("icons/b.png", Png(64, 90, 190, 80));
    // Taken just before the restart, so that the check below counts the second start's requests
    // alone, however many the first one made.
    const int hits = server.Hits("icons/b.png");
    game.Restart();
    ASSERT_TRUE(game.RunUntil(GridLoaded, 10));
    // The grid may count as loaded while the third icon is still on its way, so its cell gets a
    // wait of its own.
    ASSERT_TRUE(game.RunUntil([&] { return shown().size() == 3; }, 5));
    EXPECT_EQ(server.Hits("icons/b.png"), hits + 1);
    // A missing file fails here as well, since an empty optional does not equal any string.
    EXPECT_EQ(Files::ReadAll(MediaFile("b.png")), Png(64, 90, 190, 80));
}

TEST_F(HouseAdGame, AMediaFileNamedLikeTheCatalogueLeavesTheCatalogueAlone) {
    // A picture that decodes, because one that does not is kept out of the cache and could not
    // collide with the catalogue at all.
    server.Serve("icons/more_games.txt", Png(64, 230, 70, 60));
    server.Serve("controller/more_games.txt",
                 GridFile(server, {GridRow("a", "a.png"), GridRow("m", "more_games.txt")}));
    GameHarness game(Options());
    ASSERT_TRUE(game.RunUntil(GridLoaded, 10));
    game.Seconds(1);
    const std::optional<std::string> cached = Files::ReadAll(Files::CacheFolder() + "/more_games.txt");
    ASSERT_TRUE(cached);
    // GridFile's text begins with this word and a tab; the picture's bytes would not.
    EXPECT_TRUE(cached->starts_with("icons\t")) << "the catalogue's cache keeps the catalogue";
    game.Restart();
    ASSERT_TRUE(game.RunUntil(GridLoaded, 10));
    EXPECT_EQ(HA::PopupImageDatas.size(), 2u) << "the next start reads the whole catalogue from the cache";
}

TEST_F(HouseAdGame, ALongGridOfRefusedNamesLogsAFewAndASumAndOpensWithTheRest) {
    // One good row followed by 40 whose file names begin with a dot and are refused.
    std::vector<std::string> rows{GridRow("a", "a.png")};
    for (int i = 0; i < 40; ++i) rows.push_back(GridRow(Concat("x", i), Concat(".hidden", i, ".png")));
    server.Serve("controller/more_games.txt", GridFile(server, rows));
    // Set up before the game, so that it also catches what is logged during the boot.
    Log::Capture log;
    GameHarness game(Options());
    ASSERT_TRUE(game.RunUntil(GridLoaded, 10)) << "the refused cells are not waited for";
    // Counts the single warnings by their common wording. The closing sum must not contain that
    // wording, or the count would come out one too high.
    int written = 0;
    for (size_t at = log.Text().find("is no safe file name"); at != std::string::npos;
         at = log.Text().find("is no safe file name", at + 1))
        ++written;
    EXPECT_EQ(written, Log::kShownRepeats);
    // The single warnings and the number in the sum add up to the 40 refused rows.
    EXPECT_TRUE(log.Contains(Concat("… and ", 40 - Log::kShownRepeats, " more rows like it"))) << log.Text();
}

TEST_F(HouseAdGame, AllAppsInstalledSendsThePlayerToTheMakersPage) {
    server.Serve("controller/more_games.txt", GridFile(server, {GridRow("a", "a.png")}));
    GameHarness game(Options({"com.velliport.a"}));
    // Waits for the catalogue rather than for a loaded grid, as the only app in it is installed
    // and there is none left to offer.
    ASSERT_TRUE(game.RunUntil([] { return HA::LoadedPopupData; }, 10));
    game.Seconds(kMenuPopIn);
    ASSERT_TRUE(game.Click("MoreGameButton"));
    game.Frames(2);
    EXPECT_FALSE(HouseAdScreen::Active());
    ASSERT_FALSE(opened.empty());
    EXPECT_EQ(opened.back(), GameManager::CurrentSettings().androidDeveloperStore);
}

// Stands outside the fixture, whose options would set a web folder.
TEST(HouseAdGameWithoutWebFolder, MoreGamesOpensTheMakersPageAtOnce) {
    std::vector<std::string> opened;
    GameHarness::Options o;
    o.beforeBoot = [&opened] {
        Device::SetOpenUrlHandler([&opened](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    };
    GameHarness game(o);  // no web folder: nothing is fetched
    game.Seconds(kMenuPopIn + 1);
    // Confirms the precondition: with a domain set, the test would be checking another path.
    ASSERT_TRUE(GameManager::Domain().empty());
    ASSERT_TRUE(game.Click("MoreGameButton"));
    game.Frames(2);
    EXPECT_FALSE(HouseAdScreen::Active());
    // Exactly one link: a single press must not open the page twice.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened.back(), GameManager::CurrentSettings().androidDeveloperStore);
    // The handler refers to this test's own vector, so it is taken off before that vector goes out
    // of scope.
    Device::SetOpenUrlHandler({});
}

// Every file under root, relative to it.
std::set<std::string> FilesUnder(const fs::path& root) {
    // Paths are made relative so they can be compared by their first folder: a catalogue in the
    // cache reads "cache/more_games.txt". Folders themselves are not listed.
    std::set<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file()) files.insert(fs::relative(entry.path(), root).string());
    return files;
}

TEST_F(HouseAdGame, AHostileCatalogueChangesNothingOutsideTheCacheFolder) {
    // 10 MiB of one repeated byte: far larger than an icon, and not a picture either.
    server.Serve("icons/big.png", std::string(10 * 1024 * 1024, '\x89'));
    // A good picture stands at the server's root, where "../escape.png" points from the icons
    // folder, so following that path would find something to download and write.
    server.Serve("escape.png", Png(8, 255, 255, 255));
    // The rows mix good names with parent folders, both kinds of slash, full links and a line of
    // control bytes. Good rows stand at both ends, so the odd ones are met in the middle of a
    // normal list.
    server.Serve("controller/more_games.txt",
                 GridFile(server, {GridRow("a", "a.png"), GridRow("up", "../escape.png"), GridRow("dots", ".."),
                                   GridRow("sep", "sub/dir.png"), GridRow("back", "..\\escape.png"),
                                   GridRow("plain", "http://evil.test/escape.png"),
                                   GridRow("tail", server.Url("/icons/..")), GridRow("big", "big.png"),
                                   std::string("\x01\x02garbage\t\xff\xfe\tzz"), GridRow("after", "c.png")}));
    GameHarness game(Options());
    // The cache folder's parent holds the game's data; the folder above that is where a path
    // climbing two levels would land.
    const fs::path data = fs::path(Files::CacheFolder()).parent_path();
    const fs::path outside = data.parent_path();
    // One frame first, so that files made by the boot itself are in the snapshot and are not taken
    // for new ones below.
    game.Frame();
    const std::set<std::string> before = FilesUnder(data);
    ASSERT_TRUE(game.RunUntil([] { return HA::LoadedPopupData; }, 10));
    // Time for downloads that go on after the catalogue has been read.
    game.Seconds(3);

    for (const std::string& file : FilesUnder(data)) {
        if (before.count(file)) continue;
        // rfind from position 0 can match at the very start alone, so this asks whether the path
        // begins with the cache folder.
        EXPECT_EQ(file.rfind("cache/", 0), 0u) << file << " was written outside the cache folder";
    }
    // The walk above covers the data folder and below; the level over it is checked by name.
    EXPECT_FALSE(fs::exists(outside / "escape.png"));
    EXPECT_FALSE(fs::exists(data / "escape.png"));
    EXPECT_FALSE(fs::exists(MediaFile("big.png")));
    // The file was there to be had, so no hits means the name was refused before a request was
    // made.
    EXPECT_EQ(server.Hits("escape.png"), 0);
    // The refused icons never load, so the screen gives way to the maker's page.
    EXPECT_FALSE(GridLoaded());
    ASSERT_TRUE(game.Click("MoreGameButton"));
    game.Frames(2);
    ASSERT_FALSE(opened.empty());
    EXPECT_EQ(opened.back(), GameManager::CurrentSettings().androidDeveloperStore);
}

// The title comes back (from a bout, the wardrobe...) and refreshes its card.
void ShowTitleAgain(GameHarness& game) {
    // The title must already be built. Hiding and showing each get a frame of their own, so the
    // game runs once with the title off before it is back on.
    Node* title = game.Find("TitleScreen");
    title->SetActive(false);
    game.Frame();
    title->SetActive(true);
    game.Frame();
}

// Builds a card catalogue, with plain LF line ends where GridFile uses CR LF. For "b" a row reads
// x, b, three empty fields, b.mp4, b.png, Game b, About b. The rows stand in the boost section,
// and the normal section after it stays empty. The video flag switches videos on or off as a
// whole; the file names are listed either way.
std::string NativeFile(const MakerServer& server, bool video, const std::vector<std::string>& ids) {
    std::string text = "images\t" + server.Url("/images") + "\nvideos\t" + server.Url("/videos") + "\nvideo\t" +
                       (video ? "y" : "n") + "\nimage\ty\nboost\tid\n";
    for (const std::string& id : ids)
        text += "x\t" + id + "\t\t\t\t" + id + ".mp4\t" + id + ".png\tGame " + id + "\tAbout " + id + "\n";
    return text + "normal\t\n";
}

TEST_F(HouseAdGame, TheTitleCardShowsTheNextAppThatIsNotInstalled) {
    // "a" comes first but is installed, so the card has to pass over it; that is why only the
    // picture of "b" is put on the server.
    server.Serve("thumpwell/native.txt", NativeFile(server, false, {"a", "b"}));
    server.Serve("images/b.png", Png(32, 250, 200, 40));
    GameHarness game(Options({"com.velliport.a"}));
    ASSERT_TRUE(game.RunUntil([] { return HA::LoadedNativeData; }, 10));
    // The title refreshes its card each time it shows.
    GameManager::SetNativeShowNum(3);
    game.Seconds(kMenuPopIn);
    ShowTitleAgain(game);
    Node* card = game.Find("NativeAdButton");
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(game.RunUntil([&] { return game.Shows("TitleScreen/NativeAdButton/Ad"); }, 5));
    EXPECT_EQ(card->Find("Ad/GameName")->GetComponent<Text>()->text, "Game b");
    // The index counts from 0 through the whole list, installed apps included: "a" is 0 and "b" is
    // 1.
    EXPECT_EQ(GameManager::NativeIndex(), 1);
    // The card's text can be up before its picture has been downloaded and decoded, so the picture
    // is waited for separately.
    ASSERT_TRUE(game.RunUntil([&] { return card->Find("Ad/Image")->GetComponent<LoadedImage>()->Atlas() != nullptr; }, 5));
    ASSERT_TRUE(game.SaveScreenshot(testing::TempDir() + "house_ad_card.png"));
    ASSERT_TRUE(game.Click("NativeAdButton"));
    EXPECT_TRUE(GameManager::NativeClicked());
    ASSERT_FALSE(opened.empty());
    EXPECT_EQ(opened.back(), HA::CompleteStoreUrl("", "com.velliport.b"));
}

TEST_F(HouseAdGame, TheTitleCardPlaysTheAppsVideo) {
    test::TempFolder folder;
    // Asserted because the next step unwraps the file's contents, which throws when there is no
    // file.
    ASSERT_TRUE(test::WriteTestVideo(folder / "clip.mp4", 64, 36, 8, 10));
    server.Serve("videos/a.mp4", Files::ReadAll(folder / "clip.mp4").value());
    server.Serve("thumpwell/native.txt", NativeFile(server, true, {"a"}));
    GameHarness game(Options());
    ASSERT_TRUE(game.RunUntil([] { return HA::LoadedNativeData; }, 10));
    game.Seconds(kMenuPopIn);
    ShowTitleAgain(game);
    Node* card = game.Find("NativeAdButton");
    ASSERT_NE(card, nullptr);
    VideoPlayer* video = card->Find("Ad/Video")->GetComponent<VideoPlayer>();
    ASSERT_TRUE(game.RunUntil([&] { return video->IsPlaying(); }, 5));
    // Fails only when all three hold together: the loading picture may stay until the video is
    // prepared and has shown more than three frames.
    EXPECT_FALSE(game.Shows("NativeAdButton/LoadingImage") && video->IsPrepared() && video->FramesShown() > 3);
    EXPECT_TRUE(fs::exists(MediaFile("a.mp4")));
    // Measured from here, so that the check proves the video goes on running and did not stop
    // after its first frames.
    const long frames = video->FramesShown();
    game.Seconds(1);
    EXPECT_GT(video->FramesShown(), frames + 5);
    // The clip is short enough to have started over by now, which shows that it repeats instead of
    // ending.
    EXPECT_GE(video->Loops(), 1);
    // Leaving the title hides the card, and the video stops with it.
    game.Find("TitleScreen")->SetActive(false);
    game.Seconds(0.5f);
    EXPECT_FALSE(video->IsPlaying());
}

TEST_F(HouseAdGame, AnOfflineStartTakesTheNativeCatalogueFromTheCache) {
    GameHarness::Options o = Options({"com.velliport.a"});
    o.online = false;
    // The fixture's step is copied out first, because the assignment below replaces it; a step
    // that called o.beforeBoot would be calling itself.
    const auto configure = o.beforeBoot;
    o.beforeBoot = [this, configure] {
        configure();
        // Written before the boot, so that the catalogue is already in place when the game looks
        // for it at its start.
        Files::WriteAllAtomic(Files::CacheFolder() + "/native.txt", NativeFile(server, false, {"a", "b"}));
    };
    GameHarness game(o);
    // A single frame is enough, since the data comes from a file and no download has to finish.
    game.Frame();
    EXPECT_TRUE(HA::LoadedNativeData);
    ASSERT_EQ(HA::NativeBoostDatas.size(), 2u);
    // The catalogue says nothing about installed apps; the mark comes from the device's packages.
    // An installed app stays in the list and is marked, not removed.
    EXPECT_TRUE(HA::NativeBoostDatas[0].installed);
    // Nothing is asked of the server while offline; the grid waits for the internet.
    game.Seconds(2);
    EXPECT_EQ(server.Hits("thumpwell/native_version.txt"), 0);
    EXPECT_FALSE(HA::LoadedPopupData);
}

TEST_F(HouseAdGame, TheVideoBannerPlaysUnlessAdsAreOff) {
    test::TempFolder folder;
    ASSERT_TRUE(test::WriteTestVideo(folder / "clip.mp4", 64, 36, 8, 10));
    server.Serve("videos/a.mp4", Files::ReadAll(folder / "clip.mp4").value());
    server.Serve("thumpwell/native.txt", NativeFile(server, true, {"a"}));
    GameHarness game(Options());
    ASSERT_TRUE(game.RunUntil([] { return HA::LoadedNativeData; }, 10));
    // The banner boxes now leave the network banner to the video.
    ASSERT_TRUE(BannerBox::houseAdVideoReady);
    EXPECT_TRUE(BannerBox::houseAdVideoReady());

    Node* canvas = game.Find("MainCanvas");
    ASSERT_NE(canvas, nullptr);
    // The box is built straight onto the main canvas, so no screen that would normally hold one
    // has to be opened.
    BannerBox& box = BuildMiddleBannerBox(*canvas, {{0.5f, 0.5f}, {0, 0}, {1000, 300}});
    auto* banner = box.houseAdBanner->GetComponent<HouseAdBanner>();
    ASSERT_NE(banner, nullptr);
    box.GetNode().SetActive(true);  // the screen holding the box shows
    // Compared with the count just before the call, so that shows counted earlier in this start do
    // not matter.
    const int shows = GameManager::NativeShowNum();
    banner->ShowAd();
    EXPECT_EQ(GameManager::NativeShowNum(), shows + 1);
    ASSERT_TRUE(game.RunUntil([&] { return banner->video->IsPlaying(); }, 5));
    EXPECT_FALSE(banner->noAds->ActiveSelf());
    banner->OnClickVideo();
    EXPECT_TRUE(GameManager::NativeClicked());
    ASSERT_FALSE(opened.empty());
    EXPECT_EQ(opened.back(), HA::CompleteStoreUrl("", "com.velliport.a"));
    // Hidden, it pauses.
    box.houseAdBanner->SetActive(false);
    // Checked without running a frame in between: the video must stop at once when its banner is
    // switched off.
    EXPECT_FALSE(banner->video->IsPlaying());

    GameManager::SetVIPState(true);
    banner->ShowAd();
    // The banner node is still switched off from the step above, so these checks read each node's
    // own flag and not whether it is visible on the screen.
    EXPECT_TRUE(banner->noAds->ActiveSelf());
    EXPECT_FALSE(banner->video->GetNode().ActiveSelf());
}

}  // namespace
}  // namespace tw
