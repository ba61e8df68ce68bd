/*
 * Loads one table of thresholds and costumes for each unlock kind, awards the costumes whose
 * condition is met, and builds the progress records to display. The tables belong to the claimed
 * instance, while the static operations reach them through Infos, which falls back to an empty
 * list. Continuous kinds walk the rows from the first and award each one reached; discrete kinds
 * address a single row by index. The progress functions send their records first and then go
 * through UpdateAchieve, where ownership is checked before a costume is taken.
 */
#include "screens/achievement_manager.h"

#include <algorithm>

#include "core/data_manager.h"
#include "core/game_manager.h"
#include "core/image_manager.h"
#include "core/table_reader.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/resources.h"
#include "screens/main_scene.h"
#include "screens/new_challenge_screen.h"
#include "screens/title_screen.h"

namespace tw {
namespace {

int KindIndex(CostumeUnlockCondition kind) { return static_cast<int>(kind); }

// Guards the array index in Infos, since an enum can carry a value outside its named ones.
bool ValidKind(CostumeUnlockCondition kind) { return KindIndex(kind) >= 0 && KindIndex(kind) < AchievementManager::kKinds; }

// Gives nullptr for a null list, a negative index or one past the end, so the callers can pass an
// unchecked row index and test only the result.
const AchieveInfo* RowAt(const AchieveInfoList& infos, int index) {
    if (!infos || index < 0 || index >= static_cast<int>(infos->size())) return nullptr;
    return &(*infos)[static_cast<size_t>(index)];
}

// Answering true for other types keeps the award functions from calling TakeCostume for them.
bool Owned(CostumeType kind, int id) {
    switch (kind) {
        case CostumeType::Weapon: return GameManager::GetWeaponState(id) != 0;
        case CostumeType::Dress: return GameManager::GetDressState(id) != 0;
        default: return true;  // nothing else can be awarded
    }
}

AchievementProgress Record(const AchieveInfoList& infos, int index, float from, float to, float min, float max) {
    AchievementProgress progress;
    progress.SetInfos(infos);
    progress.SetIndex(index);
    progress.SetFromValue(from);
    progress.SetToValue(to);
    progress.SetMinValue(min);
    progress.SetMaxValue(max);
    return progress;
}

void Send(const AchievementManager::ProgressSink& sink, const AchievementProgress& progress) {
    if (sink) {
        sink(progress);
    } else {
        MainScene::ShowTopNotificationToProgress(progress);
    }
}

}  // namespace

AchievementManager::~AchievementManager() { ReleaseInstance(); }

void AchievementManager::Awake() {
    // An instance that fails to claim the slot leaves its tables unloaded; Infos reads only from
    // the claimed one.
    if (!ClaimInstance("achievement manager")) return;
    LoadTables();
}

void AchievementManager::OnDestroy() { ReleaseInstance(); }

void AchievementManager::LoadTables() {
    for (int k = 0; k < kKinds; ++k) {
        // The loop index serves as enum value, table name index and slot in tables_, so all three
        // must keep the same order.
        const auto kind = static_cast<CostumeUnlockCondition>(k);
        const std::string_view name = kTableNames[static_cast<size_t>(k)];
        std::vector<AchieveInfo> rows;
        if (auto text = Resources::LoadText(Concat("Data/", name))) {
            rows = ParseTable(name, *text, kind, CostumeTypeOf(kind));
        }
        // A missing resource or a refused table still stores an empty list here, not a null one.
        tables_[static_cast<size_t>(k)] = std::make_shared<const std::vector<AchieveInfo>>(std::move(rows));
    }
}

// The returned list is never null, so callers dereference it without a check. It is a reference
// into the manager's own array, or to the shared empty list when there is no manager, the kind is
// out of range or the tables are not loaded yet.
const AchieveInfoList& AchievementManager::Infos(CostumeUnlockCondition kind) {
    static const AchieveInfoList none = std::make_shared<const std::vector<AchieveInfo>>();
    if (!instance || !ValidKind(kind)) return none;
    const AchieveInfoList& list = instance->tables_[static_cast<size_t>(KindIndex(kind))];
    return list ? list : none;
}

// The costume type depends on the kind alone and is stamped on the rows read, so one table cannot
// mix weapons and dresses.
CostumeType AchievementManager::CostumeTypeOf(CostumeUnlockCondition kind) {
    switch (kind) {
        case CostumeUnlockCondition::Score:
        case CostumeUnlockCondition::Attendance:
        case CostumeUnlockCondition::WatchVideoWeapon: return CostumeType::Weapon;
        default: return CostumeType::Dress;
    }
}

std::vector<AchieveInfo> AchievementManager::ParseTable(std::string_view name, std::string_view text,
                                                        CostumeUnlockCondition kind, CostumeType costumeType) {
    TableReader reader(name, text);
    // Every line after the header is an entry, the empty one a trailing line
    // break leaves included; only the rows before the stop are read.
    const bool trailingBreak = !text.empty() && text.back() == '\n';
    // With a LineCount of 3 and a trailing break this gives 4, hence 3 entries: two for the lines
    // after the header and one left at its defaults.
    const size_t lines = reader.LineCount() + (trailingBreak ? 1 : 0);
    if (lines < 2) return {};
    std::vector<AchieveInfo> rows(lines - 1);
    for (size_t line = 1; line < reader.LineCount(); ++line) {
        TableReader::Row row(reader, line);
        if (!row.Has(0) || row.Text(0).empty()) break;
        AchieveInfo& info = rows[line - 1];
        info.type = kind;
        info.costumeType = costumeType;
        info.value = row.Int(0);
        info.costumeId = row.Int(1);
        // Checked after both cells are read, because a failed number shows up in the reader's
        // state; one bad row discards the rows already parsed too.
        if (!reader.Ok()) return {};
    }
    return rows;
}

const Sprite* AchievementManager::GetSprite(CostumeType kind, int id) {
    std::shared_ptr<CostumeImageInfoMap> list;
    switch (kind) {
        // Challenges have a preview of their own and return at once; weapons and dresses share the
        // lookup below and differ only in the list searched.
        case CostumeType::Challenge: return NewChallengeScreen::GetChallengePreview(id);
        case CostumeType::Weapon: list = DataManager::WeaponDataList(); break;
        case CostumeType::Dress: list = DataManager::DressDataList(); break;
        default: return nullptr;
    }
    if (!list) return nullptr;
    const auto it = list->find(id);
    if (it == list->end()) {
        Log::Warning("AchievementManager: no costume ", id, " for a reward icon");
        return nullptr;
    }
    return ImageManager::GetSprite(ImageManager::IconSpriteAtlas(), it->second.IconName);
}

// ---- Awards -------------------------------------------------------------------------------

void AchievementManager::UpdateAchieve(CostumeUnlockCondition kind, float value, int rowIndex) {
    const AchieveInfoList& infos = Infos(kind);
    // This is -1 for an empty table, which makes the continuous loop run zero times.
    const int last = static_cast<int>(infos->size()) - 1;
    switch (kind) {
        case CostumeUnlockCondition::Score:
        case CostumeUnlockCondition::LevelComplete: UpdateContinuousAchieve(infos, value, last); break;
        case CostumeUnlockCondition::Attendance:
            // Attendance mixes two sorts of row: 0 to 5 are day counts, awarded cumulatively, and
            // later ones are single deeds awarded by index. The cap of 5 keeps a high day count
            // from running on into the single deeds, and the min covers a shorter table: with 4
            // rows, last is 3.
            if (rowIndex > 5) {
                UpdateDiscreteAchieve(infos, rowIndex);
            } else {
                UpdateContinuousAchieve(infos, value, std::min(5, last));
            }
            break;
        default: UpdateDiscreteAchieve(infos, rowIndex); break;
    }
}

// Stops at the first threshold above the value, so the rows must be in ascending order. With
// thresholds 100, 300 and 600 and a value of 350, the first two rows are awarded unless already
// owned, and the third ends the loop. The costume type is taken from the first row for the whole
// table.
void AchievementManager::UpdateContinuousAchieve(const AchieveInfoList& infos, float value, int lastRow) {
    const AchieveInfo* first = RowAt(infos, 0);
    if (!first) return;
    const CostumeType kind = first->costumeType;
    for (int i = 0; i <= lastRow; ++i) {
        const AchieveInfo* row = RowAt(infos, i);
        if (!row || static_cast<float>(row->value) > value) break;
        if (!Owned(kind, row->costumeId)) TakeCostume(kind, row->costumeId);
    }
}

// Looks at no threshold: the caller must already have decided that the condition is met.
void AchievementManager::UpdateDiscreteAchieve(const AchieveInfoList& infos, int rowIndex) {
    const AchieveInfo* row = RowAt(infos, rowIndex);
    if (!row) return;
    if (!Owned(row->costumeType, row->costumeId)) TakeCostume(row->costumeType, row->costumeId);
}

void AchievementManager::TakeCostume(CostumeType kind, int id) {
    if (kind == CostumeType::Dress) {
        GameManager::TakeDress(id);
    } else if (kind == CostumeType::Weapon) {
        GameManager::TakeWeapon(id);
    } else {
        return;
    }
    // Reached only after a dress or weapon was taken, so the title's new-costume marker is not lit
    // for other types.
    if (TitleScreen::instance && TitleScreen::instance->newCostume) TitleScreen::instance->newCostume->SetActive(true);
}

// ---- Progress -----------------------------------------------------------------------------

void AchievementManager::UpdateAchieveProgress(CostumeUnlockCondition kind, float before, float after, int rowIndex,
                                               const ProgressSink& sink) {
    // LevelComplete falls to the default and sends no progress, although UpdateAchieve does award
    // it.
    switch (kind) {
        case CostumeUnlockCondition::Score:
        case CostumeUnlockCondition::Attendance: UpdateContinuousAchieveProgress(kind, before, after, sink); break;
        case CostumeUnlockCondition::WatchVideoWeapon:
        case CostumeUnlockCondition::WatchVideoDress:
            if (const AchieveInfo* row = RowAt(Infos(kind), rowIndex)) {
                UpdateDiscreteAchieveProgress(kind, rowIndex, before, after, 0, static_cast<float>(row->value), sink);
            }
            break;
        case CostumeUnlockCondition::ChallengeClear:
            // The target is a fixed 10 because this kind's row value is no threshold: GetCurValue
            // uses it to look up the challenge's clear data.
            UpdateDiscreteAchieveProgress(kind, rowIndex, before, after, 0, 10, sink);
            break;
        default: break;
    }
}

// Splits one gain into a record for each row it touches. With thresholds 10, 20 and 40 and a gain
// from 5 to 25, the records run 5 to 10 in the range 0 to 10, 10 to 20 in the range 10 to 20, and
// 20 to 25 in the range 20 to 40. Rows at or below the starting value send nothing, and the walk
// ends at the first threshold not reached.
void AchievementManager::UpdateContinuousAchieveProgress(CostumeUnlockCondition kind, float before, float after,
                                                         const ProgressSink& sink) {
    const AchieveInfoList& infos = Infos(kind);
    std::vector<float> reached;
    float previous = 0;
    for (int b = 0; b < static_cast<int>(infos->size()); ++b) {
        const auto threshold = static_cast<float>((*infos)[static_cast<size_t>(b)].value);
        if (before < threshold) {
            Send(sink, Record(infos, b, std::max(before, previous), std::min(after, threshold), previous, threshold));
            if (after >= threshold) reached.push_back(threshold);
        }
        if (after < threshold) break;
        previous = threshold;
    }
    // Awards wait until the records are sent. Row index 0 steers Attendance into its cumulative
    // branch, and the repeated walks from the first row award nothing twice, thanks to the
    // ownership check.
    for (float threshold : reached) UpdateAchieve(kind, threshold, 0);
}

void AchievementManager::UpdateDiscreteAchieveProgress(CostumeUnlockCondition kind, int rowIndex, float before,
                                                       float after, float minValue, float maxValue,
                                                       const ProgressSink& sink) {
    const AchieveInfoList& infos = Infos(kind);
    const AchieveInfo* first = RowAt(infos, 0);
    if (!RowAt(infos, rowIndex) || !first) return;
    Send(sink, Record(infos, rowIndex, before, after, minValue, maxValue));
    // Only a completed row goes on to the award and then to a record for the following row,
    // starting at 0. For a challenge row going from 9 to 10, that means the record 9 to 10, the
    // award, then 0 to 0 for the next row; the last row has no follow-up.
    if (after < maxValue) return;
    UpdateAchieve(first->type, after, rowIndex);
    if (rowIndex + 1 < static_cast<int>(infos->size())) Send(sink, Record(infos, rowIndex + 1, 0, 0, minValue, maxValue));
}

// ---- Values -------------------------------------------------------------------------------

std::pair<float, float> AchievementManager::GetValue(CostumeUnlockCondition kind, const AchieveInfo& row,
                                                     int rowIndex) {
    return {GetCurValue(kind, row, rowIndex), GetToValue(kind, row, rowIndex)};
}

float AchievementManager::GetCurValue(CostumeUnlockCondition kind, const AchieveInfo& row, int rowIndex) {
    switch (kind) {
        case CostumeUnlockCondition::Score: return static_cast<float>(GameManager::AchieveScore());
        case CostumeUnlockCondition::Attendance:
            // The same split as in UpdateAchieve: up to row 5 the value is a day count, while rows
            // 6 to 8 turn a flag into 1 or 0.
            if (rowIndex <= 5) return static_cast<float>(GameManager::AccessDayNum());
            if (rowIndex == 6) return GameManager::ShowedInstagram() ? 1.f : 0.f;
            if (rowIndex == 7) return GameManager::ShowedFacebook() ? 1.f : 0.f;
            if (rowIndex == 8) return GameManager::ShowedMoreGame() ? 1.f : 0.f;
            return 0;
        case CostumeUnlockCondition::WatchVideoWeapon:
        case CostumeUnlockCondition::WatchVideoDress:
            return static_cast<float>(GameManager::GetWatchVideoNum(row.costumeType, rowIndex));
        case CostumeUnlockCondition::LevelComplete: return static_cast<float>(GameManager::BestLevel());
        case CostumeUnlockCondition::ChallengeClear:
            // Negative clear data is shown as no progress.
            return static_cast<float>(std::max(0, GameManager::GetChallengeClearData(row.value)));
    }
    return 0;
}

float AchievementManager::GetToValue(CostumeUnlockCondition kind, const AchieveInfo& row, int rowIndex) {
    switch (kind) {
        case CostumeUnlockCondition::Attendance:
            // The three page visits count as done or not: their target is the flag itself.
            if (rowIndex <= 5) return static_cast<float>(row.value);
            return rowIndex <= 8 ? GetCurValue(kind, row, rowIndex) : 0.f;
        // Must match the maximum that UpdateAchieveProgress passes for this kind.
        case CostumeUnlockCondition::ChallengeClear: return 10;
        case CostumeUnlockCondition::Score:
        case CostumeUnlockCondition::WatchVideoWeapon:
        case CostumeUnlockCondition::WatchVideoDress:
        case CostumeUnlockCondition::LevelComplete: return static_cast<float>(row.value);
    }
    return 0;
}

}  // namespace tw
