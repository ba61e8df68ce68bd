/*
 * Picks one face for the promotion card and fills it when an ad is loaded. Init hides the faces
 * and then chooses between no-ads, loaded ad, loading and coming-soon; only the loaded case goes
 * on to Show, which fetches the texts, the link and the media. A video is then polled in its own
 * routine slot until it is ready.
 */
#include "screens/native_ad_button.h"

#include "core/game_manager.h"
#include "core/routine_utils.h"
#include "engine/loaded_image.h"
#include "engine/node.h"
#include "engine/text.h"
#include "platform/video_player.h"
#include "services/house_ad_manager.h"
#include "ui/ui_animation.h"

namespace tw {
namespace {
void SetShown(Node* node, bool shown) {
    if (node) node->SetActive(shown);
}
}  // namespace

// Copies the scene references only. The tween, home place, store link, reload flag, last index and
// routine slot start from their defaults, so a clone does not share running state with its source.
NativeAdButton::NativeAdButton(const NativeAdButton& other)
    : CloneableComponent<NativeAdButton>(other),
      ad(other.ad),
      noAd(other.noAd),
      info(other.info),
      gameName(other.gameName),
      video(other.video),
      image(other.image),
      loadingImage(other.loadingImage),
      commingSoonText(other.commingSoonText),
      playButton(other.playButton) {}

void NativeAdButton::Awake() {
    animation_ = GetComponent<UIAnimation>();
    if (video) {
        videoHomePosition_ = video->GetNode().Transform().anchoredPosition;
        videoHomeScale_ = video->GetNode().Transform().localScale;
    }
}

void NativeAdButton::Init() {
    // The title may refresh the card before the card has woken.
    if (!animation_) animation_ = GetComponent<UIAnimation>();
    for (Node* node : {ad, noAd, loadingImage, commingSoonText, playButton}) SetShown(node, false);
    // Clears just the Button bit and keeps the other animation types; the bit returns only with a
    // loaded ad.
    if (animation_) animation_->settings.animType &= ~UIAnimationType::Button;
    if (GameManager::VIPState()) {
        SetShown(noAd, true);
        return;
    }
    if (HouseAdManager::HaveToShowNativeBoost || HouseAdManager::HaveToShowNativeNormal) {
        if (HouseAdManager::LoadedNativeData) {
            if (animation_) animation_->settings.animType |= UIAnimationType::Button;
            SetShown(ad, true);
            Show();
        } else {
            SetShown(loadingImage, true);
        }
    } else {
        SetShown(commingSoonText, true);
    }
}

void NativeAdButton::Show() {
    // A change of index since the last load asks for a reload; -1 does not count as an earlier
    // card.
    if (lastIndex_ != -1 && lastIndex_ != GameManager::NativeIndex()) reload_ = true;
    std::string name, text;
    lastIndex_ = HouseAdManager::LoadNativeData(video, image, storeUrl_, name, text, reload_);
    SetShown(playButton, true);
    // An empty name leaves the previous name and info on the card.
    if (!name.empty()) {
        if (gameName) gameName->text = name;
        if (info) info->text = text;
    }
    if (video) video->GetNode().SetActive(false);
    if (image) image->GetNode().SetActive(false);
    // Both media nodes are off by now, so at most one comes on. If a video is wanted but the card
    // has no player, the picture is used.
    if (HouseAdManager::HaveToShowNativeVideo && video) {
        video->GetNode().SetActive(true);
        // On a hidden card the video node is switched on, but the polling does not start.
        if (GetNode().ActiveInHierarchy()) RoutineUtils::RestartRoutine(*this, videoSlot_, PlayVideoRoutine());
    } else if (image) {
        image->GetNode().SetActive(true);
    }
    GameManager::SetNativeShowNum(GameManager::NativeShowNum() + 1);
}

Routine NativeAdButton::PlayVideoRoutine() {
    SetShown(loadingImage, true);
    video->Play();
    // Calls Play again every 0.2 seconds until the player is prepared. There is no limit on the
    // tries, so the loading image stays up that long.
    for (;;) {
        co_await Wait::Realtime(kVideoPollTime);
        if (video->IsPrepared()) {
            SetShown(loadingImage, false);
            RectTransform& t = video->GetNode().Transform();
            t.anchoredPosition = videoHomePosition_;
            t.localScale = videoHomeScale_;
            video->playbackSpeed = 1;
            co_return;
        }
        video->Play();
    }
}

void NativeAdButton::OnClickButton() {
    // With the no-ads face up, a tap neither records a click nor opens the store.
    if (noAd && noAd->ActiveSelf()) return;
    GameManager::SetNativeClicked(true);
    HouseAdManager::OpenStoreLink(storeUrl_);
}

}  // namespace tw
