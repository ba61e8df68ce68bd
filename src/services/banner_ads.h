#pragma once
// A UI rect that marks where the bottom banner belongs and asks the ad
// facade for it there.
#include "engine/component.h"

namespace tw {

class BannerAds : public CloneableComponent<BannerAds> {
public:
    virtual void Show();
    virtual void Hide();
};

}  // namespace tw
