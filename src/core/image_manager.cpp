/*
 * Finds sprite atlases by table name, by list index or by screen name, and picks sprites out of
 * them. The static getters go through the one claimed instance to an AtlasSetting, whose first Get
 * loads the atlas into a slot that every copy of the setting shares. The atlas pointers handed out
 * are owned by those slots, so they last only while some copy of the setting does. Failed lookups
 * give nullptr, an empty setting or empty slots, so callers must check before use.
 */
#include "core/image_manager.h"

#include <filesystem>
#include <system_error>

#include "core/number_text.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/resources.h"

namespace tw {

namespace {

constexpr std::string_view kChallengeAtlas = "IngameChallenge";
constexpr int kChallengeCount = 10;

// "Dress0", "Dress1", ... for as long as the folders or their packed forms exist.
std::vector<AtlasSetting> NumberedFolders(const std::string& atlases, std::string_view stem) {
    std::vector<AtlasSetting> list;
    // Counting stops at the first gap, which keeps list position equal to folder number: with
    // Dress0, Dress1 and Dress3 present, the list holds two entries and Dress3 is not reached.
    for (int i = 0;; ++i) {
        std::string folder = Concat(atlases, "/", stem, i);
        std::error_code ec;
        if (!std::filesystem::is_directory(folder, ec) && !std::filesystem::exists(SpriteAtlas::PackedIndexPath(folder), ec))
            break;
        list.emplace_back(std::move(folder));
    }
    return list;
}

ImageManager* Instance(std::string_view asking) {
    if (!ImageManager::instance) Log::Warning("ImageManager: no instance to ask for the ", asking, " atlas");
    return ImageManager::instance;
}

}  // namespace

AtlasSetting::AtlasSetting(std::string folder) : slot_(std::make_shared<Slot>()) { slot_->folder = std::move(folder); }

// Loading changes the shared slot and not the setting itself, so a const call can do it, and
// copies made before the load see its result as well.
const SpriteAtlas* AtlasSetting::Get() const {
    if (!slot_) return nullptr;
    if (!slot_->tried) {
        // Set before the load, so a folder that fails is tried once and later calls return nullptr
        // without going back to the disk.
        slot_->tried = true;
        slot_->atlas = SpriteAtlas::Load(slot_->folder);  // the build's packed form when there is one
    }
    return slot_->atlas.get();
}

const std::string& AtlasSetting::Folder() const {
    static const std::string none;
    return slot_ ? slot_->folder : none;
}

const SpriteAtlas* AtlasList::operator[](int index) const {
    if (index < 0 || index >= Count()) {
        Log::Warning("ImageManager: no atlas ", index, " in the ", name_, " list of ", Count());
        return nullptr;
    }
    return atlases_[index].Get();
}


ImageManager::Settings ImageManager::DefaultSettings() { return DefaultSettings(Resources::PathOf("atlases")); }

ImageManager::Settings ImageManager::DefaultSettings(const std::string& atlasesFolder) {
    // Only builds paths; no atlas is read until its setting is first asked for.
    auto folder = [&](std::string_view name) { return AtlasSetting(Concat(atlasesFolder, "/", name)); };
    Settings s;
    s.enemySprieAtlas = folder("IngameEnemy");
    s.infiniteSprieAtlas = folder("IngameInfinite");
    s.commonSprieAtlas = folder("IngameCommon");
    for (int n = 1; n <= kChallengeCount; ++n) s.challengeSpriteAtlasList.push_back(folder(Concat(kChallengeAtlas, n)));
    s.iconSprieAtlas = folder("Icon");
    s.dressSprieAtlasList = NumberedFolders(atlasesFolder, "Dress");
    s.weaponSprieAtlasList = NumberedFolders(atlasesFolder, "Weapon");
    return s;
}

ImageManager::ImageManager(Settings settings, std::string screenAtlases)
    : settings(std::move(settings)),
      screenAtlasesFolder(screenAtlases.empty() ? Resources::PathOf("atlases") : std::move(screenAtlases)) {}

AtlasSetting ImageManager::ScreenAtlas(std::string_view name) {
    // The name becomes part of a path, so it is checked before any use. A refused name yields a
    // setting without a slot, whose Get returns nullptr.
    if (!Files::SafeFileName(name)) {
        Log::Error("ImageManager: refused screen atlas name \"", name, "\"");
        return {};
    }
    // Without a manager (a screen built on its own) the setting is the
    // screen's alone; with one, every screen shares the manager's.
    ImageManager* self = instance;
    if (!self) return AtlasSetting(Resources::PathOf(Concat("atlases/", name)));
    // The map's transparent comparator lets a string_view be looked up directly; a std::string key
    // is built only when a name is first requested.
    auto it = self->screenAtlases_.find(name);
    if (it == self->screenAtlases_.end()) {
        it = self->screenAtlases_.emplace(std::string(name), AtlasSetting(Concat(self->screenAtlasesFolder, "/", name)))
                 .first;
    }
    return it->second;
}

const SpriteAtlas* ImageManager::ScreenSpriteAtlas(std::string_view name) {
    // Only the manager's setting outlives this call.
    ImageManager* self = Instance(name);
    if (!self) return nullptr;
    const SpriteAtlas* atlas = ScreenAtlas(name).Get();
    if (!atlas) self->ReportOnce(Concat("ImageManager: no screen atlas ", name));
    return atlas;
}

ImageManager::~ImageManager() { ReleaseInstance(); }

void ImageManager::Awake() { ClaimInstance("image manager"); }

void ImageManager::OnDestroy() { ReleaseInstance(); }

void ImageManager::ReportOnce(const std::string& message) {
    // The set is keyed by the whole message, so two different missing names are each logged once,
    // and insert reports true only for a new text.
    if (reported_.insert(message).second) Log::Warning(message);
}

const SpriteAtlas* ImageManager::GetSpriteAtlas(std::string_view name) {
    ImageManager* self = Instance(name);
    if (!self) return nullptr;
    const Settings& s = self->settings;
    if (name == "IngameCommon") return s.commonSprieAtlas.Get();
    if (name == "IngameEnemy") return s.enemySprieAtlas.Get();
    if (name == "IngameInfinite") return s.infiniteSprieAtlas.Get();
    if (name.find(kChallengeAtlas) != std::string_view::npos) {
        // For "IngameChallenge3" the rest is "3". The bare "IngameChallenge" leaves an empty rest,
        // which ParseInt rejects, so it is reported as carrying no number.
        const std::string_view rest = name.size() > kChallengeAtlas.size() ? name.substr(kChallengeAtlas.size())
                                                                           : std::string_view();
        const auto n = NumberText::ParseInt(rest);
        if (!n) {
            self->ReportOnce(Concat("ImageManager: atlas name ", name, " carries no challenge number"));
            return nullptr;
        }
        // Numbers below 1 all become -1, which the list refuses with a log line; testing first
        // also avoids overflow from subtracting 1 from the smallest int. The AtlasList is a
        // temporary, but the returned pointer stays valid because the manager's settings share its
        // slots.
        return ChallengeSpriteAtlasList()[*n >= 1 ? *n - 1 : -1];  // challenge n at index n - 1
    }
    self->ReportOnce(Concat("ImageManager: no atlas is named ", name));
    return nullptr;
}

const Sprite* ImageManager::GetSprite(const SpriteAtlas* atlas, std::string_view name) {
    if (!atlas) {
        Log::Warning("ImageManager: no atlas to find sprite ", name, " in");
        return nullptr;
    }
    return atlas->Find(name);  // logs a missing name once
}

std::vector<const Sprite*> ImageManager::GetSprites(const SpriteAtlas* atlas, std::string_view prefix, int count,
                                                    int digitOffset) {
    // A negative count is treated as 0, since converting it to the vector's unsigned size would
    // ask for a huge list.
    std::vector<const Sprite*> slots(count > 0 ? count : 0, nullptr);
    if (!atlas) {
        Log::Warning("ImageManager: no atlas to find sprites ", prefix, " in");
        return slots;
    }
    // Prefix "enemy03" with offset 2 gives position 9, where "enemy03_02" has its "2", so that
    // sprite goes into slot 1.
    const size_t at = prefix.size() + static_cast<size_t>(digitOffset);
    for (const Sprite* sprite : atlas->FindByPrefix(prefix)) {
        // A single character is read, so a "12" starting there counts as 1. A name too short to
        // reach the position gives -1 and is ignored below.
        const int digit = sprite->name.size() > at ? sprite->name[at] - '0' : -1;
        if (digit < 1 || digit > count) {
            const std::string message = Concat("ImageManager: sprite ", sprite->name, " of ", atlas->Name(),
                                               " has no frame digit from 1 to ", count, " after ", prefix,
                                               "; ignored");
            if (instance)
                instance->ReportOnce(message);
            else
                Log::Warning(message);
            continue;
        }
        slots[digit - 1] = sprite;
    }
    return slots;
}

// The member pointer selects the field, so the getters below share one check for a missing
// instance.
const SpriteAtlas* ImageManager::Held(std::string_view what, AtlasSetting Settings::*setting) {
    ImageManager* self = Instance(what);
    return self ? (self->settings.*setting).Get() : nullptr;
}

AtlasList ImageManager::HeldList(std::string_view what, std::vector<AtlasSetting> Settings::*list) {
    ImageManager* self = Instance(what);
    // The vector is copied but its slots are shared, so an atlas loaded through the returned list
    // is loaded for the manager too.
    return self ? AtlasList(std::string(what), self->settings.*list) : AtlasList();
}

const SpriteAtlas* ImageManager::EnemySpriteAtlas() { return Held("enemy", &Settings::enemySprieAtlas); }
const SpriteAtlas* ImageManager::InfiniteSpriteAtlas() { return Held("level-mode", &Settings::infiniteSprieAtlas); }
const SpriteAtlas* ImageManager::CommonSpriteAtlas() { return Held("common", &Settings::commonSprieAtlas); }
const SpriteAtlas* ImageManager::IconSpriteAtlas() { return Held("icon", &Settings::iconSprieAtlas); }
// Each call to a list getter copies the whole list, so hold the result when looking up several
// entries. A held list also keeps its loaded atlases alive.
AtlasList ImageManager::ChallengeSpriteAtlasList() { return HeldList("challenge", &Settings::challengeSpriteAtlasList); }
AtlasList ImageManager::DressSpriteAtlasList() { return HeldList("dress", &Settings::dressSprieAtlasList); }
AtlasList ImageManager::WeaponSpriteAtlasList() { return HeldList("weapon", &Settings::weaponSprieAtlasList); }

}  // namespace tw
