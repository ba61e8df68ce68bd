/*
 * Assembles the fighters' layer as a detached node tree and attaches it to the parent as the last
 * step. AddFigureNodes lays out the enemy, player, weapon and bucket images, and SetBucketFrames
 * gives the bucket its frames and timings. BuildBoutFigures calls both, puts the components on
 * those nodes, adds the hidden effects and links everything. The returned pointers do not own what
 * they point at: the layer owns the nodes, and the parent owns the layer once it is attached.
 */
#include "bout/bout_figures_builder.h"

#include <memory>

#include "bout/bucket.h"
#include "bout/enemy.h"
#include "bout/player.h"
#include "core/image_manager.h"
#include "engine/image.h"
#include "engine/node.h"

namespace tw {
namespace {

// A figure: an image that draws only once a frame gives it a sprite, and lets
// presses through to whatever lies beneath.
Image& FigureImage(Node& node) {
    Image& image = ui::AddImage(node, Color::White());
    image.raycastTarget = false;
    image.preserveAspect = true;
    image.SetEnabled(false);
    return image;
}

// A hidden effect image; it keeps a plain tint when its sprite is missing so
// the moment still shows.
Node& Effect(Node& layer, std::string name, const std::string& sprite, float size, Color fallback) {
    Node& node = ui::Box(layer, std::move(name), {{0.5f, 0.5f}, {0, 0}, {size, size}});
    const Sprite* s = ImageManager::CommonSprite(sprite);
    // White leaves the sprite's own colours unchanged; the fallback colour is used only when the
    // atlas returned no sprite.
    Image& image = ui::AddImage(node, s ? Color::White() : fallback, s);
    image.raycastTarget = false;
    image.preserveAspect = true;
    node.SetActive(false);
    return node;
}

// Copies the values into a new array, so later changes to a figure's array do not reach the
// settings.
template <class T>
SharedArray<T> ToShared(const std::vector<T>& values) {
    SharedArray<T> out(values.size());
    for (size_t i = 0; i < values.size(); ++i) out[i] = values[i];
    return out;
}

}  // namespace

FigureNodes AddFigureNodes(Node& layer, const BoutFiguresSettings& settings) {
    FigureNodes out;
    out.enemy = &ui::Box(layer, "Enemy", {{0.5f, 0.5f}, {240, 20}, {460, 460}});
    FigureImage(*out.enemy);
    out.player = &ui::Box(layer, "Player", {{0.5f, 0.5f}, {-240, 0}, {460, 460}});
    FigureImage(*out.player);
    out.weapon = &FigureImage(ui::Box(*out.player, "Weapon", {{0.5f, 0.5f}, {0, 0}, {300, 300}}));
    // The bucket rests at its first frame's place and size, (0, -290) and 200 with the default
    // settings. Empty lists give the layer's centre and 200 instead of reading a missing element.
    const Vector2 bucketRest = settings.bucketPositions.empty() ? Vector2{} : settings.bucketPositions.front();
    const float bucketSize = settings.bucketSizes.empty() ? 200.f : settings.bucketSizes.front();
    out.bucket = &ui::Box(layer, "Bucket", {{0.5f, 0.5f}, bucketRest, {bucketSize, bucketSize}});
    FigureImage(*out.bucket);
    return out;
}

// A missing sprite stays in the list as a null entry, so imageNum is 2 either way. The position,
// size and time lists should therefore cover two frames as well.
void SetBucketFrames(Unit& bucket, const BoutFiguresSettings& settings) {
    bucket.imageSprites = {ImageManager::CommonSprite(settings.bucketSprite0),
                           ImageManager::CommonSprite(settings.bucketSprite1)};
    bucket.imageNum = static_cast<int>(bucket.imageSprites.size());
    bucket.imagePositions = ToShared(settings.bucketPositions);
    bucket.imageSizes = ToShared(settings.bucketSizes);
    bucket.imageTimes = ToShared(settings.bucketTimes);
}

BoutFigures BuildBoutFigures(Node& parent, const BoutFiguresSettings& settings, const FigureMakers& makers) {
    auto root = std::make_unique<Node>("Characters");
    Node& layer = *root;
    RectTransform& t = layer.Transform();
    t.anchorMin = t.anchorMax = settings.layer.anchor;
    t.anchoredPosition = settings.layer.position;
    t.sizeDelta = settings.layer.size;

    BoutFigures out;
    out.characters = &layer;

    const FigureNodes nodes = AddFigureNodes(layer, settings);
    // A maker gets the finished node and must return a component that lives as long as it, since
    // the reference is wired below and handed out in the result.
    Enemy& enemy = makers.enemy ? makers.enemy(*nodes.enemy) : nodes.enemy->AddComponent<Enemy>();
    Player& player = makers.player ? makers.player(*nodes.player) : nodes.player->AddComponent<Player>();
    player.weapon = nodes.weapon;
    Bucket& bucket = nodes.bucket->AddComponent<Bucket>();
    SetBucketFrames(bucket, settings);
    // Bucket::Init overwrites imageSprites for a fever bout, so this second copy is what brings
    // the normal frames back afterwards.
    bucket.normalSprites = bucket.imageSprites;
    bucket.feverSprite = ImageManager::CommonSprite(settings.bucketFeverSprite);

    out.speedDownEffectLeft = &Effect(layer, "SpeedDownEffectLeft", settings.speedDownEffectSprite,
                                      settings.speedDownEffectSize, ui::Palette::Secondary);
    out.speedDownEffectRight = &Effect(layer, "SpeedDownEffectRight", settings.speedDownEffectSprite,
                                       settings.speedDownEffectSize, ui::Palette::Secondary);
    out.playerHitEffect = &Effect(layer, "PlayerHitEffect", settings.playerHitEffectSprite, settings.hitEffectSize,
                                  ui::Palette::Gold.WithAlpha(0.8f));
    out.enemyHitEffect = &Effect(layer, "EnemyHitEffect", settings.enemyHitEffectSprite, settings.hitEffectSize,
                                 ui::Palette::Danger.WithAlpha(0.8f));

    player.hitEffect = out.playerHitEffect;
    // This replaces the whole item list, including any items a maker put there.
    player.characterItems = {&bucket};
    enemy.hitEffect = out.enemyHitEffect;
    enemy.speedDownEffectLeft = out.speedDownEffectLeft;
    enemy.speedDownEffectRight = out.speedDownEffectRight;

    out.player = &player;
    out.enemy = &enemy;
    out.bucket = &bucket;
    // Only ownership moves here; the nodes keep their addresses, so the pointers already stored in
    // the result stay valid.
    parent.AddChild(std::move(root));
    return out;
}

}  // namespace tw
