// The remote refresh of the level and pattern tables over the whole game,
// from a web folder on this machine: a newer date downloads the tables,
// which take effect at the next start; an older or unreadable date changes
// nothing; a dropped connection leaves the tables in use and the refresh
// goes on at the next start; a set with impossible numbers is never cached;
// a refresh cut between its moves is finished at the next start, and a cache
// that is not one whole set is dropped and fetched again; a damaged cache
// file is refused and removed.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <mutex>
#include <regex>
#include <string>
#include <vector>

#include "core/data_manager.h"
#include "core/data_manager_component.h"
#include "core/game_manager.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "support/game_harness.h"
#include "support/local_http_server.h"

namespace tw {
namespace {

using test::GameHarness;

// The built-in text of a table, with one line replaced (key, new line).
std::string BuiltIn(const char* name, std::string_view key = "", std::string_view line = "") {
    Resources::SetRoot(TW_TEST_ASSETS_DIR);
    std::string text = Resources::LoadText(Concat("Data/", name)).value_or("");
    if (key.empty()) return text;
    const size_t at = text.find(key);
    const size_t end = text.find('\n', at);
    return text.replace(at, end == std::string::npos ? std::string::npos : end - at, line);
}

// The game's web folder: files by name, each counting its requests; one file
// may drop the connection half-way through its body.
class TableServer {
public:
    TableServer() {
        server_.Routes().Get(R"(/thumpwell/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            const std::string name = req.matches[1];
            ++hits_[name];
            auto it = files_.find(name);
            if (it == files_.end()) {
                res.status = 404;
                return;
            }
            const std::string body = it->second;
            if (name == dropping_) {
                res.set_content_provider(body.size(), "text/plain",
                                         [body](size_t offset, size_t, httplib::DataSink& sink) {
                                             if (offset > 0) return false;  // the connection drops
                                             sink.write(body.data(), body.size() / 2);
                                             return true;
                                         });
                return;
            }
            res.set_content(body, "text/plain");
        });
        server_.Start();
    }

    void Serve(const std::string& name, std::string body) {
        std::lock_guard lock(mutex_);
        files_[name] = std::move(body);
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        files_.clear();
    }
    void Drop(std::string name) {
        std::lock_guard lock(mutex_);
        dropping_ = std::move(name);
    }
    int Hits(const std::string& name) {
        std::lock_guard lock(mutex_);
        return hits_[name];
    }
    std::string Domain() const { return server_.Url(""); }

    // Newer copies of the six tables: a level cap of 77 and a base level of 31.
    void ServeNewTables(const char* date = "24.06.01") {
        Serve("data_version.txt", Concat(date, "\tlevel tables\r\n"));
        Serve("tables/infinite_new.bytes", BuiltIn("infinite_new", "maxLevel", "maxLevel\t77"));
        Serve("tables/infinite_level_new.bytes", BuiltIn("infinite_level_new"));
        Serve("tables/infinite_normal.bytes", BuiltIn("infinite_normal", "baseLevel", "baseLevel\t31"));
        Serve("tables/Pattern.bytes", BuiltIn("Pattern"));
        Serve("tables/PatternSequence.bytes", BuiltIn("PatternSequence"));
        Serve("tables/PatternCollection.bytes", BuiltIn("PatternCollection"));
    }

