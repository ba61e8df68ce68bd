#pragma once
// The desktop picture of a full-screen ad: a dark page over the whole canvas
// with a mock creative, a countdown and a close button. It covers the game
// (Scene::Cover) until the ad closes: the game pauses, and presses reach
// only the overlay, whose backdrop takes those that miss the close button.
#include <memory>

#include "engine/component.h"
#include "engine/life_token.h"
#include "platform/ad_types.h"

namespace tw {

class Text;

class AdOverlay : public CloneableComponent<AdOverlay> {
public:
    // Builds the overlay as the canvas's last child, so it draws over everything.
    static AdOverlay& Open(Node& canvas, AdFormat format, bool testAd);

    std::weak_ptr<char> Alive() const { return life_.Watch(); }
    void Update() override;

    AdFormat format = AdFormat::Interstitial;
    Text* countdown = nullptr;
    Node* closeButton = nullptr;

private:
    LifeToken life_;
};

}  // namespace tw
