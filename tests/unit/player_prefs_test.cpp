/*
 * Puts the key-value store through real files in a temporary folder: plain round trips, then files
 * that are unusable, damaged, locked or unwritable, and last a process killed between writes. A
 * typical test builds a store through the public calls, changes the file or its "-wal" log from
 * outside, opens it again and compares the values read, the captured log lines and the files left
 * in the folder. The store is one process-wide object, so the fixture closes it after each test,
 * and a close and reopen stands between a write and any proof that it reached the disk. Later
 * tests also read the file through an SQLite connection of their own, so that a value the store
 * only holds in memory cannot pass for a saved one.
 */
#include "engine/player_prefs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <thread>
#include <vector>

#include "engine/log.h"
#include "support/temp_folder.h"
#include "support/unprivileged.h"

namespace tw {
namespace {

namespace fs = std::filesystem;

// Reads the buffer directly in binary mode, so NULs and whitespace come through unchanged. A path
// that cannot be opened gives an empty string, not an error.
std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& p, const std::string& bytes) {
    // The unnamed stream is destroyed at the end of this statement, so the bytes are flushed and
    // the file closed before the caller opens a store on it.
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// Gives each test a folder of its own. TearDown runs before the members are destroyed, so the
// store has let go of its file by the time the folder object goes.
class PlayerPrefsTest : public ::testing::Test {
protected:
    void TearDown() override { PlayerPrefs::Close(); }

    // Forces the next reads to come from the file. The ASSERT leaves only this helper when it
    // fails, so the calling test still runs on.
    void Reopen() {
        PlayerPrefs::Close();
        ASSERT_TRUE(PlayerPrefs::Open(path_));
    }

    // Files the store moved out of its way.
    std::vector<fs::path> Aside() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(dir_)) {
            std::string name = entry.path().filename().string();
            // A moved store may take its log and shared-memory files along; skipping those makes
            // one moved store count as one entry.
            if (name.find(".broken-") != std::string::npos && name.find("-wal") == std::string::npos &&
                name.find("-shm") == std::string::npos) {
                found.push_back(entry.path());
            }
        }
        return found;
    }

    test::TempFolder folder_;
    // A reference into folder_, and path_ is built from folder_ too, so folder_ has to stay
    // declared first.
    const fs::path& dir_ = folder_.Path();
    std::string path_ = folder_ / "prefs.db";
};

// One key with its expected content: i counts when isInt is true, s otherwise.
struct Value {
    std::string key;
    bool isInt;
    int32_t i;
    std::string s;
};

// The shared table of awkward cases: both ends of the 32-bit range, an empty key, an empty text,
// quotes, SQL inside a key and embedded NULs. The explicit length 3 in the NUL entries matters,
// since a string built from the bare literal would stop at the NUL and hold one character.
const std::vector<Value>& Values() {
    static const std::vector<Value> values = {
        {"gold", true, 150, ""},
        {"negative", true, -42, ""},
        {"zero", true, 0, ""},
        {"min", true, INT32_MIN, ""},
        {"max", true, INT32_MAX, ""},
        {"name", false, 0, "Bruiser"},
        {"emptyText", false, 0, ""},
        {"unicode", false, 0, "Grüße — 東京 🥊 ñ"},
        {"text with nul", false, 0, std::string("a\0b", 3)},
        {"it's; DROP TABLE prefs; --", true, 7, ""},
        {"\"quoted\" key", false, 0, "va'l\"ue; --"},
        {"", true, 3, ""},
        {std::string("k\0x", 3), true, 11, ""},
    };
    return values;
}

// The defaults 12345 and "default" match no entry of the table, so a read that fell back to its
// default shows up as a failure.
void ExpectValues() {
    for (const Value& v : Values()) {
        SCOPED_TRACE(v.key);
        EXPECT_TRUE(PlayerPrefs::HasKey(v.key));
        if (v.isInt) {
            EXPECT_EQ(PlayerPrefs::GetInt(v.key, 12345), v.i);
        } else {
            EXPECT_EQ(PlayerPrefs::GetString(v.key, "default"), v.s);
        }
    }
}

TEST_F(PlayerPrefsTest, ValuesSurviveCloseAndReopen) {
    ASSERT_TRUE(PlayerPrefs::Open(path_));
    EXPECT_TRUE(PlayerPrefs::IsOpen());
    EXPECT_EQ(PlayerPrefs::Path(), path_);
    for (const Value& v : Values()) {
        if (v.isInt) {
            PlayerPrefs::SetInt(v.key, v.i);
        } else {
            PlayerPrefs::SetString(v.key, v.s);
        }
    }
    // The first check sees the values in the store that took them, the one after the reopen sees
    // what the file kept; a failure in only the second points at saving or loading.
    ExpectValues();

    Log::Capture log;
    Reopen();
    ExpectValues();
    // A key that differs only after an embedded NUL is its own key.
    EXPECT_FALSE(PlayerPrefs::HasKey("k"));
    // An ordinary reopen must not mistake a good store for an unusable one.
    EXPECT_TRUE(Aside().empty());
    EXPECT_FALSE(log.Contains("moved"));
}

