#include "screens/shop_screen.h"

#include "core/game_manager.h"
#include "core/routine_utils.h"
#include "engine/node.h"
#include "engine/scroll_rect.h"
#include "screens/gold_shop.h"
#include "screens/main_scene.h"
#include "screens/theme_element.h"

namespace tw {
void ShopScreen::Awake() { ClaimInstance("shop"); }

void ShopScreen::OnDestroy() { ReleaseInstance(); }

void ShopScreen::OnEnable() {
    if (instance != this) return;
    if (themeParent) {
        int i = 0;
        for (const auto& child : themeParent->Children())
            if (auto* theme = child->GetComponent<ThemeElement>()) theme->Init(2 + i++);
    }
    ShowThemes();
}

void ShopScreen::OnDisable() {
    if (instance != this) return;
    video.Close();
    // Left while a social page was in front: its booked reward shows now.
    if (socialRewardPending) {
        socialRewardPending = false;
        GameManager::UpdateGoldInfo();
    }
}

void ShopScreen::OnApplicationFocus(bool focused) { focused_ = focused; }

// The shop opens on its themes, scrolled to the first.
void ShopScreen::ShowThemes() {
    if (themes) themes->SetActive(true);
    if (themeParent) {
        themeParent->Transform().anchoredPosition = {0, 0};
        if (auto* scroll = themeParent->GetComponentInParent<ScrollRect>()) scroll->StopMovement();
    }
}

void ShopScreen::OnClickVideoButton() { video.Request(*this, settings.video); }

void ShopScreen::OnClickFacebookButton() {
    OpenSocialPage(&GameManager::OpenFacebookPage, &GameManager::FacebookButtonClicked,
                   &GameManager::SetFacebookButtonClicked);
}

void ShopScreen::OnClickInstagramButton() {
    OpenSocialPage(&GameManager::OpenInstagramPage, &GameManager::InstagramButtonClicked,
                   &GameManager::SetInstagramButtonClicked);
}

void ShopScreen::OpenSocialPage(bool (*open)(), bool (*clicked)(), void (*setClicked)(bool)) {
    // A page that did not open (offline the caution shows instead) earns
    // nothing; nor does one while another page's reward is still pending.
    if (!open() || clicked() || socialRewardPending) return;
    // Booked, flag and gold together, as the page opens: leaving at once
    // cannot earn it twice, nor a kill while the page is in front lose it.
    socialRewardGold = settings.socialRewardGold;
    GameManager::BookSocialReward(setClicked, socialRewardGold);
    socialRewardPending = true;
    RoutineUtils::RestartRoutine(*this, grantSlot_, GrantWhenFocusedRoutine(settings.grantDelay));
}

Routine ShopScreen::GrantWhenFocusedRoutine(float delay) {
    co_await Wait::Seconds(delay);
    while (!focused_) co_await Wait::Seconds(settings.focusCheckInterval);
    if (!socialRewardPending) co_return;
    socialRewardPending = false;
    MainScene::ShowManyGoldEffect(socialRewardGold, false, false, nullptr);
    co_await Wait::Seconds(settings.goldInfoDelay);
    GameManager::UpdateGoldInfo();
}

void ShopScreen::OnClickGoldShopButton() {
    if (GoldShopScreen::instance)
        GoldShopScreen::SetActive(true);
    else if (goldShopScreen)
        goldShopScreen->SetActive(true);
}

void ShopScreen::OnClickCloseButton() {
    if (GoldShopScreen::Active()) GoldShopScreen::SetActive(false);
    GetNode().SetActive(false);
}

}  // namespace tw
