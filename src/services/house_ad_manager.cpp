/*
 * Fetches, parses and serves two lists of promoted apps, a grid and a native list, held in static
 * state that views can read without the component. Awake claims the single instance and clears
 * that state; Start launches one refresh routine per list. A refresh compares the remote version
 * date with the stored one, takes the text from the cache or the web, runs the list's parser and
 * then sets its loaded flag. LoadImage and LoadNativeData turn entry names into checked addresses
 * and cache paths through MediaFor, and load on the GameManager's routines.
 */
#include "services/house_ad_manager.h"

#include <algorithm>
#include <cctype>

#include "core/game_manager.h"
#include "core/text_split.h"
#include "engine/device.h"
#include "engine/files.h"
#include "engine/loaded_image.h"
#include "engine/log.h"
#include "engine/sprite_cache.h"
#include "engine/web_request.h"
#include "platform/video_player.h"
#include "services/banner_box.h"

namespace tw {
namespace {

constexpr int kOldestVideoApiLevel = 20;  // this level and older play no video

// The cells are views into unixText, so the caller must keep that string alive and unchanged while
// it uses the rows.
std::vector<std::vector<std::string_view>> Rows(const std::string& unixText) {
    std::vector<std::vector<std::string_view>> rows;
    for (std::string_view line : SplitText(unixText, '\n')) rows.push_back(SplitText(line, '\t'));
    return rows;
}

// Drops a carriage return only when a line feed follows, so the last cell of a row carries no
// stray character with either line ending. A lone carriage return stays.
std::string UnixLines(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) out.push_back(text[i]);
    return out;
}

// A missing line or column reads as an empty cell, so a truncated file gives empty folder
// addresses and false flags instead of an out-of-range read.
std::string_view Column(const std::vector<std::vector<std::string_view>>& rows, size_t line, size_t column) {
    if (line >= rows.size() || column >= rows[line].size()) return {};
    return rows[line][column];
}

// Only a lower-case y counts: "yes" is true, "Yes" and an empty cell are false.
bool StartsWithY(std::string_view text) { return !text.empty() && text.front() == 'y'; }

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               // The casts matter because std::tolower is undefined for negative char values.
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

// Works on unsigned bytes, so values above 127 still give valid indexes into kHex. A space, 0x20,
// becomes %20: the high four bits are 2 and the low four are 0.
std::string PercentEncoded(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '.' || c == '_' || c == '-') {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 15]);
        }
    }
    return out;
}

// An unreadable system level counts as not too old, so the video is not ruled out.
bool VideoTooOld() {
    int level = 0;
    return GameManager::GetAndroidVersionNum(level) && level <= kOldestVideoApiLevel;
}

// Reads cells 1 to 8 unchecked, so the row must have at least nine; ParseNativeData skips shorter
// ones first. The package is completed before the link and the installed test because both use it.
HouseAdNativeEntry NativeEntry(const std::vector<std::string_view>& row) {
    HouseAdNativeEntry e;
    e.package = HouseAdManager::CompletePackage(row[1], false);
    e.storeUrl = HouseAdManager::CompleteStoreUrl(row[2], e.package);
    e.column3 = row[3];
    e.column4 = row[4];
    e.videoFile = row[5];
    e.imageFile = row[6];
    e.gameName = row[7];
    e.info = row[8];
    e.installed = GameManager::IsPackageInstalled(e.package);
    return e;
}

}  // namespace

// ---- Life -------------------------------------------------------------------------------

void HouseAdManager::Awake() {
    // A duplicate must leave before the reset, or it would wipe the catalogue of the instance
    // already running.
    if (!ClaimInstance("cross-promotion catalogue")) return;
    ResetCatalogue();
    // The banner boxes leave the network banner alone while the video banner is due.
    BannerBox::houseAdVideoReady = [] { return HaveToShowNativeVideo && LoadedNativeData; };
}

void HouseAdManager::Start() {
    if (instance != this) return;
    // Offline, the native list comes from the cache at once, while the grid waits for its routine
    // to find a connection. This comes before the domain test, so the cached list is available
    // without a web folder too.
    if (!GameManager::InternetEnabled()) LoadCachedNativeData();
    // No web folder: nothing is fetched and the views keep their fallbacks.
    if (GameManager::Domain().empty()) return;
    StartRoutine(UpdatePopupDataRoutine());
    StartRoutine(UpdateNativeDataRoutine());
}