    // A later set: a level cap of 88 and one more row in each of the other four.
    void ServeLaterTables() {
        Serve("data_version.txt", "24.07.01\tlevel tables\n");
        Serve("tables/infinite_new.bytes", BuiltIn("infinite_new", "maxLevel", "maxLevel\t88"));
        Serve("tables/infinite_level_new.bytes", BuiltIn("infinite_level_new") + "\nLV.999\tC41");
        Serve("tables/Pattern.bytes", BuiltIn("Pattern") + "\n990\t1\t0\t0\t0\tadded\t0");
        Serve("tables/PatternSequence.bytes", BuiltIn("PatternSequence") + "\n990\tP1\tadded\t0");
        Serve("tables/PatternCollection.bytes", BuiltIn("PatternCollection") + "\n990\tP1\tadded\t0");
    }

private:
    test::LocalHttpServer server_;
    std::mutex mutex_;
    std::map<std::string, std::string> files_;
    std::map<std::string, int> hits_;
    std::string dropping_;
};

GameHarness::Options From(const TableServer& web) {
    GameHarness::Options o;
    o.gameState.domain = web.Domain();
    return o;
}

// The shipped tables' value, which the served tables (77) differ from.
int BuiltInMaxLevel() { return DataManager::LoadInfiniteDataFromResources().MaxLevel; }

std::size_t Size(const std::shared_ptr<PatternDataMap>& table) { return table ? table->size() : 0; }

bool DateStored() { return GameManager::LastUpdateLevelDate() == DateTime{2024, 6, 1, 0, 0, 0}; }

const char* const kRefreshed[] = {"infinite_new.bytes", "infinite_level_new.bytes", "Pattern.bytes",
                                  "PatternSequence.bytes", "PatternCollection.bytes"};

TEST(RemoteTablesGame, ANewerDateDownloadsTheTablesWhichTakeEffectAtTheNextStart) {
    TableServer web;
    web.ServeNewTables();
    GameHarness game(From(web));
    ASSERT_TRUE(game.RunUntil(DateStored, 5));
    EXPECT_EQ(DataManager::InfiniteData().MaxLevel, BuiltInMaxLevel()) << "this run keeps its tables";
    for (const char* file : kRefreshed) EXPECT_EQ(web.Hits(Concat("tables/", file)), 1) << file;
    EXPECT_EQ(web.Hits("tables/infinite_normal.bytes"), 0) << "the refresh leaves this one out";

    game.Restart();
    game.Frame();
    EXPECT_EQ(DataManager::InfiniteData().MaxLevel, 77);
    ASSERT_TRUE(game.RunUntil([] { return DataManager::InfiniteNormalData().BaseLevel == 31; }, 3))
        << "a table missing from the cache is downloaded and used at once";
    game.Seconds(1);
    for (const char* file : kRefreshed) EXPECT_EQ(web.Hits(Concat("tables/", file)), 1) << "read from the cache";
    EXPECT_EQ(web.Hits("tables/infinite_normal.bytes"), 1);
    EXPECT_FALSE(DataManager::isLoadingData);

    // Later starts need no server at all.
    GameHarness::Options offline = From(web);
    offline.gameState.domain.clear();
    GameHarness again(offline);
    again.Frame();
    EXPECT_EQ(DataManager::InfiniteData().MaxLevel, 77);
    EXPECT_EQ(DataManager::InfiniteNormalData().BaseLevel, 31);
    EXPECT_NE(DataManager::PatternDataList(), nullptr);
}

TEST(RemoteTablesGame, AnOlderOrUnreadableDateChangesNothing) {
    for (const char* date : {"00.01.01", "99.13.40", "soon", "2024.06.01"}) {
        SCOPED_TRACE(date);
        TableServer web;
        web.ServeNewTables(date);
        GameHarness game(From(web));
        game.Seconds(2);
        EXPECT_EQ(GameManager::LastUpdateLevelDate(), GameManager::DefaultDate());
        EXPECT_EQ(web.Hits("data_version.txt"), 1);
        for (const char* file : kRefreshed) EXPECT_EQ(web.Hits(Concat("tables/", file)), 0) << file;
        game.Restart();
        game.Frame();
        EXPECT_EQ(DataManager::InfiniteData().MaxLevel, BuiltInMaxLevel());
    }
}

TEST(RemoteTablesGame, ADroppedConnectionLeavesTheTablesInUseAndTheRefreshGoesOnAtTheNextStart) {
    TableServer web;
    web.ServeNewTables();
    web.Drop("tables/Pattern.bytes");
    GameHarness game(From(web));
    ASSERT_TRUE(game.RunUntil([&] { return web.Hits("tables/Pattern.bytes") >= 2; }, 8)) << "tried again";
    EXPECT_FALSE(DateStored());
    EXPECT_EQ(DataManager::InfiniteData().MaxLevel, BuiltInMaxLevel());
    EXPECT_FALSE(std::filesystem::exists(*DataManagerComponent::CacheFile("infinite_new.bytes")))
        << "nothing reaches the cache before every table has landed";

    game.Restart();  // the app was closed half-way; the server is well again
    game.Frame();
    EXPECT_EQ(DataManager::InfiniteData().MaxLevel, BuiltInMaxLevel());
    web.Drop("");
    ASSERT_TRUE(game.RunUntil(DateStored, 5));
    EXPECT_EQ(web.Hits("tables/infinite_new.bytes"), 1) << "what was staged is not fetched again";
    EXPECT_EQ(web.Hits("tables/infinite_level_new.bytes"), 1);

    game.Restart();
    game.Frame();
    EXPECT_EQ(DataManager::InfiniteData().MaxLevel, 77);
}

TEST(RemoteTablesGame, ASetWithImpossibleNumbersIsNeitherCachedNorUsed) {
    // Every number of every served table negative.
    const auto negated = [](const char* name) {
        return std::regex_replace(BuiltIn(name), std::regex("([\t,])([0-9])"), "$1-$2");
    };
    TableServer web;
    web.ServeNewTables();
    for (const char* name : {"infinite_new", "infinite_level_new", "infinite_normal", "Pattern", "PatternSequence",
                             "PatternCollection"})
        web.Serve(Concat("tables/", name, ".bytes"), negated(name));
    Log::Capture log;
    GameHarness game(From(web));
    ASSERT_TRUE(game.RunUntil([&] { return web.Hits("tables/infinite_new.bytes") >= 2; }, 8)) << "tried again";
    EXPECT_TRUE(log.Contains(Concat("Content table infinite_new refused: line 1, cell 1: \"-", BuiltInMaxLevel(),
                                    "\" is out of range")))
        << log.Text();
    EXPECT_FALSE(DateStored());
    for (const char* file : kRefreshed)
        EXPECT_FALSE(std::filesystem::exists(*DataManagerComponent::CacheFile(file))) << file;
    game.Restart();
    game.Frame();
    EXPECT_EQ(DataManager::InfiniteData().MaxLevel, BuiltInMaxLevel());
    EXPECT_EQ(DataManager::InfiniteData().MaxTime, DataManager::LoadInfiniteDataFromResources().MaxTime);
    EXPECT_EQ(DataManager::PatternDataList()->size(), Size(DataManager::LoadPatternData(BuiltIn("Pattern"))));
}

// Which set each of the five refreshed tables in use comes from.
std::vector<std::string> SetsInUse() {
    auto has = [](const auto& table, int id) { return table && table->count(id) ? "later" : "other"; };
    return {DataManager::InfiniteData().MaxLevel == 88 ? "later" : "other",
            has(DataManager::InfiniteLevelDataList(), 999), has(DataManager::PatternDataList(), 990),
            has(DataManager::PatternSequenceDataList(), 990), has(DataManager::PatternCollectionDataList(), 990)};
}
const std::vector<std::string> kAllLater(5, "later");

std::string Staged(const char* file) {
    return (std::filesystem::path(*DataManagerComponent::CacheFile(file)).parent_path().string() + ".incoming/") + file;
}

TEST(RemoteTablesGame, ARefreshCutBetweenItsMovesIsFinishedAtTheNextStart) {
    TableServer web;
    web.ServeNewTables();
    GameHarness game(From(web));
    ASSERT_TRUE(game.RunUntil(DateStored, 5));
    // The third table's move fails, as a kill right there would leave it.
    const std::string blocked = *DataManagerComponent::CacheFile("Pattern.bytes");
    std::filesystem::remove(blocked);
    std::filesystem::create_directories(blocked + "/in the way");
    web.ServeLaterTables();
    Log::Capture log;
    game.Restart();
    ASSERT_TRUE(game.RunUntil([&] { return log.Contains("could not be moved"); }, 5)) << log.Text();
    std::filesystem::remove_all(blocked);
    web.Clear();  // the next start is offline
    game.Restart();
    game.Frame();
    EXPECT_EQ(SetsInUse(), kAllLater);
    EXPECT_EQ(GameManager::LastUpdateLevelDate(), (DateTime{2024, 7, 1, 0, 0, 0}));
    EXPECT_FALSE(std::filesystem::exists(Staged("set.manifest")));
}

TEST(RemoteTablesGame, AMixedCacheIsDroppedWholeAndFetchedAgain) {
    TableServer web;
    web.ServeNewTables();
    GameHarness game(From(web));
    ASSERT_TRUE(game.RunUntil(DateStored, 5));
    // Two tables of a later set over the earlier ones, as an older build's cut left them.
    web.ServeLaterTables();
    Files::WriteAllAtomic(*DataManagerComponent::CacheFile("infinite_new.bytes"),
                          BuiltIn("infinite_new", "maxLevel", "maxLevel\t88"));
    Files::WriteAllAtomic(*DataManagerComponent::CacheFile("infinite_level_new.bytes"),
                          BuiltIn("infinite_level_new") + "\nLV.999\tC41");
    Log::Capture log;
    game.Restart();
    game.Frame();
    EXPECT_EQ(SetsInUse(), std::vector<std::string>(5, "other"));
    EXPECT_EQ(DataManager::InfiniteData().MaxLevel, BuiltInMaxLevel()) << "the built-in tables, not the earlier set's 77";
    EXPECT_EQ(DataManager::PatternDataList()->size(), Size(DataManager::LoadPatternData(BuiltIn("Pattern"))));
    EXPECT_TRUE(log.Contains("not one whole set")) << log.Text();
    ASSERT_TRUE(game.RunUntil([] { return GameManager::LastUpdateLevelDate() == DateTime{2024, 7, 1, 0, 0, 0}; }, 5))
        << "fetched again";
    game.Restart();
    game.Frame();
    EXPECT_EQ(SetsInUse(), kAllLater);
}

TEST(RemoteTablesGame, WritesCutShortLeaveNoTemporaryFilesBehind) {
    GameHarness game;
    game.Frame();
    const std::string cached = *DataManagerComponent::CacheFile("Pattern.bytes") + ".tmp";
    const std::string staged = Staged("infinite_new.bytes.tmp");
    for (const std::string& path : {cached, staged}) Files::WriteAllAtomic(path, "half a tab");
    game.Restart();
    game.Frame();
    EXPECT_FALSE(std::filesystem::exists(cached));
    EXPECT_FALSE(std::filesystem::exists(staged));
}

TEST(RemoteTablesGame, ACachedTableWithContentErrorsIsRefusedWholeAndRemoved) {
    struct Case {
        const char* file;
        std::string text;
    };
    const Case cases[] = {
        {"infinite_new.bytes", BuiltIn("infinite_new", "maxLevel", "maxLevel\tmany")},
        {"Pattern.bytes", BuiltIn("Pattern") + "\n1\t1\t0\t0\t0\trepeated id\t0\n"},
        {"PatternSequence.bytes", "\xff\xfe garbage\nnot a row"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        GameHarness game;  // no web folder: nothing can be fetched again
        game.Frame();      // past the first run's data
        GameManager::UpdateLastLevelDate({2024, 6, 1, 0, 0, 0});
        const std::string cached = *DataManagerComponent::CacheFile(c.file);
        GameManager::FindAndCreateFolder(cached);
        Files::WriteAllAtomic(cached, c.text);
        Log::Capture log;
        game.Restart();
        game.Frame();
        EXPECT_TRUE(log.Contains(Concat("Cached table ", c.file, " refused"))) << log.Text();
        EXPECT_FALSE(std::filesystem::exists(cached));
        EXPECT_EQ(DataManager::InfiniteData().MaxLevel, BuiltInMaxLevel());
        EXPECT_NE(DataManager::PatternDataList(), nullptr);
        EXPECT_NE(DataManager::PatternSequenceDataList(), nullptr);
    }
}

}  // namespace
}  // namespace tw
