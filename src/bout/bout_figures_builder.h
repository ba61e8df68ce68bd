#pragma once
// Builds the figures of a bout in one layer node ("Characters"): the enemy,
// the player with its weapon, the bucket, the hit effects and the enemy's
// speed-down effects, wired to each other. The in-game screen places the
// layer and hands the figures to its bout controller; the figures take
// their looks when a bout is set up (Player::Init, Enemy::Init, Bucket::Init).
#include <functional>
#include <string>
#include <vector>

#include "engine/math.h"
#include "ui/ui_kit.h"

namespace tw {

class Node;
class Player;
class Enemy;
class Bucket;
class Image;
class Unit;

struct BoutFigures {
    Node* characters = nullptr;  // the layer, the parent of everything below
    Player* player = nullptr;
    Enemy* enemy = nullptr;
    Bucket* bucket = nullptr;
    Node* playerHitEffect = nullptr;
    Node* enemyHitEffect = nullptr;
    Node* speedDownEffectLeft = nullptr;
    Node* speedDownEffectRight = nullptr;
};

// Scene values of the layer. Positions are canvas units in the layer, whose
// centre is the origin of the figures' frame positions in the image tables.
struct BoutFiguresSettings {
    ui::Place layer{{0.5f, 0.5f}, {0, -160}, {1080, 900}};
    // Common-atlas sprites of the props.
    std::string bucketSprite0 = "bucket_01";
    std::string bucketSprite1 = "bucket_02";
    std::string bucketFeverSprite = "bucket_fever";
    std::string playerHitEffectSprite = "hit_guard";
    std::string enemyHitEffectSprite = "hit_strike";
    std::string speedDownEffectSprite = "speed_down";
    // The bucket sits in front, between the fighters: rest, then a short bounce.
    std::vector<Vector2> bucketPositions{{0, -290}, {0, -280}};
    std::vector<float> bucketSizes{200, 215};
    std::vector<float> bucketTimes{0, 0.09f};
    float hitEffectSize = 300;
    float speedDownEffectSize = 90;
};

// Builds the layer detached, then attaches it under parent, so every figure
// wakes with its settings in place.
// The figures' classes: the bout's own unless a maker is given (the
// developers' test figures).
struct FigureMakers {
    std::function<Enemy&(Node&)> enemy;
    std::function<Player&(Node&)> player;
};
BoutFigures BuildBoutFigures(Node& parent, const BoutFiguresSettings& settings = {}, const FigureMakers& makers = {});

// What the title's figures share with the bout's: the three figures' nodes
// on a layer, each with an image that draws once a frame gives it a sprite
// and lets presses through (the enemy, the player with its weapon image,
// the bucket at its rest place), and the bucket's two normal frames.
struct FigureNodes {
    Node* enemy = nullptr;
    Node* player = nullptr;
    Image* weapon = nullptr;
    Node* bucket = nullptr;
};
FigureNodes AddFigureNodes(Node& layer, const BoutFiguresSettings& settings);
void SetBucketFrames(Unit& bucket, const BoutFiguresSettings& settings);

}  // namespace tw