void HouseAdManager::OnDestroy() {
    // Only the owner tears down; a duplicate's end must not unhook the callback or empty the icon
    // cache the first instance still uses.
    if (instance != this) return;
    BannerBox::houseAdVideoReady = nullptr;
    Icons().Clear();
    ReleaseInstance();
}

// Static state outlives the component and its scene, so without this a new scene would start with
// the earlier entries and loaded flags.
void HouseAdManager::ResetCatalogue() {
    PopupIconFolderUrl.clear();
    PopupVideoFolderUrl.clear();
    HaveToShowPopup = true;
    PopupImageDatas.clear();
    ExistNotInstalledPopupImage = false;
    LoadedPopupData = false;
    NativeIconFolderUrl.clear();
    NativeVideoFolderUrl.clear();
    HaveToShowNativeVideo = HaveToShowNativeImage = false;
    NativeBoostDatas.clear();
    NativeNormalDatas.clear();
    HaveToShowNativeBoost = HaveToShowNativeNormal = false;
    LoadedNativeData = false;
}

SpriteCache& HouseAdManager::Icons() {
    static SpriteCache cache(kIconCacheSize);
    return cache;
}

// ---- Names, addresses, links ------------------------------------------------------------

std::string HouseAdManager::CompletePackage(std::string_view id, bool gridRule) {
    // The two rules differ for an id such as "org.puzzle": the grid finds no "com." and adds the
    // prefix, the native list finds a dot and keeps it.
    const bool complete = gridRule ? id.find("com.") != std::string_view::npos : id.find('.') != std::string_view::npos;
    return complete ? std::string(id) : Concat(kPackagePrefix, id);
}

std::string HouseAdManager::CompleteStoreUrl(std::string_view link, std::string_view package) {
    if (link.find("http") != std::string_view::npos) {
        if (StartsWithNoCase(link, "https://")) return std::string(link);
        Log::RepeatedWarning("store link not https", "Cross-promotion: store link '",
                             WebRequest::AddressForLog(std::string(link)),
                             "' is not https; the store's page of ", package, " is used");
    }
    // Encoding keeps characters such as & or # in an id from changing the rest of the address.
    return Concat(kStoreDetailsUrl, PercentEncoded(package));
}

bool HouseAdManager::IsAllowedStoreLink(std::string_view link) {
    return (StartsWithNoCase(link, "https://") && link.size() > 8) ||
           (StartsWithNoCase(link, "market://") && link.size() > 9);
}

void HouseAdManager::OpenStoreLink(std::string_view link) {
    if (!IsAllowedStoreLink(link)) {
        Log::Warning("Cross-promotion: store link '", WebRequest::AddressForLog(std::string(link)),
                     "' not opened: only https and market:// pages");
        return;
    }
    Device::OpenURL(link);
}

std::optional<std::string> HouseAdManager::CachePath(std::string_view fileName, std::string_view folder) {
    // There are two gates: the bare name must pass SafeFileName, then the joined path must still
    // lie inside the cache folder, which covers the folder argument as well.
    const std::optional<std::string> safe = Files::SafeFileName(fileName);
    if (!safe) {
        Log::RepeatedWarning("unsafe media name", "Cross-promotion: '", fileName, "' is no safe file name; skipped");
        return std::nullopt;
    }
    std::optional<std::string> path =
        Files::PathInside(Files::CacheFolder(), folder.empty() ? *safe : Concat(folder, "/", *safe));
    if (!path)
        Log::RepeatedWarning("media outside the cache", "Cross-promotion: '", fileName,
                             "' leaves the cache folder; skipped");
    return path;
}

