#pragma once
// Asks the atlases ahead for the pages the player is about to see, so the
// frame that first draws them finds them decoded (see SpriteAtlas::Prefetch):
// at start-up the title's, while the rest of the game is built and the logo
// shows; the next bout's figures as soon as they are known (a level cleared,
// a costume put on, a mode picked) and for as long as they are; and while the
// title idles, the screens it opens (the wardrobe with its costume icons, the
// capsule machine, the settings panel, the shop).
#include <vector>

#include "engine/component.h"
#include "engine/sprite.h"

namespace tw {

class Node;

class PagesAhead : public CloneableComponent<PagesAhead> {
public:
    struct Settings {
        // Opened from the title, the likeliest first: asked for once it has
        // idled this long, into the budget's free room (the costume icons last).
        std::vector<Node*> fromTitle;
        float titleIdleSeconds = 0.25f;
    };
    Settings settings;

    // The pages of a screen's images and figures, hidden ones included.
    static void AskForScreen(Node& screen, PageAhead ahead = PageAhead::Soon);
    // Every page of the costume icons (the wardrobe puts them on its cells as it opens).
    static void AskForCostumeIcons(PageAhead ahead = PageAhead::Soon);

    void Awake() override;
    void Update() override;

private:
    // What the next bout's figures depend on; their frames are found again
    // when it changes.
    struct NextBout {
        int mode = -1, stage = 0, level = 0, dress = 0, weapon = 0;
        bool operator==(const NextBout&) const = default;
    };
    static NextBout Current();
    // Every frame: the pages held stay, one that went comes back.
    void AskForNextBout();
    void AskFromTitle() const;

    NextBout asked_;
    std::vector<const Sprite*> nextBout_;
    float titleIdle_ = 0;
    bool askedFromTitle_ = false;
};

}  // namespace tw
