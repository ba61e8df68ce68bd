#pragma once
// A UI rect inside a screen where the middle banner belongs; the banner's
// top edge lines up with the rect's pivot. Disabling it hides the banner.
#include <memory>

#include "services/banner_ads.h"

namespace tw {

class MiddleBannerAds : public BannerAds {
public:
    std::unique_ptr<Component> Clone() const override { return std::make_unique<MiddleBannerAds>(*this); }

    void Show() override;
    void Hide() override;
    void OnDisable() override;
};

}  // namespace tw
