#include "engine/player_prefs.h"

#include <SDL.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <system_error>
#include <vector>

#include "engine/log.h"

namespace tw {
namespace {

namespace fs = std::filesystem;

// Stamped into the file header ("TwPf") so a database of another kind at our
// path is never taken for a store and written into.
constexpr int kApplicationId = 0x54775066;
constexpr int kSchemaVersion = 1;
// Opening and closing happen outside any frame: there a lock may be waited
// for this long. During play the store never waits for one.
constexpr int kOutsideFrameBusyMs = 500;
// Held writes are tried again after this many frames, doubling while the
// store stays busy, up to about two seconds.
constexpr int kLongestRetryFrames = 120;
// The log is folded back into the file every this many pages (256 KB), and
// cut back to this size afterwards, so a nearly full disk still takes it.
constexpr int kCheckpointPages = 64;
constexpr int kLogSizeLimitBytes = 256 * 1024;
// The exit code of the fault hook's Exit.
constexpr int kFaultExitCode = 86;

enum Kind { kIntKind = 0, kTextKind = 1 };

struct Row {
    int kind = kIntKind;
    int64_t ival = 0;
    std::string sval;
};
using Rows = std::map<std::string, Row, std::less<>>;
// Writes not yet in the file; an empty optional deletes the key.
using Writes = std::map<std::string, std::optional<Row>, std::less<>>;

// What kept a file from serving as the store, by what has to follow.
enum class Trouble {
    Busy,         // another connection holds it locked: keep it, try again
    CannotWrite,  // no right to write, a full disk, a read error: keep it
    Newer,        // written by a later version of the game: keep it
    Damaged,      // ours, but it fails the integrity check: repair it
    NotOurs,      // not a store of ours at all: move it aside
};

struct Failure {
    std::string why;
    int code = SQLITE_OK;
    Trouble trouble = Trouble::CannotWrite;
};

// Only a file that is itself at fault may be repaired or moved; anything
// that can pass (a lock, a permission, a full disk) leaves it as it is.
Trouble TroubleOf(int code) {
    switch (code & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED: return Trouble::Busy;
        case SQLITE_CORRUPT: return Trouble::Damaged;
        case SQLITE_NOTADB: return Trouble::NotOurs;
        default: return Trouble::CannotWrite;
    }
}

// The fault hook: called after the n-th write of a booking inside its
// transaction; returns the error that write fails with, or SQLITE_OK.
int AfterBookingWrite(std::string_view booking, int n);

struct StatementDeleter {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

struct HandleDeleter {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
using Handle = std::unique_ptr<sqlite3, HandleDeleter>;

// Statements are kept and reused; this puts one back to its start however the
// call that used it returns.
class Resetter {
public:
    explicit Resetter(sqlite3_stmt* s) : s_(s) {}
    ~Resetter() { sqlite3_reset(s_); }
    Resetter(const Resetter&) = delete;
    Resetter& operator=(const Resetter&) = delete;

private:
    sqlite3_stmt* s_;
};

// An empty string_view may have a null data pointer, which SQLite would bind
// as NULL rather than as an empty text.
void BindText(sqlite3_stmt* s, int index, std::string_view text) {
    sqlite3_bind_text(s, index, text.data() != nullptr ? text.data() : "", static_cast<int>(text.size()),
                      SQLITE_STATIC);
}

std::string ColumnText(sqlite3_stmt* s, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
    return {text != nullptr ? text : "", static_cast<size_t>(sqlite3_column_bytes(s, column))};
}

Row ReadRow(sqlite3_stmt* s, int first) {
    return {sqlite3_column_int(s, first), sqlite3_column_int64(s, first + 1), ColumnText(s, first + 2)};
}

Statement Prepared(sqlite3* db, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    return Statement(raw);
}

// Runs a statement that yields one value and hands it back as text.
bool Query(sqlite3* db, const char* sql, std::string& result, Failure& failed) {
    Statement s = Prepared(db, sql);
    int rc = s ? sqlite3_step(s.get()) : sqlite3_extended_errcode(db);
    if (rc == SQLITE_ROW) {
        result = ColumnText(s.get(), 0);
        return true;
    }
    if (rc == SQLITE_DONE) {
        failed = {Concat("no answer to ", sql), SQLITE_CORRUPT, Trouble::Damaged};
    } else {
        failed = {sqlite3_errmsg(db), sqlite3_extended_errcode(db), TroubleOf(sqlite3_extended_errcode(db))};
    }
    return false;
}

// Every row a full scan of the table reaches. Returns the scan's last answer.
int ScanRows(sqlite3* db, Rows& into) {
    Statement s = Prepared(db, "SELECT key, kind, ival, sval FROM prefs NOT INDEXED");
    if (!s) return sqlite3_extended_errcode(db);
    int rc;
    while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) into.insert_or_assign(ColumnText(s.get(), 0), ReadRow(s.get(), 1));
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

Handle RawOpen(const std::string& file, int flags, int busyMs) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    Handle handle(db);
    if (db != nullptr) {
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, busyMs);
    }
    return handle;
}

class Store {
public:
    // Opens (creating if needed) the store in `file`, waiting up to busyMs for
    // a lock. Returns null and says why when the file cannot serve.
    static std::unique_ptr<Store> Make(const std::string& file, int busyMs, Failure& failed);

