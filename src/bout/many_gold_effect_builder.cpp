/*
 * Builds the node tree of the gold popup, from the back: a dimmer, the box of coins, the amount
 * label and the two offer buttons. It then hands the popup component pointers to these parts and
 * gives the finished tree to the canvas. The buttons get no click handler here, since the popup
 * sets its own when it wakes.
 */
#include "bout/many_gold_effect_builder.h"

#include <memory>
#include <string>

#include "bout/gold_effect.h"
#include "bout/many_gold_effect.h"
#include "engine/button.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/text.h"
#include "ui/ui_animation.h"
#include "ui/ui_kit.h"

namespace tw {
namespace {

constexpr int kCoinCount = 18;
constexpr float kCoinSize = 120;

// A pop from nothing to the element's own scale, silent: the popup plays the
// one gold sound itself.
UIAnimation& AddPop(Node& node, float time) {
    UIAnimation& pop = node.AddComponent<UIAnimation>();
    pop.settings.animType = UIAnimationType::Scale | UIAnimationType::ScaleToInitScale;
    pop.settings.deltaScale = 1;
    pop.settings.animTime = time;
    pop.settings.scaleToInitScaleSoundMute = true;
    return pop;
}

// One of the coins that fly to the gold counter.
void AddFlyingCoin(Node& parent, int index) {
    Node& coin = ui::Box(parent, Concat("Gold", index), {{0.5f, 0.5f}, {0, 0}, {kCoinSize, kCoinSize}});
    ui::AddCoin(coin);
    coin.AddComponent<GoldEffect>();
    // By default the last coin appears about 0.6 s in, so its pop ends near 0.78 s, just ahead of
    // the bounce at 0.8 s. A pop longer than 0.2 s would run into the bounce.
    AddPop(coin, 0.18f);
    coin.SetActive(false);
}

}  // namespace

ManyGoldEffect& BuildManyGoldEffect(Node& canvas) {
    auto tree = ui::ScreenRoot("ManyGoldEffect");
    Node& root = *tree;
    ui::Dimmer(root, "Dimmer", Color(0, 0, 0, 0.45f));

    // Coins are placed up to 300 across and 500 up or down from the centre. At the largest default
    // scale a coin reaches 69 further, to 369 and 569, inside the box's 400 and 600.
    Node& goldParent = ui::Box(root, "GoldParent", {{0.5f, 0.5f}, {0, 0}, {800, 1200}});
    for (int i = 0; i < kCoinCount; ++i) AddFlyingCoin(goldParent, i);

    Node& goldInfo = ui::Box(root, "GoldInfo", {{0.5f, 0.5f}, {0, 260}, {800, 240}});
    Node& goldText = ui::Label(goldInfo, "GoldText", "+0", {{0.5f, 0.5f}, {0, 0}, {800, 240}},
                               ui::FontSize::Huge, ui::Palette::Gold);
    // Gold on gold coins: a dark edge keeps the amount readable over them.
    Text& amount = *goldText.GetComponent<Text>();
    amount.outline.enabled = true;
    amount.outline.color = ui::Palette::Outline;
    amount.outline.distance = {6, -6};

    ManyGoldEffect& popup = root.AddComponent<ManyGoldEffect>();
    // The popup component is added first because this caption takes the multiple from its
    // settings. The text is made once and does not follow a later change.
    Node& reward = ui::TextButton(root, "RewardButton", Concat("\u00d7", popup.settings.rewarededMultiple, "  Watch a video"),
                                  {{0.5f, 0.5f}, {0, -330}, {780, 170}}, ui::Palette::Reward, nullptr);
    Node& noThanks = ui::TextButton(root, "NoThanksButton", "No thanks", {{0.5f, 0.5f}, {0, -540}, {520, 130}},
                                    ui::Palette::Secondary, nullptr);
    reward.SetActive(false);
    noThanks.SetActive(false);

    // Awake reads these pointers, so they are set before the tree joins the canvas.
    popup.goldParent = &goldParent;
    popup.goldInfo = &AddPop(goldInfo, 0.25f);
    popup.goldInfo->settings.deltaScale = 0.6f;
    popup.goldText = goldText.GetComponent<Text>();
    popup.rewardButton = reward.GetComponent<Button>();
    popup.noThanksButton = noThanks.GetComponent<Button>();

    canvas.AddChild(std::move(tree));
    return popup;
}

}  // namespace tw
