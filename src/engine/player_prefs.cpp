#include "engine/player_prefs.h"

#include <SDL.h>
#include <sqlite3.h>

#include <ctime>
#include <filesystem>
#include <limits>
#include <memory>
#include <system_error>

#include "engine/log.h"

namespace tw {
namespace {

namespace fs = std::filesystem;

// Stamped into the file header ("TwPf") so a database of another kind at our
// path is never taken for a store and written into.
constexpr int kApplicationId = 0x54775066;
constexpr int kSchemaVersion = 1;
constexpr const char* kMemory = ":memory:";

enum Kind { kIntKind = 0, kTextKind = 1 };

struct Row {
    int kind = kIntKind;
    int64_t ival = 0;
    std::string sval;
};

// Why a file could not serve as the store.
struct Failure {
    std::string why;
    int code = SQLITE_OK;

    // Only a file that is itself at fault goes aside; a lock held by another
    // process, a full disk or a read error leaves a good store where it is.
    bool FileAtFault() const {
        switch (code & 0xff) {
            case SQLITE_NOTADB:
            case SQLITE_CORRUPT:
            case SQLITE_CANTOPEN:
            case SQLITE_READONLY:
            case SQLITE_ERROR:  // a table of another shape
                return true;
            default:
                return false;
        }
    }
};

struct StatementDeleter {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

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

class Store {
public:
    // Opens (creating if needed) the store in `file`, or one that lives only in
    // memory for kMemory. Returns null and says why when the file is unusable.
    static std::unique_ptr<Store> Make(const std::string& file, Failure& failed);

    ~Store() {
        find_.reset();
        put_.reset();
        remove_.reset();
        clear_.reset();
        sqlite3_close(db_);
    }
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    bool Find(std::string_view key, Row& row) {
        sqlite3_stmt* s = find_.get();
        Resetter reset(s);
        BindText(s, 1, key);
        int rc = sqlite3_step(s);
        if (rc == SQLITE_ROW) {
            row.kind = sqlite3_column_int(s, 0);
            row.ival = sqlite3_column_int64(s, 1);
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 2));
            row.sval.assign(text != nullptr ? text : "", static_cast<size_t>(sqlite3_column_bytes(s, 2)));
            return true;
        }
        if (rc != SQLITE_DONE) Fail("reading", key);
        return false;
    }

    void Put(std::string_view key, int kind, int32_t ival, std::string_view sval) {
        sqlite3_stmt* s = put_.get();
        Resetter reset(s);
        BindText(s, 1, key);
        sqlite3_bind_int(s, 2, kind);
        if (kind == kIntKind) {
            sqlite3_bind_int(s, 3, ival);
            sqlite3_bind_null(s, 4);
        } else {
            sqlite3_bind_null(s, 3);
            BindText(s, 4, sval);
        }
        if (sqlite3_step(s) != SQLITE_DONE) Fail("writing", key);
    }

    void Remove(std::string_view key) {
        sqlite3_stmt* s = remove_.get();
        Resetter reset(s);
        BindText(s, 1, key);
        if (sqlite3_step(s) != SQLITE_DONE) Fail("deleting", key);
    }

    void Clear() {
        Resetter reset(clear_.get());
        if (sqlite3_step(clear_.get()) != SQLITE_DONE) Fail("deleting", "every key");
    }

    void Flush() {
        // With synchronous=NORMAL a checkpoint syncs the log and then the
        // database file, so afterwards the file alone holds every write.
        if (sqlite3_exec(db_, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr) != SQLITE_OK) {
            Log::Error("PlayerPrefs: saving failed: ", sqlite3_errmsg(db_));
        }
    }

private:
    explicit Store(sqlite3* db) : db_(db) {}

    void Fail(const char* what, std::string_view key) {
        Log::Error("PlayerPrefs: ", what, " \"", key, "\" failed: ", sqlite3_errmsg(db_));
    }