// A key has one type at a time. Reading it as the other type gives the default and converts
// nothing: the text "5" read as a number with default 1 gives 1, not 5. Setting "switched" as text
// replaces its earlier number.
TEST_F(PlayerPrefsTest, MissingKeysAndOtherTypesReadTheDefault) {
    ASSERT_TRUE(PlayerPrefs::Open(path_));
    EXPECT_FALSE(PlayerPrefs::HasKey("missing"));
    EXPECT_EQ(PlayerPrefs::GetInt("missing"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("missing", -17), -17);
    EXPECT_EQ(PlayerPrefs::GetString("missing"), "");
    EXPECT_EQ(PlayerPrefs::GetString("missing", "fallback"), "fallback");

    PlayerPrefs::SetInt("number", 5);
    PlayerPrefs::SetString("text", "5");
    PlayerPrefs::SetInt("switched", 9);
    PlayerPrefs::SetString("switched", "now text");
    // The reopen at the end of the body means pass 0 reads the values as just set and pass 1 reads
    // them from the file.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "before reopen" : "after reopen");
        EXPECT_EQ(PlayerPrefs::GetString("number", "d"), "d");
        EXPECT_EQ(PlayerPrefs::GetInt("number", 1), 5);
        EXPECT_EQ(PlayerPrefs::GetInt("text", 1), 1);
        EXPECT_EQ(PlayerPrefs::GetString("text", "d"), "5");
        EXPECT_EQ(PlayerPrefs::GetInt("switched", 1), 1);
        EXPECT_EQ(PlayerPrefs::GetString("switched"), "now text");
        EXPECT_TRUE(PlayerPrefs::HasKey("switched"));
        Reopen();
    }
}

TEST_F(PlayerPrefsTest, DeleteKeyAndDeleteAll) {
    ASSERT_TRUE(PlayerPrefs::Open(path_));
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetString("b", "two");
    PlayerPrefs::SetInt("c", 3);

    PlayerPrefs::DeleteKey("b");
    // Deleting a key that was never set must leave the others alone, which the reads of "a" and
    // "c" below confirm.
    PlayerPrefs::DeleteKey("never set");
    Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    EXPECT_EQ(PlayerPrefs::GetString("b", "gone"), "gone");
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("c"), 3);

    PlayerPrefs::DeleteAll();
    Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_FALSE(PlayerPrefs::HasKey("c"));
    // Emptying the store must leave it able to take and keep new writes.
    PlayerPrefs::SetInt("a", 4);
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 4);
}

// SQLite's write-ahead mode leaves committed pages in the "-wal" file until a checkpoint copies
// them into the main file, so Save has to bring that copy about.
TEST_F(PlayerPrefsTest, SaveLeavesEverythingInTheMainFile) {
    ASSERT_TRUE(PlayerPrefs::Open(path_));
    PlayerPrefs::SetInt("level", 12);
    PlayerPrefs::SetString("name", "Kid");
    PlayerPrefs::Save();
    // A copy of the main file alone, without its log, must hold every write.
    std::string copy = (dir_ / "copy.db").string();
    // Copied while the store is still open: closing the last connection checkpoints as well, and
    // would hide a Save that had not done so.
    fs::copy_file(path_, copy);
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(copy));
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 12);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Kid");
}

// Writes a real store of some size to `path`, closed.
void MakeStore(const std::string& path, int keys) {
    // With 300 keys the values alone take 30000 bytes, more than seven pages of 4096, so a test
    // can ruin one page and leave others whole.
    ASSERT_TRUE(PlayerPrefs::Open(path));
    for (int i = 0; i < keys; ++i) PlayerPrefs::SetString(Concat("key", i), std::string(100, 'x'));
    PlayerPrefs::Close();
}

