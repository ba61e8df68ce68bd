#pragma once
// A rewarded ad of the ad network. The reward event says the player earned
// the reward; it may come before or after the closed event, or not at all
// when the player closes the video early.
#include <functional>
#include <string>

#include "platform/full_screen_ad.h"

namespace tw {

class RewardedAd : public FullScreenAd {
public:
    explicit RewardedAd(std::string unitId) : FullScreenAd(AdFormat::Rewarded, std::move(unitId)) {}

    std::function<void(const AdReward&)> onUserEarnedReward;

private:
    void AdEarnedReward(const AdReward& reward) override {
        if (onUserEarnedReward) onUserEarnedReward(reward);
    }
};

}  // namespace tw