    bool Exec(const char* sql, Failure& failed) {
        if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
        failed = {sqlite3_errmsg(db_), sqlite3_extended_errcode(db_)};
        return false;
    }

    // Runs a statement that yields one value and hands it back as text.
    bool Query(const char* sql, std::string& result, Failure& failed) {
        sqlite3_stmt* raw = nullptr;
        if (sqlite3_prepare_v2(db_, sql, -1, &raw, nullptr) != SQLITE_OK) {
            failed = {sqlite3_errmsg(db_), sqlite3_extended_errcode(db_)};
            return false;
        }
        Statement s(raw);
        int rc = sqlite3_step(raw);
        if (rc == SQLITE_DONE) {
            failed = {Concat("no answer to ", sql), SQLITE_CORRUPT};
            return false;
        }
        if (rc != SQLITE_ROW) {
            failed = {sqlite3_errmsg(db_), sqlite3_extended_errcode(db_)};
            return false;
        }
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
        result = text != nullptr ? text : "";
        return true;
    }

    bool Prepare(Statement& into, const char* sql, Failure& failed) {
        sqlite3_stmt* raw = nullptr;
        if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr) != SQLITE_OK) {
            failed = {Concat("its table does not have the expected shape (", sqlite3_errmsg(db_), ")"),
                      sqlite3_extended_errcode(db_)};
            return false;
        }
        into.reset(raw);
        return true;
    }

    bool Setup(const std::string& file, Failure& failed);

    sqlite3* db_;
    Statement find_, put_, remove_, clear_;
};

std::unique_ptr<Store> Store::Make(const std::string& file, Failure& failed) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    std::unique_ptr<Store> store(new Store(db));  // owns the handle even when opening failed
    if (rc != SQLITE_OK) {
        failed = {db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc), rc};
        return nullptr;
    }
    if (!store->Setup(file, failed)) return nullptr;
    return store;
}

bool Store::Setup(const std::string& file, Failure& failed) {
    sqlite3_extended_result_codes(db_, 1);
    // Closing would fold a log left beside the file into it; until the file is
    // known to be ours it must go aside as it was found.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // Another process writing the same store holds its lock for microseconds.
    sqlite3_busy_timeout(db_, 500);
    if (sqlite3_db_readonly(db_, "main") == 1) {
        failed = {"the file cannot be written", SQLITE_READONLY};
        return false;
    }
    // Identify the file before writing anything to it, so a database that is
    // not ours goes aside untouched. The first read fails on garbage.
    std::string appId, tables, mode, version, check;
    if (!Query("PRAGMA application_id", appId, failed) || !Query("SELECT count(*) FROM sqlite_master", tables, failed)) {
        return false;
    }
    const bool fresh = appId == "0" && tables == "0";
    if (!fresh && appId != std::to_string(kApplicationId)) {
        failed = {"it is a database of another kind", SQLITE_NOTADB};
        return false;
    }
    if (!Query("PRAGMA journal_mode=WAL", mode, failed)) return false;
    if (mode != "wal" && file != kMemory) {
        Log::Warning("PlayerPrefs: ", file, " runs in journal mode ", mode, " instead of wal");
    }
    if (!Exec("PRAGMA synchronous=NORMAL", failed)) return false;
    if (fresh) {
        static const std::string create = Concat(
            "BEGIN;"
            "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, ival INTEGER, sval TEXT);"
            "PRAGMA application_id=", kApplicationId, ";PRAGMA user_version=", kSchemaVersion, ";COMMIT");
        if (!Exec(create.c_str(), failed)) return false;
    }
    if (!Query("PRAGMA user_version", version, failed)) return false;
    if (version != std::to_string(kSchemaVersion)) {
        failed = {Concat("it has schema version ", version, ", this build reads ", kSchemaVersion), SQLITE_NOTADB};
        return false;
    }
    // The store is small, so a full page check at start costs little and
    // keeps a damaged file from failing reads later in the run.
    if (!Query("PRAGMA quick_check", check, failed)) return false;
    if (check != "ok") {
        failed = {Concat("it is damaged (", check, ")"), SQLITE_CORRUPT};
        return false;
    }
    if (!Prepare(find_, "SELECT kind, ival, sval FROM prefs WHERE key = ?1", failed) ||
        !Prepare(put_, "INSERT OR REPLACE INTO prefs (key, kind, ival, sval) VALUES (?1, ?2, ?3, ?4)", failed) ||
        !Prepare(remove_, "DELETE FROM prefs WHERE key = ?1", failed) || !Prepare(clear_, "DELETE FROM prefs", failed)) {
        return false;
    }
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return true;
}

