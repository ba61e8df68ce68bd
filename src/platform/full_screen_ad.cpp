/*
 * Forwards calls to AdSimulator while the ad's state exists, and passes the listener events on to
 * the optional handlers. Destroy ends the state, after which LoadAd and Show do nothing.
 */
#include "platform/full_screen_ad.h"

namespace tw {

FullScreenAd::FullScreenAd(AdFormat format, std::string unitId)
    : state_(AdSimulator::Register(format, std::move(unitId), *this)) {}

FullScreenAd::~FullScreenAd() { Destroy(); }

void FullScreenAd::LoadAd(const AdRequest&) {
    if (state_) AdSimulator::Load(state_);
}

void FullScreenAd::Show() {
    if (state_) AdSimulator::Show(state_);
}

void FullScreenAd::Destroy() {
    // The destructor calls this again after an explicit Destroy; the second call finds no state
    // and returns.
    if (!state_) return;
    AdSimulator::Destroy(state_);
    state_.reset();
}

void FullScreenAd::AdLoaded() {
    if (onAdLoaded) onAdLoaded();
}
void FullScreenAd::AdFailedToLoad(const AdError& error) {
    if (onAdFailedToLoad) onAdFailedToLoad(error);
}
void FullScreenAd::AdOpening() {
    if (onAdOpening) onAdOpening();
}
void FullScreenAd::AdFailedToShow(const AdError& error) {
    if (onAdFailedToShow) onAdFailedToShow(error);
}
void FullScreenAd::AdClosed() {
    if (onAdClosed) onAdClosed();
}

}  // namespace tw
