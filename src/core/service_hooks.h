#pragma once
// The game state's calls into the services and screens above it (leaderboards,
// analytics, banners, notices, the title badge). Core cannot include those
// layers, so it calls these. Each call is logged and recorded (tests read the
// record); analytics go on to the platform's service, game-service calls to
// the account manager and banner hiding to the ad facade once they have
// registered.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/game_types.h"
#include "core/notice_records.h"

namespace tw {

class ServiceHooks {
public:
    static void UpdateLeaderboard(LeaderboardKind kind, int score);
    static void LogAnalyticsEvent(std::string_view name);
    static void HideBannerAd(BannerSlot slot);
    // The shell's two entry points of the top notification banner: they take
    // the record and show nothing.
    static void ShowTopNotificationToUnlock(const UnlockNotice& notice);
    static void ShowTopNotificationToProgress(const AchievementProgress& progress);
    // The title's new-costume badge, when a title screen exists.
    static void ShowTitleNewCostume();

    // Game services: start, the once-per-installation sign-in, their pages.
    static void InitGameServices();
    static void SignIn();
    static void ShowLeaderboard();
    static void ShowAchievements();
    // The developers' other scenes (sound demo, pattern test), loaded
    // between frames by name.
    static void LoadScene(std::string_view name);

    // The ad facade hides banners through this; empty when it is gone.
    using BannerHider = std::function<void(BannerSlot)>;
    static void SetBannerHider(BannerHider hider);

    // The game services' account manager serves the game-service calls above
    // while it is registered; without it they are only recorded.
    struct GameServiceRoutes {
        std::function<void(LeaderboardKind, int)> updateLeaderboard;
        std::function<void()> init;
        std::function<void()> signIn;
        std::function<void()> showLeaderboard;
        std::function<void()> showAchievements;
    };
    static void SetGameServiceRoutes(GameServiceRoutes routes);

    // One line per recent call, such as "UpdateLeaderboard InfiniteLevel 10".
    static const std::vector<std::string>& Calls();
    static void ClearCalls();

private:
    static void Record(std::string line);
};

}  // namespace tw
