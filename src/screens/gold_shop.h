#pragma once
// The gold shop panel: a rewarded video that gives 50 gold. While it shows,
// every banner slot hides its ad behind its back panel.
#include "core/single_instance.h"
#include "engine/component.h"
#include "screens/gold_video_offer.h"

namespace tw {

class GoldShop : public CloneableComponent<GoldShop> {
public:
    struct Settings {
        GoldVideoOffer::Settings video{50, 3, 1, "Reward Button Click (Gold Shop)"};
    };
    Settings settings;

    GoldVideoOffer video;

    void OnClickAdButton();
    void OnClickCloseButton();

    void OnEnable() override;
    void OnDisable() override;
};

// The panel's holder, the single instance of its class.
class GoldShopScreen : public CloneableComponent<GoldShopScreen>, public SingleInstance<GoldShopScreen>,
                       public InstanceSwitch<GoldShopScreen> {
public:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace tw
