#pragma once
// Integer values as the save file on disk holds them, read past the game's
// own store with a connection of the test's.
#include <sqlite3.h>

#include <map>
#include <string>

namespace tw::test {

inline std::map<std::string, int> SavedInts(const std::string& path) {
    std::map<std::string, int> out;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return out;
    }
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, ival FROM prefs WHERE ival IS NOT NULL", -1, &st, nullptr) == SQLITE_OK)
        while (sqlite3_step(st) == SQLITE_ROW)
            out[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] = sqlite3_column_int(st, 1);
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}

}  // namespace tw::test
