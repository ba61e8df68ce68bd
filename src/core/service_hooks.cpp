#include "core/service_hooks.h"

#include "engine/log.h"

namespace tw {
namespace {

std::vector<std::string>& CallList() {
    static std::vector<std::string> calls;
    return calls;
}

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

void ServiceHooks::Record(std::string line) {
    Log::Debug("Service call: ", line);
    // A long session keeps only the recent calls.
    constexpr size_t kKeep = 1024;
    std::vector<std::string>& calls = CallList();
    if (calls.size() >= kKeep) calls.erase(calls.begin(), calls.begin() + kKeep / 2);
    calls.push_back(std::move(line));
}

void ServiceHooks::UpdateLeaderboard(LeaderboardKind kind, int score) {
    Record(Concat("UpdateLeaderboard ", Name(kind), " ", score));
}

void ServiceHooks::LogAnalyticsEvent(std::string_view name) { Record(Concat("LogAnalyticsEvent ", name)); }

void ServiceHooks::HideBannerAd(BannerSlot slot) { Record(Concat("HideBannerAd ", Name(slot))); }

void ServiceHooks::ShowTopNotificationToUnlock(CostumeType kind, int number) {
    Record(Concat("ShowTopNotificationToUnlock ", Name(kind), " ", number));
}

void ServiceHooks::ShowTitleNewCostume() { Record("ShowTitleNewCostume"); }

const std::vector<std::string>& ServiceHooks::Calls() { return CallList(); }

void ServiceHooks::ClearCalls() { CallList().clear(); }

}  // namespace tw
