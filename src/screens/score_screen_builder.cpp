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
    // The bout stays behind the panel but none of it shows: its skip button
    // and score digits would read as part of the result.
    Color backdrop = ui::Palette::Cover;
    Vector2 card{940, 1240};
    float cardY = 60;
    // The result band at the top of the card, from its top edge: a clear's
    // burst, level, badge and cheer, or the game-over animation, centred in
    // the same band so neither leaves a hole above the score.
    float resultBandY = -260;
    Vector2 burst{250, 250};
    float levelY = -145;
    float clearBadgeY = -275;
    float cheerY = -400;
    Vector2 cheer{420, 90};
    Color cheerBadge = ui::Palette::PanelEdge;
    Color cheerText = ui::Palette::Gold;
    Vector2 gameOver{900, 300};
    int gameOverFontSize = ui::FontSize::Title + 20;
    Vector2 upperButton{760, 170};
    float upperY = 0.33f;  // of the card's height
    Vector2 mainButton{760, 200};
    float mainY = 0.12f;
    // Where the bout's own counter stands, so one counter shows throughout.
    ui::Place goldInfo{{1, 1}, {-200, -100}, {320, 110}};
};

Text& LabelOf(Node& button) { return *button.Find("Label")->GetComponent<Text>(); }

}  // namespace

Node& BuildScoreScreen(Node& parent) {
    const ScoreLayout layout;
    auto tree = ui::ScreenRoot("ScoreScreen");
    Node& root = *tree;
    auto& screen = root.AddComponent<ScoreScreen>();
    ui::Dimmer(root, "Dim", layout.backdrop);
    Node& card = ui::Card(root, "Panel", {{0.5f, 0.5f}, {0, layout.cardY}, layout.card});

    // A cleared level: a gold burst behind "LEVEL n", the clear badge and a cheer.
    Node& effect = ui::Panel(card, "NewScoreEffect", {{0.5f, 1}, {0, layout.resultBandY}, layout.burst},
                             ui::Palette::Gold.WithAlpha(0.4f));
    effect.Transform().localRotationZ = 45;
    Node& clearTexts = ui::Box(card, "LevelClearTexts", {{0.5f, 1}, {0, layout.levelY}, {900, 160}});
    Node& level = ui::Label(clearTexts, "LevelText", "LEVEL 1", {{0.5f, 0.5f}, {0, 0}, {900, 160}},
                            ui::FontSize::Title, ui::Palette::Primary);
    Node& clearIcon = ui::Panel(card, "ClearIcon", {{0.5f, 1}, {0, layout.clearBadgeY}, {340, 96}}, ui::Palette::Reward);
    ui::AddText(ui::Stretch(clearIcon, "Label"), "CLEAR!", ui::FontSize::Button);
    // Gold on a dark badge of its own, so the burst behind does not wash it out.
    Node& cheer = ui::Panel(card, "NewScoreAnim", {{0.5f, 1}, {0, layout.cheerY}, layout.cheer}, layout.cheerBadge);
    Text& cheerText = ui::AddText(ui::Stretch(cheer, "Label"), ScoreScreen::kLevelCheer, ui::FontSize::Button,
                                  layout.cheerText);

    // A lost bout.
    Node& animations = ui::Box(card, "Animations", {{0.5f, 1}, {0, layout.resultBandY}, layout.gameOver});
    Node& gameOver = ui::Label(animations, "PrevAnimation", "GAME OVER", {{0.5f, 0.5f}, {0, 0}, layout.gameOver},
                               layout.gameOverFontSize, ui::Palette::Danger);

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

    // The player's gold, where the bout showed it.
    BuildGoldInfo(root, layout.goldInfo);

    // The random box popup, over the whole result.
    Node& randomBoxScreen = ui::Stretch(root, "RandomBoxScreen");
    BuildRandomBoxScreen(randomBoxScreen);
    randomBoxScreen.SetActive(false);

    screen.levelClearTexts = &clearTexts;
    screen.levelText = level.GetComponent<Text>();
    screen.clearIcon = &clearIcon;
    screen.newScoreAnim = &cheer;
    screen.cheerText = &cheerText;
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
