#pragma once
// Scene builders of the ad facade and the banner places.
#include "ui/ui_kit.h"

namespace tw {

class AdvertisementManager;
class AdmobBanner;
class BannerBox;
class Node;

// The facade with both networks' adapters under it; it wakes the chosen one.
AdvertisementManager& BuildAdvertisementManager(Node& parent, bool useAdMob = true);

// The bottom strip of the canvas: the bottom banner's place with its back
// panel, loading text and no-ads text. Built hidden; the shell shows it.
AdmobBanner& BuildBottomBanner(Node& canvas);

// A middle banner place inside a screen, at `place`; the banner is centred on it.
BannerBox& BuildMiddleBannerBox(Node& parent, const ui::Place& place);

}  // namespace tw