    ~Store() {
        put_.reset();
        remove_.reset();
        clear_.reset();
    }
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    int Put(std::string_view key, const Row& row) {
        sqlite3_stmt* s = put_.get();
        Resetter reset(s);
        BindText(s, 1, key);
        sqlite3_bind_int(s, 2, row.kind);
        if (row.kind == kIntKind) {
            sqlite3_bind_int64(s, 3, row.ival);
            sqlite3_bind_null(s, 4);
        } else {
            sqlite3_bind_null(s, 3);
            BindText(s, 4, row.sval);
        }
        return Done(sqlite3_step(s));
    }

    int Remove(std::string_view key) {
        sqlite3_stmt* s = remove_.get();
        Resetter reset(s);
        BindText(s, 1, key);
        return Done(sqlite3_step(s));
    }

    int Clear() {
        Resetter reset(clear_.get());
        return Done(sqlite3_step(clear_.get()));
    }

    // Every write in one transaction, all or none. A named booking's writes
    // pass the fault hook.
    int Apply(bool clearFirst, const Writes& writes, std::string_view booking = {}) {
        int rc = sqlite3_exec(db_.get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return rc;
        if (clearFirst) rc = Clear();
        int n = 0;
        for (auto it = writes.begin(); rc == SQLITE_OK && it != writes.end(); ++it) {
            rc = it->second ? Put(it->first, *it->second) : Remove(it->first);
            if (rc == SQLITE_OK && !booking.empty()) rc = AfterBookingWrite(booking, ++n);
        }
        if (rc == SQLITE_OK) rc = sqlite3_exec(db_.get(), "COMMIT", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        return rc;
    }

    int ReadAll(Rows& into) { return ScanRows(db_.get(), into); }

    int Flush() {
        // With synchronous=NORMAL a checkpoint syncs the log and then the
        // database file, so afterwards the file alone holds every write.
        return sqlite3_exec(db_.get(), "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
    }

    // Runs a write; one that fails for lack of space is tried once more after
    // the log is folded back into the file and cut to nothing.
    template <class Op>
    int WithRoom(Op op) {
        int rc = op();
        if ((rc & 0xff) != SQLITE_FULL) return rc;
        Flush();
        return op();
    }

    void SetBusyTimeout(int ms) { sqlite3_busy_timeout(db_.get(), ms); }
    // Closing must not fold the log into a file that is about to be kept aside.
    void KeepAsFound() { sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr); }
    const char* Error() const { return sqlite3_errmsg(db_.get()); }

private:
    explicit Store(Handle db) : db_(std::move(db)) {}

    int Done(int rc) const { return rc == SQLITE_DONE ? SQLITE_OK : sqlite3_extended_errcode(db_.get()); }

    bool Exec(const char* sql, Failure& failed) {
        if (sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
        const int code = sqlite3_extended_errcode(db_.get());
        failed = {sqlite3_errmsg(db_.get()), code, TroubleOf(code)};
        return false;
    }

    bool Prepare(Statement& into, const char* sql, Failure& failed) {
        sqlite3_stmt* raw = nullptr;
        if (sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr) != SQLITE_OK) {
            const int code = sqlite3_extended_errcode(db_.get());
            failed = {Concat("its table does not have the expected shape (", sqlite3_errmsg(db_.get()), ")"), code,
                      TroubleOf(code) == Trouble::Busy ? Trouble::Busy : Trouble::NotOurs};
            return false;
        }
        into.reset(raw);
        return true;
    }

    bool Setup(const std::string& file, Failure& failed);

    Handle db_;
    Statement put_, remove_, clear_;
};

std::unique_ptr<Store> Store::Make(const std::string& file, int busyMs, Failure& failed) {
    Handle db = RawOpen(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, busyMs);
    if (db == nullptr || sqlite3_errcode(db.get()) != SQLITE_OK) {
        const int code = db != nullptr ? sqlite3_extended_errcode(db.get()) : SQLITE_NOMEM;
        failed = {db != nullptr ? sqlite3_errmsg(db.get()) : sqlite3_errstr(code), code, TroubleOf(code)};
        return nullptr;
    }
    std::unique_ptr<Store> store(new Store(std::move(db)));
    if (!store->Setup(file, failed)) return nullptr;
    // From here on a write that finds the store locked is held, not waited for.
    store->SetBusyTimeout(0);
    return store;
}

bool Store::Setup(const std::string& file, Failure& failed) {
    sqlite3* db = db_.get();
    // Closing would fold a log left beside the file into it; until the file is
    // known to be ours and sound it must stay as it was found.
    KeepAsFound();
    if (sqlite3_db_readonly(db, "main") == 1) {
        failed = {"the file cannot be written", SQLITE_READONLY, Trouble::CannotWrite};
        return false;
    }
    // SQLite would open beside a log it cannot write and then fail every
    // write; that must be known now, not after the first value is lost.
    for (const char* suffix : {"-wal", "-shm"}) {
        const std::string companion = file + suffix;
        if (faccessat(AT_FDCWD, companion.c_str(), F_OK, AT_EACCESS) == 0 &&
            faccessat(AT_FDCWD, companion.c_str(), W_OK, AT_EACCESS) != 0) {
            failed = {Concat(companion, " cannot be written"), SQLITE_READONLY, Trouble::CannotWrite};
            return false;
        }
    }
    // Identify the file before writing anything to it, so a database that is
    // not ours goes aside untouched. The first read fails on garbage.
    std::string appId, tables, mode, version, check;
    if (!Query(db, "PRAGMA application_id", appId, failed) ||
        !Query(db, "SELECT count(*) FROM sqlite_master", tables, failed)) {
        return false;
    }
    const bool fresh = appId == "0" && tables == "0";
    if (!fresh && appId != std::to_string(kApplicationId)) {
        failed = {"it is a database of another kind", SQLITE_NOTADB, Trouble::NotOurs};
        return false;
    }
    if (!Query(db, "PRAGMA journal_mode=WAL", mode, failed)) return false;
    if (mode != "wal") Log::Warning("PlayerPrefs: ", file, " runs in journal mode ", mode, " instead of wal");
    if (!Exec("PRAGMA synchronous=NORMAL", failed)) return false;
    static const std::string logLimits =
        Concat("PRAGMA wal_autocheckpoint=", kCheckpointPages, ";PRAGMA journal_size_limit=", kLogSizeLimitBytes);
    if (!Exec(logLimits.c_str(), failed)) return false;
    if (fresh) {
        static const std::string create = Concat(
            "BEGIN;"
            "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, ival INTEGER, sval TEXT);"
            "PRAGMA application_id=", kApplicationId, ";PRAGMA user_version=", kSchemaVersion, ";COMMIT");
        if (!Exec(create.c_str(), failed)) return false;
    }
    if (!Query(db, "PRAGMA user_version", version, failed)) return false;
    if (version != std::to_string(kSchemaVersion)) {
        const bool newer = std::strtol(version.c_str(), nullptr, 10) > kSchemaVersion;
        failed = {Concat("it has schema version ", version, ", this build reads ", kSchemaVersion), SQLITE_NOTADB,
                  newer ? Trouble::Newer : Trouble::NotOurs};
        return false;
    }
    // The full check also compares the key index with the table: a damaged
    // index would make a stored key read as missing and be written twice.
    // The store is a few pages, so it costs little.
    if (!Query(db, "PRAGMA integrity_check", check, failed)) return false;
    if (check != "ok") {
        failed = {check, SQLITE_CORRUPT, Trouble::Damaged};
        return false;
    }
    // An update in place: a replace would move the row to the table's end and
    // touch three pages (and log frames) where one will do.
    if (!Prepare(put_,
                 "INSERT INTO prefs (key, kind, ival, sval) VALUES (?1, ?2, ?3, ?4) ON CONFLICT(key) DO UPDATE "
                 "SET kind = excluded.kind, ival = excluded.ival, sval = excluded.sval",
                 failed) ||
        !Prepare(remove_, "DELETE FROM prefs WHERE key = ?1", failed) || !Prepare(clear_, "DELETE FROM prefs", failed)) {
        return false;
    }
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return true;
}

// ---- Files beside the store ------------------------------------------------------------

bool Exists(const fs::path& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

bool IsFolder(const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(fs::symlink_status(p, ec));
}

// <path>.broken-<time>, not yet taken.
std::string AsideName(const std::string& path) {
    char stamp[32] = "unknown";
    std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) != nullptr) std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::string aside = Concat(path, ".broken-", stamp);
    for (int n = 2; Exists(aside) || Exists(aside + "-wal"); ++n) aside = Concat(path, ".broken-", stamp, "-", n);
    return aside;
}

void RemoveCompanions(const std::string& path) {
    std::error_code ec;
    for (const char* suffix : {"-wal", "-shm"}) fs::remove(path + suffix, ec);
}

// Moves an unusable store file (with its log and index files, which belong to
// it and must not be replayed into a fresh store) aside. Returns the new name,
// or empty when the file could not be moved.
std::string MoveAside(const std::string& path) {
    const std::string aside = AsideName(path);
    std::error_code ec;
    fs::rename(path, aside, ec);
    if (ec) {
        Log::Error("PlayerPrefs: could not move ", path, " to ", aside, ": ", ec.message());
        return {};
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        std::string companion = path + suffix;
        if (!Exists(companion)) continue;
        fs::rename(companion, aside + suffix, ec);
        if (ec) {
            Log::Error("PlayerPrefs: could not move ", companion, " aside: ", ec.message());
            fs::remove(companion, ec);
        }
    }
    return aside;
}

// Copies the file and its log, as found, to a new name beside it. Returns
// that name, or empty when no copy could be made.
std::string CopyAside(const std::string& path) {
    const std::string aside = AsideName(path);
    std::error_code ec;
    fs::copy_file(path, aside, ec);
    if (!ec && Exists(path + "-wal")) fs::copy_file(path + "-wal", aside + "-wal", ec);
    if (ec) {
        Log::Error("PlayerPrefs: could not copy ", path, " to ", aside, ": ", ec.message());
        fs::remove(aside, ec);
        fs::remove(aside + "-wal", ec);
        return {};
    }
    return aside;
}

// ---- Repair ------------------------------------------------------------------------------

// Rebuilds the key index from the table; true when the file then passes the
// full check.
bool RebuildIndex(const std::string& path) {
    Handle db = RawOpen(path, SQLITE_OPEN_READWRITE, kOutsideFrameBusyMs);
    if (db == nullptr || sqlite3_exec(db.get(), "REINDEX", nullptr, nullptr, nullptr) != SQLITE_OK) return false;
    std::string check;
    Failure ignored;
    return Query(db.get(), "PRAGMA integrity_check", check, ignored) && check == "ok";
}

// Every row that can still be read: a scan of the table, then each key the
// index still knows, looked up on its own, so one bad page costs only its rows.
// Keys the index names but whose values cannot be read go to `unread`. The
// index is walked one key at a time, each strictly after the last, and the
// walk ends at its first error: a failed look-up may reset every statement
// of the connection, and a scan that starts over would never end.
Rows Salvage(const std::string& path, std::vector<std::string>& unread) {
    Rows rows;
    Handle db = RawOpen(path, SQLITE_OPEN_READWRITE, kOutsideFrameBusyMs);
    if (db == nullptr) return rows;
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    ScanRows(db.get(), rows);
    Statement next = Prepared(
        db.get(), "SELECT key FROM prefs INDEXED BY sqlite_autoindex_prefs_1 WHERE key > ?1 ORDER BY key LIMIT 1");
    Statement one = Prepared(db.get(), "SELECT kind, ival, sval FROM prefs WHERE key = ?1");
    if (next == nullptr || one == nullptr) return rows;
    std::string last;
    for (;;) {
        std::string key;
        {
            Resetter reset(next.get());
            BindText(next.get(), 1, last);
            if (sqlite3_step(next.get()) != SQLITE_ROW) break;
            key = ColumnText(next.get(), 0);
        }
        if (key <= last) break;  // a damaged index may not go forwards
        last = key;
        if (rows.count(key) != 0) continue;
        Resetter reset(one.get());
        BindText(one.get(), 1, key);
        if (sqlite3_step(one.get()) == SQLITE_ROW) {
            rows.emplace(std::move(key), ReadRow(one.get(), 0));
        } else {
            unread.push_back(std::move(key));
        }
    }
    return rows;
}

// The counters that never go down; set by the game, kept across Close.
std::vector<std::string>& RisingCounters() {
    static std::vector<std::string> keys;
    return keys;
}

// Every integer value of `key` still written in the bytes of a store file or
// its log, in live, freed or older pages alike: a row's record is its header
// (five bytes: its size, then the types of key, kind 0, ival and a NULL
// sval), the key's text, then the value, big-endian.
std::vector<int64_t> ValuesIn(std::string_view bytes, std::string_view key) {
    std::vector<int64_t> found;
    const size_t keyType = key.size() * 2 + 13;
    if (key.empty() || keyType >= 0x80) return found;  // one-byte types only
    static constexpr int kSizes[] = {0, 1, 2, 3, 4, 6, 8};
    for (size_t at = bytes.find(key, 5); at != std::string_view::npos; at = bytes.find(key, at + 1)) {
        const auto* h = reinterpret_cast<const unsigned char*>(bytes.data() + at - 5);
        if (h[0] != 5 || h[1] != keyType || h[2] != 8 || h[4] != 0) continue;
        const int type = h[3];
        if (type == 8 || type == 9) {
            found.push_back(type - 8);
            continue;
        }
        if (type < 1 || type > 6 || at + key.size() + kSizes[type] > bytes.size()) continue;
        const auto* v = reinterpret_cast<const unsigned char*>(bytes.data() + at + key.size());
        int64_t value = static_cast<signed char>(v[0]);
        for (int i = 1; i < kSizes[type]; ++i) value = value * 256 + v[i];
        found.push_back(value);
    }
    return found;
}

std::string FileBytes(const std::string& path) {
    std::string bytes;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        char buffer[1 << 14];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) bytes.append(buffer, n);
        std::fclose(f);
    }
    return bytes;
}

// A rising counter the salvage read lower than, or could not read while, a
// value still written elsewhere in the damaged file or its log goes back up
// to the highest such value. Returns a note per counter raised.
std::vector<std::string> RaiseCounters(const std::string& damaged, Rows& rows) {
    std::vector<std::string> notes;
    if (RisingCounters().empty()) return notes;
    const std::string file = FileBytes(damaged), log = FileBytes(damaged + "-wal");
    for (const std::string& key : RisingCounters()) {
        std::optional<int64_t> highest;
        for (const std::string* bytes : {&file, &log}) {
            for (int64_t v : ValuesIn(*bytes, key)) {
                if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max() &&
                    (!highest || v > *highest)) {
                    highest = v;
                }
            }
        }
        if (!highest) continue;
        auto it = rows.find(key);
        const bool read = it != rows.end() && it->second.kind == kIntKind;
        if (read && it->second.ival >= *highest) continue;
        notes.push_back(read ? Concat(key, " read ", it->second.ival, ", kept ", *highest, " found in the damaged file")
                             : Concat(key, " unreadable, kept ", *highest, " found in the damaged file"));
        rows.insert_or_assign(key, Row{kIntKind, *highest, {}});
    }
    return notes;
}