std::optional<HouseAdMedia> HouseAdManager::MediaFor(std::string_view folderUrl, std::string_view file) {
    HouseAdMedia media;
    std::string_view cacheName = file;
    // A full address is cached under the part after its last slash, so one ending in /v/a.mp4
    // becomes a.mp4. A plain name is joined to the folder address and serves as its own cache
    // name.
    if (file.find("http") != std::string_view::npos) {
        media.url = std::string(file);
        cacheName = file.substr(file.rfind('/') + 1);  // npos + 1 is 0: the whole name
    } else {
        media.url = Concat(folderUrl, "/", file);
    }
    // The finished address is tested rather than the cell, because the folder address comes from
    // the catalogue file as well.
    if (!GameManager::IsAllowedRemoteUrl(media.url)) {
        Log::RepeatedWarning("media not https", "Cross-promotion: '", WebRequest::AddressForLog(media.url),
                             "' is not an https address; skipped");
        return std::nullopt;
    }
    std::optional<std::string> path = CachePath(cacheName, kMediaFolder);
    if (!path) return std::nullopt;
    media.cachePath = std::move(*path);
    return media;
}

std::string HouseAdManager::PopupUrl(std::string_view file) const {
    return Concat(GameManager::Domain(), "/", GameManager::ControllerFolder(), "/", file);
}

std::string HouseAdManager::NativeUrl(std::string_view file) const { return GameManager::WebFolderUrl(file); }

// ---- Parsing ----------------------------------------------------------------------------

void HouseAdManager::ParsePopupData(std::string_view text) {
    const Log::RepeatSummary oneLinePerKind;
    const std::string unix = UnixLines(text);
    const auto rows = Rows(unix);
    // The first three lines carry their value in column 1.
    PopupIconFolderUrl = Column(rows, 0, 1);
    PopupVideoFolderUrl = Column(rows, 1, 1);
    HaveToShowPopup = StartsWithY(Column(rows, 2, 1));
    PopupImageDatas.clear();
    ExistNotInstalledPopupImage = false;
    for (size_t line = 4; line < rows.size(); ++line) {
        const auto& row = rows[line];
        if (row.size() < 4 || row[1].empty()) break;
        // Four to six cells also end the list, but with a warning, because the code below reads up
        // to cell 6.
        if (row.size() < 7) {
            Log::Warning("Cross-promotion grid: line ", line + 1, " has ", row.size(), " columns, not 7; the list ends");
            break;
        }
        HouseAdPopupEntry e;
        e.package = CompletePackage(row[1], true);
        e.storeUrl = CompleteStoreUrl(row[2], e.package);
        e.column3 = row[3];
        e.column4 = row[4];
        e.isNew = StartsWithY(row[5]);
        e.iconFile = row[6];
        e.installed = GameManager::IsPackageInstalled(e.package);
        if (!e.installed) ExistNotInstalledPopupImage = true;
        PopupImageDatas.push_back(std::move(e));
    }
    // With nothing left to install, an empty list included, the popup is off even if the file says
    // y.
    if (!ExistNotInstalledPopupImage) HaveToShowPopup = false;
}

void HouseAdManager::ParseNativeData(std::string_view text) {
    const Log::RepeatSummary oneLinePerKind;
    const std::string unix = UnixLines(text);
    const auto rows = Rows(unix);
    NativeIconFolderUrl = Column(rows, 0, 1);
    NativeVideoFolderUrl = Column(rows, 1, 1);
    // On a system too old for video the flag stays false whatever the file says, so LoadNativeData
    // takes the picture branch.
    HaveToShowNativeVideo = StartsWithY(Column(rows, 2, 1)) && !VideoTooOld();
    HaveToShowNativeImage = StartsWithY(Column(rows, 3, 1));
    NativeBoostDatas.clear();
    NativeNormalDatas.clear();
    // Line 4 heads the boost rows; the first row with an empty id heads the normal rows.
    std::vector<HouseAdNativeEntry>* section = &NativeBoostDatas;
    for (size_t line = 5; line < rows.size(); ++line) {
        const auto& row = rows[line];
        if (Column(rows, line, 1).empty()) {
            if (section == &NativeNormalDatas) break;
            section = &NativeNormalDatas;
            continue;
        }
        // Unlike in the grid, a short row costs only itself, and the rows after it are still read.
        if (row.size() < 9) {
            Log::RepeatedWarning("native row too short", "Cross-promotion native list: line ", line + 1, " has ",
                                 row.size(), " columns, not 9; skipped");
            continue;
        }
        section->push_back(NativeEntry(row));
    }
    auto anyMissing = [](const std::vector<HouseAdNativeEntry>& list) {
        return std::any_of(list.begin(), list.end(), [](const HouseAdNativeEntry& e) { return !e.installed; });
    };
    // LoadNativeData prefers the boost list while this is true. The installed marks date from this
    // parse, so a later install changes the choice only at the next one.
    HaveToShowNativeBoost = anyMissing(NativeBoostDatas);
    HaveToShowNativeNormal = anyMissing(NativeNormalDatas);
}