// sqlite3_open creates the file if there is none and otherwise opens the one in place, so this
// serves both for foreign databases and for altering a store just made.
void MakeDatabase(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

// The generator's sequence is fixed by the C++ standard, so a given seed yields the same damage in
// every run; each draw keeps its low 8 bits.
std::string RandomBytes(size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::string bytes(n, '\0');
    for (char& c : bytes) c = static_cast<char>(rng());
    return bytes;
}

// make puts something unusable at the path. It runs with the store closed and the folder empty,
// and has to leave the store closed.
struct UnusableCase {
    const char* name;
    std::function<void(const std::string& path)> make;
};

// Each case expects the same outcome: the old content is kept byte for byte under another name,
// the log says where, and an empty store takes its place and survives a reopen without moving
// anything again.
TEST_F(PlayerPrefsTest, UnusableFileIsMovedAsideAndAFreshStoreStarts) {
    const std::vector<UnusableCase> cases = {
        {"random bytes", [](const std::string& p) { WriteBytes(p, RandomBytes(8192, 7)); }},
        {"a few random bytes", [](const std::string& p) { WriteBytes(p, RandomBytes(40, 8)); }},
        {"text file", [](const std::string& p) { WriteBytes(p, "gold=150\nname=Bruiser\nmusic=on\n"); }},
        {"database of another schema",
         [](const std::string& p) { MakeDatabase(p, "CREATE TABLE scores (who TEXT, points INTEGER);"); }},
        {"prefs table of another shape",
         [](const std::string& p) { MakeDatabase(p, "CREATE TABLE prefs (name TEXT, data BLOB);"); }},
        {"damaged store",
         [](const std::string& p) {
             MakeStore(p, 300);
             std::string bytes = ReadBytes(p);
             ASSERT_GT(bytes.size(), 3u * 4096);
             // Page 1, bytes 0 to 4095, keeps the SQLite header and the schema, so the file still
             // looks like a store and the damage only shows once the table is read.
             bytes.replace(4096, 4096, RandomBytes(4096, 9));  // the table's first page
             WriteBytes(p, bytes);
         }},
        {"directory", [](const std::string& p) { fs::create_directory(p); }},
    };
    for (const UnusableCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Lets go of the previous case's store before the folder is emptied beneath it.
        PlayerPrefs::Close();
        for (const auto& entry : fs::directory_iterator(dir_)) fs::remove_all(entry.path());
        c.make(path_);
        const bool wasDir = fs::is_directory(path_);
        // A directory has no bytes to read, so that case is only checked for still being a
        // directory.
        const std::string before = wasDir ? "" : ReadBytes(path_);

        Log::Capture log;
        ASSERT_TRUE(PlayerPrefs::Open(path_));
        EXPECT_TRUE(PlayerPrefs::IsOpen());
        auto aside = Aside();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_TRUE(log.Contains(Concat("moved it to ", aside[0].string())));
        if (wasDir) {
            EXPECT_TRUE(fs::is_directory(aside[0]));
        } else {
            // Comparing inside EXPECT_TRUE makes a mismatch print this message instead of
            // kilobytes of raw bytes.
            EXPECT_TRUE(ReadBytes(aside[0]) == before) << "the moved file was changed";
        }

        // Only the damaged store ever held key0; with the table's first page gone, none of its
        // values are expected in the new store.
        EXPECT_FALSE(PlayerPrefs::HasKey("key0"));
        PlayerPrefs::SetInt("fresh", 1);
        // Drops the line about the first move, so the check after the reopen sees only what the
        // reopen logged.
        log.Clear();
        Reopen();
        EXPECT_EQ(PlayerPrefs::GetInt("fresh"), 1);
        EXPECT_FALSE(log.Contains("moved"));
        EXPECT_EQ(Aside().size(), 1u);
    }
}

TEST_F(PlayerPrefsTest, LogOfAnUnusableFileGoesAsideWithIt) {
    // A log left beside a damaged file belongs to it: it goes aside with it,
    // untouched, and is neither folded into it nor replayed into the fresh store.
    MakeStore(path_, 300);
    ASSERT_TRUE(PlayerPrefs::Open(path_));
    PlayerPrefs::SetInt("old", 1);
    // The log is copied while the store is open, because SQLite folds it in and removes it when
    // the last connection closes.
    fs::copy_file(path_ + "-wal", dir_ / "saved-wal");
    PlayerPrefs::Close();
    const std::string garbage = RandomBytes(8192, 10);
    WriteBytes(path_, garbage);
    // The log goes back only after the main file has become garbage, which leaves a valid log
    // beside a file it no longer fits.
    fs::copy_file(dir_ / "saved-wal", path_ + "-wal");

    ASSERT_TRUE(PlayerPrefs::Open(path_));
    // "old" was written just before the log was copied, so finding it here would mean the log had
    // been replayed into the new store.
    EXPECT_FALSE(PlayerPrefs::HasKey("old"));
    EXPECT_FALSE(PlayerPrefs::HasKey("key0"));
    auto aside = Aside();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(ReadBytes(aside[0]) == garbage) << "the log was folded into the moved file";
    EXPECT_TRUE(ReadBytes(aside[0].string() + "-wal") == ReadBytes(dir_ / "saved-wal"));
    PlayerPrefs::SetInt("fresh", 2);
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("fresh"), 2);
    EXPECT_FALSE(PlayerPrefs::HasKey("old"));
}

// A lock says nothing about the file's condition, so the open must fail without moving the store,
// and the same file must open normally afterwards.
TEST_F(PlayerPrefsTest, StoreLockedByAnotherConnectionIsLeftInPlace) {
    MakeStore(path_, 3);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
    // In write-ahead mode BEGIN EXCLUSIVE alone still lets others read; the exclusive locking mode
    // is what shuts other connections out.
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
              SQLITE_OK);

    Log::Capture log;
    EXPECT_FALSE(PlayerPrefs::Open(path_));
    EXPECT_TRUE(log.Contains("kept in memory"));
    EXPECT_FALSE(log.Contains("moved"));
    EXPECT_TRUE(Aside().empty());

    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    // Under the exclusive locking mode a COMMIT does not give up the file locks; closing the
    // connection does.
    sqlite3_close(other);
    ASSERT_TRUE(PlayerPrefs::Open(path_));
    EXPECT_TRUE(PlayerPrefs::HasKey("key2"));
}