std::unique_ptr<Store> g_store;
std::string g_path;  // the file behind g_store; empty while values live in memory

bool Exists(const fs::path& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

// Moves an unusable store file (with its log and index files, which belong to
// it and must not be replayed into a fresh store) to <path>.broken-<time>.
// Returns the new name, or empty when the file could not be moved.
std::string MoveAside(const std::string& path) {
    char stamp[32] = "unknown";
    std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) != nullptr) std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::string aside = Concat(path, ".broken-", stamp);
    for (int n = 2; Exists(aside) || Exists(aside + "-wal"); ++n) aside = Concat(path, ".broken-", stamp, "-", n);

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

Store* Current() {
    if (g_store == nullptr) {
        // Used before Open or after Close: keep values for this run only.
        Failure failed;
        g_store = Store::Make(kMemory, failed);
        if (g_store == nullptr) {
            Log::Error("PlayerPrefs: not even a memory store could be made (", failed.why, "); values are dropped");
        } else {
            Log::Warning("PlayerPrefs: used while no store file is open; values are kept in memory for this run");
        }
    }
    return g_store.get();
}

}  // namespace

bool PlayerPrefs::Open(const std::string& path) {
    Close();
    Failure failed{"no path was given"};
    if (!path.empty()) {
        g_store = Store::Make(path, failed);
        if (g_store == nullptr && failed.FileAtFault() && Exists(path)) {
            std::string aside = MoveAside(path);
            if (!aside.empty()) {
                Log::Warning("PlayerPrefs: ", path, " is not a usable preference store (", failed.why,
                             "); moved it to ", aside, " and started a fresh store");
                g_store = Store::Make(path, failed);
            }
        }
    }
    if (g_store != nullptr) {
        g_path = path;
        return true;
    }
    Log::Error("PlayerPrefs: cannot keep a store at ", path, " (", failed.why,
               "); values are kept in memory for this run");
    g_store = Store::Make(kMemory, failed);
    return false;
}

void PlayerPrefs::Close() {
    g_store.reset();
    g_path.clear();
}

bool PlayerPrefs::IsOpen() { return !g_path.empty(); }

const std::string& PlayerPrefs::Path() { return g_path; }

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
    Store* store = Current();
    Row row;
    if (store == nullptr || !store->Find(key, row) || row.kind != kIntKind) return defaultValue;
    if (row.ival < std::numeric_limits<int32_t>::min() || row.ival > std::numeric_limits<int32_t>::max()) {
        return defaultValue;
    }
    return static_cast<int32_t>(row.ival);
}

void PlayerPrefs::SetInt(std::string_view key, int32_t value) {
    if (Store* store = Current()) store->Put(key, kIntKind, value, {});
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    Store* store = Current();
    Row row;
    if (store == nullptr || !store->Find(key, row) || row.kind != kTextKind) return std::string(defaultValue);
    return std::move(row.sval);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    if (Store* store = Current()) store->Put(key, kTextKind, 0, value);
}

bool PlayerPrefs::HasKey(std::string_view key) {
    Store* store = Current();
    Row row;
    return store != nullptr && store->Find(key, row);
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    if (Store* store = Current()) store->Remove(key);
}

void PlayerPrefs::DeleteAll() {
    if (Store* store = Current()) store->Clear();
}

void PlayerPrefs::Save() {
    if (Store* store = Current()) store->Flush();
}

}  // namespace tw
