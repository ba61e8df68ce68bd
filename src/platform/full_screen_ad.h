#pragma once
// What interstitials and rewarded ads share: made with a unit id, loaded with
// a request, shown once, then made anew. Events arrive between frames.
#include <functional>
#include <memory>
#include <string>

#include "platform/ad_simulator.h"
#include "platform/ad_types.h"

namespace tw {

class FullScreenAd : protected AdListener {
public:
    ~FullScreenAd() override;
    FullScreenAd(const FullScreenAd&) = delete;
    FullScreenAd& operator=(const FullScreenAd&) = delete;

    std::function<void()> onAdLoaded;
    std::function<void(const AdError&)> onAdFailedToLoad;
    std::function<void()> onAdOpening;
    std::function<void(const AdError&)> onAdFailedToShow;
    std::function<void()> onAdClosed;

    void LoadAd(const AdRequest& request);
    bool IsLoaded() const { return state_ && state_->loaded; }
    void Show();
    void Destroy();

protected:
    FullScreenAd(AdFormat format, std::string unitId);

private:
    void AdLoaded() override;
    void AdFailedToLoad(const AdError& error) override;
    void AdOpening() override;
    void AdFailedToShow(const AdError& error) override;
    void AdClosed() override;

    std::shared_ptr<AdState> state_;
};

}  // namespace tw