TEST_F(PlayerPrefsTest, WithoutAFileValuesLiveInMemoryForTheRun) {
    // The parent folder does not exist, and the check further down expects the failed open not to
    // create it.
    std::string unreachable = (dir_ / "no such folder" / "prefs.db").string();
    Log::Capture log;
    EXPECT_FALSE(PlayerPrefs::Open(unreachable));
    EXPECT_FALSE(PlayerPrefs::IsOpen());
    EXPECT_EQ(PlayerPrefs::Path(), "");
    EXPECT_TRUE(log.Contains("kept in memory"));
    PlayerPrefs::SetInt("coins", 30);
    PlayerPrefs::SetString("name", "Kid");
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 30);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Kid");
    EXPECT_FALSE(fs::exists(dir_ / "no such folder"));

    // Closed: still usable for the run, and nothing of it reaches a file.
    PlayerPrefs::Close();
    // Closing discards the values held in memory, so the default comes back.
    EXPECT_EQ(PlayerPrefs::GetInt("coins", -1), -1);
    PlayerPrefs::SetInt("loose", 5);
    EXPECT_EQ(PlayerPrefs::GetInt("loose"), 5);
    // Opening a file starts from that file's content; what was set while the store was closed is
    // not carried into it.
    ASSERT_TRUE(PlayerPrefs::Open(path_));
    EXPECT_FALSE(PlayerPrefs::HasKey("loose"));
}

TEST_F(PlayerPrefsTest, DefaultPathIsInTheUserDataFolder) {
    const char* old = std::getenv("XDG_DATA_HOME");
    // Copied at once, because a later setenv may invalidate the pointer getenv returned.
    // Afterwards the pointer is only compared with null, to tell an unset variable from an empty
    // one.
    std::string saved = old != nullptr ? old : "";
    setenv("XDG_DATA_HOME", dir_.c_str(), 1);
    std::string path = PlayerPrefs::DefaultPath();
    // The environment is put back before the checks, so that a failure cannot leak the temporary
    // folder into later tests.
    if (old != nullptr) {
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
    EXPECT_EQ(path, (dir_ / "Thumpwell" / "Thumpwell" / "prefs.db").string());
    EXPECT_TRUE(fs::is_directory(dir_ / "Thumpwell" / "Thumpwell"));
}

// ---- Damaged, unwritable and locked stores ---------------------------------------

// A store with the game's kind of values, closed.
void MakeGameStore(const std::string& path) {
    ASSERT_TRUE(PlayerPrefs::Open(path));
    PlayerPrefs::SetInt("Gold", 1234);
    PlayerPrefs::SetInt("BestLevel", 17);
    PlayerPrefs::SetString("OrderOfTakeWeapon", "0,3,5");
    for (int i = 0; i < 40; ++i) PlayerPrefs::SetInt(Concat("W", i), i % 3);
    PlayerPrefs::Close();
}

// Expects what MakeGameStore wrote, with defaults that differ from it: W38 holds 38 % 3 = 2, so -1
// would mean the key was lost.
void ExpectGameValues() {
    EXPECT_EQ(PlayerPrefs::GetInt("Gold"), 1234);
    EXPECT_EQ(PlayerPrefs::GetInt("BestLevel", 1), 17);
    EXPECT_EQ(PlayerPrefs::GetString("OrderOfTakeWeapon"), "0,3,5");
    EXPECT_EQ(PlayerPrefs::GetInt("W38", -1), 2);
}

// Reads the file with a connection of its own, as an outside tool would.
struct Outside {
    // EXPECT and not ASSERT, since ASSERT returns from the function and a constructor does not
    // allow that.
    explicit Outside(const std::string& path) { EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK); }
    ~Outside() { sqlite3_close(db); }
    // Returns the first column of the first row as text: empty for NULL, "(none)" without a row,
    // SQLite's message if the step fails and "(error)" if the statement does not compile. The text
    // is copied into out before the finalize, which ends the life of the column's buffer.
    std::string One(const std::string& sql) const {
        sqlite3_stmt* s = nullptr;
        std::string out = "(error)";
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) == SQLITE_OK) {
            int rc = sqlite3_step(s);
            out = rc == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(s, 0) ? sqlite3_column_text(s, 0)
                                                                                               : reinterpret_cast<const unsigned char*>(""))
                                   : (rc == SQLITE_DONE ? "(none)" : sqlite3_errmsg(db));
        }
        sqlite3_finalize(s);
        return out;
    }
    std::string Value(const std::string& key) const {
        // Takes whichever of the number and text columns is filled. NOT INDEXED makes SQLite read
        // the table itself, so a wrong index can neither hide a row nor invent one. The key is
        // pasted between quotes and so must not contain one.
        return One(Concat("SELECT coalesce(ival, sval) FROM prefs NOT INDEXED WHERE key = '", key, "'"));
    }
    sqlite3* db = nullptr;
};

// Offset of the first occurrence of `text` inside page `page` (1-based).
size_t FindInPage(const std::string& bytes, int page, std::string_view text) {
    // Page 3, for example, covers bytes 8192 to 12287. The search itself runs to the end of the
    // file, so a hit beyond the page, or none at all, is turned into npos below.
    const size_t start = static_cast<size_t>(page - 1) * 4096;
    size_t at = bytes.find(text, start);
    return at < start + 4096 ? at : std::string::npos;
}