// Names for a log line, the first few in full.
std::string Listed(const std::vector<std::string>& names) {
    constexpr size_t kNamed = 20;
    std::string out;
    for (size_t i = 0; i < names.size() && i < kNamed; ++i) out += Concat(i == 0 ? "" : ", ", names[i]);
    if (names.size() > kNamed) out += Concat(" and ", names.size() - kNamed, " more");
    return out;
}

Writes AsWrites(const Rows& rows) {
    Writes writes;
    for (const auto& [key, row] : rows) writes.emplace(key, row);
    return writes;
}

// Builds a fresh store holding `rows` in place of the file at path (whose
// damaged state the caller has already kept). Returns it open.
std::unique_ptr<Store> ReplaceWith(const std::string& path, const Rows& rows, Failure& failed) {
    const std::string fresh = path + ".fresh";
    std::error_code ec;
    fs::remove(fresh, ec);
    RemoveCompanions(fresh);
    {
        std::unique_ptr<Store> store = Store::Make(fresh, kOutsideFrameBusyMs, failed);
        if (store == nullptr) return nullptr;
        if (int rc = store->Apply(false, AsWrites(rows)); rc != SQLITE_OK) {
            failed = {store->Error(), rc, TroubleOf(rc)};
            return nullptr;
        }
    }  // closing folds the log into the fresh file
    RemoveCompanions(path);
    fs::rename(fresh, path, ec);
    if (ec) {
        failed = {Concat("the fresh store could not take its place: ", ec.message()), SQLITE_CANTOPEN,
                  Trouble::CannotWrite};
        return nullptr;
    }
    return Store::Make(path, kOutsideFrameBusyMs, failed);
}

