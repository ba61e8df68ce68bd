/*
 * Passes calls from the game state outward and keeps a text record of them. Each hook first adds
 * its line to the record, then forwards the call to the analytics, the scene loader or a
 * registered callback, if it has such a target. Callbacks are optional, and a hook whose callback
 * is empty ends after recording. The record, the banner hider and the routes are process-wide
 * state.
 */
#include "core/service_hooks.h"

#include "engine/log.h"
#include "engine/scene_loader.h"
#include "platform/analytics.h"
#include "platform/call_record.h"

namespace tw {
namespace {

// A function-local static is built on first use, so hooks work even when called during another
// file's static initialisation.
CallRecord& CallList() {
    static CallRecord calls("Service call");
    return calls;
}

ServiceHooks::BannerHider& Hider() {
    static ServiceHooks::BannerHider hider;
    return hider;
}

ServiceHooks::GameServiceRoutes& Routes() {
    static ServiceHooks::GameServiceRoutes routes;
    return routes;
}

// These names become part of the recorded lines, so changing one changes what readers of the
// record must match. A value outside the enum gives "?".
const char* Name(LeaderboardKind kind) {
    switch (kind) {
        case LeaderboardKind::TouchTimes: return "TouchTimes";
        case LeaderboardKind::InfiniteLevel: return "InfiniteLevel";
    }
    return "?";
}

const char* Name(BannerSlot slot) {
    switch (slot) {
        case BannerSlot::Bottom: return "Bottom";
        case BannerSlot::Middle: return "Middle";
    }
    return "?";
}

const char* Name(CostumeType kind) {
    switch (kind) {
        case CostumeType::Weapon: return "Weapon";
        case CostumeType::Dress: return "Dress";
        case CostumeType::Challenge: return "Challenge";
    }
    return "?";
}

}  // namespace

void ServiceHooks::Record(std::string line) { CallList().Add(std::move(line)); }

void ServiceHooks::UpdateLeaderboard(LeaderboardKind kind, int score) {
    Record(Concat("UpdateLeaderboard ", Name(kind), " ", score));
    // Each route is tested by itself, since a registered set may leave some members empty.
    // Recording comes first, so hooks called by the route appear after this line.
    if (Routes().updateLeaderboard) Routes().updateLeaderboard(kind, score);
}

void ServiceHooks::LogAnalyticsEvent(std::string_view name) {
    Record(Concat("LogAnalyticsEvent ", name));
    Analytics::LogEvent(name);
}

void ServiceHooks::HideBannerAd(BannerSlot slot) {
    Record(Concat("HideBannerAd ", Name(slot)));
    if (Hider()) Hider()(slot);
}

// Replaces the previous hider; an empty function unregisters it.
void ServiceHooks::SetBannerHider(BannerHider hider) { Hider() = std::move(hider); }

void ServiceHooks::ShowTopNotificationToUnlock(const UnlockNotice& notice) {
    Record(Concat("ShowTopNotificationToUnlock ", Name(notice.Kind()), " ", notice.Number()));
}

void ServiceHooks::ShowTopNotificationToProgress(const AchievementProgress& progress) {
    // The numbers stand in the order index, from, to, min, max.
    Record(Concat("ShowTopNotificationToProgress ", progress.Index(), " ", progress.FromValue(), " ",
                  progress.ToValue(), " ", progress.MinValue(), " ", progress.MaxValue()));
}

void ServiceHooks::ShowTitleNewCostume() { Record("ShowTitleNewCostume"); }

// Replaces the whole set without merging: a member left empty drops the earlier route, and a
// default-constructed set unregisters them all.
void ServiceHooks::SetGameServiceRoutes(GameServiceRoutes routes) { Routes() = std::move(routes); }

void ServiceHooks::InitGameServices() {
    Record("InitGameServices");
    if (Routes().init) Routes().init();
}

void ServiceHooks::SignIn() {
    Record("SignIn");
    if (Routes().signIn) Routes().signIn();
}

void ServiceHooks::ShowLeaderboard() {
    Record("ShowLeaderboard");
    if (Routes().showLeaderboard) Routes().showLeaderboard();
}

void ServiceHooks::ShowAchievements() {
    Record("ShowAchievements");
    if (Routes().showAchievements) Routes().showAchievements();
}

void ServiceHooks::LoadScene(std::string_view name) {
    Record(Concat("LoadScene ", name));
    SceneLoader::LoadScene(name);
}

const std::vector<std::string>& ServiceHooks::Calls() { return CallList().Lines(); }

void ServiceHooks::ClearCalls() { CallList().Clear(); }

}  // namespace tw
