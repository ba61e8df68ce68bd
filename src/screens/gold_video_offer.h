#pragma once
// A "watch a video for gold" control of a panel (the shop's and the gold
// shop's): offline it asks for Wi-Fi and shows the no-internet caution;
// otherwise it requests a rewarded video that it waits for at most a few
// seconds. Each request books its gold at most once, and only while the
// panel that asked is still open: a finish reported twice, after the panel
// closed or after a newer request books nothing.
#include <functional>

#include "engine/life_token.h"

namespace tw {

class Component;

class GoldVideoOffer {
public:
    struct Settings {
        int rewardGold = 30;
        float waitTime = 3;          // real seconds the video may take to show
        float goldInfoDelay = 1;     // real seconds before the counters count up
        const char* clickEvent = nullptr;  // analytics event sent with a request, if any
    };

    bool waitingForAd = false;
    int rewardGold = 0;

    // The owner runs the time-out routine; the panel must be open.
    void Request(Component& owner, const Settings& settings);
    // The panel closed: whatever its requests still report books nothing.
    void Close();
    void ClearWaitingForAd() { waitingForAd = false; }

private:
    void OnVideoRewarded(int request, float goldInfoDelay);

    int request_ = 0;
    bool booked_ = false;
    LifeToken life_;
};

}  // namespace tw