// The store at path found damaged at open: its index rebuilt in place, or
// its readable values carried into a fresh file; the damaged file is kept.
std::unique_ptr<Store> Repair(const std::string& path, Failure& failed) {
    const std::string damage = failed.why;
    const std::string kept = CopyAside(path);
    if (kept.empty()) {
        failed.trouble = Trouble::CannotWrite;  // read what we can, change nothing
        return nullptr;
    }
    if (RebuildIndex(path)) {
        if (auto store = Store::Make(path, kOutsideFrameBusyMs, failed)) {
            Log::Warning("PlayerPrefs: ", path, " was damaged (", damage, "); rebuilt its index in place and kept the ",
                         "damaged file as ", kept);
            return store;
        }
    }
    std::vector<std::string> unread;
    Rows rows = Salvage(path, unread);
    const std::vector<std::string> raised = RaiseCounters(kept, rows);
    std::erase_if(unread, [&rows](const std::string& key) { return rows.contains(key); });
    std::unique_ptr<Store> store = ReplaceWith(path, rows, failed);
    if (store == nullptr) {
        Log::Error("PlayerPrefs: ", path, " is damaged (", damage, ") and could not be repaired (", failed.why, ")");
        failed.trouble = Trouble::CannotWrite;
    } else if (rows.empty()) {
        Log::Warning("PlayerPrefs: ", path, " is not a usable preference store (", damage, "); moved it to ", kept,
                     " and started a fresh store");
    } else {
        Log::Warning("PlayerPrefs: ", path, " was damaged (", damage, "); carried its ", rows.size(),
                     " readable values into a fresh store and kept the damaged file as ", kept);
    }
    if (store != nullptr && !unread.empty()) {
        Log::Warning("PlayerPrefs: ", unread.size(), " keys of ", path, " could not be carried over: ", Listed(unread));
    }
    if (store != nullptr && !raised.empty()) {
        Log::Warning("PlayerPrefs: counters of ", path, " the repair could not vouch for: ", Listed(raised));
    }
    return store;
}

