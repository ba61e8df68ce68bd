#pragma once
// The scene object that holds the content tables: creating it loads them
// (DataManager::Create), destroying it drops them. A second one stands aside.
//
// On its first frame it also starts the remote refresh of the level and
// pattern tables (data_manager_refresh.cpp): a date file in the game's web
// folder says when the server's copies were made; newer copies are
// downloaded into the cache folder and used from the next start on.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/date_time.h"
#include "engine/component.h"
#include "engine/routine.h"

namespace tw {

class DataManagerComponent : public CloneableComponent<DataManagerComponent> {
public:
    struct Settings {
        // The date file in the game's web folder.
        std::string dataVersionTextFile = "data_version.txt";
        // The folder of the tables, in the web folder and in the cache folder.
        std::string dataFolder = "tables";
    };

    DataManagerComponent() = default;
    explicit DataManagerComponent(Settings s) : settings(std::move(s)) {}
    // A copy holds nothing until it is created in a scene of its own.
    DataManagerComponent(const DataManagerComponent& other) : CloneableComponent(other), settings(other.settings) {}
    ~DataManagerComponent() override;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    bool HoldsTables() const { return holdsTables_; }

    Settings settings;

    // The cache file of a remote table ("Pattern.bytes"); nothing when the
    // folder setting would lead outside the cache folder.
    static std::optional<std::string> CacheFile(std::string_view file);
    // Caches a whole set of tables (file name -> text, every remote table) as
    // a refresh of that date does; false when any step fails. For tools and
    // benchmarks that start from a cached set.
    static bool CacheTableSet(const DateTime& date, const std::map<std::string, std::string, std::less<>>& texts);

private:
    static bool CommitStagedSet(const DateTime& date);
    void Release();
    Routine DateCheckRoutine();
    Routine CachedTableLoadRoutine();
    Routine RefreshRoutine(DateTime date);
    // The text at a web-folder table's address, once it has come; nothing
    // for an address that may not be fetched.
    static Routine DownloadTable(std::string_view file, std::shared_ptr<std::optional<std::string>> text);

    bool holdsTables_ = false;
};

}  // namespace tw
