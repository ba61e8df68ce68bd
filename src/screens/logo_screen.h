#pragma once
// The start-up logo. It shows from the scene's creation until the shell
// hides it; hiding it brings the sound back, starts the game services (with
// one sign-in attempt per installation) and, a second later, the bottom
// banner unless ads are off.
#include "core/single_instance.h"
#include "engine/component.h"

namespace tw {

class LogoScreen : public CloneableComponent<LogoScreen>, public InstanceSwitch<LogoScreen>,
                   public SingleInstance<LogoScreen> {
public:
    struct Settings {
        // Sign-in needs a newer system than this API level.
        int minSignInApiLevel = 21;
        // Real seconds from the logo hiding to the bottom banner.
        float bannerDelay = 1;
    };
    Settings settings;

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static void TrySignIn(int minApiLevel);
    static void ShowBottomBannerUnlessAdsOff();
};

}  // namespace tw