// ---- Refresh ----------------------------------------------------------------------------

Routine HouseAdManager::UpdatePopupDataRoutine() {
    return UpdateDataRoutine(PopupUrl(settings.popupVersionTextFile), PopupUrl(settings.popupDataTextFile),
                             settings.popupDataTextFile, true);
}

Routine HouseAdManager::UpdateNativeDataRoutine() {
    return UpdateDataRoutine(NativeUrl(settings.nativeVersionTextFile), NativeUrl(settings.nativeDataTextFile),
                             settings.nativeDataTextFile, false);
}

// The strings are taken by value so that they live in the coroutine's frame; references to the
// callers' temporaries would dangle after the first wait.
Routine HouseAdManager::UpdateDataRoutine(std::string versionUrl, std::string dataUrl, std::string dataFile,
                                          bool grid) {
    while (!GameManager::InternetEnabled()) co_await Wait::Realtime(1);
    const std::optional<std::string> cachePath = CachePath(dataFile);
    if (!cachePath) co_return;

    // Shared ownership keeps the buffer alive for both this routine and the loading one that fills
    // it.
    auto version = std::make_shared<std::string>();
    co_await GameManager::LoadWebTextRoutine(version, versionUrl);
    if (version->empty()) co_return;  // an address we do not fetch (logged)
    const std::optional<DateTime> date = GameManager::GetDateTime(*version);
    if (!date) {
        Log::Warning("Cross-promotion: version file ", WebRequest::AddressForLog(versionUrl),
                     " holds no date; the catalogue stays unloaded");
        co_return;
    }
    // The grid flag selects the parser and the loaded flag together; the flag is set last, so it
    // does not announce a list that is still unparsed.
    auto parse = [grid](const std::string& text) {
        if (grid) {
            ParsePopupData(text);
            LoadedPopupData = true;
        } else {
            ParseNativeData(text);
            LoadedNativeData = true;
        }
    };
    // An unchanged date saves the download only if the cached file can be read. Otherwise the code
    // falls through and fetches the data regardless of the date.
    const bool newer = grid ? GameManager::IsUpdatedHouseAdPopup(*date) : GameManager::IsUpdatedHouseAdNative(*date);
    if (!newer)
        if (std::optional<std::string> cached = Files::ReadAll(*cachePath)) {
            parse(*cached);
            co_return;
        }
    auto data = std::make_shared<std::string>();
    co_await GameManager::LoadWebTextRoutine(data, dataUrl);
    // An empty result leaves the cache, the stored date and the present catalogue untouched.
    if (data->empty()) co_return;
    // The date is stored once its data is in the cache, so a download cut
    // short is fetched again at the next start.
    if (Files::WriteAllAtomic(*cachePath, *data)) {
        if (grid)
            GameManager::UpdateLastHouseAdPopupDate(*date);
        else
            GameManager::UpdateLastHouseAdNativeDate(*date);
    }
    // This runs even when the cache write failed, so the list works in this session.
    parse(*data);
}

// No date is checked here. If a connection comes later, the native refresh parses again and
// replaces these entries; without a cached file the loaded flag stays unset.
void HouseAdManager::LoadCachedNativeData() {
    const std::optional<std::string> path = CachePath(settings.nativeDataTextFile);
    if (!path) return;
    if (std::optional<std::string> cached = Files::ReadAll(*path)) {
        ParseNativeData(*cached);
        LoadedNativeData = true;
    }
}

// ---- Media ------------------------------------------------------------------------------

