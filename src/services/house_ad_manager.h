#pragma once
// The catalogue of the maker's other apps that the game promotes: the grid
// of the more-games screen and the native card of the title. Each is a
// version file and a tab-separated data file in the web folder; the data is
// downloaded only when the version's date is newer than the stored one, kept
// in the cache folder, parsed, and the installed apps marked. The native card
// rotates through its list by show and click counters.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/single_instance.h"
#include "engine/component.h"
#include "engine/routine.h"

namespace tw {

class LoadedImage;
class SpriteCache;
class VideoPlayer;

struct HouseAdPopupEntry {
    std::string package;
    std::string storeUrl;
    std::string column3, column4;  // kept, not used
    bool isNew = false;
    std::string empty1, empty2;
    std::string iconFile;  // a name in the icon folder, or a full address
    bool installed = false;
};

struct HouseAdNativeEntry {
    std::string package;
    std::string storeUrl;
    std::string column3, column4;  // kept, not used
    std::string videoFile;
    std::string imageFile;
    std::string gameName;
    std::string info;
    bool installed = false;
};

// Where a media file named in an entry comes from and where it is cached.
struct HouseAdMedia {
    std::string url;
    std::string cachePath;
};

class HouseAdManager : public CloneableComponent<HouseAdManager>, public SingleInstance<HouseAdManager> {
public:
    struct Settings {
        std::string popupVersionTextFile = "more_games_version.txt";
        std::string popupDataTextFile = "more_games.txt";
        std::string nativeVersionTextFile = "native_version.txt";
        std::string nativeDataTextFile = "native.txt";
        int defaultShowNum = 3;
        int clickedShowNum = 6;
    };
    // Prefix of an application id written without its maker part.
    static constexpr std::string_view kPackagePrefix = "com.velliport.";
    // The store's details page of an id.
    static constexpr std::string_view kStoreDetailsUrl = "https://play.google.com/store/apps/details?id=";
    // Decoded icons kept at once.
    static constexpr size_t kIconCacheSize = 48;

    HouseAdManager() = default;
    explicit HouseAdManager(const Settings& s) : settings(s) {}
    HouseAdManager(const HouseAdManager& other) : CloneableComponent<HouseAdManager>(other), settings(other.settings) {}

    Settings settings;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // ---- The catalogue's state ------------------------------------------------------
    static inline std::string PopupIconFolderUrl;
    static inline std::string PopupVideoFolderUrl;
    static inline bool HaveToShowPopup = true;
    static inline std::vector<HouseAdPopupEntry> PopupImageDatas;
    static inline bool ExistNotInstalledPopupImage = false;
    static inline bool LoadedPopupData = false;

    static inline std::string NativeIconFolderUrl;
    static inline std::string NativeVideoFolderUrl;
    static inline bool HaveToShowNativeVideo = false;
    static inline bool HaveToShowNativeImage = false;
    static inline std::vector<HouseAdNativeEntry> NativeBoostDatas;
    static inline std::vector<HouseAdNativeEntry> NativeNormalDatas;
    static inline bool HaveToShowNativeBoost = false;
    static inline bool HaveToShowNativeNormal = false;
    static inline bool LoadedNativeData = false;

    // Back to the state at creation (tests, a second scene).
    static void ResetCatalogue();

    // Parse a data file into the state above (installed apps asked of the device).
    static void ParsePopupData(std::string_view text);
    static void ParseNativeData(std::string_view text);

    // The id with the maker's prefix when the catalogue left it out (the grid
    // tests for "com.", the native list for any "."); the store link kept
    // when it is an https address, else the store's page of the id.
    static std::string CompletePackage(std::string_view id, bool gridRule);
    static std::string CompleteStoreUrl(std::string_view link, std::string_view package);
    // Store links open only as https or the store's own market:// pages.
    static bool IsAllowedStoreLink(std::string_view link);
    // Opens an allowed store link; anything else is logged and left.
    static void OpenStoreLink(std::string_view link);

    // A media name of an entry as an address and a cache path in the media
    // folder of the cache (kMediaFolder), apart from the catalogue files so
    // that no media name can replace one; nothing (logged) when the address
    // may not be fetched or the name is no safe file name.
    static std::optional<HouseAdMedia> MediaFor(std::string_view folderUrl, std::string_view file);
    static constexpr std::string_view kMediaFolder = "promo_media";
    // A catalogue file's cache path (in the cache folder itself); with a
    // folder, a media file's path in that folder of the cache.
    static std::optional<std::string> CachePath(std::string_view fileName, std::string_view folder = {});

    // The grid and native catalogue files.
    std::string PopupUrl(std::string_view file) const;
    std::string NativeUrl(std::string_view file) const;

    // Picks the native app to show (rotating by the counters), starts loading
    // its video into video or its picture into image, and hands back its store
    // link, name and info text; returns its index.
    static int LoadNativeData(VideoPlayer* video, LoadedImage* image, std::string& storeUrl, std::string& gameName,
                              std::string& info, bool& reload);

    // Starts loading a picture of the folder (cached, else downloaded) into
    // image; loaded is called once it shows. failed, when given, is called
    // once when the picture does not decode (the loader goes on trying, and
    // loaded may still come later). Nothing happens, and false comes back,
    // for an entry whose name is refused.
    static bool LoadImage(std::string_view folderUrl, std::string_view file, LoadedImage& image,
                          std::function<void()> loaded, std::function<void()> failed = {});
    // A grid icon (the grid's icon folder).
    static bool LoadIcon(std::string_view iconFile, LoadedImage& image, std::function<void()> loaded,
                         std::function<void()> failed = {}) {
        return LoadImage(PopupIconFolderUrl, iconFile, image, std::move(loaded), std::move(failed));
    }

    // The decoded icons and pictures.
    static SpriteCache& Icons();

    // The refreshes, public for tests that run one on its own.
    Routine UpdatePopupDataRoutine();
    Routine UpdateNativeDataRoutine();

private:
    Routine UpdateDataRoutine(std::string versionUrl, std::string dataUrl, std::string dataFile, bool grid);
    void LoadCachedNativeData();
};

}  // namespace tw
