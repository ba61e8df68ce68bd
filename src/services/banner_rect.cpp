/*
 * Applies the device-class layout to a banner's rect and multiplies the scales found from the rect
 * up to the root.
 */
#include "services/banner_rect.h"

#include "engine/node.h"
#include "ui/rect_transform_by_resolution.h"

namespace tw {

void BannerRect::ApplyDeviceLayout(Node& rect) {
    if (auto* layout = rect.GetComponentInParent<RectTransformByResolution>()) layout->Init();
}

float BannerRect::DeviceScale(const Node& rect) {
    float scale = 1;
    // For example 1.5 on the rect, 0 on its parent and 0.5 above give 0.75.
    for (const Node* n = &rect; n; n = n->Parent())
        for (const auto& component : n->Components())
            if (const auto* layout = dynamic_cast<const RectTransformByResolution*>(component.get()))
                if (const float s = layout->CurrentScale(); s != 0) scale *= s;
    return scale;
}

}  // namespace tw
