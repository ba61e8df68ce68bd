#pragma once
// The key-value preference store: 32-bit integers and texts under text keys,
// kept in one SQLite file. Every write goes to disk at once (write-through);
// a read of a missing key, or of a key that holds the other type, returns the
// caller's default.
#include <cstdint>
#include <string>
#include <string_view>

namespace tw {

class PlayerPrefs {
public:
    // Opens (or creates) the store file. A file that cannot be opened or is
    // not a database is moved aside with a log line and a fresh store starts.
    // Returns false only when not even a fresh store could be made; the store
    // then keeps values in memory for this run (as it does when used before
    // Open or after Close).
    static bool Open(const std::string& path);
    static void Close();
    // True while values go to a file; Path() is that file, empty otherwise.
    static bool IsOpen();
    static const std::string& Path();
    // prefs.db in the user's data folder.
    static std::string DefaultPath();

    static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
    static void SetInt(std::string_view key, int32_t value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Forces everything written so far to stable storage.
    static void Save();
};

}  // namespace tw
