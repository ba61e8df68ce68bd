// Game state: costume ownership, selection, acquisition order and the random
// rotation that wears every owned costume once before any repeats.
#include <algorithm>
#include <numeric>

#include "core/data_manager.h"
#include "core/game_manager.h"
#include "core/game_manager_store.h"
#include "core/id_list.h"
#include "core/service_hooks.h"
#include "engine/log.h"
#include "engine/random.h"

namespace tw {

using game_store::CostumeLists;
using game_store::Lists;
using game_store::ReadInt;
using game_store::WriteInt;

namespace {

// Keeps, for weapons and dresses alike, which ids are owned, which one is selected and which are
// still due a turn. Keys in PlayerPrefs hold the lasting state, while Lists(kind) holds working
// lists that BuildCostumeLists has to fill before ownership tests or random picks reflect the
// save. TakeCostume adds an id to both and selects it; SetRandomCostume then leaves that choice
// alone until UseCostume clears the flag. From there PickRandom draws from the unused ids and
// MarkUsed records the selected one as used, starting a new round when none are left.
constexpr const char* kUsedCostume = "UsedCostume";
// Without the content tables (tools, tests), both kinds hold ids 0 to 71.
constexpr int kDefaultCostumeCount = 72;

bool Contains(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

void Remove(std::vector<int>& ids, int id) { ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end()); }

// The keys of the weapon or dress table.
std::vector<int> DefaultCostumeIds(CostumeType kind) {
    std::vector<int> ids;
    if (DataManager::HasInstance()) {
        const auto table = kind == CostumeType::Dress ? DataManager::DressDataList() : DataManager::WeaponDataList();
        // A missing table is not replaced by the default range: it leaves the kind with no ids at
        // all, so nothing of that kind is listed as owned or unowned.
        if (table)
            for (const auto& [id, info] : *table) ids.push_back(id);
        else
            Log::Warning("No ", kind == CostumeType::Dress ? "dress" : "weapon", " table: no costume of that kind");
        return ids;
    }
    ids.resize(kDefaultCostumeCount);
    std::iota(ids.begin(), ids.end(), 0);
    return ids;
}

GameManager::CostumeIdSource& IdSource() {
    // A function-local static is set up on first use, so the source is ready even if a static
    // initialiser elsewhere asks for it.
    static GameManager::CostumeIdSource source = DefaultCostumeIds;
    return source;
}

// Any kind other than Dress gets the weapon's names, here and in the helpers below, which is why
// the state methods test IsCostume first.
const char* StatePrefix(CostumeType kind) { return kind == CostumeType::Dress ? "D" : "W"; }
const char* IdKey(CostumeType kind) { return kind == CostumeType::Dress ? "DressId" : "WeaponId"; }
const char* OrderKey(CostumeType kind) {
    return kind == CostumeType::Dress ? "OrderOfTakeDress" : "OrderOfTakeWeapon";
}

bool RandomOn(CostumeType kind) {
    return kind == CostumeType::Dress ? GameManager::RandomDress() : GameManager::RandomWeapon();
}

// The text starts at "0", and BuildCostumeLists takes exactly that value to mean that no order was
// recorded.
std::string OrderText(CostumeType kind) { return PlayerPrefs::GetString(OrderKey(kind), "0"); }
void SetOrderText(CostumeType kind, const std::string& text) { PlayerPrefs::SetString(OrderKey(kind), text); }

}  // namespace

// ---- States and selection -----------------------------------------------------------

int GameManager::GetWeaponState(int id) { return GetCostumeState(CostumeType::Weapon, id); }
void GameManager::SetWeaponState(int id, int state) { SetCostumeState(CostumeType::Weapon, id, state); }
int GameManager::GetDressState(int id) { return GetCostumeState(CostumeType::Dress, id); }
void GameManager::SetDressState(int id, int state) { SetCostumeState(CostumeType::Dress, id, state); }

// Each id has its own key, prefix plus number: dress 12 is "D12" and weapon 12 is "W12". A kind
// that is not a costume reads as 0, the same as not owned.
int GameManager::GetCostumeState(CostumeType kind, int id) {
    return IsCostume(kind) ? ReadInt(Concat(StatePrefix(kind), id)) : 0;
}

void GameManager::SetCostumeState(CostumeType kind, int id, int state) {
    if (IsCostume(kind)) WriteInt(Concat(StatePrefix(kind), id), state);
}

bool GameManager::IsCostumeSelected(CostumeType kind, int id) { return IsCostume(kind) && SelectedId(kind) == id; }

int GameManager::SelectedId(CostumeType kind) { return ReadInt(IdKey(kind)); }
void GameManager::SetSelectedId(CostumeType kind, int id) { WriteInt(IdKey(kind), id); }

int GameManager::WeaponId() { return SelectedId(CostumeType::Weapon); }
void GameManager::SetWeaponId(int id) { SetSelectedId(CostumeType::Weapon, id); }
int GameManager::DressId() { return SelectedId(CostumeType::Dress); }
void GameManager::SetDressId(int id) { SetSelectedId(CostumeType::Dress, id); }

std::string GameManager::OrderOfTakeWeapon() { return OrderText(CostumeType::Weapon); }
void GameManager::SetOrderOfTakeWeapon(const std::string& text) { SetOrderText(CostumeType::Weapon, text); }
std::string GameManager::OrderOfTakeDress() { return OrderText(CostumeType::Dress); }
void GameManager::SetOrderOfTakeDress(const std::string& text) { SetOrderText(CostumeType::Dress, text); }

std::string GameManager::UsedWeaponString() { return PlayerPrefs::GetString(kUsedCostume, ""); }
void GameManager::SetUsedWeaponString(const std::string& text) { PlayerPrefs::SetString(kUsedCostume, text); }
std::string GameManager::UsedDressString() { return PlayerPrefs::GetString(kUsedCostume, ""); }
void GameManager::SetUsedDressString(const std::string& text) { PlayerPrefs::SetString(kUsedCostume, text); }

// ---- Taking -----------------------------------------------------------------------------

void GameManager::TakeWeapon(int id) { TakeCostume(CostumeType::Weapon, id); }
void GameManager::TakeDress(int id) { TakeCostume(CostumeType::Dress, id); }

// Updates the saved state and the working lists together, so a costume taken during play joins the
// rotation without a rebuild. On the first take of weapon 5, the order text goes from "0" to "0,5"
// and 5 enters both unused and own. The Contains tests keep an id from entering either list twice.
void GameManager::TakeCostume(CostumeType kind, int id) {
    SetCostumeState(kind, id, 1);
    SetOrderText(kind, Concat(OrderText(kind), ",", id));
    CostumeLists& lists = Lists(kind);
    if (!Contains(lists.unused, id)) lists.unused.push_back(id);
    if (!Contains(lists.own, id)) lists.own.push_back(id);
    lists.unlockedNew = true;
    // Holds back PickRandom, so the costume selected below is not swapped for a random one before
    // UseCostume has run.
    lists.haveToUseNew = true;
    SetSelectedId(kind, id);
    ServiceHooks::ShowTitleNewCostume();
}

// ---- Table ids and ownership ------------------------------------------------------------

void GameManager::SetCostumeIdSource(CostumeIdSource source) {
    // An empty function brings back the default source. Only the cached table ids are dropped; the
    // own, used and unused lists stay as they are until they are built again.
    IdSource() = source ? std::move(source) : DefaultCostumeIds;
    Lists(CostumeType::Weapon).allBuilt = false;
    Lists(CostumeType::Dress).allBuilt = false;
}

const std::vector<int>& GameManager::AllIds(CostumeType kind) {
    CostumeLists& lists = Lists(kind);
    // The source is asked once per kind and its answer kept, so a table that changes later goes
    // unseen until allBuilt is cleared.
    if (!lists.allBuilt) {
        lists.all = IdSource()(kind);
        lists.allBuilt = true;
    }
    return lists.all;
}

const std::vector<int>& GameManager::WeaponList() { return AllIds(CostumeType::Weapon); }
const std::vector<int>& GameManager::DressList() { return AllIds(CostumeType::Dress); }

// Compares the table with the own list in memory, not with the saved states, and keeps the table's
// order. With table ids 0 to 3 and own holding 0 and 2, the result is 1 and 3; an empty own list
// returns the whole table.
std::vector<int> GameManager::GetUnowned(CostumeType kind) {
    std::vector<int> ids;
    const std::vector<int>& own = Lists(kind).own;
    for (int id : AllIds(kind))
        if (!Contains(own, id)) ids.push_back(id);
    return ids;
}

std::vector<int> GameManager::GetUnownedWeapon() { return GetUnowned(CostumeType::Weapon); }
std::vector<int> GameManager::GetUnownedDress() { return GetUnowned(CostumeType::Dress); }
bool GameManager::RemainUnownedCostume() { return !GetUnownedWeapon().empty() || !GetUnownedDress().empty(); }

const std::vector<int>& GameManager::OwnWeapon() { return Lists(CostumeType::Weapon).own; }
// This and the other list setters below replace one working list only: no key is written, and the
// other lists are not adjusted to match.
void GameManager::SetOwnWeapon(std::vector<int> ids) { Lists(CostumeType::Weapon).own = std::move(ids); }
const std::vector<int>& GameManager::OwnDress() { return Lists(CostumeType::Dress).own; }
void GameManager::SetOwnDress(std::vector<int> ids) { Lists(CostumeType::Dress).own = std::move(ids); }
const std::vector<int>& GameManager::UsedWeapon() { return Lists(CostumeType::Weapon).used; }
void GameManager::SetUsedWeapon(std::vector<int> ids) { Lists(CostumeType::Weapon).used = std::move(ids); }
const std::vector<int>& GameManager::UsedDress() { return Lists(CostumeType::Dress).used; }
void GameManager::SetUsedDress(std::vector<int> ids) { Lists(CostumeType::Dress).used = std::move(ids); }
const std::vector<int>& GameManager::UnusedWeapon() { return Lists(CostumeType::Weapon).unused; }
void GameManager::SetUnusedWeapon(std::vector<int> ids) { Lists(CostumeType::Weapon).unused = std::move(ids); }
const std::vector<int>& GameManager::UnusedDress() { return Lists(CostumeType::Dress).unused; }
void GameManager::SetUnusedDress(std::vector<int> ids) { Lists(CostumeType::Dress).unused = std::move(ids); }

// ---- Rotation ------------------------------------------------------------------------------

std::vector<int> GameManager::InitOwnCostume(CostumeType kind) {
    std::vector<int> ids;
    if (!IsCostume(kind)) return ids;
    // Any nonzero state counts as owned. A saved state for an id outside the current table is not
    // looked up, so that id stays out of the list.
    for (int id : AllIds(kind))
        if (GetCostumeState(kind, id) != 0) ids.push_back(id);
    return ids;
}

// Both kinds read the one shared key, so an id in it counts as used for both.
std::vector<int> GameManager::InitUsedCostume(CostumeType) { return ParseIdList(UsedWeaponString()); }

// Own minus used, so both lists must be in place before this runs. With own 0, 3, 5 and used 3, 8,
// the result is 0 and 5; the 8 finds nothing to remove.
std::vector<int> GameManager::InitUnusedCostume(CostumeType kind) {
    if (!IsCostume(kind)) return {};
    std::vector<int> ids = Lists(kind).own;
    for (int id : Lists(kind).used) Remove(ids, id);
    return ids;
}

void GameManager::BuildCostumeLists() {
    for (CostumeType kind : {CostumeType::Weapon, CostumeType::Dress}) {
        CostumeLists& lists = Lists(kind);
        // The order of these three matters: InitUnusedCostume reads the own and used lists
        // assigned just before it.
        lists.own = InitOwnCostume(kind);
        lists.used = InitUsedCostume(kind);
        lists.unused = InitUnusedCostume(kind);
    }
    // Older saves owned costumes without keeping the order they came in.
    for (CostumeType kind : {CostumeType::Weapon, CostumeType::Dress}) {
        const std::vector<int>& own = Lists(kind).own;
        if (own.size() < 2 || OrderText(kind) != "0") continue;
        std::string order = "0";
        // The order of the own list serves as the order of taking. The text already begins with 0,
        // so id 0 is skipped: own 0, 3, 7 gives "0,3,7".
        for (int id : own)
            if (id != 0) order += Concat(",", id);
        SetOrderText(kind, order);
    }
}

// Only picks: the id stays in unused, and PickRandom takes it out. An empty unused list is first
// refilled from own, and if that is empty too the current selection comes back.
int GameManager::GetRandomUnusedCostume(CostumeType kind) {
    if (!IsCostume(kind)) return 0;
    CostumeLists& lists = Lists(kind);
    if (lists.unused.empty()) lists.unused = lists.own;
    if (lists.unused.empty()) {
        Log::Warning("No owned costume to pick at random; keeping ", SelectedId(kind));
        return SelectedId(kind);
    }
    // The size is passed as the upper bound, so Random::Range has to leave it out for the index to
    // stay inside the list.
    return lists.unused[static_cast<size_t>(Random::Range(0, static_cast<int>(lists.unused.size())))];
}

void GameManager::PickRandom(CostumeType kind) {
    CostumeLists& lists = Lists(kind);
    if (!RandomOn(kind) || lists.haveToUseNew) return;
    // With nothing owned there is nothing to pick (the lists are not built yet).
    if (lists.own.empty()) return;
    int id = 0;
    // Draws again when the id is not owned. Each rejected id leaves unused, which is refilled from
    // own once empty, so the loop ends as long as own has an entry. With own 4 and unused 9, 4,
    // drawing 9 removes it and the next draw gives 4.
    do {
        id = GetRandomUnusedCostume(kind);
        SetSelectedId(kind, id);
        Remove(lists.unused, id);
    } while (!Contains(lists.own, id));
}

void GameManager::SetRandomCostume() {
    PickRandom(CostumeType::Weapon);
    PickRandom(CostumeType::Dress);
}

// Removes the id from unused as well, since a costume selected without PickRandom is still listed
// there. With own 1, 2, used 1 and 2 selected, used grows to 1, 2 and unused is empty, so a new
// round starts with unused 1, 2 and nothing used.
void GameManager::MarkUsed(CostumeType kind) {
    CostumeLists& lists = Lists(kind);
    const int id = SelectedId(kind);
    Remove(lists.unused, id);
    if (!Contains(lists.used, id)) {
        lists.used.push_back(id);
        PlayerPrefs::SetString(kUsedCostume, JoinIdList(lists.used));
    }
    if (lists.unused.empty()) {
        lists.unused = lists.own;
        lists.used.clear();
        PlayerPrefs::SetString(kUsedCostume, "");
    }
}

void GameManager::UseCostume() {
    Lists(CostumeType::Weapon).haveToUseNew = false;
    Lists(CostumeType::Dress).haveToUseNew = false;
    MarkUsed(CostumeType::Weapon);
    MarkUsed(CostumeType::Dress);
}

}  // namespace tw
