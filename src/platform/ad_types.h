#pragma once
// The plain values of the ad network's client library: requests, sizes,
// positions, errors and rewards.
#include <string>
#include <vector>

namespace tw {

// Device-independent pixels (160 a inch).
struct AdSize {
    int width = 320;
    int height = 50;
    bool operator==(const AdSize&) const = default;
};

// Where a banner view sits: the network's own top or bottom centre, or a
// custom point (its top-left corner, in dp from the screen's top-left).
enum class AdPosition { Top, Bottom, Custom };

struct AdRequest {
    std::vector<std::string> testDevices;
};

struct AdError {
    enum Code { InternalError = 0, InvalidRequest = 1, NetworkError = 2, NoFill = 3, NotReady = 4, AlreadyShowing = 5 };
    int code = InternalError;
    std::string message;
};

struct AdReward {
    std::string type = "coins";
    double amount = 1;
};

enum class AdFormat { Banner, Interstitial, Rewarded };

}  // namespace tw
