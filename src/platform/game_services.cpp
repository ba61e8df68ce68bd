#include "platform/game_services.h"

#include "engine/log.h"
#include "platform/callback_queue.h"

namespace tw {
namespace {

struct State {
    GameServices::Config config;
    bool authenticated = false;
};

State& TheState() {
    static State state;
    return state;
}

CallRecord& Record() {
    static CallRecord record("Game services");
    return record;
}

}  // namespace

void GameServices::Initialize() { Record().Add("Initialize"); }

void GameServices::Authenticate(std::function<void(bool)> done) {
    Record().Add("Authenticate");
    const Config& c = TheState().config;
    const bool success = c.signInSucceeds;
    CallbackQueue::Post(
        [done = std::move(done), success] {
            TheState().authenticated = success;
            if (done) done(success);
        },
        c.signInLatency);
}

bool GameServices::IsAuthenticated() { return TheState().authenticated; }

void GameServices::ReportScore(std::string_view leaderboardId, int64_t score) {
    Record().Add(Concat("ReportScore ", leaderboardId, " ", score));
}

void GameServices::ReportProgress(std::string_view achievementId, double percent) {
    Record().Add(Concat("ReportProgress ", achievementId, " ", percent));
}

void GameServices::ShowLeaderboardUI() { Record().Add("ShowLeaderboardUI"); }

void GameServices::ShowAchievementsUI() { Record().Add("ShowAchievementsUI"); }

void GameServices::Configure(Config config) { TheState().config = config; }

const CallRecord& GameServices::Calls() { return Record(); }

void GameServices::Reset() {
    TheState() = State{};
    Record().Clear();
}

}  // namespace tw
