// Game state: mode, stage and challenge progress.
#include <algorithm>

#include "core/game_manager.h"
#include "core/game_manager_store.h"
#include "core/saturating_int.h"
#include "core/service_hooks.h"
#include "engine/log.h"

namespace tw {

using game_store::ReadInt;
using game_store::WriteInt;

namespace {

constexpr int kChallengeCount = 10;
constexpr int kStageCount = 10;

std::string ChallengeKey(int n) { return Concat("CHALLENGE ", n); }
std::string StageKey(int n, int m) { return Concat("C", n, "S", m); }

bool IsCleared(int stageValue) { return stageValue != GameManager::Lock && stageValue != GameManager::Unlock; }

}  // namespace

// ---- Mode and position ----------------------------------------------------------

GameMode GameManager::CurGameMode() { return static_cast<GameMode>(instance ? instance->gameMode : 0); }

void GameManager::SetCurGameMode(GameMode mode) {
    if (!instance) return;
    instance->gameMode = static_cast<int>(mode);
    game_store::Run().changedCurGameMode = true;
}

int GameManager::ChallengeNum() { return instance ? instance->gameMode : 0; }

void GameManager::SetChallengeNum(int n) {
    if (instance) instance->gameMode = n;
}

int GameManager::StageNum() { return instance ? instance->stageNum : 0; }

void GameManager::SetStageNum(int m) {
    if (instance) instance->stageNum = m;
}

int GameManager::BestLevelEnemyImageNum() {
    const int64_t a = (int64_t{BestLevel()} - 1) % 10;  // keeps the sign of the dividend
    return static_cast<int>(a <= 3 ? a : a + 1);
}

// ---- Challenges ------------------------------------------------------------------

int GameManager::GetChallengeClearData(int n) { return ReadInt(ChallengeKey(n), Lock); }

void GameManager::SetChallengeClearData(int n, int value) {
    WriteInt(ChallengeKey(n), value);
    game_store::Run().changedChallengeStageData = true;
}

bool GameManager::GetChallengeUnlocked(int n) { return GetChallengeClearData(n) != Lock; }

void GameManager::UnlockChallenge(int n) {
    if (n > kChallengeCount || GetChallengeUnlocked(n)) return;
    SetChallengeClearData(n, 0);
    UnlockStage(n, 1);
    UnlockNotice notice;
    notice.SetKind(CostumeType::Challenge);
    notice.SetNumber(n);
    ServiceHooks::ShowTopNotificationToUnlock(notice);
}

void GameManager::UnlockNextChallenge() {
    const int n = ChallengeNum();
    if (n != kChallengeCount && !GetChallengeUnlocked(n + 1)) UnlockChallenge(n + 1);
}

void GameManager::IncreaseChallengeClearData(int n) {
    SetChallengeClearData(n, SaturatingAdd(GetChallengeClearData(n), 1));
}

void GameManager::IncreaseAllClearStageNum() { SetAllClearStageNum(SaturatingAdd(AllClearStageNum(), 1)); }

// ---- Stages ------------------------------------------------------------------------

int GameManager::GetStageClearData(int n, int m) { return ReadInt(StageKey(n, m), Lock); }
int GameManager::GetStageClearData(int m) { return GetStageClearData(ChallengeNum(), m); }
int GameManager::GetCurStageClearData() { return GetStageClearData(ChallengeNum(), StageNum()); }

void GameManager::UnlockStage(int n, int m) { WriteInt(StageKey(n, m), Unlock); }

void GameManager::SetStageClearData(int n, int m, int result) {
    // A first clear counts even with result 0, which leaves the stage at 0.
    if (GetStageClearData(n, m) == Unlock) {
        IncreaseChallengeClearData(n);
        IncreaseAllClearStageNum();
    }
    if (GetStageClearData(n, m) < result) {
        WriteInt(StageKey(n, m), result);
        game_store::Run().changedChallengeStageData = true;
    }
}

void GameManager::SetCurStageClearData(int result) { SetStageClearData(ChallengeNum(), StageNum(), result); }

void GameManager::UnlockNextStage() {
    const int m = StageNum();
    if (m == kStageCount) return;
    if (GetStageClearData(ChallengeNum(), m + 1) == Lock) UnlockStage(ChallengeNum(), m + 1);
}

void GameManager::UpdateAllClearStageNum() {
    int total = 0;
    for (int n = 1; n <= kChallengeCount; ++n)
        for (int m = 1; m <= kStageCount && IsCleared(GetStageClearData(n, m)); ++m) ++total;
    SetAllClearStageNum(total);
}

void GameManager::SetInitData() {
    UnlockChallenge(1);
    UpdateLastLevelDate(DefaultDate());
}

void GameManager::OwnStarterCostumes() {
    SetWeaponState(0, 2);
    SetDressState(0, 2);
}

int GameManager::StagesToUnlockChallenge(int c) { return std::clamp(c, 1, kStageCount); }

void GameManager::UnlockChallengeEarnedBy(int n) {
    if (n < 1 || n >= kChallengeCount || !GetChallengeUnlocked(n) || GetChallengeUnlocked(n + 1)) return;
    for (int m = 1; m <= StagesToUnlockChallenge(n + 1); ++m)
        if (!IsCleared(GetStageClearData(n, m))) return;
    UnlockChallenge(n + 1);
}

void GameManager::RepairChallengeUnlocks() {
    OwnStarterCostumes();
    for (int n = 1; n <= kChallengeCount; ++n) UnlockChallengeEarnedBy(n);
}

}  // namespace tw
