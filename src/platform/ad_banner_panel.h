#pragma once
// The desktop picture of a loaded banner view: a labelled panel of the
// banner's size at its place on the canvas, drawn over the game like the
// network's own view.
#include <memory>

#include "engine/component.h"
#include "engine/life_token.h"
#include "engine/math.h"
#include "platform/ad_types.h"

namespace tw {

class AdBannerPanel : public CloneableComponent<AdBannerPanel> {
public:
    // customPosition: the top-left corner in dp from the screen's top-left.
    static AdBannerPanel& Open(Node& canvas, AdSize size, AdPosition position, Vector2 customPosition, bool testAd);

    std::weak_ptr<char> Alive() const { return life_.Watch(); }

private:
    LifeToken life_;
};

}  // namespace tw
