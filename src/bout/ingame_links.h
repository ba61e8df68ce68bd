#pragma once
// What the bout asks of the shell and the services above it: the screen
// switch, the input blocker, the logo, the challenge names and the ad
// facade. (The result popups register in bout_popups.h.)
// Those layers sit above the bout, so the bout calls these hooks; the game
// scene fills them when it assembles the screens, tests fill them with
// stand-ins. An empty hook takes the safe way: a popup that is not there is
// closed, an ad that cannot be asked for closes at once.
#include <functional>
#include <string>

#include "core/game_types.h"

namespace tw {

class Node;

class IngameLinks {
public:
    struct Hooks {
        // Shell.
        std::function<ScreenKind()> preScreen;
        std::function<bool()> logoActive;
        std::function<void()> exitToTitle;  // swaps the in-game screen for the title
        std::function<Node*()> blind;       // the full-screen input blocker
        // Challenge screens: the name of challenge n.
        std::function<std::string(int challenge)> challengeText;
        // Ad facade: the player's video (slot Click) with its busy flag, the
        // forced video before a result (slot NoSkip) and the interstitial.
        std::function<void(std::function<void()> onFinish, std::function<void()> onClose, bool& busy)>
            showRewardedVideo;
        std::function<void(std::function<void()> onClose, float waitTime)> showForcedRewardedVideo;
        std::function<void(float waitTime)> showInterstitial;
    };

    // The hooks in use; Reset empties every one.
    static Hooks& Get();
    static void Reset();

    // Calls with their fallbacks.
    static ScreenKind PreScreen();
    static bool LogoActive();
    static void ExitToTitle();
    // Shows the blocker and hides it again after `seconds` of game time.
    // How long the bout's blind swallows taps after a bout ends or is left.
    static constexpr float kBlindTime = 0.5f;
    static void Blind(float seconds);
    static std::string ChallengeText(int challenge);
    static void ShowRewardedVideo(std::function<void()> onFinish, std::function<void()> onClose, bool& busy);
    static void ShowForcedRewardedVideo(std::function<void()> onClose, float waitTime);
    static void ShowInterstitial(float waitTime);
};

}  // namespace tw
