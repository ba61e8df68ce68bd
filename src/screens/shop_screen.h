#pragma once
// The shop: items (boosts for the bout, bought by the minute) and challenge
// themes (unlocked early) behind two tabs, a video that gives gold, and two
// social pages that give gold once each. Only its own scene controls open
// and close it; the back key does not know it.
#include "core/image_manager.h"
#include "core/single_instance.h"
#include "engine/component.h"
#include "engine/life_token.h"
#include "engine/math.h"
#include "engine/routine.h"
#include "screens/gold_video_offer.h"

namespace tw {

class Image;
class Node;
class Text;

class ShopScreen : public CloneableComponent<ShopScreen>, public SingleInstance<ShopScreen>,
                   public InstanceSwitch<ShopScreen> {
public:
    struct Settings {
        Color activeColor = Color::Hex(0xff8a1f);
        Color deactiveColor = Color::Hex(0x9a948c);
        Color activeTextColor = Color::White();
        Color deactiveTextColor = Color::Hex(0xe8e2d8);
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
    Node* itemsParent = nullptr;
    Node* themes = nullptr;
    Node* themeParent = nullptr;
    Image* itemTab = nullptr;
    Image* themesTab = nullptr;
    Text* itemText = nullptr;
    Text* themesText = nullptr;
    Node* goldShopScreen = nullptr;  // the gold shop panel its control opens

    GoldVideoOffer video;
    bool socialRewardPending = false;
    int socialRewardGold = 0;

    void OnClickItemTab();
    void OnClickThemesTab();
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
    void ShowItems();
    void OpenSocialPage(bool (*open)(), bool (*clicked)(), void (*setClicked)(bool));
    Routine GrantWhenFocusedRoutine(float delay);
    bool focused_ = true;
    RoutineSlot grantSlot_;
};

}  // namespace tw
