/*
 * Forwards a banner's calls to AdSimulator through the shared state it registered, and passes load
 * answers on to the optional handlers. After Destroy the state is gone and the calls do nothing.
 */
#include "platform/banner_view.h"

namespace tw {

BannerView::BannerView(std::string unitId, AdSize size, AdPosition position) : unitId_(std::move(unitId)) {
    // Registers with the member, because the parameter has already been moved from.
    state_ = AdSimulator::Register(AdFormat::Banner, unitId_, *this);
    state_->size = size;
    state_->position = position;
}

// The delegated constructor registers the view first, so state_ exists when the point is stored.
BannerView::BannerView(std::string unitId, AdSize size, int x, int y) : BannerView(std::move(unitId), size, AdPosition::Custom) {
    state_->customPosition = {static_cast<float>(x), static_cast<float>(y)};
}

BannerView::~BannerView() { Destroy(); }

void BannerView::LoadAd(const AdRequest&) {
    if (state_) AdSimulator::Load(state_);
}

void BannerView::Show() {
    if (state_) AdSimulator::SetBannerVisible(state_, true);
}

void BannerView::Hide() {
    if (state_) AdSimulator::SetBannerVisible(state_, false);
}

void BannerView::Destroy() {
    if (!state_) return;
    AdSimulator::Destroy(state_);
    state_.reset();
}

void BannerView::AdLoaded() {
    if (onAdLoaded) onAdLoaded();
}

void BannerView::AdFailedToLoad(const AdError& error) {
    if (onAdFailedToLoad) onAdFailedToLoad(error);
}

}  // namespace tw
