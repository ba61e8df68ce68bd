/*
 * Puts the in-game screen together with its panels and connects the bout to the shell. The bout
 * calls out through the hooks in IngameLinks, and LinkBoutToShell fills them with calls to the
 * main scene, the logo, the challenge texts and the ads.
 */
#include "app/ingame_assembly.h"

#include "bout/ingame_links.h"
#include "bout/ingame_screen_builder.h"
#include "bout/play_screen.h"
#include "engine/log.h"
#include "engine/node.h"
#include "screens/challenge_info.h"
#include "screens/continue_screen_builder.h"
#include "screens/gold_info.h"
#include "screens/gold_info_builder.h"
#include "screens/logo_screen.h"
#include "screens/main_scene.h"
#include "screens/pause_screen_builder.h"
#include "screens/score_screen_builder.h"
#include "services/advertisement_manager.h"

namespace tw {

Node& AssembleIngameScreen(Node& canvas) {
    Node& ingame = BuildIngameScreen(canvas);
    Node* play = ingame.Find("PlayScreen");
    if (play) {
        // The gold display is centred in the slot and takes its size, so resizing the slot resizes
        // the display. With no slot, settings.goldInfo is left as it was.
        if (Node* slot = play->FindDeep("GoldInfoSlot"))
            play->GetComponent<PlayScreen>()->settings.goldInfo =
                BuildGoldInfo(*slot, {{0.5f, 0.5f}, {0, 0}, slot->Transform().sizeDelta}).GetComponent<GoldInfo>();
        // Over the bout, in drawing order: the pause panel, the continue offer.
        BuildPauseScreen(*play);
        BuildContinueScreen(*play);
    } else {
        // Assembly goes on after this error: the score panel and the hooks do not depend on the
        // play screen.
        Log::Error("AssembleIngameScreen: the in-game screen has no play screen");
    }
    // The result panel covers the whole screen.
    BuildScoreScreen(ingame);
    LinkBoutToShell();
    return ingame;
}

void LinkBoutToShell() {
    // Clears earlier hooks first, so that one not set below cannot linger from a previous link.
    IngameLinks::Reset();
    IngameLinks::Hooks& h = IngameLinks::Get();
    h.preScreen = [] { return MainScene::PreScreen(); };
    h.logoActive = [] { return LogoScreen::Active(); };
    h.exitToTitle = [] {
        // The instance is read when the hook runs, not when it is set; with no main scene the call
        // does nothing.
        if (MainScene::instance) MainScene::instance->SwitchScreen(ScreenKind::Ingame, ScreenKind::Title);
    };
    h.blind = [] { return MainScene::Blind(); };
    h.challengeText = [](int challenge) { return ChallengeInfo::GetChallengeText(challenge); };
    h.showRewardedVideo = [](std::function<void()> onFinish, std::function<void()> onClose, bool& busy) {
        AdvertisementManager::ShowRewardedVideoAd(RewardedAdSlot::Click, std::move(onFinish), std::move(onClose), busy);
    };
    // Passes no finish callback, so the caller hears only of the close. The float as last
    // argument, in place of the bool above, selects the other overload.
    h.showForcedRewardedVideo = [](std::function<void()> onClose, float waitTime) {
        AdvertisementManager::ShowRewardedVideoAd(RewardedAdSlot::NoSkip, nullptr, std::move(onClose), waitTime);
    };
    h.showInterstitial = [](float waitTime) {
        AdvertisementManager::ShowInterstitialAd(InterstitialAdSlot::Skip, waitTime);
    };
}

}  // namespace tw
