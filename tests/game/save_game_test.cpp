// The whole game on real store files that are damaged, read-only, locked by a
// second connection or hold extreme counters, and killed in the middle of
// play: afterwards a connection of the test's own finds every value kept.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "app/autoplay_bot.h"
#include "core/game_manager.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/player_prefs.h"
#include "support/game_harness.h"
#include "support/temp_folder.h"
#include "support/unprivileged.h"

namespace tw {
namespace {

namespace fs = std::filesystem;
using GM = GameManager;

std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// A connection of the test's own on the store file, past the game's store.
class Outside {
public:
    explicit Outside(const std::string& path, int flags = SQLITE_OPEN_READWRITE) {
        EXPECT_EQ(sqlite3_open_v2(path.c_str(), &db_, flags, nullptr), SQLITE_OK) << path;
        sqlite3_busy_timeout(db_, 2000);
    }
    ~Outside() { sqlite3_close(db_); }
    Outside(const Outside&) = delete;
    Outside& operator=(const Outside&) = delete;

    std::string One(const std::string& sql) const {
        sqlite3_stmt* s = nullptr;
        std::string out = "(error)";
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &s, nullptr) == SQLITE_OK) {
            const int rc = sqlite3_step(s);
            if (rc == SQLITE_ROW) {
                const auto* text = sqlite3_column_text(s, 0);
                out = text != nullptr ? reinterpret_cast<const char*>(text) : "";
            } else {
                out = rc == SQLITE_DONE ? "(none)" : sqlite3_errmsg(db_);
            }
        }
        sqlite3_finalize(s);
        return out;
    }
    int Int(const std::string& key) const {
        const std::string v = One(Concat("SELECT ival FROM prefs NOT INDEXED WHERE key = '", key, "'"));
        return v == "(none)" || v == "(error)" ? INT_MIN : std::stoi(v);
    }
    std::map<std::string, int> Ints() const {
        std::map<std::string, int> out;
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db_, "SELECT key, ival FROM prefs WHERE kind = 0", -1, &s, nullptr) == SQLITE_OK) {
            while (sqlite3_step(s) == SQLITE_ROW) {
                out[reinterpret_cast<const char*>(sqlite3_column_text(s, 0))] = sqlite3_column_int(s, 1);
            }
        }
        sqlite3_finalize(s);
        return out;
    }
    bool Exec(const char* sql) const { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

private:
    sqlite3* db_ = nullptr;
};

AutoplayBot& StartBot(test::GameHarness& game) {
    return game.Canvas().CreateChild("AutoplayBot").AddComponent<AutoplayBot>();
}

// Plays on until the best level has gone up by one.
bool ClearALevel(test::GameHarness& game) {
    const int from = GM::BestLevel();
    return game.RunUntil([from] { return GM::BestLevel() > from; }, 5 * 60);
}

// A store the game itself wrote while playing its first levels, closed.
class PlayedStore {
public:
    PlayedStore() {
        test::GameHarness game;
        game.Frame();
        StartBot(game);
        // Some gold in hand too: the stand-in player spends it on capsule draws.
        EXPECT_TRUE(game.RunUntil([] { return GM::BestLevel() >= 3 && GM::Gold() >= 20; }, 10 * 60));
        game.RunUntil([&] { return game.Shows("ScoreScreen"); }, 30);
        PlayerPrefs::Save();  // the main file alone holds everything
        fs::copy_file(PlayerPrefs::Path(), path_);
        gold_ = GM::Gold();
        level_ = GM::BestLevel();
    }
    const std::string& Path() const { return path_; }
    int Gold() const { return gold_; }
    int Level() const { return level_; }

private:
    test::TempFolder folder_;
    std::string path_ = folder_ / "played.db";
    int gold_ = 0, level_ = 0;
};

const PlayedStore& Played() {
    static const PlayedStore store;
    return store;
}

// Harness options that put a copy of `file`, changed by `change`, in place of
// the fresh save before the game boots.
test::GameHarness::Options WithSave(const std::string& file,
                                   std::function<void(const std::string& path)> change = nullptr) {
    test::GameHarness::Options options;
    options.beforeBoot = [file, change] {
        const std::string path = PlayerPrefs::Path();
        PlayerPrefs::Close();
        for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(path + suffix);
        fs::copy_file(file, path);
        if (change) change(path);
        PlayerPrefs::Open(path);
    };
    return options;
}

