#pragma once
// The holder of a banner place: what the player sees there besides the
// network's banner. A back panel (with a loading image) covers the place
// until the banner has loaded, a no-ads image shows instead while the ads-off
// flag is set, and the banner hides while a popup covers the place.
#include "core/banner_holder.h"
#include "engine/component.h"
#include "engine/routine.h"

namespace tw {

class BannerAds;
class Image;
class Node;

class AdmobBanner : public CloneableComponent<AdmobBanner>, public BannerHolder {
public:
    static constexpr float kLoadWait = 5;  // seconds of real time the back panel waits for the banner

    struct Settings {
        // A banner request turns the back panel on until the banner has loaded.
        bool turnOnBackPanel = true;
    };

    AdmobBanner() = default;
    explicit AdmobBanner(Settings s) : settings(s) {}

    // With the stored ads-off flag.
    void ShowAd() override;
    void ShowAd(bool adsOff);
    // Nothing while ads are off.
    void HideAd(bool showBackPanel) override;
    // Shows again after a popup, once the holder has been shown at all.
    void ShowLoadedAd();
    void TurnOffBackPanel();

    bool BannerShownOnce() const { return bannerShownOnce; }

    Settings settings;
    // Scene references; all but ads are optional.
    BannerAds* ads = nullptr;
    Node* noAdsImage = nullptr;
    Image* backPanel = nullptr;
    Node* loadingImage = nullptr;

private:

    bool bannerShownOnce = false;
    RoutineSlot loadWait;
};

}  // namespace tw
