// The remote refresh of the level and pattern tables. The cache holds each
// table's text as downloaded; it is read back through the same checked
// parser as the built-in table, so a damaged or hostile cache file is
// refused whole (and removed) and the built-in table stays.
//
// A refresh downloads into a staging folder beside the cache. When all of
// its tables landed and parsed, one atomic step commits the set: a manifest
// (the date, each file's size and hash) written last into the staging
// folder. Only then do the tables move into place, then the date, then the
// manifest; a start that finds a committed staging folder finishes the move
// first, so a cut between the renames never leaves a mixed set. A refresh cut
// before its commit keeps what it staged, and the next start, finding the
// server's date still newer, goes on from there.
//
// The cached-table load uses the refreshed tables only as a whole set: every
// one present, parsed and matching the cache's manifest. Anything less (a
// cache of an older build without a manifest, a removed or damaged file) is
// dropped whole, and the stored date goes back to the built-in one so the
// next online start fetches the set again.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <system_error>

#include "core/data_manager.h"
#include "core/data_manager_component.h"
#include "core/game_manager.h"
#include "core/number_text.h"
#include "core/text_split.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/web_request.h"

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

constexpr std::string_view kManifest = "set.manifest";

std::string Fingerprint(std::string_view text) {
    std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
    for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return Concat(text.size(), ":", hex);
}

// What a manifest says: the date of the set and each file's fingerprint.
struct Manifest {
    DateTime date;
    std::map<std::string, std::string, std::less<>> files;
};

std::string ManifestText(const DateTime& date, const std::map<std::string, std::string, std::less<>>& files) {
    std::string text = DateText(date);
    for (const auto& [file, fingerprint] : files) text += Concat("\n", file, "\t", fingerprint);
    return text;
}

std::optional<Manifest> ReadManifest(const std::optional<std::string>& path) {
    const std::optional<std::string> text = path ? Files::ReadAll(*path) : std::nullopt;
    if (!text) return std::nullopt;
    const std::vector<std::string_view> lines = SplitText(*text, '\n');
    const std::vector<std::string_view> date = SplitText(lines[0], '.');
    Manifest m;
    if (date.size() != 4) return std::nullopt;
    int* parts[] = {&m.date.year, &m.date.month, &m.date.day, &m.date.hour};
    for (std::size_t i = 0; i < 4; ++i) {
        const std::optional<int> v = NumberText::ParseInt(date[i]);
        if (!v) return std::nullopt;
        *parts[i] = *v;
    }
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::vector<std::string_view> cells = SplitText(lines[i], '\t');
        // Only the refreshed tables' own names: a manifest moves nothing else.
        const bool known = std::any_of(kTables.begin(), kTables.end(), [&](const RemoteTable& t) {
            return t.refreshed && cells[0] == t.file;
        });
        if (cells.size() != 2 || !known) return std::nullopt;
        m.files.emplace(std::string(cells[0]), std::string(cells[1]));
    }
    return m;
}

// A write cut short leaves "<file>.tmp" behind; nothing reads those.
void RemoveStaleTemporaries(const std::optional<std::string>& inFolderOf) {
    if (!inFolderOf) return;
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(*inFolderOf).parent_path(), ec)) {
        if (entry.is_regular_file(ec) && entry.path().extension() == ".tmp") fs::remove(entry.path(), ec);
    }
}

// Moves a committed staging folder's tables into place, then stores its date
// and moves its manifest. Each step can be done again, so a start that finds
// the staging folder's manifest simply runs this again.
bool MoveCommittedSet() {
    const std::optional<std::string> staged = StagingFile(kManifest);
    const std::optional<Manifest> manifest = ReadManifest(staged);
    const std::optional<std::string> cached = DataManagerComponent::CacheFile(kManifest);
    if (!manifest || !cached) return false;
    GameManager::FindAndCreateFolder(*cached);
    std::error_code ec;
    for (const auto& [file, fingerprint] : manifest->files) {
        const std::optional<std::string> from = StagingFile(file);
        const std::optional<std::string> to = DataManagerComponent::CacheFile(file);
        if (!from || !to) return false;
        if (!fs::exists(*from, ec)) continue;  // moved before a cut
        fs::rename(*from, *to, ec);
        if (ec) {
            Log::Error("Remote table ", file, " could not be moved into the cache: ", ec.message(),
                       "; the move is finished at the next start");
            return false;
        }
    }
    GameManager::UpdateLastLevelDate(manifest->date);
    fs::rename(*staged, *cached, ec);
    if (ec) {
        Log::Error("Remote tables: the manifest could not be moved into the cache: ", ec.message());
        return false;
    }
    fs::remove_all(fs::path(*staged).parent_path(), ec);
    return true;
}

