#pragma once
// A banner place inside a screen that either the network banner or the
// cross-promotion video banner fills. Popups over it hide the network banner
// and show the back panel while they are open.
#include <functional>

#include "engine/component.h"

namespace tw {

class AdmobBanner;
class Node;

class BannerBox : public CloneableComponent<BannerBox> {
public:
    // Whether the cross-promotion video is due and its data has loaded; the
    // cross-promotion catalogue sets it. Empty: never.
    static inline std::function<bool()> houseAdVideoReady;

    void Show();
    void Hide();
    void HideAdmobAdAndShowBackPannel();
    void ShowAdmobAd();

    // The same on every banner box active in the scene (a popup opens or
    // closes over them); a box under a hidden screen is left as it is.
    static void HideAdmobAdAndShowBackPannelOnAll();
    static void ShowAdmobAdOnAll();

    // Scene references.
    AdmobBanner* admobBanner = nullptr;
    Node* houseAdBanner = nullptr;

private:
    static bool HouseAdVideoShows();
};

}  // namespace tw
