#pragma once
// A stand-in player for tests, benchmarks and demonstrations (--autoplay).
// It reads only what the screen shows: which buttons are up, and the pose the
// enemy's image shows, seen reactionTime late as a person would. It taps into
// calm poses, right after an attack ends (the perfect moment), and never while
// it sees an attack or a pose it has learnt comes before one.
// Beginner(), Regular() and Perfect() are players a person resembles; the
// default settings are the --autoplay stand-in.
#include <cstdint>
#include <deque>
#include <map>
#include <random>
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
        float tapJitter = 0;           // each gap is up to this much longer, at random
        // Taps only into poses it has seen calm: the enemy's rest before the
        // first tap, the pose right after an attack.
        bool calmOnly = false;
        float misreadChance = 0;       // a tell seen is taken for a calm pose, now and then
        uint32_t seed = 1;             // for the jitter and the misreads
        float buttonDelay = 0.6f;      // a person reads a screen before pressing on
        // Real seconds without a bout starting or ending before it looks for
        // a way out of wherever it is (the back key, a close button).
        float stuckTime = 180;
        // Buttons pressed whenever they show, first match wins. Declining
        // offers keeps runs short and independent of the ad script.
        std::vector<std::string> buttons{"AdCloseButton", "NoThanksButton", "NoButton", "NextButton",
                                         "ReButton", "StartButton", "OkButton"};
    };
    Settings settings;

    // Reacts late (0.35 s), taps at most about three times a second, only
    // into calm poses, and misreads a tell now and then.
    static Settings Beginner();
    // Reacts in 0.25 s and taps about four times a second.
    static Settings Regular();
    // Sees at once and taps as fast as the player's strike comes round.
    static Settings Perfect();

    int Taps() const { return taps_; }
    // Capsule draws the bot has turned the lever for.
    int Draws() const { return draws_; }
    // Poses it has learnt come before an attack.
    int KnownTells() const { return static_cast<int>(warnings_.size()); }
    // Times it found itself stuck and took a way out.
    int WaysOut() const { return waysOut_; }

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
    // The enemy has stood in one calm pose so long that it waits for a strike.
    bool WaitsForATap(const Sprite* pose, double now);
    bool WaitedForTheNextTap(double now);
    bool Chance(float chance);
    float RandomShare();  // in [0, 1)
    static Vector2 BoutTapPoint();
    // Nothing has started or ended for stuckTime: the back key, or a close button.
    bool FindAWayOut(Node& root);
    const Sprite* EnemyPose() const;
    bool LooksLikeAnAttack(const Sprite* pose);
    void Tap(Vector2 pixels);

    std::deque<Seen> seen_;
    std::map<const Sprite*, bool> attackLook_;
    std::set<const Sprite*> warnings_;  // poses seen just before an attack
    std::set<const Sprite*> calm_;      // the rest before a bout, the pose after an attack
    bool misreading_ = false;           // the pose perceived is a tell taken for a calm one
    double nextGap_ = 0;                // seconds from the last tap to the next
    std::mt19937 random_;
    bool randomSeeded_ = false;
    // What the bot last saw of the game's progress, and since when.
    bool sawPlay_ = false;
    bool sawResults_ = false;
    double progressSince_ = -1;
    int waysOut_ = 0;
    const Sprite* lastPerceived_ = nullptr;
    bool lastWasAttack_ = false;
    double lastTap_ = -1;
    const Sprite* stillPose_ = nullptr;
    double stillSince_ = 0;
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
