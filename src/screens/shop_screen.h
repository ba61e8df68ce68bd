#pragma once
// The shop: the challenge themes (unlocked early for gold), a video that
// gives gold, and two social pages that give gold once each. It sells no
// boosts: nothing in the bout would spend them. Only its own scene controls open
// and close it; the back key does not know it.
#include "core/image_manager.h"
#include "core/single_instance.h"
#include "engine/component.h"
#include "engine/life_token.h"
#include "engine/math.h"
#include "engine/routine.h"
#include "screens/gold_video_offer.h"

namespace tw {

class Node;

class ShopScreen : public CloneableComponent<ShopScreen>, public SingleInstance<ShopScreen>,
                   public InstanceSwitch<ShopScreen> {
public:
    struct Settings {
        GoldVideoOffer::Settings video;  // 30 gold
        int socialRewardGold = 100;
        float grantDelay = 0.3f;         // game seconds before the focus checks start
        float focusCheckInterval = 0.1f;
        float goldInfoDelay = 1;
        AtlasSetting art;  // held so the cells' sprites live as long as the shop
    };
    Settings settings;

    ShopScreen() = default;
    ShopScreen(const ShopScreen&) = default;

    // Scene objects, filled by the builder.
    Node* themes = nullptr;
    Node* themeParent = nullptr;
    Node* goldShopScreen = nullptr;  // the gold shop panel its control opens

    GoldVideoOffer video;
    bool socialRewardPending = false;
    int socialRewardGold = 0;

    void OnClickVideoButton();
    void OnClickFacebookButton();
    void OnClickInstagramButton();
    // The scene's own controls: the gold shop panel and the close control.
    void OnClickGoldShopButton();
    void OnClickCloseButton();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focused) override;

private:
    void ShowThemes();
    void OpenSocialPage(bool (*open)(), bool (*clicked)(), void (*setClicked)(bool));
    Routine GrantWhenFocusedRoutine(float delay);
    bool focused_ = true;
    RoutineSlot grantSlot_;
};

}  // namespace tw
