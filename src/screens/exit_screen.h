#pragma once
// The quit confirmation. With it open the back key quits.
#include "core/single_instance.h"
#include "engine/component.h"

namespace tw {

class ExitScreen : public CloneableComponent<ExitScreen>, public InstanceSwitch<ExitScreen>,
                   public SingleInstance<ExitScreen> {
public:
    static void Show();
    // The cross-promotion screen calls these as it closes over the popup;
    // the popup shows no banner of its own.
    static void ShowBannerAd() {}
    static void HideBannerAd() {}

    void OnClickYesButton();
    void OnClickNoButton();
    void OnClickFacebookButton();
    void OnClickInstagramButton();
    void OnClickTwitterButton();
    void OnClickMoreGameButton();

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace tw
