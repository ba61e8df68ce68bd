/*
 * Connects the game's service hooks to the platform's game services. The instance that wins the
 * claim in Awake installs the routes and removes them when it goes; the routes call static
 * functions, so they hold no pointer to it. Reports read the current records from GameManager and
 * keep no note of what was sent, so a successful sign-in can simply send everything again.
 */
#include "services/account_manager.h"

#include "core/game_manager.h"
#include "core/service_hooks.h"
#include "engine/log.h"
#include "platform/game_services.h"

namespace tw {
namespace {

// Reports 100 percent for every achievement whose threshold the value has
// reached, in ascending order, up to the first one it has not.
template <size_t N>
void ReportReached(int value, const std::array<std::string, N>& ids, auto threshold) {
    // A value of 1500 against 100, 1000, 10000 reports the first two and stops at the third.
    // Thresholds must ascend, or a reached one behind a missed one would be left out. Reached ones
    // are reported again on every call.
    for (size_t i = 0; i < N; ++i) {
        if (value < threshold(i)) return;
        GameServices::ReportProgress(ids[i], 100.0);
    }
}

}  // namespace

AccountManager::~AccountManager() {
    // A copy or a manager without the claim must leave the routes alone, since they belong to the
    // holder. The check reads instance, so it comes before the release.
    if (instance == this) ServiceHooks::SetGameServiceRoutes({});
    ReleaseInstance();
}

void AccountManager::Awake() {
    // A second manager stops here and leaves the installed routes as they are.
    if (!ClaimInstance("account manager")) return;
    ServiceHooks::SetGameServiceRoutes({
        .updateLeaderboard = [](LeaderboardKind kind, int score) { UpdateLeaderboard(kind, score); },
        .init = [] { Init(); },
        .signIn = [] { SignIn(); },
        .showLeaderboard = [] { ShowLeaderboard(); },
        .showAchievements = [] { ShowAchivementUI(); },
    });
}

void AccountManager::OnDestroy() {
    if (instance != this) return;
    ServiceHooks::SetGameServiceRoutes({});
    ReleaseInstance();
}

// The reference points into the instance when there is one, so use it at once and do not keep it
// beyond the instance's life.
const AccountManager::Settings& AccountManager::Ids() {
    static const Settings defaults;
    return instance ? instance->settings : defaults;
}

void AccountManager::Init() { GameServices::Initialize(); }

void AccountManager::SignIn() { GameServices::Authenticate(&AccountManager::OnSignInResult); }

bool AccountManager::Authenticated() { return GameServices::IsAuthenticated(); }

void AccountManager::OnSignInResult(bool success) {
    Log::Info("Game services sign-in ", success ? "done" : "refused or failed");
    // Nothing is sent or retried here after a failure; a later successful sign-in reports the
    // records as they stand then.
    if (!success) return;
    ReportAllAchievements();
    ReportAllLeaderboards();
}

void AccountManager::UpdateLeaderboard(LeaderboardKind kind, int score) {
    // Comes before the cast below, because the kind becomes an index into an array of just two
    // ids.
    if (kind != LeaderboardKind::InfiniteLevel && kind != LeaderboardKind::TouchTimes) return;
    GameServices::ReportScore(Ids().leaderboardIds[static_cast<size_t>(kind)], static_cast<int64_t>(score));
}

// A view asked for while signed out opens at once; the sign-in is not awaited.
void AccountManager::ShowLeaderboard() {
    if (!Authenticated()) SignIn();
    GameServices::ShowLeaderboardUI();
}

void AccountManager::ShowAchivementUI() {
    if (!Authenticated()) SignIn();
    // Sent before the page opens, without waiting for a sign-in just started; if that succeeds,
    // OnSignInResult reports them again.
    ReportAllAchievements();
    GameServices::ShowAchievementsUI();
}

void AccountManager::SetInfinityScoreAcheivement(int score) {
    ReportReached(score, Ids().scoreAchievementIds, [](size_t i) { return kScoreThresholds[i]; });
}

void AccountManager::SetTouchTimesAcheivement(int taps) {
    ReportReached(taps, Ids().touchAchievementIds, [](size_t i) { return kTouchThresholds[i]; });
}

void AccountManager::SetInfiniteLevelCompleteAchievement(int level) {
    // Index 0 stands for level 5 and index 19 for level 100. Level 12 reports the ids for 5 and 10
    // and stops at 15.
    ReportReached(level, Ids().levelAchievementIds, [](size_t i) { return kLevelStep * static_cast<int>(i + 1); });
}

void AccountManager::ReportAllAchievements() {
    SetInfinityScoreAcheivement(GameManager::AchieveScore());
    SetTouchTimesAcheivement(GameManager::TouchTimes());
    SetInfiniteLevelCompleteAchievement(GameManager::BestLevel());
}

// Uses the same best level and tap count as the achievements, so the boards and the unlocks rest
// on the same records.
void AccountManager::ReportAllLeaderboards() {
    UpdateLeaderboard(LeaderboardKind::InfiniteLevel, GameManager::BestLevel());
    UpdateLeaderboard(LeaderboardKind::TouchTimes, GameManager::TouchTimes());
}

}  // namespace tw