std::vector<fs::path> KeptAside(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.find(".broken-") != std::string::npos && name.find("-wal") == std::string::npos) {
            found.push_back(entry.path());
        }
    }
    return found;
}

TEST(SaveGame, ADamagedKeyIndexLosesNoGold) {
    const PlayedStore& played = Played();
    ASSERT_GE(played.Gold(), 20);
    std::string damaged;
    Log::Capture log;
    test::GameHarness game(WithSave(played.Path(), [&damaged](const std::string& path) {
        int indexPage = 0;
        {
            Outside outside(path);
            indexPage = std::stoi(outside.One("SELECT rootpage FROM sqlite_master WHERE name = 'sqlite_autoindex_prefs_1'"));
        }
        std::string bytes = ReadBytes(path);
        const size_t page = static_cast<size_t>(indexPage - 1) * 4096;
        const size_t at = bytes.find("Gold", page);
        ASSERT_LT(at, page + 4096);
        bytes[at] = 'H';  // one byte: the index now knows "Hold"
        WriteBytes(path, bytes);
        damaged = bytes;
    }));
    game.Frame();
    EXPECT_EQ(GM::Gold(), played.Gold()) << log.Text();
    EXPECT_EQ(GM::BestLevel(), played.Level());
    StartBot(game);
    ASSERT_TRUE(ClearALevel(game));
    // The stand-in player also spends and wins gold (capsule draws, the
    // random box), so the check is that the file holds the game's own gold.
    const int gold = GM::Gold();
    PlayerPrefs::Save();

    const std::string path = PlayerPrefs::Path();
    const auto aside = KeptAside(fs::path(path).parent_path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(ReadBytes(aside[0]) == damaged) << "the damaged file was not kept as it was";
    Outside outside(path);
    EXPECT_EQ(outside.One("PRAGMA integrity_check"), "ok");
    EXPECT_EQ(outside.One("SELECT count(*) FROM prefs NOT INDEXED WHERE key = 'Gold'"), "1");
    EXPECT_EQ(outside.Int("Gold"), gold);
    EXPECT_EQ(outside.Int("BestLevel"), played.Level() + 1);
}

TEST(SaveGame, AStoreThatCannotBeWrittenIsPlayedInMemoryAndLeftAsItIs) {
    const PlayedStore& played = Played();
    using fs::perms;
    const perms readOnly = perms::owner_read | perms::group_read | perms::others_read;
    const std::vector<std::pair<const char*, std::function<void(const std::string&)>>> cases = {
        {"read-only file", [=](const std::string& path) { fs::permissions(path, readOnly); }},
        {"read-only folder",
         [=](const std::string& path) {
             fs::permissions(fs::path(path).parent_path(), readOnly | perms::owner_exec | perms::others_exec);
         }},
    };
    for (const auto& [name, change] : cases) {
        SCOPED_TRACE(name);
        const std::string report = test::RunUnprivileged([&, change = change] {
            std::string before, path;
            std::string out;
            {
                test::GameHarness game(WithSave(played.Path(), [&](const std::string& p) {
                    path = p;
                    change(p);
                    before = ReadBytes(p);
                }));
                game.Frame();
                out = Concat("writes to file ", PlayerPrefs::IsOpen(), ", gold ", GM::Gold() == played.Gold(),
                             ", level ", GM::BestLevel() == played.Level());
                StartBot(game);
                const bool cleared = ClearALevel(game);
                // Gold won and spent on the way stays in memory.
                out += Concat(", cleared ", cleared, " with gold ", PlayerPrefs::GetInt("Gold", -1) == GM::Gold());
                // Read as a file nobody changes: a folder we cannot write has no room for the log's index.
                Outside outside(Concat("file:", path, "?immutable=1"), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
                out += Concat(", file kept ", ReadBytes(path) == before, " with gold ",
                              outside.Int("Gold") == played.Gold(), ", nothing aside ",
                              KeptAside(fs::path(path).parent_path()).empty());
                // The harness removes its folder: let it.
                fs::permissions(fs::path(path).parent_path(), perms::owner_all);
            }
            return out;
        });
        EXPECT_EQ(report,
                  "writes to file 0, gold 1, level 1, cleared 1 with gold 1, file kept 1 with gold 1, nothing aside 1");
    }
}

TEST(SaveGame, AStoreLockedByASecondConnectionNeverLosesAWrite) {
    const PlayedStore& played = Played();
    test::GameHarness game(WithSave(played.Path()));
    game.Frame();
    const std::string path = PlayerPrefs::Path();
    Outside other(path);
    ASSERT_TRUE(other.Exec("BEGIN IMMEDIATE"));

    Log::Capture log;
    StartBot(game);
    ASSERT_TRUE(ClearALevel(game));
    game.Frames(600);
    EXPECT_GT(PlayerPrefs::HeldWrites(), 0);
    EXPECT_EQ(GM::BestLevel(), played.Level() + 1);
    EXPECT_EQ(other.Int("BestLevel"), played.Level());  // not yet in the file
    size_t told = 0;
    for (size_t at = 0; (at = log.Text().find("another process holds", at)) != std::string::npos; ++at) ++told;
    EXPECT_EQ(told, 1u);

    ASSERT_TRUE(other.Exec("COMMIT"));
    game.RunUntil([] { return PlayerPrefs::HeldWrites() == 0; }, 10);
    EXPECT_EQ(PlayerPrefs::HeldWrites(), 0);
    EXPECT_EQ(other.Int("BestLevel"), played.Level() + 1);
    EXPECT_EQ(other.Int("Gold"), GM::Gold());
    EXPECT_EQ(other.One("PRAGMA integrity_check"), "ok");
}

TEST(SaveGame, CountersAtTheirEdgeStayThereThroughPlay) {
    const char* counters[] = {"Gold", "HighScore", "TouchTimes", "AchieveScore", "PlayNum",
                              "AccessDayNum", "AttendanceDayNum", "ClearStageNum", "BestLevel"};
    test::GameHarness::Options options;
    options.beforeBoot = [&] {
        for (const char* key : counters) PlayerPrefs::SetInt(key, INT_MAX);
    };
    test::GameHarness game(options);
    game.Frame();
    StartBot(game);
    // One bout to its end and the score screen, where the totals are added.
    ASSERT_TRUE(game.RunUntil([&] { return game.Shows("ScoreScreen"); }, 5 * 60));
    game.Frames(120);
    PlayerPrefs::Save();
    Outside outside(PlayerPrefs::Path());
    for (const char* key : {"Gold", "TouchTimes", "AchieveScore", "AccessDayNum"}) {
        EXPECT_EQ(outside.Int(key), INT_MAX) << key;
    }
    EXPECT_GE(outside.Int("BestLevel"), GM::kMaxLevel);
    const int plays = outside.Int("PlayNum");
    EXPECT_TRUE(plays >= 0 && plays < GM::NoSkipAdTimingPlayNum()) << plays;
}

TEST(SaveGame, ABestLevelBelowOneReadsAsLevelOne) {
    test::GameHarness::Options options;
    options.beforeBoot = [] { PlayerPrefs::SetInt("BestLevel", -5); };
    test::GameHarness game(options);
    game.Frame();
    EXPECT_EQ(GM::BestLevel(), 1);
    StartBot(game);
    ASSERT_TRUE(ClearALevel(game));
    EXPECT_EQ(GM::BestLevel(), 2);
}

const char* const kGameBinary = TW_BINARY_DIR "/src/thumpwell";

// The real game, played by its stand-in player over `data`, its output thrown
// away; `exitAt` (when given) names the booking and write at which the store
// ends the process.
pid_t StartGame(const test::TempFolder& data, int seed, const std::string& exitAt = {}) {
    const pid_t child = fork();
    if (child != 0) return child;
    const int quiet = ::open("/dev/null", O_WRONLY);
    dup2(quiet, 1);
    dup2(quiet, 2);
    if (!exitAt.empty()) setenv("TW_PREFS_EXIT_AT", exitAt.c_str(), 1);
    execl(kGameBinary, kGameBinary, "--headless", "--autoplay", "--data-dir", data.String().c_str(), "--assets",
          TW_TEST_ASSETS_DIR, "--seed", std::to_string(seed).c_str(), static_cast<char*>(nullptr));
    _exit(127);
}

// Waits up to `seconds` for the game to end by itself; kills it after that.
// Returns its exit code, or -1 when it had to be killed.
int WaitOrKill(pid_t child, double seconds) {
    int status = 0;
    for (int i = 0; i < seconds * 50; ++i) {
        if (waitpid(child, &status, WNOHANG) == child) return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    return -1;
}

// The real game, played by its stand-in player, killed at random moments many
// times over one data folder: each time the store passes the full check, is
// never moved aside, and no progress value went backwards.
TEST(SaveGame, KillsInTheMiddleOfPlayNeverDamageTheStoreOrTakeProgressBack) {
    test::TempFolder data;
    const std::string binary = kGameBinary;
    ASSERT_TRUE(fs::exists(binary));
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE(Concat("seed ", seed));
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> lifetime(200, 2500);
    const char* progress[] = {"BestLevel", "TouchTimes", "AchieveScore", "AccessDayNum", "ClearStageNum"};
    std::map<std::string, int> best;
    for (int round = 0; round < 25; ++round) {
        SCOPED_TRACE(Concat("round ", round));
        const pid_t child = StartGame(data, round);
        ASSERT_GE(child, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(lifetime(rng)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the game ended by itself, status " << status;

        const std::string path = data / "prefs.db";
        if (!fs::exists(path)) continue;  // killed before the store was made
        Outside outside(path);
        ASSERT_EQ(outside.One("PRAGMA integrity_check"), "ok");
        const auto now = outside.Ints();
        for (const char* key : progress) {
            const auto it = now.find(key);
            const int value = it != now.end() ? it->second : 0;
            EXPECT_GE(value, best[key]) << key << " went backwards";
            best[key] = std::max(best[key], value);
        }
        EXPECT_TRUE(KeptAside(data.Path()).empty());
    }
    EXPECT_GE(best["TouchTimes"], 1) << "the stand-in player never got to play";
}

// The real game ended by the store's fault hook between the writes of each
// booking its stand-in player makes, at every write in turn: the file holds
// every key of the booking as it was before it (no gold or costume lost or
// doubled), and the next start plays on from there.
TEST(SaveGame, AGameEndedBetweenTheWritesOfABookingKeepsNoneOfIt) {
    ASSERT_TRUE(fs::exists(kGameBinary));
    constexpr int kEndedByTheHook = 86;
    for (const char* booking : {GM::kFreeGiftBooking, GM::kRandomBoxBooking, GM::kLevelClearBooking,
                                GM::kCapsuleDrawBooking}) {
        int ended = 0;
        for (int n = 1;; ++n) {
            SCOPED_TRACE(Concat(booking, ", write ", n));
            test::TempFolder data;
            const pid_t child = StartGame(data, 1, Concat(booking, ":", n));
            ASSERT_GE(child, 0);
            const int code = WaitOrKill(child, 20);
            ASSERT_EQ(code, kEndedByTheHook) << "the game was not ended at the booking";
            ++ended;
            const std::string path = data / "prefs.db";
            std::ifstream before(path + ".booking-before");
            Outside outside(path);
            ASSERT_EQ(outside.One("PRAGMA integrity_check"), "ok");
            int keys = 0;
            for (std::string line; std::getline(before, line); ++keys) {
                const size_t mark = line.find_first_of("=:");
                const std::string key = line.substr(0, mark);
                const std::string stored =
                    outside.One(Concat("SELECT coalesce(ival, sval) FROM prefs WHERE key = '", key, "'"));
                EXPECT_EQ(stored, mark == std::string::npos ? "(none)" : line.substr(mark + 1)) << key;
            }
            EXPECT_GE(keys, n) << "the hook named fewer keys than the booking wrote";
            // The next start takes the folder as it is and plays on.
            const pid_t next = StartGame(data, 2);
            ASSERT_GE(next, 0);
            EXPECT_EQ(WaitOrKill(next, 0.8), -1) << "the next start ended by itself";
            EXPECT_EQ(Outside(path).One("PRAGMA integrity_check"), "ok");
            EXPECT_TRUE(KeptAside(data.Path()).empty());
            if (n >= keys) break;  // that was its last write
        }
        EXPECT_GE(ended, 1) << booking << " was never reached";
    }
}

}  // namespace
}  // namespace tw
