/*
 * Passes the bout's requests on to one shared static set of hooks. Each call tests its hook when
 * it is made, so filling or resetting the set takes effect from the next call.
 */
#include "bout/ingame_links.h"

#include "core/game_manager.h"
#include "engine/log.h"
#include "engine/node.h"

namespace tw {

IngameLinks::Hooks& IngameLinks::Get() {
    static Hooks hooks;
    return hooks;
}

// Assigns in place, so references obtained from Get stay valid.
void IngameLinks::Reset() { Get() = Hooks{}; }

ScreenKind IngameLinks::PreScreen() { return Get().preScreen ? Get().preScreen() : ScreenKind::Title; }

bool IngameLinks::LogoActive() { return Get().logoActive && Get().logoActive(); }

void IngameLinks::ExitToTitle() {
    if (Get().exitToTitle)
        Get().exitToTitle();
    else
        Log::Warning("IngameLinks: no shell to return to the title");
}

void IngameLinks::Blind(float seconds) {
    // The hook may be empty or return null; in both cases nothing is blocked.
    Node* blind = Get().blind ? Get().blind() : nullptr;
    if (!blind) return;
    blind->SetActive(true);
    GameManager::DelaySetActive(*blind, seconds, false);
}

std::string IngameLinks::ChallengeText(int challenge) {
    return Get().challengeText ? Get().challengeText(challenge) : Concat("CHALLENGE ", challenge);
}

void IngameLinks::ShowRewardedVideo(std::function<void()> onFinish, std::function<void()> onClose, bool& busy) {
    if (Get().showRewardedVideo) {
        Get().showRewardedVideo(std::move(onFinish), std::move(onClose), busy);
        return;
    }
    // onFinish is not called and busy is left as it was; only the close is reported.
    Log::Info("IngameLinks: no ad facade; the video closes unseen");
    if (onClose) onClose();
}

void IngameLinks::ShowForcedRewardedVideo(std::function<void()> onClose, float waitTime) {
    if (Get().showForcedRewardedVideo) {
        Get().showForcedRewardedVideo(std::move(onClose), waitTime);
        return;
    }
    Log::Info("IngameLinks: no ad facade; the forced video closes unseen");
    // Here onClose runs before this call returns, so callers must have their state ready
    // beforehand.
    if (onClose) onClose();
}

void IngameLinks::ShowInterstitial(float waitTime) {
    if (Get().showInterstitial) Get().showInterstitial(waitTime);
}

}  // namespace tw
