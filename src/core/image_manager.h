#pragma once
// ImageManager: the game's sprite atlases, picked by the atlas names the image
// tables write ("IngameEnemy", "IngameChallenge3") or by a costume's atlas
// index, and the sprites inside them by name or by a numbered name prefix.
// Everything is static and reads the single instance in the scene.
//
// An atlas setting names a folder of the packaged assets and is loaded the
// first time something asks for it, from the build's packed form beside the
// folder when there is one (SpriteAtlas::Load): every costume atlas at
// start-up would still cost memory, and a bout needs only a few of them.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/single_instance.h"
#include "engine/sprite.h"
#include "engine/sprite_atlas.h"

namespace tw {

// One atlas of the settings. Copies share the loaded atlas.
class AtlasSetting {
public:
    AtlasSetting() = default;  // no atlas
    explicit AtlasSetting(std::string folder);

    // The atlas, loaded on the first call; nullptr when there is none or its
    // folder cannot be read (logged once).
    const SpriteAtlas* Get() const;
    const std::string& Folder() const;

private:
    struct Slot {
        std::string folder;
        std::unique_ptr<SpriteAtlas> atlas;
        bool tried = false;
    };
    std::shared_ptr<Slot> slot_;
};

// An indexed list of atlas settings (challenge, dress and weapon atlases).
class AtlasList {
public:
    AtlasList() = default;
    AtlasList(std::string name, std::vector<AtlasSetting> atlases) : name_(std::move(name)), atlases_(std::move(atlases)) {}
    int Count() const { return static_cast<int>(atlases_.size()); }
    // nullptr, with a log line, for an index outside the list.
    const SpriteAtlas* operator[](int index) const;

private:
    std::string name_;
    std::vector<AtlasSetting> atlases_;
};

class ImageManager : public CloneableComponent<ImageManager>, public SingleInstance<ImageManager> {
public:
    // Figure frames carry their frame digit two characters after the prefix
    // ("enemy03" + "_0" + "2"); costume frames right after it ("dress07_" + "3").
    static constexpr int kFigureDigitOffset = 2;

    // The setting names are the scene's; the properties below spell "Sprite".
    struct Settings {
        AtlasSetting enemySprieAtlas;
        AtlasSetting infiniteSprieAtlas;
        AtlasSetting commonSprieAtlas;
        std::vector<AtlasSetting> challengeSpriteAtlasList;  // challenge n at index n - 1
        AtlasSetting iconSprieAtlas;
        std::vector<AtlasSetting> dressSprieAtlasList;   // by CostumeImageInfo.AtlasIndex
        std::vector<AtlasSetting> weaponSprieAtlasList;  // by CostumeImageInfo.AtlasIndex
    };
    // An atlases folder (by default the packaged assets' "atlases"): one
    // folder per atlas, named as the tables name it; the dress and weapon
    // lists take "Dress0", "Dress1", ... (and "Weapon0", ...) for as long as
    // such folders or their packed forms exist.
    static Settings DefaultSettings();
    static Settings DefaultSettings(const std::string& atlasesFolder);

    explicit ImageManager(Settings settings = DefaultSettings(), std::string screenAtlases = {});
    ~ImageManager() override;

    // The atlas for an atlas name of the image tables; nullptr (logged) for
    // any other name.
    static const SpriteAtlas* GetSpriteAtlas(std::string_view name);
    // The sprite of that name; nullptr (logged) when the atlas lacks it.
    static const Sprite* GetSprite(const SpriteAtlas* atlas, std::string_view name);
    // The numbered sprites of a prefix: the one whose digit, digitOffset
    // characters after the prefix, is d goes into slot d - 1 (a later one in
    // name order replaces an earlier one). A digit outside 1 to count is
    // ignored with a log line; slots without a sprite stay nullptr.
    static std::vector<const Sprite*> GetSprites(const SpriteAtlas* atlas, std::string_view prefix, int count,
                                                 int digitOffset = 0);

    static const SpriteAtlas* EnemySpriteAtlas();
    static const SpriteAtlas* InfiniteSpriteAtlas();
    static const SpriteAtlas* CommonSpriteAtlas();
    // A sprite of the common atlas; nullptr (logged) when missing.
    static const Sprite* CommonSprite(std::string_view name) { return GetSprite(CommonSpriteAtlas(), name); }
    static AtlasList ChallengeSpriteAtlasList();
    static const SpriteAtlas* IconSpriteAtlas();
    static AtlasList DressSpriteAtlasList();
    static AtlasList WeaponSpriteAtlasList();
    // A screen's own art ("Attendance", "Capsule"): the atlas folder of that
    // name beside the tables' atlases, loaded on first use. Copies of the
    // setting share the loaded atlas, so screens that hold one keep their
    // sprites alive, and two screens of one atlas load it once.
    static AtlasSetting ScreenAtlas(std::string_view name);
    // The manager's copy of it; nullptr (logged once) when there is none or
    // no manager.
    static const SpriteAtlas* ScreenSpriteAtlas(std::string_view name);

    void Awake() override;
    void OnDestroy() override;

    Settings settings;
    // Where the screens' atlases are looked for (by default the packaged assets' "atlases").
    std::string screenAtlasesFolder;

private:
    static const SpriteAtlas* Held(std::string_view what, AtlasSetting Settings::*setting);
    static AtlasList HeldList(std::string_view what, std::vector<AtlasSetting> Settings::*list);
    // Logs a content problem once per run of this instance, not once per lookup.
    void ReportOnce(const std::string& message);
    std::set<std::string, std::less<>> reported_;
    std::map<std::string, AtlasSetting, std::less<>> screenAtlases_;
};

}  // namespace tw
