#pragma once
// The platform's game services: sign-in, leaderboards and achievements. On
// the desktop the sign-in answers through the callback queue as scripted
// (accepted, refused by the player, or failing), reports are kept (the best
// score of each board, the highest progress of each achievement), and the
// two views are a simple page over the canvas with a close button.
//
// The script comes from the environment on first use and tests replace it:
//   TW_SIGN_IN=accept|refuse|fail
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/call_record.h"

namespace tw {

class GameServices {
public:
    enum class SignIn { Accept, Refuse, Fail };
    enum class View { None, Leaderboards, Achievements };
    struct Config {
        SignIn signIn = SignIn::Accept;
        double signInLatency = 0.2;  // real seconds
    };

    static Config ConfigFromEnvironment();

    // The default client configuration, initialised and made the active platform.
    static void Initialize();
    static void Authenticate(std::function<void(bool success)> done);
    static bool IsAuthenticated();
    static void ReportScore(std::string_view leaderboardId, int64_t score);
    static void ReportProgress(std::string_view achievementId, double percent);
    static void ShowLeaderboardUI();
    static void ShowAchievementsUI();

    // What the services hold: the best score of each board, the highest
    // progress of each achievement.
    static const std::map<std::string, int64_t, std::less<>>& Scores();
    static const std::map<std::string, double, std::less<>>& Progress();
    // The view on the screen, and its close button.
    static View ShowingView();
    static void CloseView();

    static void Configure(Config config);
    static const CallRecord& Calls();
    // Back to the default script (not the environment's), nothing held, no view.
    static void Reset();
};

}  // namespace tw