TEST_F(PlayerPrefsTest, DamagedKeyIndexIsRebuiltAndNoValueIsLost) {
    MakeGameStore(path_);
    int indexPage = 0;
    {
        // The inner scope closes this connection before the file's bytes are read and rewritten.
        Outside outside(path_);
        indexPage = std::stoi(outside.One("SELECT rootpage FROM sqlite_master WHERE name = 'sqlite_autoindex_prefs_1'"));
    }
    std::string bytes = ReadBytes(path_);
    // Works because the few dozen short keys fit on the index's root page; the ASSERT stops the
    // test if that no longer holds.
    const size_t at = FindInPage(bytes, indexPage, "Gold");
    ASSERT_NE(at, std::string::npos);
    bytes[at + 3] = 'e';  // the index now knows "Gole", the table still "Gold"
    WriteBytes(path_, bytes);

    Log::Capture log;
    ASSERT_TRUE(PlayerPrefs::Open(path_));
    ExpectGameValues();
    // A write is the harder test: an index that does not know "Gold" would let a second row in
    // beside the first. The count of 1 below rules that out.
    PlayerPrefs::SetInt("Gold", 1300);
    PlayerPrefs::Close();
    EXPECT_TRUE(log.Contains("rebuilt its index"));
    auto aside = Aside();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(ReadBytes(aside[0]) == bytes) << "the damaged file was not kept as found";

    Outside outside(path_);
    EXPECT_EQ(outside.One("PRAGMA integrity_check"), "ok");
    EXPECT_EQ(outside.One("SELECT count(*) FROM prefs NOT INDEXED WHERE key = 'Gold'"), "1");
    EXPECT_EQ(outside.Value("Gold"), "1300");
    EXPECT_EQ(outside.Value("BestLevel"), "17");
}

// Damage in the middle of the table must cost some values, not the store: the rest is carried into
// a rebuilt file and the damaged one is kept.
TEST_F(PlayerPrefsTest, DamagedTablePageCostsOnlyTheValuesOnIt) {
    MakeStore(path_, 300);
    std::string bytes = ReadBytes(path_);
    ASSERT_GT(bytes.size(), 8u * 4096);
    // Offset 6 * 4096 = 24576 is the start of page 7; the size check above makes sure that page
    // exists and is not the last.
    bytes.replace(6 * 4096, 4096, RandomBytes(4096, 11));  // one page in the middle
    WriteBytes(path_, bytes);

    Log::Capture log;
    ASSERT_TRUE(PlayerPrefs::Open(path_));
    int readable = 0;
    for (int i = 0; i < 300; ++i) readable += PlayerPrefs::GetString(Concat("key", i)) == std::string(100, 'x');
    // A page of 4096 bytes holds at most 40 values of 100 bytes, so losing one table page leaves
    // at least 260 of 300; the limit of 250 adds some slack.
    EXPECT_GE(readable, 250) << log.Text();
    PlayerPrefs::SetInt("after", 1);
    PlayerPrefs::Close();
    ASSERT_EQ(Aside().size(), 1u);
    EXPECT_TRUE(ReadBytes(Aside()[0]) == bytes);

    Outside outside(path_);
    EXPECT_EQ(outside.One("PRAGMA integrity_check"), "ok");
    // The extra row is "after". Equality means the file holds no row that failed to read back
    // correctly.
    EXPECT_EQ(outside.One("SELECT count(*) FROM prefs"), std::to_string(readable + 1));
}

