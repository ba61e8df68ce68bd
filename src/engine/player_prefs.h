#pragma once
// The key-value preference store: 32-bit integers and texts under text keys,
// kept in one SQLite file. Every write goes to disk at once (write-through);
// a read of a missing key, or of a key that holds the other type, returns the
// caller's default. Reads are served from memory, so they never wait on the
// file and never fail.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

class PlayerPrefs {
public:
    // Opens (or creates) the store file and reads its values.
    // - A damaged store is repaired: its index rebuilt in place, or every
    //   readable value carried into a fresh file; the damaged file is kept
    //   beside it as <path>.broken-<time>.
    // - A file that is not a store of ours (another database, garbage, a
    //   folder) is moved aside the same way and a fresh store starts.
    // - A good store that cannot be written (read-only file or folder, a
    //   newer game's schema) or that another process holds locked is never
    //   moved: its values are read and play goes on in memory. A locked store
    //   is tried again between frames and takes the writes once it is free.
    // Returns true when values go to the file from now on; false while they
    // are kept in memory (as they are when used before Open or after Close).
    static bool Open(const std::string& path);
    // Integer counters that only ever go up, named by the game before Open.
    // A repair that carries one over lower than a value still readable
    // elsewhere in the damaged file or its log (an older page, a log frame),
    // or cannot carry it at all, keeps the highest such value, and says so.
    static void SetRisingCounters(std::vector<std::string> keys);
    // Tries once more (waiting briefly) to save writes still held, then closes.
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

    // One booking: every write made while the outermost of these lives goes
    // to the file in one transaction when it ends, all of them or none (held
    // back as a whole when the store is busy, like any other write). Reads
    // see the writes at once. The name tells bookings apart for the fault
    // hook below.
    class Transaction {
    public:
        explicit Transaction(std::string_view booking);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
    };

    // A test hook: the write-th write (from 1) of the next booking named
    // `booking` fails as a full disk would (Fail), or the process ends
    // there without committing (Exit, after writing the values the booking's
    // keys had before it to <path>.booking-before). Fires once. The
    // environment variable TW_PREFS_EXIT_AT="booking:write" sets Exit at Open.
    enum class Fault { Fail, Exit };
    static void SetFault(std::string_view booking, int write, Fault fault);
    static void ClearFault();

    // Between frames: writes that a busy or unwritable store held back are
    // tried again (never waiting for a lock), at a bounded rate.
    static void Pump();
    // Writes made but not yet in the file (the store is busy or unwritable).
    static int HeldWrites();
};

}  // namespace tw
