#pragma once
// What a popup asks of a banner place it covers: the banner hides while the
// popup shows and comes back after. The ad side's holder implements it, so a
// popup of a lower layer reaches it without including the ads.
namespace tw {

class BannerHolder {
public:
    virtual ~BannerHolder() = default;
    // Nothing while ads are off.
    virtual void HideAd(bool showBackPanel) = 0;
    // With the stored ads-off flag.
    virtual void ShowAd() = 0;
};

}  // namespace tw
