#pragma once
// The cross-promotion video banner inside a banner box: the promoted app's
// video, looping and muted, or the no-ads picture while ads are off. A tap
// opens the app's store page.
#include <string>

#include "engine/component.h"

namespace tw {

class Node;
class VideoPlayer;

class HouseAdBanner : public CloneableComponent<HouseAdBanner> {
public:
    // Scene references.
    VideoPlayer* video = nullptr;
    Node* noAds = nullptr;

    void ShowAd();
    void OnClickVideo();

    void Awake() override;
    void OnDisable() override;

    const std::string& StoreUrl() const { return storeUrl_; }

private:
    void HideVideoOnOldSystems();

    std::string storeUrl_;
    int lastIndex_ = -1;
    bool reload_ = true;
};

}  // namespace tw
