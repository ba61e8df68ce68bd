#include "screens/title_screen_builder.h"

#include <memory>
#include <string>
#include <vector>

#include "bout/bout_figures_builder.h"
#include "engine/button.h"
#include "engine/canvas_group.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/text.h"
#include "screens/bonus_button.h"
#include "screens/house_ad_screen_builder.h"
#include "screens/title_player.h"
#include "screens/title_screen.h"
#include "screens/title_unit.h"
#include "ui/fit_reference_height.h"
#include "ui/ui_animation.h"
#include "ui/ui_animation_sequence.h"
#include "ui/ui_kit.h"

namespace tw {
namespace {

// Scene values of the title, in canvas units of the 1080 x 1920 reference.
struct TitleLayout {
    // From the top: the title, the best level, the tap hint.
    ui::Place titleImage{{0.5f, 1}, {0, -290}, {960, 240}};
    float titleDropLength = 700;  // it drops in from this far above
    float titleDropTime = 0.5f;
    Vector2 titleLeave{0, 1100};   // and flies off upwards
    ui::Place levelText{{0.5f, 1}, {0, -470}, {900, 110}};
    ui::Place tapLabel{{0.5f, 1}, {0, -560}, {900, 80}};
    float tapBlinkInterval = 0.55f;
    // The figures stand on the bout's layer, higher than in a bout (clear of
    // the challenge button under them);
    // a tap anywhere on them starts too.
    Vector2 figuresPosition{0, 240};
    ui::Place tapToStart{{0.5f, 0.5f}, {0, 240}, {1080, 560}};
    // From the bottom, clear of the bottom banner: the bottom row, the
    // wardrobe, shop and bonus, the start button.
    ui::Place start{{0.5f, 0}, {0, 580}, {640, 180}};
    ui::Place challenge{{0.5f, 0}, {0, 745}, {480, 100}};
    Vector2 menuButton{320, 140};
    float bannerHeight = 150;  // the bottom banner's place, kept clear
    float backgroundOverhang = 600;
    float menuY = 395;
    float menuX = 345;
    Vector2 bottomButton{300, 120};
    float bottomY = 235;
    float bottomX = 340;
    float popTime = 0.25f;      // each button pops in
    float popInterval = 0.06f;  // one after another
    // The promotion card: a strip across the top, beside the exit button.
    ui::Place nativeAd{{0.5f, 1}, {70, -88}, {900, 150}};
};

// A menu button that pops in with its group and shrinks while pressed.
UIAnimation& MenuButton(Node& parent, std::string name, std::string text, const ui::Place& place, Color color,
                        int fontSize, std::function<void()> onClick, const TitleLayout& layout) {
    Node& node = ui::TextButton(parent, std::move(name), std::move(text), place, color, std::move(onClick));
    node.Find("Label")->GetComponent<Text>()->fontSize = fontSize;
    auto& anim = node.AddComponent<UIAnimation>();
    anim.settings.animType = UIAnimationType::Button | UIAnimationType::Scale | UIAnimationType::ScaleToInitScale;
    anim.settings.deltaScale = 1;
    anim.settings.animTime = layout.popTime;
    anim.settings.scaleToInitScaleSoundMute = true;
    return anim;
}

UIAnimationSequence& ButtonGroup(Node& parent, std::string name, const TitleLayout& layout) {
    Node& group = ui::Stretch(parent, std::move(name));
    auto& sequence = group.AddComponent<UIAnimationSequence>();
    sequence.settings.intervalTime = layout.popInterval;
    return sequence;
}

// Dark letters on the light gold and green buttons: white would not read there.
void DarkLabel(Text& label) {
    label.color = ui::Palette::TextDark;
    label.outline.enabled = false;
}

// The daily bonus button: the announcement (its label), the countdown with
// a caption saying what it counts to, and the sweeping highlight.
void BuildBonusButtonParts(Node& button) {
    Node& line = ui::Box(button, "EffectLine", {{0.5f, 0.5f}, {-50, 0}, {40, 120}});
    line.SetAsFirstSibling();  // under the labels
    ui::AddImage(line, Color(1, 1, 1, 0.35f)).raycastTarget = false;
    DarkLabel(*button.Find("Label")->GetComponent<Text>());
    Node& remain = ui::Label(button, "RemainTime", "00:00:00", {{0.5f, 0.5f}, {0, -20}, {300, 60}}, ui::FontSize::Body);
    DarkLabel(*remain.GetComponent<Text>());
    Node& caption = ui::Label(remain, "Caption", "NEXT BONUS IN", {{0.5f, 1}, {0, 25}, {300, 50}}, ui::FontSize::Small * 3 / 4);
    DarkLabel(*caption.GetComponent<Text>());
    remain.SetActive(false);
    auto& bonus = button.AddComponent<BonusButton>();
    bonus.bonusText = button.Find("Label");
    bonus.remainTimeText = remain.GetComponent<Text>();
    bonus.effectLine = &line;
}

}  // namespace

Node& BuildTitleScreen(Node& parent) {
    const TitleLayout layout;
    auto tree = ui::ScreenRoot("TitleScreen");
    Node& root = *tree;
    auto& screen = root.AddComponent<TitleScreen>();
    // A shorter (4:3) screen shows the title scaled down whole, so nothing
    // overlaps; the background reaches past its sides to the screen's edges.
    root.AddComponent<FitReferenceHeight>().bottomMargin = layout.bannerHeight;
    Node& background = ui::Stretch(root, "Background");
    background.Transform().SetInsets(-layout.backgroundOverhang, -layout.backgroundOverhang, -layout.backgroundOverhang,
                                     -layout.backgroundOverhang);
    ui::AddImage(background, ui::Palette::Backdrop);

    // The figures, on the bout's own layer geometry so the image tables place them.
    const BoutFiguresSettings bout;
    Node& characters = ui::Box(root, "Characters", {bout.layer.anchor, layout.figuresPosition, bout.layer.size});
    const FigureNodes figures = AddFigureNodes(characters, bout);
    auto& enemy = figures.enemy->AddComponent<TitleUnit>();
    auto& player = figures.player->AddComponent<TitlePlayer>();
    player.weapon = figures.weapon;
    auto& bucket = figures.bucket->AddComponent<TitleUnit>();
    SetBucketFrames(bucket, bout);

    // Tapping anywhere on the figures starts too; a blinking hint says so.
    Node& tap = ui::Stretch(root, "TapToStart");
    Node& tapArea = ui::Box(tap, "TapArea", layout.tapToStart);
    ui::AddImage(tapArea, Color(0, 0, 0, 0)).raycastTarget = true;
    tapArea.AddComponent<Button>().onClick = [&screen] { screen.OnClickTapToStartButton(); };
    Node& tapLabel = ui::Label(tap, "TapLabel", "TAP TO START", layout.tapLabel, ui::FontSize::Body);
    tapLabel.AddComponent<CanvasGroup>();
    auto& blink = tapLabel.AddComponent<UIAnimation>();
    blink.settings.animType = UIAnimationType::Blink;
    blink.settings.blinkInterval = layout.tapBlinkInterval;

    // The title drops in from above as the screen shows and flies off on a start.
    Node& titleImage = ui::Panel(root, "TitleImage", layout.titleImage, ui::Palette::PanelEdge);
    Node& titleLabel = ui::Stretch(titleImage, "Label");
    titleLabel.Transform().sizeDelta = {-80, -30};
    Text& titleText = ui::AddText(titleLabel, "THUMPWELL", ui::FontSize::Huge, ui::Palette::Gold);
    titleText.resizeTextForBestFit = true;
    titleText.resizeTextMinSize = ui::FontSize::Heading;
    titleText.resizeTextMaxSize = ui::FontSize::Huge;
    auto& titleAnim = titleImage.AddComponent<UIAnimation>();
    titleAnim.settings.animType = UIAnimationType::MoveDown | UIAnimationType::MoveToInitPos | UIAnimationType::UseCurve;
    titleAnim.settings.moveLength = layout.titleDropLength;
    titleAnim.settings.animTime = layout.titleDropTime;
    titleAnim.settings.moveDeltas = layout.titleLeave;
    titleAnim.settings.animCurve = screen.settings.titleImageStartCurve;
    Node& level = ui::Label(root, "LevelText", "LEVEL.1", layout.levelText, ui::FontSize::Heading);

    // Start and the wardrobe, shop and bonus, then the bottom row.
    UIAnimationSequence& middle = ButtonGroup(root, "MiddleButtons", layout);
    middle.settings.animList = {
        &MenuButton(middle.GetNode(), "StartButton", "START", layout.start, ui::Palette::Primary, ui::FontSize::Heading,
                    [&screen] { screen.OnClickStartButton(); }, layout),
        &MenuButton(middle.GetNode(), "CostumeButton", "WARDROBE",
                    {{0.5f, 0}, {-layout.menuX, layout.menuY}, layout.menuButton}, ui::Palette::Secondary,
                    ui::FontSize::Body, [&screen] { screen.OnClickCostumeButton(); }, layout),
        &MenuButton(middle.GetNode(), "ShopButton", "SHOP", {{0.5f, 0}, {0, layout.menuY}, layout.menuButton},
                    ui::Palette::Gold, ui::FontSize::Body, [&screen] { screen.OnClickShopButton(); }, layout),
        &MenuButton(middle.GetNode(), "BonusButton", "BONUS", {{0.5f, 0}, {layout.menuX, layout.menuY}, layout.menuButton},
                    ui::Palette::Reward, ui::FontSize::Body, [&screen] { screen.OnClickBonusButton(); }, layout),
        &MenuButton(middle.GetNode(), "ChallengeButton", "CHALLENGE", layout.challenge, ui::Palette::Danger,
                    ui::FontSize::Body, [&screen] { screen.OnClickChallengeButton(); }, layout),
    };
    BuildBonusButtonParts(*middle.GetNode().Find("BonusButton"));
    DarkLabel(*middle.GetNode().Find("ShopButton")->Find("Label")->GetComponent<Text>());
    Node& costumeButton = *middle.GetNode().Find("CostumeButton");
    Node& badge = ui::Panel(costumeButton, "NewCostume", {{1, 1}, {-20, -10}, {110, 60}}, ui::Palette::Danger);
    ui::AddText(ui::Stretch(badge, "Label"), "NEW", ui::FontSize::Small);
    badge.SetActive(false);

    UIAnimationSequence& bottom = ButtonGroup(root, "BottomButtons", layout);
    const auto bottomPlace = [&](float x) { return ui::Place{{0.5f, 0}, {x, layout.bottomY}, layout.bottomButton}; };
    bottom.settings.animList = {
        &MenuButton(bottom.GetNode(), "SettingsButton", "SETTINGS", bottomPlace(-layout.bottomX), ui::Palette::Secondary,
                    ui::FontSize::Small, [&screen] { screen.OnClickSettingsButton(); }, layout),
        &MenuButton(bottom.GetNode(), "RankingButton", "RANKING", bottomPlace(0), ui::Palette::Secondary,
                    ui::FontSize::Small, [&screen] { screen.OnClickRankingButton(); }, layout),
        &MenuButton(bottom.GetNode(), "MoreGameButton", "MORE GAMES", bottomPlace(layout.bottomX),
                    ui::Palette::Secondary, ui::FontSize::Small, [&screen] { screen.OnClickMoreGameButton(); }, layout),
    };
    ui::TextButton(root, "ExitButton", "\u2715", {{0, 1}, {70, -70}, {100, 100}}, ui::Palette::Danger,
                   [&screen] { screen.OnClickExitButton(); });

    screen.nativeAdButton = &BuildNativeAdButton(root, layout.nativeAd);
    screen.tapToStart = &tap;
    screen.levelText = level.GetComponent<Text>();
    screen.middleButtons = &middle;
    screen.bottomButtons = &bottom;
    screen.newCostume = &badge;
    screen.titleAnimation = &titleAnim;
    screen.player = &player;
    screen.enemy = &enemy;
    screen.bucket = &bucket;
    return parent.AddChild(std::move(tree));
}

}  // namespace tw