// Reads the values of a store that must not be changed (it cannot be written,
// or another process holds it) from a private copy of the file and its log.
bool ReadCopy(const std::string& path, Rows& rows, std::string& why) {
    if (!Exists(path) || IsFolder(path)) {
        why = "there is no store file";
        return false;
    }
    std::error_code ec;
    std::string folder = (fs::temp_directory_path(ec) / "tw-prefs-XXXXXX").string();
    if (ec || mkdtemp(folder.data()) == nullptr) {
        why = "no temporary folder for a copy";
        return false;
    }
    const std::string copy = folder + "/prefs.db";
    fs::copy_file(path, copy, ec);
    if (!ec && Exists(path + "-wal")) fs::copy_file(path + "-wal", copy + "-wal", ec);
    bool read = false;
    if (ec) {
        why = Concat("it cannot be read: ", ec.message());
    } else {
        Handle db = RawOpen(copy, SQLITE_OPEN_READWRITE, 0);
        std::string appId;
        Failure failed;
        if (db == nullptr || !Query(db.get(), "PRAGMA application_id", appId, failed)) {
            why = Concat("it cannot be read: ", failed.why);
        } else if (appId != std::to_string(kApplicationId)) {
            why = "it is not a store of ours";
        } else if (int rc = ScanRows(db.get(), rows); rc != SQLITE_OK) {
            why = Concat("its values cannot be read: ", sqlite3_errstr(rc));
            rows.clear();
        } else {
            read = true;
        }
    }
    fs::remove_all(folder, ec);
    return read;
}

// ---- The store in use -----------------------------------------------------------------------

struct State {
    std::unique_ptr<Store> store;  // the file, while values go to it
    std::string path;              // the file Open was given
    Rows values;                   // every value as the game sees it
    Writes held;                   // writes the file has not taken yet
    bool heldClear = false;        // ... beginning with deleting every key
    bool waitForFile = false;      // the file was locked at open: open it once free
    bool repairedInRun = false;
    int retryIn = 0, retryGap = 1;  // frames
    bool opened = false;
    bool toldLoose = false, toldHeld = false;
    // The booking being made: its writes, kept until the outermost
    // transaction ends, and what its keys held before (for the fault hook).
    int bookingDepth = 0;
    std::string booking;
    Writes bookingWrites;
    bool bookingClear = false;
    Writes bookingBefore;
};

