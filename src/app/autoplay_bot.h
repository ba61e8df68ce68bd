#pragma once
// A stand-in player for tests, benchmarks and demonstrations (--autoplay).
// It reads only what the screen shows: which buttons are up, and the pose the
// enemy's image shows, seen reactionTime late as a person would. It taps into
// calm poses, right after an attack ends (the perfect moment), and never while
// it sees an attack or a pose it has learnt comes before one.
#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/autoplay_wardrobe.h"
#include "engine/component.h"
#include "engine/life_token.h"
#include "engine/math.h"

namespace tw {

class Node;
struct Sprite;

class AutoplayBot : public CloneableComponent<AutoplayBot> {
public:
    struct Settings {
        float reactionTime = 0.2f;     // seconds between what happens and the bot seeing it
        float tapInterval = 0.16f;     // fastest tapping in calm poses
        float buttonDelay = 0.6f;      // a person reads a screen before pressing on
        // Buttons pressed whenever they show, first match wins. Declining
        // offers keeps runs short and independent of the ad script.
        std::vector<std::string> buttons{"AdCloseButton", "NoThanksButton", "NoButton", "NextButton",
                                         "ReButton", "StartButton", "OkButton"};
    };
    Settings settings;

    int Taps() const { return taps_; }
    // Capsule draws the bot has turned the lever for.
    int Draws() const { return draws_; }
    // Poses it has learnt come before an attack.
    int KnownTells() const { return static_cast<int>(warnings_.size()); }

    void Awake() override;
    void Update() override;

private:
    // The costume economy: the score screen's capsule draw or free gift when
    // offered, the lever turned with a real drag, the screen closed, the
    // random box opened when offered and a box picked.
    bool PlayTheEconomy();
    bool PlayTheCapsuleMachine();
    bool PlayTheRandomBox();
    bool TakeTheScoreScreensOffer();
    void FeedLeverDrag();

    // The finger goes up the frame after a tap; true when it did now.
    bool LiftFinger();
    struct Seen {
        double time;
        const Sprite* pose;
    };
    // The first of the settings' buttons that shows under root.
    bool PressAButton(Node& root);
    bool PressOneOf(Node& root, const std::vector<std::string>& names);
    void PlayTheBout();
    const Sprite* EnemyPose() const;
    bool LooksLikeAnAttack(const Sprite* pose);
    void Tap(Vector2 pixels);

    std::deque<Seen> seen_;
    std::map<const Sprite*, bool> attackLook_;
    std::set<const Sprite*> warnings_;  // poses seen just before an attack
    const Sprite* lastPerceived_ = nullptr;
    bool lastWasAttack_ = false;
    double lastTap_ = -1;
    double buttonSeenSince_ = -1;
    std::string buttonSeen_;
    bool releasePending_ = false;
    int taps_ = 0;
    AutoplayWardrobe wardrobe_;
    // The lever drag under way: the points still to feed, one a frame.
    std::deque<Vector2> leverPath_;
    bool watchingVideo_ = false;    // a rewarded video the bot asked for plays out
    bool boxOfferTaken_ = false;    // once per score screen
    int draws_ = 0;
    LifeToken life_;
};

}  // namespace tw
