#include "screens/score_screen_builder.h"

#include <memory>

#include "engine/button.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/text.h"
#include "screens/gold_info_builder.h"
#include "screens/random_box_screen_builder.h"
#include "screens/score_screen.h"
#include "ui/ui_kit.h"

namespace tw {
namespace {

// Scene values of the panel, in canvas units of the 1080 x 1920 reference.
struct ScoreLayout {
    Vector2 card{940, 1240};
    float cardY = 60;
    Vector2 upperButton{760, 170};
    float upperY = 0.33f;  // of the card's height
    Vector2 mainButton{760, 200};
    float mainY = 0.12f;
    Vector2 goldInfo{320, 100};  // above the card
};

Text& LabelOf(Node& button) { return *button.Find("Label")->GetComponent<Text>(); }

}  // namespace

Node& BuildScoreScreen(Node& parent) {
    const ScoreLayout layout;
    auto tree = ui::ScreenRoot("ScoreScreen");
    Node& root = *tree;
    auto& screen = root.AddComponent<ScoreScreen>();
    ui::Dimmer(root, "Dim");
    Node& card = ui::Card(root, "Panel", {{0.5f, 0.5f}, {0, layout.cardY}, layout.card});

    // A cleared level: a gold burst behind "LEVEL n", the clear badge and a cheer.
    Node& effect = ui::Panel(card, "NewScoreEffect", {{0.5f, 1}, {0, -230}, {300, 300}},
                             ui::Palette::Gold.WithAlpha(0.4f));
    effect.Transform().localRotationZ = 45;
    Node& clearTexts = ui::Box(card, "LevelClearTexts", {{0.5f, 1}, {0, -150}, {900, 160}});
    Node& level = ui::Label(clearTexts, "LevelText", "LEVEL 1", {{0.5f, 0.5f}, {0, 0}, {900, 160}},
                            ui::FontSize::Title, ui::Palette::Primary);
    Node& clearIcon = ui::Panel(card, "ClearIcon", {{0.5f, 1}, {0, -300}, {340, 96}}, ui::Palette::Reward);
    ui::AddText(ui::Stretch(clearIcon, "Label"), "CLEAR!", ui::FontSize::Button);
    Node& cheer = ui::Label(card, "NewScoreAnim", "LEVEL UP!", {{0.5f, 1}, {0, -410}, {800, 90}},
                            ui::FontSize::Body, ui::Palette::Secondary);

    // A lost bout.
    Node& animations = ui::Box(card, "Animations", {{0.5f, 1}, {0, -200}, {900, 300}});
    Node& gameOver = ui::Label(animations, "PrevAnimation", "GAME OVER", {{0.5f, 0.5f}, {0, 0}, {900, 200}},
                               ui::FontSize::Title, ui::Palette::Danger);

    // Every result.
    Node& score = ui::Label(card, "ScoreText", "SCORE 0", {{0.5f, 0.57f}, {0, 0}, {860, 110}},
                            ui::FontSize::Heading, ui::Palette::TextDark);
    Node& best = ui::Label(card, "BestText", "BEST LEVEL.1", {{0.5f, 0.495f}, {0, 0}, {860, 70}},
                           ui::FontSize::Body, ui::Palette::TextDark);

    // The upper button: one of these shows, in the same place.
    const ui::Place upper{{0.5f, layout.upperY}, {0, 0}, layout.upperButton};
    Node& freeGift = ui::TextButton(card, "FreeGiftButton", "FREE GIFT", upper, ui::Palette::Reward, nullptr);
    Node& gacha = ui::TextButton(card, "GachaButton", "CAPSULE  100 G", upper, ui::Palette::Secondary, nullptr);
    Node& disabledGacha =
        ui::TextButton(card, "DiasbledGachaButton", "CAPSULE  100 G", upper, ui::Palette::Disabled, nullptr);
    disabledGacha.GetComponent<Button>()->interactable = false;
    Node& comingSoon = ui::TextButton(card, "ComingSoonButton", "COMING SOON", upper, ui::Palette::Disabled, nullptr);
    comingSoon.GetComponent<Button>()->interactable = false;
    Node& randomBox = ui::TextButton(card, "RandomBoxbutton", "\u25B6 RANDOM BOX", upper, ui::Palette::Reward,
                                     [&screen] { screen.OnClickRandomBoxButton(); });
    Node& reward = ui::TextButton(card, "RewardButton", "\u25B6 +50 GOLD", upper, ui::Palette::Reward,
                                  [&screen] { screen.OnClickRewardButton(); });

    // Restart after a loss, next after a clear, in the same place.
    const ui::Place main{{0.5f, layout.mainY}, {0, 0}, layout.mainButton};
    Node& restart = ui::TextButton(card, "ReButton", "RETRY", main, ui::Palette::Primary,
                                   [&screen] { screen.OnClickRestartButton(); });
    Node& next = ui::TextButton(card, "NextButton", "NEXT", main, ui::Palette::Primary,
                                [&screen] { screen.OnClickNextButton(); });
    LabelOf(restart).fontSize = LabelOf(next).fontSize = ui::FontSize::Heading;

    // The player's gold, above the card where the dimmer leaves it bright.
    BuildGoldInfo(root, {{0.5f, 0.5f}, {0, layout.cardY + layout.card.y / 2 + 100}, layout.goldInfo});

    // The random box popup, over the whole result.
    Node& randomBoxScreen = ui::Stretch(root, "RandomBoxScreen");
    BuildRandomBoxScreen(randomBoxScreen);
    randomBoxScreen.SetActive(false);

    screen.levelClearTexts = &clearTexts;
    screen.levelText = level.GetComponent<Text>();
    screen.clearIcon = &clearIcon;
    screen.newScoreAnim = &cheer;
    screen.newScoreEffect = &effect;
    screen.animations = &animations;
    screen.prevAnimation = &gameOver;
    screen.scoreText = score.GetComponent<Text>();
    screen.bestText = best.GetComponent<Text>();
    screen.nextButton = &next;
    screen.reButton = &restart;
    screen.randomBoxbutton = &randomBox;
    screen.gachaButton = gacha.GetComponent<Button>();
    screen.freeGiftButton = freeGift.GetComponent<Button>();
    screen.diasbledGachaButton = &disabledGacha;
    screen.comingSoonButton = &comingSoon;
    screen.rewardButton = &reward;
    screen.randomBoxScreen = &randomBoxScreen;
    BoutPopups::scoreScreen = &screen;
    return parent.AddChild(std::move(tree));
}

}  // namespace tw