State& S() {
    static State state;
    return state;
}

bool HasHeld() { return S().heldClear || !S().held.empty(); }

// The fault hook's plan; it outlives Close, so a test can set it first.
struct FaultPlan {
    std::string booking;
    int write = 0;
    PlayerPrefs::Fault fault = PlayerPrefs::Fault::Fail;
};
std::optional<FaultPlan>& Planned() {
    static std::optional<FaultPlan> plan;
    return plan;
}

int AfterBookingWrite(std::string_view booking, int n) {
    std::optional<FaultPlan>& plan = Planned();
    if (!plan || plan->booking != booking || plan->write != n) return SQLITE_OK;
    const PlayerPrefs::Fault fault = plan->fault;
    plan.reset();
    if (fault == PlayerPrefs::Fault::Fail) return SQLITE_IOERR_WRITE;
    // What the booking's keys held before it, as "key=int", "key:text" or a
    // bare key for a missing one, for the test that ends the process here.
    const State& s = S();
    std::string text;
    for (const auto& [key, row] : s.bookingBefore) {
        if (!row) text += Concat(key, "\n");
        else if (row->kind == kIntKind) text += Concat(key, "=", row->ival, "\n");
        else text += Concat(key, ":", row->sval, "\n");
    }
    const std::string file = s.path + ".booking-before";
    if (FILE* f = std::fopen(file.c_str(), "wb")) {
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }
    _exit(kFaultExitCode);
}

// TW_PREFS_EXIT_AT="booking:write" plans an Exit.
void PlanFaultFromEnvironment() {
    const char* value = std::getenv("TW_PREFS_EXIT_AT");
    if (value == nullptr) return;
    const std::string_view text(value);
    const size_t colon = text.rfind(':');
    const int write = colon == std::string_view::npos ? 0 : std::atoi(value + colon + 1);
    if (write <= 0) {
        Log::Error("PlayerPrefs: TW_PREFS_EXIT_AT=\"", text, "\" is not booking:write");
        return;
    }
    PlayerPrefs::SetFault(text.substr(0, colon), write, PlayerPrefs::Fault::Exit);
    Log::Warning("PlayerPrefs: the process ends at write ", write, " of the booking ", text.substr(0, colon));
}

// Held writes are handed to the file in one transaction, so a booking held
// whole lands whole.
void HoldAll(bool clearFirst, const Writes& writes) {
    State& s = S();
    if (clearFirst) {
        s.held.clear();
        s.heldClear = true;
    }
    for (const auto& [key, row] : writes) s.held.insert_or_assign(key, row);
    if (s.retryIn <= 0) s.retryIn = s.retryGap = 1;
}

void Hold(std::string_view key, const std::optional<Row>& row) {
    State& s = S();
    s.held.insert_or_assign(std::string(key), row);
    if (s.retryIn <= 0) s.retryIn = s.retryGap = 1;
}

void TellHeldOnce(int code, const char* why) {
    State& s = S();
    if (s.toldHeld) return;
    s.toldHeld = true;
    if (TroubleOf(code) == Trouble::Busy) {
        Log::Warning("PlayerPrefs: another process holds the save ", s.path,
                     "; writes are kept in memory and saved when it lets go");
    } else {
        Log::Warning("PlayerPrefs: cannot write the save ", s.path, " (", why,
                     "); writes are kept in memory and tried again");
    }
}

// The file went bad during the run: the values in memory are whole, so they
// go into a fresh store and the damaged file aside. Done once a run.
void RebuildFromValues(const std::string& why) {
    State& s = S();
    s.store->KeepAsFound();
    s.store.reset();
    if (s.repairedInRun) {
        Log::Error("PlayerPrefs: ", s.path, " is damaged again (", why, "); values are kept in memory for this run");
        return;
    }
    s.repairedInRun = true;
    const std::string aside = MoveAside(s.path);
    Failure failed{"it could not be moved aside"};
    std::unique_ptr<Store> store = aside.empty() ? nullptr : Store::Make(s.path, 0, failed);
    int rc = store != nullptr ? store->Apply(false, AsWrites(s.values)) : SQLITE_CANTOPEN;
    if (rc != SQLITE_OK) {
        Log::Error("PlayerPrefs: ", s.path, " is damaged (", why, ") and no fresh store could replace it (",
                   store != nullptr ? store->Error() : failed.why.c_str(), "); values are kept in memory for this run");
        return;
    }
    s.store = std::move(store);
    s.held.clear();
    s.heldClear = false;
    Log::Warning("PlayerPrefs: ", s.path, " was damaged during play (", why, "); moved it to ", aside,
                 " and wrote its ", s.values.size(), " values into a fresh store");
}

