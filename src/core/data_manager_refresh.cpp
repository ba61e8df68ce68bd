// The remote refresh of the level and pattern tables. The cache holds each
// table's text as downloaded; it is read back through the same checked
// parser as the built-in table, so a damaged or hostile cache file is
// refused whole (and removed) and the built-in table stays.
//
// A refresh downloads into a staging folder beside the cache and moves the
// tables into place only when all of them landed and parsed; the new date is
// stored after that. A refresh cut short (the app closed, the connection
// lost) keeps what it staged, and the next start, finding the server's date
// still newer, goes on from there.
#include <array>
#include <filesystem>
#include <functional>
#include <system_error>

#include "core/data_manager.h"
#include "core/data_manager_component.h"
#include "core/game_manager.h"
#include "engine/files.h"
#include "engine/log.h"

namespace tw {
namespace fs = std::filesystem;

namespace {

// Parses a table's text; when apply is set, the result becomes the table in use.
using TableParser = bool (*)(std::string_view text, bool apply);

template <class T>
bool Use(const T& table, bool apply, void (*set)(T)) {
    if (!table) return false;
    if (apply) set(table);
    return true;
}

struct RemoteTable {
    std::string_view file;
    TableParser parse;
    bool refreshed;  // taken by the refresh; the others only when missing from the cache
};

const std::array<RemoteTable, 6> kTables{{
    {"infinite_new.bytes",
     [](std::string_view t, bool apply) {
         auto d = t.empty() ? std::nullopt : DataManager::LoadInfiniteData(t);
         if (d && apply) DataManager::SetInfiniteData(*d);
         return d.has_value();
     },
     true},
    {"infinite_level_new.bytes",
     [](std::string_view t, bool apply) {
         return Use(DataManager::LoadInfiniteLevelData(t), apply, +[](std::shared_ptr<InfiniteLevelDataMap> m) {
             DataManager::SetInfiniteLevelDataList(std::move(m));
         });
     },
     true},
    {"infinite_normal.bytes",
     [](std::string_view t, bool apply) {
         auto d = t.empty() ? std::nullopt : DataManager::LoadInfiniteNormalData(t);
         if (d && apply) DataManager::SetInfiniteNormalData(*d);
         return d.has_value();
     },
     false},
    {"Pattern.bytes",
     [](std::string_view t, bool apply) {
         return Use(DataManager::LoadPatternData(t), apply,
                    +[](std::shared_ptr<PatternDataMap> m) { DataManager::SetPatternDataList(std::move(m)); });
     },
     true},
    {"PatternSequence.bytes",
     [](std::string_view t, bool apply) {
         return Use(DataManager::LoadPatternSequenceData(t), apply, +[](std::shared_ptr<PatternSequenceDataMap> m) {
             DataManager::SetPatternSequenceDataList(std::move(m));
         });
     },
     true},
    {"PatternCollection.bytes",
     [](std::string_view t, bool apply) {
         return Use(DataManager::LoadPatternCollectionData(t), apply,
                    +[](std::shared_ptr<PatternCollectionDataMap> m) {
                        DataManager::SetPatternCollectionDataList(std::move(m));
                    });
     },
     true},
}};

std::string StagingName() { return DataManager::dataFolder + ".incoming"; }

// A file of the staging folder; its "date" file names the server date the
// staged tables belong to.
std::optional<std::string> StagingFile(std::string_view file) {
    return Files::PathInside(Files::CacheFolder(), Concat(StagingName(), "/", file));
}

std::string DateText(const DateTime& d) { return Concat(d.year, ".", d.month, ".", d.day, ".", d.hour); }

// Clears a staging folder left by a refresh for another date.
void PrepareStaging(const DateTime& date) {
    const auto marker = StagingFile("date");
    if (!marker) return;
    if (Files::ReadAll(*marker) == DateText(date)) return;
    std::error_code ec;
    fs::remove_all(fs::path(*marker).parent_path(), ec);
    Files::WriteAllAtomic(*marker, DateText(date));
}

void Remove(const std::string& path) {
    std::error_code ec;
    fs::remove(path, ec);
}

}  // namespace

std::optional<std::string> DataManagerComponent::CacheFile(std::string_view file) {
    return Files::PathInside(Files::CacheFolder(), Concat(DataManager::dataFolder, "/", file));
}

void DataManagerComponent::Start() {
    if (!holdsTables_) return;
    StartRoutine(DateCheckRoutine());
    if (GameManager::DefaultDate() < GameManager::LastUpdateLevelDate()) StartRoutine(CachedTableLoadRoutine());
}

Routine DataManagerComponent::DownloadTable(std::string_view file, std::shared_ptr<std::optional<std::string>> text) {
    const std::string url = GameManager::WebFolderUrl(Concat(DataManager::dataFolder, "/", file));
    if (GameManager::Domain().empty() || !GameManager::IsAllowedRemoteUrl(url)) {
        Log::Warning("Remote table ", file, " not fetched: no https web folder (", url, ")");
        co_return;
    }
    auto buffer = std::make_shared<std::string>();
    co_await GameManager::LoadWebTextRoutine(buffer, url);
    if (!buffer->empty()) *text = std::move(*buffer);
}

Routine DataManagerComponent::DateCheckRoutine() {
    const bool remote = !GameManager::Domain().empty();
    while (remote && !GameManager::InternetEnabled()) co_await Wait::Realtime(1);
    // After an app update the built-in tables may be newer than the cached ones.
    if (GameManager::IsUpdatedLevel(GameManager::DefaultDate())) GameManager::UpdateLastLevelDate(GameManager::DefaultDate());
    if (!remote) co_return;
    auto buffer = std::make_shared<std::string>();
    co_await GameManager::LoadWebTextRoutine(buffer, GameManager::WebFolderUrl(DataManager::dataVersionTextFile));
    if (buffer->empty()) co_return;  // an address that may not be fetched
    const std::optional<DateTime> date = GameManager::GetDateTime(*buffer);
    if (!date) {
        Log::Warning("Remote table date file is not yy.MM.dd or yy.MM.dd.HH; the tables stay");
        co_return;
    }
    if (GameManager::IsUpdatedLevel(*date)) StartRoutine(RefreshRoutine(*date));
}

Routine DataManagerComponent::CachedTableLoadRoutine() {
    DataManager::isLoadingData = true;
    for (const RemoteTable& table : kTables) {
        const std::optional<std::string> path = CacheFile(table.file);
        if (!path) {
            Log::Error("Remote table ", table.file, ": the cache folder setting leads outside the cache; skipped");
            continue;
        }
        if (const std::optional<std::string> cached = Files::ReadAll(*path)) {
            if (table.parse(*cached, true)) continue;
            Log::Error("Cached table ", table.file, " refused; the built-in table stays and the file is removed");
            Remove(*path);
        }
        auto text = std::make_shared<std::optional<std::string>>();
        co_await DownloadTable(table.file, text);
        if (!*text) continue;
        // A download that does not parse is not cached; the built-in table stays.
        if (table.parse(**text, true)) Files::WriteAllAtomic(*path, **text);
    }
    DataManager::isLoadingData = false;
}

Routine DataManagerComponent::RefreshRoutine(DateTime date) {
    while (DataManager::isLoadingData) co_await Wait::Realtime(1);
    PrepareStaging(date);
    for (const RemoteTable& table : kTables) {
        if (!table.refreshed) continue;
        const std::optional<std::string> staged = StagingFile(table.file);
        if (!staged || !CacheFile(table.file)) {
            Log::Error("Remote table refresh stopped: the cache folder setting leads outside the cache");
            co_return;
        }
        // Staged by an earlier start for this date: the refresh goes on from there.
        if (auto kept = Files::ReadAll(*staged); kept && table.parse(*kept, false)) continue;
        for (int failures = 0;; ++failures) {
            auto text = std::make_shared<std::optional<std::string>>();
            co_await DownloadTable(table.file, text);
            if (!*text) co_return;
            if (table.parse(**text, false)) {
                if (!Files::WriteAllAtomic(*staged, **text)) co_return;
                break;
            }
            Log::Warning("Remote table ", table.file, " does not parse; trying again");
            co_await Wait::Realtime(GameManager::RetryDelay(failures));
        }
    }
    // Every table landed and parsed: into place, then the date.
    for (const RemoteTable& table : kTables) {
        if (!table.refreshed) continue;
        const std::string from = *StagingFile(table.file);
        const std::string to = *CacheFile(table.file);
        GameManager::FindAndCreateFolder(to);
        std::error_code ec;
        fs::rename(from, to, ec);
        if (ec) {
            Log::Error("Remote table ", table.file, " could not be moved into the cache: ", ec.message());
            co_return;
        }
    }
    std::error_code ec;
    fs::remove_all(fs::path(*StagingFile("date")).parent_path(), ec);
    GameManager::UpdateLastLevelDate(date);
    Log::Info("Remote tables of ", date.ToString(), " cached; they take effect at the next start");
}

}  // namespace tw
