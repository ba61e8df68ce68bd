#pragma once
// The platform's game services: sign-in, leaderboards and achievements. On
// the desktop the sign-in answers through the callback queue as configured,
// and every report or view request is logged and recorded.
#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/call_record.h"

namespace tw {

class GameServices {
public:
    struct Config {
        bool signInSucceeds = true;
        double signInLatency = 0.2;  // real seconds
    };

    // The default client configuration, initialised and made the active platform.
    static void Initialize();
    static void Authenticate(std::function<void(bool success)> done);
    static bool IsAuthenticated();
    static void ReportScore(std::string_view leaderboardId, int64_t score);
    static void ReportProgress(std::string_view achievementId, double percent);
    static void ShowLeaderboardUI();
    static void ShowAchievementsUI();

    static void Configure(Config config);
    static const CallRecord& Calls();
    static void Reset();
};

}  // namespace tw
