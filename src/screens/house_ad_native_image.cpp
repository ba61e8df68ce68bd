#include "screens/house_ad_native_image.h"

#include <optional>

#include "core/game_manager.h"
#include "core/saturating_int.h"
#include "engine/loaded_image.h"
#include "engine/node.h"
#include "engine/text.h"
#include "services/house_ad_manager.h"

namespace tw {
namespace {

// The normal section's app at the stored index, or the next one that is not
// installed; none when every listed app is.
std::optional<HouseAdNativeEntry> CardApp() {
    const auto& list = HouseAdManager::NativeNormalDatas;
    const int count = static_cast<int>(list.size());
    if (count == 0) return std::nullopt;
    const int start = ((GameManager::NativeNormalIndex() % count) + count) % count;
    for (int step = 0; step < count; ++step) {
        const HouseAdNativeEntry& entry = list[static_cast<size_t>((start + step) % count)];
        if (!entry.installed) return entry;
    }
    return std::nullopt;
}

}  // namespace

bool HouseAdNativeImage::Ready() {
    return HouseAdManager::HaveToShowNativeImage && HouseAdManager::LoadedNativeData && CardApp().has_value();
}

void HouseAdNativeImage::Show() {
    if (const std::optional<HouseAdNativeEntry> app = CardApp()) {
        storeLink_ = app->storeUrl;
        if (title) title->text = app->gameName;
        if (content) content->text = app->info;
        if (icon) {
            // No bare square while the picture loads, or when it cannot.
            Node* picture = &icon->GetNode();
            picture->SetActive(false);
            HouseAdManager::LoadImage(HouseAdManager::NativeIconFolderUrl, app->imageFile, *icon,
                                      [picture] { picture->SetActive(true); });
        }
    }
    GetNode().SetActive(true);
    GameManager::SetNativeNormalShowNum(SaturatingAdd(GameManager::NativeNormalShowNum(), 1));
}

void HouseAdNativeImage::OnClick() {
    if (storeLink_.empty()) return;
    GameManager::SetNativeNormalClicked(true);
    HouseAdManager::OpenStoreLink(storeLink_);
}

}  // namespace tw
