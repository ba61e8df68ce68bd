#pragma once
// A banner view of the ad network: made with a unit id, a size in dp and a
// place, loaded with a request, then shown, hidden and destroyed. A loaded
// view shows unless it was hidden. Events arrive between frames.
#include <functional>
#include <memory>
#include <string>

#include "engine/math.h"
#include "platform/ad_simulator.h"
#include "platform/ad_types.h"

namespace tw {

class BannerView : private AdListener {
public:
    BannerView(std::string unitId, AdSize size, AdPosition position);
    // At a custom point: the view's top-left corner, in dp from the screen's top-left.
    BannerView(std::string unitId, AdSize size, int x, int y);
    ~BannerView() override;
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    std::function<void()> onAdLoaded;
    std::function<void(const AdError&)> onAdFailedToLoad;

    void LoadAd(const AdRequest& request);
    void Show();
    void Hide();
    void Destroy();

    bool IsLoaded() const { return state_ && state_->loaded; }
    AdSize Size() const { return state_ ? state_->size : AdSize{}; }
    const std::string& UnitId() const { return unitId_; }

private:
    void AdLoaded() override;
    void AdFailedToLoad(const AdError& error) override;

    std::string unitId_;
    std::shared_ptr<AdState> state_;
};

}  // namespace tw
