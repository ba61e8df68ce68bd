/*
 * Shows the promoted app's video, or the no-ads node in the VIP state, and counts the shows that
 * drive the rotation. ShowAd asks HouseAdManager for the current entry and keeps its link, which
 * OnClickVideo opens later.
 */
#include "services/house_ad_banner.h"

#include "core/game_manager.h"
#include "engine/node.h"
#include "platform/video_player.h"
#include "services/house_ad_manager.h"

namespace tw {
namespace {
constexpr int kOldestVideoApiLevel = 20;
}  // namespace

void HouseAdBanner::HideVideoOnOldSystems() {
    int level = 0;
    // If the system level cannot be read, the video is left as it is.
    if (video && GameManager::GetAndroidVersionNum(level) && level <= kOldestVideoApiLevel)
        video->GetNode().SetActive(false);
}

void HouseAdBanner::Awake() { HideVideoOnOldSystems(); }

void HouseAdBanner::OnDisable() {
    HideVideoOnOldSystems();
    if (video) video->Pause();
}

void HouseAdBanner::ShowAd() {
    GetNode().SetActive(true);
    if (GameManager::VIPState()) {
        if (noAds) noAds->SetActive(true);
        if (video) video->GetNode().SetActive(false);
        return;
    }
    if (noAds) noAds->SetActive(false);
    if (!video) return;
    if (HouseAdManager::LoadedNativeData && HouseAdManager::HaveToShowNativeVideo) {
        // The shared index may have moved since this banner last loaded, so a differing value
        // forces a reload; -1 means nothing has been loaded here yet.
        if (lastIndex_ != -1 && lastIndex_ != GameManager::NativeIndex()) reload_ = true;
        std::string name, info;
        lastIndex_ = HouseAdManager::LoadNativeData(video, nullptr, storeUrl_, name, info, reload_);
    }
    video->GetNode().SetActive(true);
    video->Play();
    GameManager::SetNativeShowNum(GameManager::NativeShowNum() + 1);
}

void HouseAdBanner::OnClickVideo() {
    if (storeUrl_.empty()) return;
    // The tap mark raises the show limit for this app in LoadNativeData.
    GameManager::SetNativeClicked(true);
    HouseAdManager::OpenStoreLink(storeUrl_);
}

}  // namespace tw
