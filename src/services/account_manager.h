#pragma once
// The game's side of the platform's game services: the sign-in, the two
// records reported to their leaderboards, 30 platform achievements unlocked
// by thresholds of three records, and the platform's leaderboard and
// achievement views. Everything is static; the game state reaches it through
// its service hooks (records as they are set, the ranking and achievement
// pages), the logo's hiding initialises it and signs in once per installation.
#include <array>
#include <string>

#include "core/game_types.h"
#include "engine/component.h"
#include "engine/single_instance.h"

namespace tw {

// prefix + "1", prefix + "2", ...
template <size_t N>
std::array<std::string, N> NumberedIds(const char* prefix) {
    std::array<std::string, N> ids;
    for (size_t i = 0; i < N; ++i) ids[i] = prefix + std::to_string(i + 1);
    return ids;
}

class AccountManager : public CloneableComponent<AccountManager>, public SingleInstance<AccountManager> {
public:
    static constexpr std::array<int, 4> kScoreThresholds{100, 1000, 10000, 100000};
    static constexpr std::array<int, 6> kTouchThresholds{100, 1000, 10000, 100000, 1000000, 10000000};
    static constexpr int kLevelAchievementCount = 20;
    static constexpr int kLevelStep = 5;  // the k-th level achievement at level 5 k

    // The ids the platform issued for this game (configuration values).
    struct Settings {
        // By LeaderboardKind: TouchTimes, InfiniteLevel.
        std::array<std::string, 2> leaderboardIds{"thumpwell.leaderboard.touch_times",
                                                  "thumpwell.leaderboard.infinite_level"};
        std::array<std::string, 4> scoreAchievementIds = NumberedIds<4>("thumpwell.achievement.score.");
        std::array<std::string, 6> touchAchievementIds = NumberedIds<6>("thumpwell.achievement.taps.");
        std::array<std::string, kLevelAchievementCount> levelAchievementIds =
            NumberedIds<kLevelAchievementCount>("thumpwell.achievement.level.");
    };

    AccountManager() = default;
    explicit AccountManager(Settings s) : settings(std::move(s)) {}
    AccountManager(const AccountManager& other) : CloneableComponent(other), settings(other.settings) {}
    ~AccountManager() override;

    static AccountManager* Instance() { return instance; }

    static void Init();
    static void SignIn();
    static bool Authenticated();
    static void UpdateLeaderboard(LeaderboardKind kind, int score);
    static void ShowLeaderboard();
    static void ShowAchivementUI();
    static void SetInfinityScoreAcheivement(int score);
    static void SetTouchTimesAcheivement(int taps);
    static void SetInfiniteLevelCompleteAchievement(int level);
    static void ReportAllAchievements();
    static void ReportAllLeaderboards();
    // The sign-in's result: a success reports every achievement, then the boards.
    static void OnSignInResult(bool success);

    void Awake() override;
    void OnDestroy() override;

    Settings settings;

private:
    // The ids in use: the instance's, or the defaults while there is none.
    static const Settings& Ids();
};

}  // namespace tw
