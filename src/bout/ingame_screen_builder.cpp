/*
 * Builds the node tree of the play screen in one pass and wires its controllers to it. Each helper
 * creates a group of nodes and stores pointers to them in a Settings struct, which is handed to
 * the matching component once the group is complete. BuildIngameScreen runs the helpers in order,
 * collects their results in one PlayScreen::Settings, and only then creates the two controllers
 * and gives them their settings. The tree is held locally until the last line, where the canvas
 * takes ownership; the stored pointers refer to nodes inside that tree, so they hold only as long
 * as it does.
 */
#include "bout/ingame_screen_builder.h"

#include <memory>
#include <string>
#include <vector>

#include "bout/action_num_text.h"
#include "bout/bout_figures_builder.h"
#include "bout/combo_text.h"
#include "bout/dropped_gold_text.h"
#include "bout/floating_text_slots.h"
#include "bout/ingame_screen.h"
#include "bout/level_progress_indicator.h"
#include "bout/play_screen.h"
#include "core/data_manager.h"
#include "engine/button.h"
#include "engine/canvas_group.h"
#include "engine/content_size_fitter.h"
#include "engine/horizontal_layout_group.h"
#include "engine/image.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/text.h"
#include "ui/fit_reference_height.h"
#include "ui/ui_animation.h"
#include "ui/ui_kit.h"

