#pragma once
// An interstitial of the ad network.
#include <string>

#include "platform/full_screen_ad.h"

namespace tw {

class InterstitialAd : public FullScreenAd {
public:
    explicit InterstitialAd(std::string unitId) : FullScreenAd(AdFormat::Interstitial, std::move(unitId)) {}
};

}  // namespace tw
