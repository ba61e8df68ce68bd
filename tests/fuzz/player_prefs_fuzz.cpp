// The preference store's open on a fuzzed database and log: it never crashes,
// and whatever it found, a write afterwards reads back, and when the store
// took the file, a reopen shows the write. The input is a 2-byte length of
// the database, the database, then the log.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/log.h"
#include "engine/player_prefs.h"

namespace {

namespace fs = std::filesystem;

void Check(bool condition) {
    if (!condition) std::abort();
}

// In memory where the system offers it: each run writes, syncs and copies
// files, and on a disk that alone holds the rate to a tenth.
fs::path Base() {
    std::error_code ec;
    if (fs::is_directory("/dev/shm", ec) && access("/dev/shm", W_OK) == 0) return "/dev/shm";
    return fs::temp_directory_path();
}

const fs::path& Folder() {
    static const fs::path folder = [] {
        std::string pattern = (Base() / "tw-prefs-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        return fs::path(pattern);
    }();
    return folder;
}

void WriteFile(const fs::path& p, std::string_view bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tw::Log::SetMinimumLevel(tw::LogLevel::Error);
    // The repair also reads these counters out of the damaged bytes.
    tw::PlayerPrefs::SetRisingCounters({"Gold", "BestLevel"});
    std::atexit([] {
        std::error_code ec;
        fs::remove_all(Folder(), ec);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const size_t dbSize = std::min<size_t>(size - 2, (size_t{data[0]} << 8 | data[1]) * 16);
    const std::string_view db(reinterpret_cast<const char*>(data) + 2, dbSize);
    const std::string_view wal(db.data() + dbSize, size - 2 - dbSize);

    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(Folder(), ec)) fs::remove_all(entry.path(), ec);
    const std::string path = (Folder() / "prefs.db").string();
    WriteFile(path, db);
    if (!wal.empty()) WriteFile(path + "-wal", wal);

    const bool opened = tw::PlayerPrefs::Open(path);
    tw::PlayerPrefs::GetInt("Gold");
    tw::PlayerPrefs::GetString("OrderOfTakeWeapon");
    tw::PlayerPrefs::SetInt("Gold", 4321);
    tw::PlayerPrefs::SetString("OrderOfTakeWeapon", "0,7");
    Check(tw::PlayerPrefs::GetInt("Gold") == 4321);
    Check(tw::PlayerPrefs::GetString("OrderOfTakeWeapon") == "0,7");
    tw::PlayerPrefs::Close();
    if (opened) {
        Check(tw::PlayerPrefs::Open(path));
        Check(tw::PlayerPrefs::GetInt("Gold") == 4321);
        Check(tw::PlayerPrefs::GetString("OrderOfTakeWeapon") == "0,7");
        tw::PlayerPrefs::Close();
    }
    return 0;
}