namespace tw {
namespace {

using ui::Place;
namespace Palette = ui::Palette;
namespace FontSize = ui::FontSize;

// Where things sit, top to bottom, in canvas units from the top edge.
constexpr float kCaptionY = -400;
constexpr float kStepRowY = -640;
constexpr float kTimeBarY = -760;
// The size of the coloured fill, not of the whole bar: the panel behind it is 16 units larger each
// way, which leaves a rim of 8 on every side.
constexpr Vector2 kTimeBarSize{920, 64};
// The number of step marks when there is no data manager yet or its list of step scores is empty.
constexpr int kDefaultStepCount = 5;
// The floor darkens whatever the bout's background is (normal or fever).
constexpr Color kFloor = Color(0.08f, 0.02f, 0.12f, 0.35f);
constexpr Vector2 kStageSize{1080, 1920};
constexpr float kFloorWidth = 2400;  // past a scaled-down stage's sides
constexpr float kBannerHeight = 150;  // the bottom banner's place, kept clear
constexpr Color kFloorEdge = Color(1, 1, 1, 0.12f);
constexpr Color kBarBack = Color::Hex(0x1c1226);
constexpr Color kStepMark = Color::Hex(0x4a3a5c);
constexpr Color kStepCurrent = Color::Hex(0x9c86b8);
constexpr Color kHint = Color::Hex(0xffe9a8);

// The floating texts pop up in the floor, below the fighters, so they never
// hide the enemy's head and raised weapon (the warning the player reads):
// in four places left and right of the bucket, taken in turn. A strike takes
// at least 8 frames, so four places outlast a text's half second.
struct FloatingTextLayout {
    // Measured from the stage's bottom centre whichever parent the texts hang from; TextParent
    // converts them. All four lie within the 600 units of the floor.
    std::vector<Vector2> slots{{320, 430}, {-320, 430}, {320, 230}, {-320, 230}};  // from the bottom centre
    int normalFontSize = 64;
    int comboFontSize = 44;  // up to 1.5 x as drawn
    int perfectFontSize = 54;
    float comboAnimTime = 0.35f;
    float comboDeleteTime = 0.5f;
    float comboMoveLength = 30;
    float perfectAnimTime = 0.25f;
    float perfectDeleteTime = 0.5f;
    int goldFontSize = ui::FontSize::Body + 8;
    float goldAnimTime = 0.4f;
    float goldDeleteTime = 0.5f;
    float goldMoveLength = 40;
    Vector2 feverCoins{0, 630};  // from the bottom centre: the mouth of the bucket
};

// Hands back the text it was given, so it can be wrapped around a call that creates one.
Text& NoWrap(Text& text) {
    text.wrap = false;
    return text;
}

// Sets only what the tweens here have in common. The tween is returned so that the caller can add
// a curve, a scale or a delay; whatever is not set keeps the default of UIAnimation.
UIAnimation& AddTween(Node& node, UIAnimationType type, float animTime, float moveLength) {
    UIAnimation& tween = node.AddComponent<UIAnimation>();
    tween.settings.animType = type;
    tween.settings.animTime = animTime;
    tween.settings.moveLength = moveLength;
    return tween;
}

// One text in a counter row: sized by its text.
Text& RowText(Node& row, std::string name, std::string text, int size, Color color) {
    Node& n = row.CreateChild(std::move(name));
    return NoWrap(ui::AddText(n, std::move(text), size, color));
}

// A centred row whose children stand side by side in the order they are created. The fitter takes
// both sizes from the content, so a counter stays centred when it grows from one digit to three,
// and the size in the place is only a starting value.
Node& CounterRow(Node& parent, std::string name, const Place& place) {
    Node& row = ui::Box(parent, std::move(name), place);
    auto& layout = row.AddComponent<HorizontalLayoutGroup>();
    layout.childAlignment = Alignment::MiddleCenter;
    layout.childForceExpandWidth = false;
    layout.childForceExpandHeight = false;
    layout.spacing = 12;
    auto& fit = row.AddComponent<ContentSizeFitter>();
    fit.horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    fit.verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    return row;
}

// Builds the caption's alternative faces on top of each other: endless play, challenge counter,
// stage name and fever clock. Only the endless one is left active; the others start hidden, so
// whatever switches mode must show one and hide the rest. The settings are filled locally and
// copied into the component at the end.
ActionNumText& BuildCaption(Node& screen) {
    Node& caption = ui::Box(screen, "ActionNumText", {{0.5f, 1}, {0, kCaptionY}, {1000, 320}});
    ActionNumText::Settings s;
    // It drops in from above on entry.
    AddTween(caption, UIAnimationType::MoveDown | UIAnimationType::MoveToInitPos | UIAnimationType::UseCurve, 0.45f,
             320)
        .settings.animCurve = AnimationCurve::EaseOut();

    Node& touch = ui::Label(caption, "TouchText", "TAP TO STRIKE!", {{0.5f, 0.5f}, {0, 0}, {1000, 160}},
                            FontSize::Title, kHint);
    AddTween(touch, UIAnimationType::ScaleUpAndDown, 0, 0);
    s.touchText = &touch;

    Node& infinite = ui::Stretch(caption, "InfiniteMode");
    s.infiniteMode = &infinite;
    Node& remain = ui::Label(infinite, "RemainScore", "0", {{0.5f, 0.5f}, {0, 10}, {1000, 230}}, FontSize::Huge + 40);
    remain.AddComponent<CanvasGroup>();
    // Type None gives the score no motion of its own; only the time, length and curve of a tween
    // are set here.
    AddTween(remain, UIAnimationType::None, 0.25f, 700).settings.animCurve = AnimationCurve::EaseOut();
    s.remainScore = remain.GetComponent<Text>();
    // The four small labels made here share one place under the score, so two shown together would
    // overlap. The capture by reference is fine because the lambda is used only within this
    // function.
    auto hidden = [&infinite](const char* name, const char* text) {
        Node& n = ui::Label(infinite, name, text, {{0.5f, 0}, {0, -20}, {900, 60}}, FontSize::Small);
        n.SetActive(false);
        return &n;
    };
    s.levelText = hidden("LevelText", "LEVEL");
    s.singleText = hidden("SingleText", "");
    s.bestScoreText = hidden("BestScoreText", "BEST");
    s.newScoreText = hidden("NewScoreText", "NEW!");

    Node& challenge = ui::Stretch(caption, "ChallengeMode");
    challenge.SetActive(false);
    s.challengeMode = &challenge;
    // The creation order below gives the reading order: current count, slash, maximum.
    Node& multi = CounterRow(challenge, "MultiText", {{0.5f, 0.5f}, {0, 0}, {600, 200}});
    s.multiText = &multi;
    s.curActionNumText = &RowText(multi, "CurActionNumText", "0", FontSize::Huge, Palette::TextLight);
    s.slashText = &RowText(multi, "SlashText", "/", FontSize::Title, Palette::TextLight);
    s.slashText->shadow.enabled = true;
    s.slashText->shadow.distance = {4, -4};
    s.maxActionNumText = &RowText(multi, "MaxActionNumText", "0", FontSize::Title, Palette::TextLight);

    Node& stage = ui::Stretch(caption, "StageInfo");
    stage.SetActive(false);
    s.stageInfo = &stage;
    Node& challengeName = ui::Label(stage, "ChallengeText", "", {{0.5f, 1}, {0, -60}, {1000, 100}}, FontSize::Heading, kHint);
    UIAnimation& nameTween = AddTween(challengeName, UIAnimationType::Scale | UIAnimationType::ScaleToInitScale, 0.3f, 0);
    nameTween.settings.deltaScale = 0.4f;
    s.challengeText = challengeName.GetComponent<Text>();
    Node& stageText = ui::Label(stage, "StageText", "STAGE 1", {{0.5f, 0.5f}, {0, -40}, {1000, 170}}, FontSize::Title);
    UIAnimation& stageTween = AddTween(stageText, UIAnimationType::Scale | UIAnimationType::ScaleToInitScale, 0.35f, 0);
    stageTween.settings.deltaScale = 0.5f;
    // The stage name waits 0.2 s and then scales for 0.35 s, so it settles at 0.55 s, after the
    // 0.3 s scaling of the challenge name above it.
    stageTween.settings.animWaitTime = 0.2f;
    s.stageText = stageText.GetComponent<Text>();
    // Must match the size the stage label was just built with, as it records the normal size.
    s.normalStageFontSize = FontSize::Title;
    Node& bossIcon = ui::Label(stage, "BossStageIcon", "BOSS", {{0.5f, 0}, {0, 30}, {300, 60}}, FontSize::Body,
                               Palette::Danger);
    bossIcon.SetActive(false);
    s.bossStageIcon = &bossIcon;

    Node& fever = CounterRow(caption, "FeverTime", {{0.5f, 0.5f}, {0, 10}, {600, 220}});
    fever.SetActive(false);
    s.feverTime = &fever;
    // The fever colour comes from the defaults of the settings struct, so the three parts of the
    // clock change together.
    s.feverSecond = &RowText(fever, "FeverSecond", "10", FontSize::Huge + 40, s.feverColor);
    s.feverSeperator = &RowText(fever, "FeverSeperator", ":", FontSize::Huge, s.feverColor);
    s.feverMilliSecond = &RowText(fever, "FeverMilliSecond", "00", FontSize::Title, s.feverColor);

    ActionNumText& text = caption.AddComponent<ActionNumText>();
    text.settings = s;
    return text;
}

// Builds the two level badges and the step marks between them. The number of marks is fixed here,
// once; the indicator later ticks no more than these.
LevelProgressIndicator& BuildStepRow(Node& screen) {
    Node& row = ui::Box(screen, "LevelProgressIndicator", {{0.5f, 1}, {0, kStepRowY}, {940, 120}});
    LevelProgressIndicator::Settings s;
    Node& cur = ui::Panel(row, "CurLevel", {{0, 0.5f}, {60, 0}, {120, 120}}, Palette::Primary);
    s.curLevelText = &NoWrap(ui::AddText(ui::Stretch(cur, "Text"), "1", FontSize::Body));
    Node& next = ui::Panel(row, "NextLevel", {{1, 0.5f}, {-60, 0}, {120, 120}}, Palette::Secondary);
    s.nextLevelText = &NoWrap(ui::AddText(ui::Stretch(next, "Text"), "2", FontSize::Body));

    int steps = kDefaultStepCount;
    if (DataManager::HasInstance()) {
        const int tuned = static_cast<int>(DataManager::InfiniteData().StepScores.size());
        if (tuned > 0) steps = tuned;
    }
    // The marks share the room between the two level badges.
    constexpr float kLeft = -320, kRight = 320, kGap = 14;
    // With 5 steps the four gaps take 56 of the 640 units, so each mark is 584 / 5 = 116.8 wide
    // and the centres run from -261.6 to 261.6. The width stays above zero up to 46 steps; at 47
    // the gaps alone need 644.
    const float width = (kRight - kLeft - kGap * static_cast<float>(steps - 1)) / static_cast<float>(steps);
    for (int i = 0; i < steps; ++i) {
        const float x = kLeft + width / 2 + static_cast<float>(i) * (width + kGap);
        Node& mark = ui::Panel(row, Concat("Step", i + 1), {{0.5f, 0.5f}, {x, 0}, {width, 34}}, kStepMark);
        // Current is created before Check, so the tick comes later among the siblings and lies
        // over the current-step colour.
        Node& current = ui::Stretch(mark, "Current");
        ui::AddImage(current, kStepCurrent);
        current.SetActive(false);
        Node& check = ui::Stretch(mark, "Check");
        ui::AddImage(check, Palette::Gold);
        check.SetActive(false);
        // Both lists grow in the same pass, so index i means the same step in each, although the
        // nodes are named from 1.
        s.stepCurrents.push_back(&current);
        s.stepChecks.push_back(&check);
    }
    LevelProgressIndicator& indicator = row.AddComponent<LevelProgressIndicator>();
    indicator.settings = s;
    return indicator;
}

// An image that fills from the left edge, so a falling share empties it from the right. It takes
// no raycasts, so it cannot catch a tap.
Image& FillImage(Node& node, Color color) {
    Image& image = ui::AddImage(node, color);
    image.type = Image::Type::Filled;
    image.fillMethod = Image::FillMethod::Horizontal;
    image.fillOrigin = Image::Left;
    image.raycastTarget = false;
    return image;
}

void BuildTimeBar(Node& screen, PlayScreen::Settings& s) {
    Node& bar = ui::Panel(screen, "TimeBar", {{0.5f, 1}, {0, kTimeBarY}, kTimeBarSize + Vector2{16, 16}}, kBarBack);
    s.timeBar = &bar;
    Node& fill = ui::Stretch(bar, "TimeBarSlider");
    // A negative size delta on a stretched node shrinks it: the 936 x 80 panel less 16 each way
    // gives back the 920 x 64 of kTimeBarSize.
    fill.Transform().sizeDelta = {-16, -16};
    s.timeBarSlider = &FillImage(fill, s.timeBarInitColor);
    // A pale band along the top of the fill gives the bar some depth.
    Node& shine = ui::Box(fill, "TimeBarGaugeUpSlider", {{0.5f, 1}, {0, -10}, kTimeBarSize - Vector2{0, 44}});
    s.timeBarGaugeUpSlider = &FillImage(shine, Color(1, 1, 1, 0.28f));
    Node& effect = ui::Stretch(bar, "TimeBarEffect");
    s.timeBarEffect = &ui::AddImage(effect, s.timeBarEffectInitColor);
    s.timeBarEffect->raycastTarget = false;
}

// An empty box that starts switched off, used as a place for an icon or effect.
Node& Hidden(Node& parent, const std::string& name, const Place& place) {
    Node& n = ui::Box(parent, name, place);
    n.SetActive(false);
    return n;
}

// A parent of floating texts at a point of the floor, with the text places
// from there.
Node& TextParent(Node& screen, std::string name, Vector2 at, const FloatingTextLayout& layout) {
    Node& parent = ui::Box(screen, std::move(name), {{0.5f, 0}, at, {10, 10}});
    auto& slots = parent.AddComponent<FloatingTextSlots>().settings.slots;
    // Taking the parent's own position off keeps the text places the same on the stage for each
    // parent. With the parent at {0, 630}, the slot {320, 430} becomes {320, -200}, which is again
    // {320, 430} from the bottom centre.
    for (Vector2 slot : layout.slots) slots.push_back(slot - at);
    return parent;
}

// Builds the nodes that floating texts and coins are copied from. Only the holder is switched off,
// not the templates, so they stay hidden here while a copy placed under an active parent shows
// without being activated first.
void BuildTemplates(Node& screen, PlayScreen::Settings& s, const FloatingTextLayout& layout) {
    Node& templates = screen.CreateChild("Templates");
    templates.SetActive(false);

    Node& combo = ui::Label(templates, "ComboText", "+1", {{0.5f, 0.5f}, {0, 0}, {760, 180}}, layout.normalFontSize);
    NoWrap(*combo.GetComponent<Text>()).outline.distance = {4, -4};
    UIAnimation& comboTween =
        AddTween(combo, UIAnimationType::MoveUp | UIAnimationType::UseCurve, layout.comboAnimTime, layout.comboMoveLength);
    comboTween.settings.animCurve = AnimationCurve::EaseOut();
    comboTween.settings.deltaScale = 0.6f;
    // The component gets the same layout values that the label and tween above were built with;
    // change them in FloatingTextLayout so that they stay in step.
    ComboText::Settings& texts = combo.AddComponent<ComboText>().settings;
    texts.normalFontSize = layout.normalFontSize;
    texts.comboFontSize = layout.comboFontSize;
    texts.perfectFontSize = layout.perfectFontSize;
    texts.comboAnimTime = layout.comboAnimTime;
    texts.comboDeleteTime = layout.comboDeleteTime;
    texts.comboMoveLength = layout.comboMoveLength;
    texts.perfectAnimTime = layout.perfectAnimTime;
    texts.perfectDeleteTime = layout.perfectDeleteTime;
    s.comboTextPrefab = &combo;

    Node& gold = ui::Box(templates, "DroppedGoldText", {{0.5f, 0.5f}, {0, 0}, {200, 80}});
    gold.AddComponent<CanvasGroup>();
    ui::AddText(ui::Stretch(gold, "Text"), "+1", layout.goldFontSize, Palette::Gold);
    UIAnimation& goldTween = AddTween(gold, UIAnimationType::MoveUp | UIAnimationType::FadeOut | UIAnimationType::UseCurve,
                                      layout.goldAnimTime, layout.goldMoveLength);
    // Game time instead of real time, so the text slows down or stops along with the bout.
    goldTween.settings.useRealTime = false;
    goldTween.settings.animCurve = AnimationCurve::EaseOut();
    goldTween.settings.fadeAnimTime = 0.3f;
    // The fade starts at 0.2 s and lasts 0.3 s, so it ends at 0.5 s, just when goldDeleteTime
    // removes the text. Change one of the three and the text either vanishes half faded or lingers
    // unseen.
    goldTween.settings.fadeDelayTime = 0.2f;
    goldTween.settings.deleteTime = layout.goldDeleteTime;
    gold.AddComponent<DroppedGoldText>();
    s.droppedGoldTextPrefab = &gold;

    Node& coin = ui::Box(templates, "FeverGold", {{0.5f, 0.5f}, {0, 0}, {72, 72}});
    ui::AddCoin(coin);
    UIAnimation& coinTween = AddTween(coin, UIAnimationType::MoveUp | UIAnimationType::UseCurve, 0.6f, 220);
    coinTween.settings.useRealTime = false;
    coinTween.settings.animCurve = AnimationCurve::EaseOut();
    s.feverGoldPrefab = &coin;
}

}  // namespace

// Creation order matters here, since later siblings lie over earlier ones: background, floor,
// fighters, text layers, caption and bars, then buttons. The reference to the root stays good
// after the final move, because that passes on ownership and leaves the node where it is.
Node& BuildIngameScreen(Node& canvas, const IngameMakers& makers) {
    auto tree = ui::ScreenRoot("IngameScreen");
    Node& root = *tree;

    Node& play = ui::Stretch(root, "PlayScreen");
    PlayScreen::Settings s;

    Node& background = ui::Stretch(play, "Background");
    s.background = &ui::AddImage(background, s.backgroundNormalColor);
    s.background->raycastTarget = false;
    // Everything but the background stands on a stage laid out at the
    // reference size; a shorter (4:3) screen shows it scaled down whole, so
    // the fighters keep to the floor and clear of the bar above them. The
    // floor reaches past the stage's sides to the screen's edges.
    Node& stage = ui::Box(play, "Stage", {{0.5f, 0.5f}, {0, 0}, {kStageSize.x, kStageSize.y}});
    auto& fit = stage.AddComponent<FitReferenceHeight>();
    fit.referenceHeight = kStageSize.y;
    fit.bottomMargin = kBannerHeight;
    // Centred 300 above the stage's bottom edge and 600 tall, so it covers the lowest 600 units.
    // The fever coins start just above it, at 630.
    Node& floor = ui::Panel(stage, "Floor", {{0.5f, 0}, {0, 300}, {kFloorWidth, 600}}, kFloor);
    floor.GetComponent<Image>()->raycastTarget = false;
    ui::Panel(floor, "Edge", {{0.5f, 1}, {0, -6}, {kFloorWidth, 12}}, kFloorEdge).GetComponent<Image>()->raycastTarget =
        false;

    BoutFigures figures = BuildBoutFigures(stage, {}, makers.figures);
    s.characters = figures.characters;
    s.player = figures.player;
    s.enemy = figures.enemy;
    s.bucket = figures.bucket;
    // The figures layer may be null, in which case there is nothing to slide in.
    if (Node* characters = figures.characters) {
        // The fighters slide in from the right when a bout is entered.
        UIAnimation& slide =
            AddTween(*characters, UIAnimationType::MoveLeft | UIAnimationType::MoveToInitPos | UIAnimationType::UseCurve,
                     0.5f, 1100);
        slide.settings.animCurve = AnimationCurve::EaseOut();
    }

    // Combo and perfect texts take turns in the same places, so one never
    // lands on the other; fever coins pop out of the bucket and their gold
    // texts show in those places too (a fever bout shows no combo texts).
    const FloatingTextLayout texts;
    s.comboTextParent = &TextParent(stage, "ComboTextParent", {0, 0}, texts);
    s.perfectTextParent = s.comboTextParent;
    s.droppedGoldTextParent = &TextParent(stage, "DroppedGoldTextParent", texts.feverCoins, texts);

    s.actionNumText = &BuildCaption(stage);
    s.levelProgressIndicator = &BuildStepRow(stage);
    BuildTimeBar(stage, s);

    // The handler looks up the play screen when clicked, as the component is only created further
    // down; with no instance the click does nothing.
    ui::TextButton(stage, "PauseButton", "II", {{0, 1}, {110, -100}, {150, 150}}, Palette::Secondary,
                   [] { if (PlayScreen::instance) PlayScreen::instance->OnClickPauseButton(); });
    ui::Box(stage, "GoldInfoSlot", {{1, 1}, {-200, -100}, {320, 110}});
    // Built hidden and without a click handler; its Button is passed on in the settings.
    Node& skip = ui::TextButton(stage, "SkipButton", "SKIP \u25B6", {{1, 0}, {-200, 230}, {340, 130}},
                                Palette::Reward, nullptr);
    skip.SetActive(false);
    s.skipButton = skip.GetComponent<Button>();

    for (size_t i = 0; i < s.newCostumeEffects.size(); ++i)
        s.newCostumeEffects[i] = &Hidden(stage, Concat("NewCostumeEffect", i + 1), {{0.5f, 0.5f}, {0, 0}, {400, 400}});
    s.speedDownIcon = &Hidden(stage, "SpeedDownIcon", {{0, 1}, {300, -100}, {100, 100}});
    s.defenceEffect = &Hidden(stage, "DefenceEffect", {{0.5f, 0.5f}, {-240, -160}, {400, 400}});

    // The templates hang from the play node, beside the stage, so the stage's fitted scale does
    // not apply to them.
    BuildTemplates(play, s, texts);

    // A maker must return a component on the node it is given. It runs before the settings exist
    // on the component, and the assignment below replaces them as a whole, so anything a maker
    // writes to the play screen's settings is lost.
    PlayScreen& playScreen = makers.playScreen ? makers.playScreen(play) : play.AddComponent<PlayScreen>();
    playScreen.settings = std::move(s);
    IngameScreen& screen = makers.ingameScreen ? makers.ingameScreen(root) : root.AddComponent<IngameScreen>();
    // Only this pointer is set, so the wait times a maker has chosen for the IngameScreen are
    // kept.
    screen.settings.playScreen = &playScreen;
    return canvas.AddChild(std::move(tree));
}

}  // namespace tw