// The refreshed tables' cached texts when they are one whole set: every one
// present, matching the manifest and parsing. Otherwise nothing, with the
// reason in the log.
std::optional<std::vector<std::string>> WholeCachedSet() {
    const std::optional<Manifest> manifest = ReadManifest(DataManagerComponent::CacheFile(kManifest));
    std::vector<std::string> texts;
    bool whole = true;
    for (const RemoteTable& table : kTables) {
        if (!table.refreshed) continue;
        const std::optional<std::string> path = DataManagerComponent::CacheFile(table.file);
        std::optional<std::string> text = path ? Files::ReadAll(*path) : std::nullopt;
        if (text && !table.parse(*text, false)) {
            Log::Error("Cached table ", table.file, " refused; the built-in tables stay and the file is removed");
            whole = false;
        } else if (!text || !manifest) {
            whole = false;
        } else if (const auto it = manifest->files.find(table.file);
                   it == manifest->files.end() || it->second != Fingerprint(*text)) {
            Log::Error("Cached table ", table.file, " is not the one its set was cached with");
            whole = false;
        }
        texts.push_back(text.value_or(""));
    }
    if (whole) return texts;
    return std::nullopt;
}

void RemoveCachedSet() {
    for (const RemoteTable& table : kTables) {
        if (table.refreshed) {
            if (auto path = DataManagerComponent::CacheFile(table.file)) Remove(*path);
        }
    }
    if (auto path = DataManagerComponent::CacheFile(kManifest)) Remove(*path);
}

}  // namespace

std::optional<std::string> DataManagerComponent::CacheFile(std::string_view file) {
    return Files::PathInside(Files::CacheFolder(), Concat(DataManager::dataFolder, "/", file));
}

void DataManagerComponent::Start() {
    if (!holdsTables_) return;
    RemoveStaleTemporaries(CacheFile(kManifest));
    RemoveStaleTemporaries(StagingFile(kManifest));
    // A refresh committed but cut before its tables were all in place.
    if (const auto staged = StagingFile(kManifest); staged && fs::exists(*staged)) MoveCommittedSet();
    StartRoutine(DateCheckRoutine());
    if (GameManager::DefaultDate() < GameManager::LastUpdateLevelDate()) StartRoutine(CachedTableLoadRoutine());
}

Routine DataManagerComponent::DownloadTable(std::string_view file, std::shared_ptr<std::optional<std::string>> text) {
    const std::string url = GameManager::WebFolderUrl(Concat(DataManager::dataFolder, "/", file));
    if (GameManager::Domain().empty() || !GameManager::IsAllowedRemoteUrl(url)) {
        Log::Warning("Remote table ", file, " not fetched: no https web folder (", WebRequest::AddressForLog(url), ")");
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
    if (const std::optional<std::vector<std::string>> set = WholeCachedSet()) {
        std::size_t next = 0;
        for (const RemoteTable& table : kTables) {
            if (table.refreshed) table.parse((*set)[next++], true);
        }
    } else {
        Log::Warning("Cached tables are not one whole set; the built-in tables stay and the set is fetched again");
        RemoveCachedSet();
        GameManager::UpdateLastLevelDate(GameManager::DefaultDate());
    }
    // The table the refresh leaves out is cached on its own, when first needed.
    for (const RemoteTable& table : kTables) {
        if (table.refreshed) continue;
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
    if (CommitStagedSet(date)) Log::Info("Remote tables of ", date.ToString(), " cached; they take effect at the next start");
}

bool DataManagerComponent::CommitStagedSet(const DateTime& date) {
    // Every table landed and parsed: the manifest commits the set, then it moves into place.
    std::map<std::string, std::string, std::less<>> files;
    for (const RemoteTable& table : kTables) {
        if (!table.refreshed) continue;
        const std::optional<std::string> staged = StagingFile(table.file);
        if (!staged) return false;
        files.emplace(table.file, Fingerprint(Files::ReadAll(*staged).value_or("")));
    }
    const std::optional<std::string> manifest = StagingFile(kManifest);
    return manifest && Files::WriteAllAtomic(*manifest, ManifestText(date, files)) && MoveCommittedSet();
}

bool DataManagerComponent::CacheTableSet(const DateTime& date, const std::map<std::string, std::string, std::less<>>& texts) {
    PrepareStaging(date);
    for (const RemoteTable& table : kTables) {
        const auto text = texts.find(table.file);
        const std::optional<std::string> path = table.refreshed ? StagingFile(table.file) : CacheFile(table.file);
        if (text == texts.end() || !path) return false;
        GameManager::FindAndCreateFolder(*path);
        if (!Files::WriteAllAtomic(*path, text->second)) return false;
    }
    return CommitStagedSet(date);
}

}  // namespace tw