// A damaged store found by the fuzz target on which a salvage that started
// its index walk over after each failed look-up never ended: the repair now
// ends, in a child so a hang fails the test instead of stalling it.
TEST_F(PlayerPrefsTest, SalvageOfAStoreWhoseIndexWalksBackEnds) {
    const std::string input = ReadBytes(TW_SOURCE_DIR "/tests/fuzz/corpus/player_prefs/salvage_walks_back");
    // Pins the sample's size: the first 2 bytes are dropped below and the remaining 1536 are
    // written as the store.
    ASSERT_EQ(input.size(), 2u + 1536u);
    WriteBytes(path_, input.substr(2));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // If the open hangs, SIGALRM ends the child after 30 seconds, and the parent then sees a
        // child ended by a signal.
        alarm(30);
        PlayerPrefs::Open(path_);
        PlayerPrefs::SetInt("Gold", 7);
        PlayerPrefs::Close();
        // _exit leaves without the exit handlers and test teardown the child inherited from the
        // parent. Code 0 needs both the reopen and the value written before it.
        _exit(PlayerPrefs::Open(path_) && PlayerPrefs::GetInt("Gold") == 7 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_FALSE(WIFSIGNALED(status)) << "the open did not end (signal " << WTERMSIG(status) << ")";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the repaired store does not keep a write";
}

// The file's newest frames in the log fail their checksum, so the log reads
// as empty and a counter comes back from the older page of the file, and a
// table page of the file is damaged too: the repair keeps the counter's
// highest value still written in the log, and names the keys it lost.
TEST_F(PlayerPrefsTest, RepairNeverTakesARisingCounterBelowAValueStillInTheFile) {
    ASSERT_TRUE(PlayerPrefs::Open(path_));
    for (int i = 0; i < 300; ++i) PlayerPrefs::SetString(Concat("key", i), std::string(100, 'x'));
    PlayerPrefs::SetInt("AchieveScore", 5578);
    PlayerPrefs::Close();
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
        // Without this the closing connection would checkpoint and put 21349 into the main file;
        // the test needs it in the log only, with 5578 left in the file.
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        ASSERT_EQ(sqlite3_exec(db, "PRAGMA wal_autocheckpoint=0; UPDATE prefs SET ival = 21349 WHERE key = 'AchieveScore'",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    std::string log = ReadBytes(path_ + "-wal");
    ASSERT_NE(log.find("AchieveScore"), std::string::npos);
    // A log starts with a 32-byte header and each frame with one of 24 bytes, so offset 57 is the
    // second byte of the first frame's page. SQLite stops reading a log at the first frame that
    // fails its checksum, so the later frames are ignored too.
    log[32 + 24 + 1] ^= 0x40;  // the first frame's page no longer matches its checksum
    WriteBytes(path_ + "-wal", log);
    std::string bytes = ReadBytes(path_);
    const int counterPage = static_cast<int>(bytes.find("AchieveScore") / 4096) + 1;
    // The ruined page must not be the one holding the counter, or the old 5578 would be unreadable
    // as well: page 7 is taken, or page 8 if the counter sits on 7.
    const int damagedPage = counterPage == 7 ? 8 : 7;
    bytes.replace((damagedPage - 1) * 4096, 4096, RandomBytes(4096, 11));
    WriteBytes(path_, bytes);

    // Set before the open, because the repair that consults the list runs inside it.
    PlayerPrefs::SetRisingCounters({"BestLevel", "AchieveScore"});
    Log::Capture capture;
    const bool opened = PlayerPrefs::Open(path_);
    // The list outlives the open, so it is cleared before the ASSERT can leave the test.
    PlayerPrefs::SetRisingCounters({});
    ASSERT_TRUE(opened) << capture.Text();
    EXPECT_EQ(PlayerPrefs::GetInt("AchieveScore"), 21349) << capture.Text();
    EXPECT_TRUE(capture.Contains("AchieveScore read 5578, kept 21349")) << capture.Text();
    EXPECT_TRUE(capture.Contains("could not be carried over: key")) << capture.Text();
    EXPECT_FALSE(PlayerPrefs::HasKey("BestLevel")) << "a counter the file never held is not made up";
}

TEST_F(PlayerPrefsTest, StoreDamagedDuringPlayIsRebuiltFromTheValuesOnce) {
    MakeGameStore(path_);
    ASSERT_TRUE(PlayerPrefs::Open(path_));
    // The table's page goes bad under the open store; an outside write makes
    // the store read it afresh.
    std::string bytes = ReadBytes(path_);
    bytes.replace(4096, 4096, RandomBytes(4096, 12));
    WriteBytes(path_, bytes);
    {
        Outside other(path_);
        ASSERT_EQ(sqlite3_exec(other.db, "PRAGMA user_version=1", nullptr, nullptr, nullptr), SQLITE_OK);
    }

    Log::Capture log;
    PlayerPrefs::SetInt("Gold", 1250);
    PlayerPrefs::SetInt("BestLevel", 18);
    // Checked after both writes, so it does not matter which of them runs into the damage.
    EXPECT_TRUE(log.Contains("was damaged during play")) << log.Text();
    EXPECT_TRUE(PlayerPrefs::IsOpen());
    PlayerPrefs::SetInt("TouchTimes", 77);
    PlayerPrefs::Close();

    // A single moved file shows that the rebuild happened once, although several writes followed
    // the damage.
    ASSERT_EQ(Aside().size(), 1u);
    Outside outside(path_);
    EXPECT_EQ(outside.One("PRAGMA integrity_check"), "ok");
    EXPECT_EQ(outside.Value("Gold"), "1250");
    EXPECT_EQ(outside.Value("BestLevel"), "18");
    EXPECT_EQ(outside.Value("TouchTimes"), "77");
    // This key was not written during this run, so the rebuild had to bring it over along with the
    // new values.
    EXPECT_EQ(outside.Value("OrderOfTakeWeapon"), "0,3,5");
}

// Sets exactly the given permissions; bits not named are removed.
void Chmod(const fs::path& p, fs::perms perms) { fs::permissions(p, perms, fs::perm_options::replace); }

// make turns the good store at path into one that must not be written, while its values stay
// readable.
struct KeptCase {
    const char* name;
    std::function<void(const fs::path& dir, const std::string& path)> make;
};

// In each case the open reports failure but the values can be read, new writes last for the run
// only, and the file stays as it was.
TEST_F(PlayerPrefsTest, StoreThatCannotBeWrittenIsReadAndKept) {
    using fs::perms;
    const perms readOnly = perms::owner_read | perms::group_read | perms::others_read;
    const perms openFolder = perms::owner_all | perms::group_read | perms::group_exec | perms::others_read |
                             perms::others_exec;
    const std::vector<KeptCase> cases = {
        {"read-only file", [&](const fs::path&, const std::string& p) { Chmod(p, readOnly); }},
        {"read-only folder",
         [&](const fs::path& dir, const std::string&) { Chmod(dir, readOnly | perms::owner_exec | perms::others_exec); }},
        {"log that cannot be written",
         [&](const fs::path&, const std::string& p) {
             // The last writes are still in the log beside the file.
             ASSERT_TRUE(PlayerPrefs::Open(p));
             PlayerPrefs::SetInt("Gold", 1234);
             // Both files are copied while the last write is still in the log. The close folds the
             // real log away, and the renames then put the earlier pair back.
             fs::copy_file(p, p + ".open");
             fs::copy_file(p + "-wal", p + ".open-wal");
             PlayerPrefs::Close();
             fs::rename(p + ".open", p);
             fs::rename(p + ".open-wal", p + "-wal");
             Chmod(p + "-wal", readOnly);
         }},
        {"newer schema",
         [&](const fs::path&, const std::string& p) { MakeDatabase(p, "PRAGMA user_version = 7;"); }},
    };
    for (const KeptCase& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::Close();
        // Removing entries needs write permission on the folder, not on the files, so the folder
        // is opened up before it is emptied.
        Chmod(dir_, openFolder);
        for (const auto& entry : fs::directory_iterator(dir_)) fs::remove_all(entry.path());
        MakeGameStore(path_);
        c.make(dir_, path_);
        const std::string before = ReadBytes(path_);

        // Root is not stopped by permission bits, so the read-only cases only mean something when
        // run without privileges.
        std::string report = test::RunUnprivileged(
            [this] {
                Log::Capture log;
                const bool open = PlayerPrefs::Open(path_);
                std::string out = Concat("open ", open, " gold ", PlayerPrefs::GetInt("Gold"), " level ",
                                         PlayerPrefs::GetInt("BestLevel", 1), " order ",
                                         PlayerPrefs::GetString("OrderOfTakeWeapon"));
                PlayerPrefs::SetInt("Gold", 99);
                out += Concat(" then ", PlayerPrefs::GetInt("Gold"), " told ", log.Contains("cannot be written"));
                PlayerPrefs::Close();
                return out;
            },
            dir_);
        // Read in order: Open returned false, the three stored values were still found, 99 was
        // readable after being set, and the log said the store cannot be written.
        EXPECT_EQ(report, "open 0 gold 1234 level 17 order 0,3,5 then 99 told 1");
        Chmod(dir_, openFolder);
        EXPECT_TRUE(Aside().empty());
        EXPECT_TRUE(ReadBytes(path_) == before) << "the kept file was changed";
        Outside outside(path_);
        EXPECT_EQ(outside.Value("Gold"), "1234");
        EXPECT_EQ(outside.Value("BestLevel"), "17");
    }
}

TEST_F(PlayerPrefsTest, WritesWhileAnotherProcessHoldsTheStoreWaitInMemory) {
    MakeGameStore(path_);
    ASSERT_TRUE(PlayerPrefs::Open(path_));
    Outside other(path_);
    // BEGIN IMMEDIATE takes the write lock but leaves reading possible, so the store can open and
    // read while its writes are refused.
    ASSERT_EQ(sqlite3_exec(other.db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    Log::Capture log;
    for (int frame = 0; frame < 600; ++frame) {
        PlayerPrefs::SetInt("TouchTimes", frame);
        PlayerPrefs::Pump();
    }
    PlayerPrefs::SetString("OrderOfTakeWeapon", "0,3,5,8");
    PlayerPrefs::DeleteKey("W1");
    EXPECT_EQ(PlayerPrefs::GetInt("TouchTimes"), 599);
    EXPECT_FALSE(PlayerPrefs::HasKey("W1"));
    // Held writes count per key: the 600 values of TouchTimes make one, the text a second and the
    // deletion of W1 a third.
    EXPECT_EQ(PlayerPrefs::HeldWrites(), 3);
    EXPECT_EQ(other.Value("TouchTimes"), "(none)");
    size_t told = 0;
    // Counts how often the message appears; it must be given once, not once for each of the 600
    // frames.
    for (size_t at = 0; (at = log.Text().find("another process holds", at)) != std::string::npos; ++at) ++told;
    EXPECT_EQ(told, 1u) << log.Text();

    ASSERT_EQ(sqlite3_exec(other.db, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    // Pump alone has to land the held writes. The limit of 300 calls turns a store that never does
    // so into a failure instead of an endless loop.
    for (int frame = 0; frame < 300 && PlayerPrefs::HeldWrites() > 0; ++frame) PlayerPrefs::Pump();
    EXPECT_EQ(PlayerPrefs::HeldWrites(), 0);
    EXPECT_EQ(other.Value("TouchTimes"), "599");
    EXPECT_EQ(other.Value("OrderOfTakeWeapon"), "0,3,5,8");
    EXPECT_EQ(other.Value("W1"), "(none)");
    EXPECT_EQ(other.Value("Gold"), "1234");

    // Locked again and closed: the close waits briefly and saves what it can.
    ASSERT_EQ(sqlite3_exec(other.db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    PlayerPrefs::SetInt("Gold", 1500);
    // Frees the lock 50 ms into the close. The main thread leaves this connection alone until the
    // join, so the two threads do not use it at once.
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        sqlite3_exec(other.db, "COMMIT", nullptr, nullptr, nullptr);
    });
    PlayerPrefs::Close();
    release.join();
    EXPECT_EQ(other.Value("Gold"), "1500");
}

TEST_F(PlayerPrefsTest, StoreLockedAtOpenTakesTheWritesOnceFree) {
    MakeGameStore(path_);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
              SQLITE_OK);
    EXPECT_FALSE(PlayerPrefs::Open(path_));
    // Reading must work although the other connection holds the store exclusively.
    ExpectGameValues();
    PlayerPrefs::SetInt("Gold", 2000);
    PlayerPrefs::Pump();
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // No second Open is made: pumping has to turn the in-memory store into an open one and bring
    // the write of 2000 with it.
    for (int frame = 0; frame < 300 && !PlayerPrefs::IsOpen(); ++frame) PlayerPrefs::Pump();
    EXPECT_TRUE(PlayerPrefs::IsOpen());
    EXPECT_EQ(PlayerPrefs::HeldWrites(), 0);
    Outside outside(path_);
    EXPECT_EQ(outside.Value("Gold"), "2000");
    EXPECT_EQ(outside.Value("BestLevel"), "17");
}

// The file lives on through all rounds, so the round is part of the key, as in "r3-14"; a value
// from an earlier round cannot stand in for a lost one.
std::string StreamKey(int round, int32_t i) { return Concat("r", round, "-", i); }

// The child writes until killed, telling the parent after each write returned.
[[noreturn]] void WriteStream(const std::string& path, int round, int out) {
    // Exit codes 2 and 3 let the parent tell a failed open or a failed report from the kill it
    // expects.
    if (!PlayerPrefs::Open(path)) _exit(2);
    for (int32_t i = 0;; ++i) {
        if (i % 3 == 2) {
            PlayerPrefs::SetString(StreamKey(round, i), Concat("text ", i));
        } else {
            PlayerPrefs::SetInt(StreamKey(round, i), i);
        }
        // Written after the numbered key, so "last" does not run ahead of the keys it stands for.
        PlayerPrefs::SetInt("last", i);
        // Saving every 500 writes gives the kill a chance to land while the log is being folded
        // in.
        if (i % 500 == 499) PlayerPrefs::Save();
        // Sent only after both writes returned. So few bytes go into a pipe in one piece, so the
        // parent does not read half a number.
        if (write(out, &i, sizeof i) != sizeof i) _exit(3);
    }
}

TEST_F(PlayerPrefsTest, WritesThatReturnedSurviveSigkill) {
    const unsigned seed = std::random_device{}();
    // The seed differs from run to run, so it is attached to any failure to let the same pauses be
    // tried again.
    SCOPED_TRACE(Concat("seed ", seed));
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> pause(0, 30);
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE(Concat("round ", round));
        // A connection must not be carried across fork.
        PlayerPrefs::Close();
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            WriteStream(path_, round, fds[1]);
        }
        // The parent must give up its copy of the write end, or the draining read below would wait
        // for ever instead of seeing the end of the pipe.
        close(fds[1]);
        int32_t reported = -1;
        // Blocks until the first write is reported, so the kill cannot come before the store is
        // open. A child that quits early gives a short read and fails here.
        ASSERT_EQ(read(fds[0], &reported, sizeof reported), static_cast<ssize_t>(sizeof reported));
        std::this_thread::sleep_for(std::chrono::milliseconds(pause(rng)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;
        // Reports already in the pipe outlive the child; reading them all leaves the last number
        // it confirmed.
        for (int32_t i; read(fds[0], &i, sizeof i) == static_cast<ssize_t>(sizeof i);) reported = i;
        close(fds[0]);

        Log::Capture log;
        ASSERT_TRUE(PlayerPrefs::Open(path_));
        // The log left by a killed process is normal and must be taken up, not treated as damage.
        EXPECT_FALSE(log.Contains("moved"));
        // At least, not equal: the kill may fall after a write but before its report, leaving the
        // store ahead of the parent.
        EXPECT_GE(PlayerPrefs::GetInt("last", -1), reported);
        int lost = 0;
        // Checks every confirmed write by the child's own rule: with reported = 7, numbers 2 and 5
        // are texts and the other six are integers.
        for (int32_t i = 0; i <= reported; ++i) {
            bool ok = i % 3 == 2 ? PlayerPrefs::GetString(StreamKey(round, i)) == Concat("text ", i)
                                 : PlayerPrefs::GetInt(StreamKey(round, i), -1) == i;
            if (!ok) ++lost;
        }
        EXPECT_EQ(lost, 0) << "of " << reported + 1 << " reported writes";
    }
}

}  // namespace
}  // namespace tw