// Tries to hand the held writes to the file, waiting up to busyMs for a lock.
void TryHeld(int busyMs) {
    State& s = S();
    if (s.store == nullptr && s.waitForFile) {
        Failure failed;
        s.store = Store::Make(s.path, busyMs, failed);
        if (s.store == nullptr) {
            if (failed.trouble != Trouble::Busy) {
                s.waitForFile = false;
                Log::Error("PlayerPrefs: ", s.path, " cannot be opened (", failed.why,
                           "); values are kept in memory for this run");
            }
            s.retryIn = s.retryGap = std::min(s.retryGap * 2, kLongestRetryFrames);
            return;
        }
        s.waitForFile = false;
        // Keys the other process wrote meanwhile and we did not: take them in.
        Rows onFile;
        s.store->ReadAll(onFile);
        if (s.heldClear) onFile.clear();
        for (const auto& [key, row] : s.held) {
            if (row) onFile.insert_or_assign(key, *row); else onFile.erase(key);
        }
        s.values = std::move(onFile);
        Log::Info("PlayerPrefs: ", s.path, " is free again; values go to it from now on");
    }
    if (s.store == nullptr || !HasHeld()) return;
    s.store->SetBusyTimeout(busyMs);
    const int rc = s.store->WithRoom([&s] { return s.store->Apply(s.heldClear, s.held); });
    s.store->SetBusyTimeout(0);
    if (rc == SQLITE_OK) {
        s.held.clear();
        s.heldClear = false;
        s.retryIn = 0;
        s.retryGap = 1;
        if (s.toldHeld) Log::Info("PlayerPrefs: the writes kept in memory are saved in ", s.path);
        s.toldHeld = false;
        return;
    }
    const Trouble trouble = TroubleOf(rc);
    if (trouble == Trouble::Damaged || trouble == Trouble::NotOurs) return RebuildFromValues(s.store->Error());
    TellHeldOnce(rc, s.store->Error());
    s.retryIn = s.retryGap = std::min(s.retryGap * 2, kLongestRetryFrames);
}

void Write(std::string_view key, const std::optional<Row>& row) {
    State& s = S();
    if (!s.opened && !s.toldLoose) {
        s.toldLoose = true;
        Log::Warning("PlayerPrefs: used while no store file is open; values are kept in memory for this run");
    }
    if (s.bookingDepth > 0) {
        if (!s.bookingBefore.contains(key)) {
            const auto it = s.values.find(key);
            s.bookingBefore.emplace(std::string(key),
                                    it != s.values.end() ? std::optional<Row>(it->second) : std::nullopt);
        }
        s.bookingWrites.insert_or_assign(std::string(key), row);
    }
    if (row) {
        s.values.insert_or_assign(std::string(key), *row);
    } else if (auto it = s.values.find(key); it != s.values.end()) {
        s.values.erase(it);
    }
    if (s.bookingDepth > 0) return;  // the booking's end writes it
    if (s.store == nullptr) {
        if (s.waitForFile) Hold(key, row);
        return;
    }
    // Behind held writes a new one waits its turn, so the file sees them in order.
    if (HasHeld()) return Hold(key, row);
    const int rc = s.store->WithRoom([&] { return row ? s.store->Put(key, *row) : s.store->Remove(key); });
    if (rc == SQLITE_OK) return;
    const Trouble trouble = TroubleOf(rc);
    if (trouble == Trouble::Damaged || trouble == Trouble::NotOurs) return RebuildFromValues(s.store->Error());
    TellHeldOnce(rc, s.store->Error());
    Hold(key, row);
}

// The outermost transaction ends: the booking's writes go to the file as one.
void CommitBooking() {
    State& s = S();
    if (s.bookingClear || !s.bookingWrites.empty()) {
        if (s.store == nullptr) {
            if (s.waitForFile) HoldAll(s.bookingClear, s.bookingWrites);
        } else if (HasHeld()) {
            HoldAll(s.bookingClear, s.bookingWrites);
        } else {
            const int rc = s.store->WithRoom(
                [&s] { return s.store->Apply(s.bookingClear, s.bookingWrites, s.booking); });
            if (rc != SQLITE_OK) {
                const Trouble trouble = TroubleOf(rc);
                if (trouble == Trouble::Damaged || trouble == Trouble::NotOurs) {
                    RebuildFromValues(s.store->Error());
                } else {
                    TellHeldOnce(rc, s.store->Error());
                    HoldAll(s.bookingClear, s.bookingWrites);
                }
            }
        }
    }
    s.booking.clear();
    s.bookingWrites.clear();
    s.bookingBefore.clear();
    s.bookingClear = false;
}

const Row* Find(std::string_view key) {
    const Rows& values = S().values;
    auto it = values.find(key);
    return it != values.end() ? &it->second : nullptr;
}

}  // namespace

bool PlayerPrefs::Open(const std::string& path) {
    Close();
    PlanFaultFromEnvironment();
    State& s = S();
    s.opened = true;
    if (path.empty()) {
        Log::Error("PlayerPrefs: no store path was given; values are kept in memory for this run");
        return false;
    }
    s.path = path;

    Failure failed;
    std::unique_ptr<Store> store;
    if (IsFolder(path)) {
        failed = {"it is a folder", SQLITE_CANTOPEN, Trouble::NotOurs};
    } else {
        store = Store::Make(path, kOutsideFrameBusyMs, failed);
    }
    if (store == nullptr && Exists(path)) {
        if (failed.trouble == Trouble::Damaged) {
            store = Repair(path, failed);
        } else if (failed.trouble == Trouble::NotOurs) {
            const std::string why = failed.why;
            if (std::string aside = MoveAside(path); !aside.empty()) {
                Log::Warning("PlayerPrefs: ", path, " is not a usable preference store (", why, "); moved it to ",
                             aside, " and started a fresh store");
                store = Store::Make(path, kOutsideFrameBusyMs, failed);
            }
        }
    }
    if (store != nullptr) {
        if (int rc = store->ReadAll(s.values); rc == SQLITE_OK) {
            s.store = std::move(store);
            return true;
        } else {
            s.values.clear();
            failed = {store->Error(), rc, TroubleOf(rc)};
            store.reset();
        }
    }

    // The file stays as it is: play goes on in memory with what it holds.
    std::string unread;
    const bool read = ReadCopy(path, s.values, unread);
    if (!read) {
        Log::Error("PlayerPrefs: cannot keep a store at ", path, " (", failed.why, "; ", unread,
                   "); values are kept in memory for this run");
    } else if (failed.trouble == Trouble::Busy) {
        s.waitForFile = true;
        s.retryIn = s.retryGap = 1;
        Log::Warning("PlayerPrefs: another process holds the save ", path, " (", failed.why,
                     "); its values are kept in memory and saved to it when it lets go");
    } else {
        Log::Warning("PlayerPrefs: ", path, " cannot be written (", failed.why,
                     "); its values were read and are kept in memory for this run, the file is left as it is");
    }
    return false;
}

