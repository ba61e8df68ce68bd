#pragma once
// A banner's UI rect as the device-class layout leaves it: the layout is
// applied before the rect is measured, and the banner's size takes the
// device-class scales of the rect and of every parent.
namespace tw {

class Node;

struct BannerRect {
    // Applies the nearest device-class layout (on the rect or a parent) now,
    // if it has not been applied yet.
    static void ApplyDeviceLayout(Node& rect);
    // The product of the device-class scales on the rect and its parents;
    // a scale of 0 (none for this class) counts as 1.
    static float DeviceScale(const Node& rect);
};

}  // namespace tw