bool HouseAdManager::LoadImage(std::string_view folderUrl, std::string_view file, LoadedImage& image,
                               std::function<void()> loaded, std::function<void()> failed) {
    // The GameManager runs the routine, so without one nothing can load and the caller gets false.
    if (!GameManager::instance) return false;
    const std::optional<HouseAdMedia> media = MediaFor(folderUrl, file);
    if (!media) return false;
    GameManager::instance->StartRoutine(GameManager::LoadCachedWebImageRoutine(
        media->cachePath, media->url,
        [watch = image.Watch(), target = &image, key = media->cachePath, loaded, failed](const std::string& bytes) {
            // The download can outlast the image, and target is a plain pointer, so the watch must
            // be tested before it is used.
            if (watch.expired()) return;
            std::shared_ptr<const SpriteAtlas> atlas = Icons().FromBytes(key, bytes);
            // Bytes that do not decode leave the image's present picture in place.
            if (!atlas) {  // logged
                if (failed) failed();
                return;
            }
            target->Set(std::move(atlas));
            if (loaded) loaded();
        },
        [watch = image.Watch(), failed] {
            if (!watch.expired() && failed) failed();
        }));
    // True means that loading has started, not that a picture will arrive.
    return true;
}

// Reload works in both directions: the caller sets it to demand a load, and it comes back false
// once an entry has been handed over. When it is false and no rotation is due, the link and texts
// are left as the caller has them.
int HouseAdManager::LoadNativeData(VideoPlayer* video, LoadedImage* image, std::string& storeUrl,
                                   std::string& gameName, std::string& info, bool& reload) {
    // These early returns leave reload untouched, so a caller that passed true asks again at its
    // next show.
    if ((HaveToShowNativeBoost && NativeBoostDatas.empty()) || (HaveToShowNativeNormal && NativeNormalDatas.empty()))
        return 0;
    std::vector<HouseAdNativeEntry>& list = HaveToShowNativeBoost ? NativeBoostDatas : NativeNormalDatas;
    if (list.empty()) return 0;
    // Adding count before the second modulo also handles negative values: with 3 entries, a stored
    // 7 gives 1 and -1 gives 2.
    const int count = static_cast<int>(list.size());
    // A stored index from a longer catalogue is brought into range.
    int index = ((GameManager::NativeIndex() % count) + count) % count;
    const int shows = GameManager::NativeShowNum();
    const bool clicked = GameManager::NativeClicked();
    // Without an instance the limits come from a default Settings, so the static call still works.
    const int showNum = instance ? (clicked ? instance->settings.clickedShowNum : instance->settings.defaultShowNum)
                                 : (clicked ? Settings{}.clickedShowNum : Settings{}.defaultShowNum);
    // With the default limit of 3 and a counter starting at 0, calls that see 0, 1 and 2 keep the
    // app and the one that sees 3 moves on. A tap raises the limit to 6.
    if (shows >= showNum) {
        GameManager::SetNativeShowNum(0);
        // The tap is cleared with the counter, so the longer run applies to the tapped app and not
        // to its successor.
        GameManager::SetNativeClicked(false);
        // Past the installed apps; a list of installed apps only stops after one round.
        for (int step = 0; step < count; ++step) {
            // With four entries, index 1 and only entry 2 installed, the loop steps to 2 and stops
            // at 3. If all four are installed, it ends back at 1.
            index = (index + 1) % count;
            if (!list[static_cast<size_t>(index)].installed) break;
        }
        GameManager::SetNativeIndex(index);
        // The new app must be loaded even if the caller still holds the previous one.
        reload = true;
    } else if (!reload) {
        return index;
    }
    const HouseAdNativeEntry& entry = list[static_cast<size_t>(index)];
    // Media needs the GameManager's routines, but the link and texts below are handed back without
    // it, and also when MediaFor refuses the name.
    if (GameManager::instance) {
        if (HaveToShowNativeVideo && video) {
            if (auto media = MediaFor(NativeVideoFolderUrl, entry.videoFile))
                GameManager::instance->StartRoutine(GameManager::LoadCachedWebVideoRoutine(
                    media->cachePath, media->url,
                    [watch = video->Watch(), video](const std::string& path) {
                        // The video component may be gone by the time its file is ready.
                        if (!watch.expired()) video->SetUrl(path);
                    }));
        } else if (!HaveToShowNativeVideo && image) {
            LoadImage(NativeIconFolderUrl, entry.imageFile, *image, nullptr);
        }
    }
    storeUrl = entry.storeUrl;
    gameName = entry.gameName;
    info = entry.info;
    // Cleared so that further shows of the same app do not start the same load again.
    reload = false;
    return index;
}

}  // namespace tw