void PlayerPrefs::Close() {
    State& s = S();
    if (s.bookingDepth > 0) {  // closed inside a booking: it ends here
        s.bookingDepth = 0;
        CommitBooking();
    }
    if (HasHeld() && (s.store != nullptr || s.waitForFile)) {
        TryHeld(kOutsideFrameBusyMs);
        if (HasHeld()) {
            Log::Error("PlayerPrefs: ", s.held.size(), " writes could not be saved to ", s.path,
                       " before closing; they are lost");
        }
    }
    s = State{};
}

bool PlayerPrefs::IsOpen() { return S().store != nullptr; }

const std::string& PlayerPrefs::Path() {
    static const std::string none;
    return IsOpen() ? S().path : none;
}

std::string PlayerPrefs::DefaultPath() {
    char* folder = SDL_GetPrefPath("Thumpwell", "Thumpwell");
    if (folder == nullptr) {
        Log::Warning("PlayerPrefs: no user data folder (", SDL_GetError(), "); using the current folder");
        return "prefs.db";
    }
    std::string path = Concat(folder, "prefs.db");
    SDL_free(folder);
    return path;
}

int32_t PlayerPrefs::GetInt(std::string_view key, int32_t defaultValue) {
    const Row* row = Find(key);
    if (row == nullptr || row->kind != kIntKind) return defaultValue;
    if (row->ival < std::numeric_limits<int32_t>::min() || row->ival > std::numeric_limits<int32_t>::max()) {
        return defaultValue;
    }
    return static_cast<int32_t>(row->ival);
}

void PlayerPrefs::SetInt(std::string_view key, int32_t value) { Write(key, Row{kIntKind, value, {}}); }

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    const Row* row = Find(key);
    if (row == nullptr || row->kind != kTextKind) return std::string(defaultValue);
    return row->sval;
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Write(key, Row{kTextKind, 0, std::string(value)});
}

bool PlayerPrefs::HasKey(std::string_view key) { return Find(key) != nullptr; }

void PlayerPrefs::DeleteKey(std::string_view key) { Write(key, std::nullopt); }

void PlayerPrefs::DeleteAll() {
    State& s = S();
    if (s.bookingDepth > 0) {
        for (const auto& [key, row] : s.values) s.bookingBefore.try_emplace(key, row);
        s.bookingWrites.clear();
        s.bookingClear = true;
        s.values.clear();
        return;
    }
    s.values.clear();
    if (s.store == nullptr && !s.waitForFile) return;
    if (s.store != nullptr && !HasHeld()) {
        const int rc = s.store->WithRoom([&s] { return s.store->Clear(); });
        if (rc == SQLITE_OK) return;
        const Trouble trouble = TroubleOf(rc);
        if (trouble == Trouble::Damaged || trouble == Trouble::NotOurs) return RebuildFromValues(s.store->Error());
        TellHeldOnce(rc, s.store->Error());
    }
    s.held.clear();
    s.heldClear = true;
    if (s.retryIn <= 0) s.retryIn = s.retryGap = 1;
}

void PlayerPrefs::Save() {
    State& s = S();
    if (HasHeld() || s.waitForFile) TryHeld(0);
    if (s.store != nullptr && s.store->Flush() != SQLITE_OK) {
        Log::Error("PlayerPrefs: saving failed: ", s.store->Error());
    }
}

PlayerPrefs::Transaction::Transaction(std::string_view booking) {
    State& s = S();
    if (s.bookingDepth++ == 0) s.booking = booking;
}

PlayerPrefs::Transaction::~Transaction() {
    State& s = S();
    if (s.bookingDepth > 0 && --s.bookingDepth == 0) CommitBooking();
}

void PlayerPrefs::SetFault(std::string_view booking, int write, Fault fault) {
    Planned() = FaultPlan{std::string(booking), write, fault};
}

void PlayerPrefs::ClearFault() { Planned().reset(); }

void PlayerPrefs::SetRisingCounters(std::vector<std::string> keys) { RisingCounters() = std::move(keys); }

void PlayerPrefs::Pump() {
    State& s = S();
    if (!HasHeld() && !s.waitForFile) return;
    if (--s.retryIn > 0) return;
    TryHeld(0);
}

int PlayerPrefs::HeldWrites() {
    const State& s = S();
    return static_cast<int>(s.held.size()) + (s.heldClear ? 1 : 0);
}

}  // namespace tw
