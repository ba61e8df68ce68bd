/*
 * Builds the challenge screens as node trees in code. Each builder makes a detached tree, puts the
 * screen component on its root, stores raw pointers to the nodes and texts that component works
 * with, and at the end moves the tree under the canvas. Those pointers, and the references
 * captured by the button handlers, stay good because the move hands over ownership of the tree and
 * leaves its nodes where they are. The list must exist before its purchase confirmation, which
 * writes itself into the list. The carousel and the list share the picture and gauge helpers.
 */
#include "screens/challenge_screens_builder.h"

#include <memory>
#include <string>

#include "bout/enemy.h"
#include "core/data_manager.h"
#include "core/image_manager.h"
#include "engine/button.h"
#include "engine/horizontal_layout_group.h"
#include "engine/image.h"
#include "engine/loaded_image.h"
#include "engine/node.h"
#include "engine/vertical_layout_group.h"
#include "engine/text.h"
#include "screens/buy_theme_caution_screen.h"
#include "screens/caution_screen.h"
#include "screens/challenge_button.h"
#include "screens/challenge_element.h"
#include "screens/challenge_info.h"
#include "screens/challenge_screen.h"
#include "screens/gold_info_builder.h"
#include "screens/house_ad_native_image.h"
#include "screens/menu_sprites.h"
#include "screens/new_challenge_screen.h"
#include "screens/stage_list.h"
#include "screens/stage_screens_builder.h"
#include "screens/stage_select_button.h"
#include "screens/title_screen.h"
#include "ui/horizontal_slide_list.h"
#include "ui/ui_animation.h"
#include "ui/ui_kit.h"

namespace tw {
namespace {

// Challenges are numbered from 1 to this count while the vectors filled below start at 0, so
// challenge n sits at index n - 1. The content height in BuildChallengeList is a literal 11 rows
// and does not follow this count.
constexpr int kChallengeCount = DataManager::MaxChallengeNum;

// Scene values of the carousel, in canvas units of the 1080 x 1920 reference.
struct CarouselLayout {
    // A Place reads as anchor in the parent (0 to 1), offset from that anchor, and size. Y grows
    // upwards, so whatever hangs from a top edge has a negative y: the title's centre lies 110
    // units below the top of the screen.
    ui::Place title{{0.5f, 1}, {0, -110}, {640, 110}};
    ui::Place gold{{1, 1}, {-190, -250}, {300, 80}};
    ui::Place back{{0, 1}, {90, -110}, {110, 110}};
    // The page card, centred in the swipe band.
    Vector2 card{800, 1220};
    float cardY = -40;
    float arrowY = -40;
    float dotsY = -720;
    ui::Place name{{0.5f, 1}, {0, -70}, {740, 100}};
    ui::Place stars{{0.5f, 1}, {0, -160}, {400, 70}};
    ui::Place picture{{0.5f, 1}, {0, -370}, {340, 340}};
    ui::Place gauge{{0.5f, 1}, {0, -590}, {520, 50}};
    ui::Place howToUnlock{{0.5f, 1}, {0, -670}, {740, 80}};
    ui::Place buy{{0.5f, 1}, {0, -780}, {420, 110}};
    // Anchored to the lower edge of the card, unlike the places above, hence the positive y.
    ui::Place stageList{{0.5f, 0}, {0, 220}, {800, 360}};
    Vector2 stagePitch{148, 165};
    StageButtonLayout stageButton{{132, 132}};
    float slideTime = 0.6f;
    // Far enough that a page left at its slid-out place (a second turn within
    // half a turn keeps it up) lies wholly off the screen.
    float slideOutLength = 1150;
};

// The challenge's picture: the rest frame of its enemy look.
const Sprite* ChallengePicture(int challenge) {
    const SharedArray<CharacterImageInfo> looks = DataManager::EnemyImageDataList();
    // The remainder folds the number into the match table: number kLookCount reads entry 0, the
    // next one entry 1. The number must not be negative. A negative table entry becomes a huge row
    // in the cast and is caught by the bounds check below.
    const size_t row = static_cast<size_t>(Enemy::challengeImageMatch[static_cast<size_t>(challenge % Enemy::kLookCount)]);
    if (!looks || row >= looks.size() || looks[row].SpritePrefix.empty()) return nullptr;
    const SpriteAtlas* atlas = ImageManager::GetSpriteAtlas(looks[row].AtlasName);
    // Null stands for "no picture". Both callers still create the image then, and only switch its
    // aspect lock off.
    return atlas ? ImageManager::GetSprite(atlas, looks[row].SpritePrefix + "_01") : nullptr;
}

// A filled bar with its text.
Image& Gauge(Node& parent, const ui::Place& place, Text*& text) {
    // The bar is returned and its text comes back through the reference, whose old value is
    // overwritten. Both belong to nodes under parent, so the caller may use them only while that
    // tree lives.
    Node& frame = ui::Panel(parent, "Gauge", place, ui::Palette::PanelEdge);
    Node& fill = ui::Stretch(frame, "Fill");
    // On a stretched node this takes 6 units off each side: the page gauge of 520 by 50 gets a bar
    // of 508 by 38.
    fill.Transform().sizeDelta = {-12, -12};
    Image& bar = ui::AddImage(fill, ui::Palette::Reward);
    bar.type = Image::Type::Filled;
    bar.fillMethod = Image::FillMethod::Horizontal;
    // Empty, to agree with the "0%" below. Bar and text are not linked, so whoever changes one has
    // to write the other as well.
    bar.fillAmount = 0;
    text = &ui::AddText(ui::Stretch(frame, "Text"), "0%", ui::FontSize::Small);
    return bar;
}

// Builds one carousel page under pages and returns pointers into it; the nodes stay owned by the
// tree. The handlers keep references to screen and title, so both must outlive the page's buttons.
// For screen this holds because it sits on the root of the same tree.
NewChallengeScreen::Page BuildPage(Node& pages, int challenge, const CarouselLayout& layout, NewChallengeScreen& screen,
                                   TitleScreen& title) {
    NewChallengeScreen::Page page;
    Node& node = ui::Box(pages, Concat("Challenge", challenge), {{0.5f, 0.5f}, {0, 0}, layout.card});
    // BuildChallengeCarousel fetches this component from the page node for the slide list, so it
    // has to sit on the outer node and not on the card inside.
    auto& tween = node.AddComponent<UIAnimation>();
    tween.settings.onlyButton = true;
    // All pages share the same centre; left active they would show on top of one another.
    node.SetActive(false);
    Node& face = ui::Card(node, "Card", {{0.5f, 0.5f}, {0, 0}, layout.card - Vector2{20, 20}});

    auto& info = face.AddComponent<ChallengeInfo>();
    info.challengeText = &ui::AddText(ui::Box(face, "Name", layout.name), "", ui::FontSize::Heading, ui::Palette::TextDark);
    Node& stars = ui::Box(face, "Stars", layout.stars);
    for (int i = 0; i < ChallengeInfo::kStarCount; ++i) {
        // The 2 is the middle index of a row of five: the offsets run -152, -76, 0, 76, 152, with
        // 6 units between stars 70 wide. Another star count needs another middle.
        const ui::Place at{{0.5f, 0.5f}, {(static_cast<float>(i) - 2) * 76, 0}, {70, 70}};
        Node& slot = ui::Box(stars, Concat("Star", i), at);
        AddMenuImage(slot, "star_empty", ui::Palette::Disabled);
        // Stretched over the empty star and filled from the side, so a star can also be shown in
        // part.
        Image& full = AddMenuImage(ui::Stretch(slot, "Fill"), "star_full", ui::Palette::Gold);
        full.type = Image::Type::Filled;
        full.fillMethod = Image::FillMethod::Horizontal;
        info.stars[static_cast<size_t>(i)] = &full;
    }
    Node& picture = ui::Box(face, "Picture", layout.picture);
    const Sprite* look = ChallengePicture(challenge);
    info.challengeImage = &ui::AddImage(picture, Color::White(), look);
    // Without a sprite there are no proportions to keep, and the plain white image takes the whole
    // box.
    info.challengeImage->preserveAspect = look != nullptr;
    // The picture is only for show and must not catch touches meant for what lies under it.
    info.challengeImage->raycastTarget = false;
    Node& question = ui::Box(picture, "QuestionMark", {{0.5f, 0.5f}, {0, 0}, {180, 180}});
    AddMenuImage(question, "question_mark", ui::Palette::PanelEdge);
    info.questionMark = &question;
    // One call fills two fields: the returned bar goes here and the text is written straight into
    // the last argument.
    info.achivementImage = &Gauge(face, layout.gauge, info.achivementText);
    // A Label carries its Text on the returned node itself, whereas a TextButton keeps it on a
    // child named "Label", as used for the price below.
    Node& how = ui::Label(face, "HowToUnlock", "", layout.howToUnlock, ui::FontSize::Small, ui::Palette::TextDark);
    info.howToUnlockText = how.GetComponent<Text>();

    // A locked challenge can be bought for gold, after a confirmation.
    Node& buy = ui::TextButton(face, "BuyButton", "", layout.buy, ui::Palette::Primary,
                               [&screen, challenge] { screen.OnClickBuyButton(challenge); });
    // Neither lookup is checked for null, so this name has to match the child that TextButton
    // creates.
    Node& label = *buy.Find("Label");
    // Moves the label's left anchor to 0.32 of the button, about 134 of its 420 units, clear of
    // the coin, which spans 40 to 120.
    label.Transform().anchorMin = {0.32f, 0};
    Text& price = *label.GetComponent<Text>();
    price.fontSize = ui::FontSize::Body;
    ui::AddCoin(ui::Box(buy, "Coin", {{0, 0.5f}, {80, 0}, {80, 80}}));

    StageList& stageList = BuildStageList(face, layout.stageList, 5, layout.stagePitch, layout.stageButton);
    // The call passes neither challenge nor stage, so the choice must already be stored where the
    // title reads it when onSelected fires.
    for (StageSelectButton* button : stageList.stageButtons) button->onSelected = [&title] { title.StartChallengeStage(); };

    page.page = &node;
    page.info = &info;
    page.stageList = &stageList;
    page.buyButton = &buy;
    page.priceText = &price;
    return page;
}

}  // namespace

// The screen component is added before any button or page, since their handlers capture a
// reference to it. The returned node is the root, now owned by canvas.
Node& BuildChallengeCarousel(Node& canvas, TitleScreen& title) {
    const CarouselLayout layout;
    auto tree = ui::ScreenRoot("NewChallengeScreen");
    Node& root = *tree;
    auto& screen = root.AddComponent<NewChallengeScreen>();
    ui::Dimmer(root, "Background", ui::Palette::Backdrop);
    ui::Label(root, "Title", "CHALLENGE", layout.title, ui::FontSize::Heading, ui::Palette::Gold);
    ui::TextButton(root, "BackButton", "\u2715", layout.back, ui::Palette::Danger, [&screen] { screen.OnClickBackButton(); });
    BuildGoldInfo(root, layout.gold);

    // 260 units wider than the card, which leaves 130 on either side of it; the 1060 in all still
    // fit the 1080 of the canvas.
    Node& band = ui::Box(root, "Pages", {{0.5f, 0.5f}, {0, layout.cardY}, {layout.card.x + 260, layout.card.y}});
    Node& pages = ui::Stretch(band, "List");
    auto& list = pages.AddComponent<HorizontalSlideList>();
    list.moveAnimTime = layout.slideTime;
    // A page is out of sight once its centre has moved 940 units, half the canvas (540) plus half
    // the card (400), so 1150 leaves 210 to spare.
    list.moveLengthToGo = layout.slideOutLength;
    // The root is the swipe area, so a swipe may also begin outside the band of cards.
    list.swipeArea = &root;
    for (int n = 1; n <= kChallengeCount; ++n) {
        // Both vectors must keep the same order, as one index stands for the same page in each.
        // Growing them moves only the pointers they hold, never the nodes.
        screen.challengeList.push_back(BuildPage(pages, n, layout, screen, title));
        list.listElements.push_back(screen.challengeList.back().page->GetComponent<UIAnimation>());
    }
    // The count given here has to equal the number of pages pushed above.
    BuildPageControls(band, list, kChallengeCount, layout.arrowY, layout.dotsY);
    screen.horizontalSlideList = &list;
    return canvas.AddChild(std::move(tree));
}

// Builds every row up front, one for each challenge, and also hands the first row to the screen as
// its template. Rows sit 244 units apart: 220 of height and 24 of spacing.
Node& BuildChallengeList(Node& canvas) {
    auto tree = ui::ScreenRoot("ChallengeScreen");
    Node& root = *tree;
    auto& screen = root.AddComponent<ChallengeScreen>();
    ui::Dimmer(root, "Background", ui::Palette::Backdrop);
    constexpr Vector2 kRow{900, 220};
    constexpr float kSpacing = 24;

    // A menu button with the gauge of every stage cleared, at the head of the list.
    Node& head = ui::Panel(root, "ChallengeButton", {{0.5f, 1}, {60, -110}, {780, 140}}, ui::Palette::Secondary);
    auto& gaugeButton = head.AddComponent<ChallengeButton>();
    Text* gaugeText = nullptr;
    gaugeButton.achieveGauge = &Gauge(head, {{0.5f, 0}, {0, 30}, {600, 40}}, gaugeText);
    gaugeButton.achieveText = gaugeText;
    // Both numbers below get the same place; the layout group sets them side by side.
    Node& nums = ui::Box(head, "Nums", {{0.5f, 1}, {0, -40}, {600, 60}});
    gaugeButton.numsParent = &nums.AddComponent<HorizontalLayoutGroup>();
    gaugeButton.clearStageNumText = &ui::AddText(ui::Box(nums, "ClearStageNum", {{0, 0.5f}, {0, 0}, {200, 60}}), "0",
                                                 ui::FontSize::Body);
    gaugeButton.maxStageNumText = &ui::AddText(ui::Box(nums, "MaxStageNum", {{0, 0.5f}, {0, 0}, {200, 60}}), "/ 100",
                                               ui::FontSize::Body);

    Node& viewport = ui::Box(root, "Viewport", {{0.5f, 0.5f}, {0, -80}, {kRow.x, 1500}});
    // Room for the card and the ten rows; a column, so the card when it
    // shows pushes the rows down a place.
    Node& content = ui::Box(viewport, "Content", {{0.5f, 1}, {0, 0}, {kRow.x, 11 * (kRow.y + kSpacing)}});
    // Hung by its top edge. The content is 2684 units tall (11 times 244), and with a pivot in the
    // middle half of that would stick out above the viewport.
    content.Transform().pivot = {0.5f, 1};
    auto& column = content.AddComponent<VerticalLayoutGroup>();
    column.spacing = kSpacing;
    // The column may only position its children: they keep their own 900 by 220, and spare height
    // is not shared out between them, so the step stays at 244.
    column.childControlWidth = column.childControlHeight = false;
    column.childForceExpandWidth = column.childForceExpandHeight = false;
    // The cross-promotion card takes the first row's place when it shows.
    Node& card = ui::Panel(content, "HouseAdNativeImage", {{0.5f, 1}, {0, -kRow.y / 2}, kRow}, ui::Palette::Reward);
    // A hidden child takes no place in the column. The card must be added before the rows, because
    // the column stacks children in the order they were added.
    card.SetActive(false);
    auto& nativeImage = card.AddComponent<HouseAdNativeImage>();
    card.AddComponent<Button>().onClick = [&nativeImage] { nativeImage.OnClick(); };
    Node& icon = ui::Box(card, "Icon", {{0, 0.5f}, {110, 0}, {180, 180}});
    ui::AddImage(icon, Color::White()).raycastTarget = false;
    nativeImage.icon = &icon.AddComponent<LoadedImage>();
    nativeImage.title = &ui::AddText(ui::Box(card, "Title", {{0, 1}, {470, -50}, {460, 70}}), "", ui::FontSize::Body);
    nativeImage.content = &ui::AddText(ui::Box(card, "Content", {{0, 1}, {520, -140}, {560, 100}}), "",
                                       ui::FontSize::Small);
    screen.houseAdNativeImage = &nativeImage;
    // Passed as a function, so readiness is asked when the screen calls it and not fixed while the
    // tree is built.
    screen.settings.nativeImageReady = [] { return HouseAdNativeImage::Ready(); };
    for (int n = 1; n <= kChallengeCount; ++n) {
        // The same places the column gives while the card is hidden: row 1 is centred at -110, row
        // 2 at -354. With the card showing, row 1 moves to -354.
        Node& rowNode = ui::Panel(content, Concat("Challenge", n),
                                  {{0.5f, 1}, {0, -kRow.y / 2 - static_cast<float>(n - 1) * (kRow.y + kSpacing)}, kRow});
        auto& row = rowNode.AddComponent<ChallengeElement>();
        row.challengeNum = n;
        Button& press = rowNode.AddComponent<Button>();
        press.onClick = [&row] { row.OnClick(); };
        row.challengeText = &ui::AddText(ui::Box(rowNode, "Name", {{0, 1}, {470, -50}, {460, 70}}), "",
                                         ui::FontSize::Body, ui::Palette::TextDark);
        Node& picture = ui::Box(rowNode, "Character", {{0, 0.5f}, {110, 0}, {180, 180}});
        const Sprite* look = ChallengePicture(n);
        row.characterImage = &ui::AddImage(picture, Color::White(), look);
        row.characterImage->preserveAspect = look != nullptr;
        Node& unlock = ui::Box(rowNode, "Unlock", {{0, 0.5f}, {300, 0}, {1, 1}});
        row.unlockImage = &unlock;
        // A 1 by 1 holder with the 500 by 44 gauge centred on it, so that switching this one node
        // off hides frame, bar and text together.
        Node& bar = ui::Box(rowNode, "AchivementBar", {{0, 0}, {560, 60}, {1, 1}});
        Text* barText = nullptr;
        row.achivementImage = &Gauge(bar, {{0.5f, 0.5f}, {0, 0}, {500, 44}}, barText);
        row.achivementText = barText;
        row.achivementBar = &bar;
        Node& info = ui::Label(rowNode, "Info", "", {{0, 0.5f}, {560, 25}, {560, 60}}, ui::FontSize::Small,
                               ui::Palette::TextDark);
        row.infoText = info.GetComponent<Text>();
        // Shares the centre of the character picture, 110 units in from the left edge, so the two
        // overlap.
        Node& lock = ui::Box(rowNode, "Lock", {{0, 0.5f}, {110, 0}, {120, 120}});
        AddMenuImage(lock, "stage_lock", ui::Palette::Disabled);
        row.lockImage = &lock;
        Node& gold = ui::Panel(rowNode, "Gold", {{1, 0}, {-150, 55}, {260, 80}}, ui::Palette::PanelEdge);
        ui::AddCoin(ui::Box(gold, "Coin", {{0, 0.5f}, {40, 0}, {60, 60}}));
        row.goldText = &ui::AddText(ui::Box(gold, "GoldText", {{0.5f, 0.5f}, {30, 0}, {180, 70}}), "",
                                    ui::FontSize::Small, ui::Palette::Gold);
        row.gold = &gold;
        Node& blink = ui::Stretch(rowNode, "BlinkEffect");
        row.blinkEffect = &ui::AddImage(blink, Color(1, 1, 1, 0));
        // The image spans the whole row, and though invisible at alpha 0 it could otherwise catch
        // the presses meant for the row.
        row.blinkEffect->raycastTarget = false;
        Node& line = ui::Panel(rowNode, "EffectLine", {{0.5f, 0.5f}, {-150, 0}, {40, kRow.y}}, Color(1, 1, 1, 0.7f));
        line.GetComponent<Image>()->raycastTarget = false;
        row.effectLine = &line;
        screen.challengeElements.push_back(&row);
    }
    // Needs at least one challenge, as front() on an empty vector is undefined. The template is
    // row 1 itself and not a spare copy.
    screen.challengeElementPrefab = &screen.challengeElements.front()->GetNode();
    screen.challengeElementParent = &content;
    // Must equal the column's spacing, so both take it from kSpacing.
    screen.listSpacing = kSpacing;

    Node& lockScreen = ui::Stretch(root, "ChallengeLockScreen");
    Node& lockCard = ui::PopupCard(lockScreen, {820, 560});
    screen.lockScreenTitle = &ui::AddText(ui::Box(lockCard, "Title", {{0.5f, 1}, {0, -90}, {760, 100}}), "",
                                          ui::FontSize::Heading, ui::Palette::TextDark);
    screen.lockScreenContentStage = &ui::AddText(ui::Box(lockCard, "Stage", {{0.5f, 1}, {0, -210}, {760, 70}}), "",
                                                 ui::FontSize::Body, ui::Palette::TextDark);
    screen.lockScreenContentChallenge = &ui::AddText(ui::Box(lockCard, "Challenge", {{0.5f, 1}, {0, -290}, {760, 70}}),
                                                     "", ui::FontSize::Body, ui::Palette::TextDark);
    ui::TextButton(lockCard, "OkButton", "OK", {{0.5f, 0}, {0, 100}, {420, 130}}, ui::Palette::Primary,
                   [&screen] { screen.OnClickChallengeLockScreenButton(); });
    screen.challengeLockScreen = &lockScreen;
    ui::TextButton(root, "BackButton", "\u2715", {{0, 1}, {90, -110}, {110, 110}}, ui::Palette::Danger,
                   [&screen] { screen.OnClickBackButton(); });
    return canvas.AddChild(std::move(tree));
}

// Stores itself in the list, so the list has to be built first and must not use the pointer after
// this tree is gone.
Node& BuildBuyThemeCautionScreen(Node& canvas, ChallengeScreen& list) {
    auto tree = ui::ScreenRoot("BuyThemeCautionScreen");
    Node& root = *tree;
    auto& screen = root.AddComponent<BuyThemeCautionScreen>();
    list.buyThemeCautionScreen = &screen;
    Node& card = ui::PopupCard(root, {880, 620});
    screen.head = &ui::AddText(ui::Box(card, "Head", {{0.5f, 1}, {0, -100}, {820, 100}}), "", ui::FontSize::Heading,
                               ui::Palette::TextDark);
    screen.body = &ui::AddText(ui::Box(card, "Body", {{0.5f, 1}, {0, -250}, {820, 160}}), "", ui::FontSize::Body,
                               ui::Palette::TextDark);
    ui::TextButton(card, "CancelButton", "CANCEL", {{0.5f, 0}, {-210, 110}, {380, 140}}, ui::Palette::Disabled,
                   [&screen] { screen.OnClickCancelButton(); });
    ui::TextButton(card, "BuyButton", "BUY", {{0.5f, 0}, {210, 110}, {380, 140}}, ui::Palette::Primary, [&screen] {
        // Buying comes first, so that the refresh after it reads the state the purchase left.
        // Refresh is static, which is why this builder needs no reference to the carousel.
        screen.OnClickBuyButton();
        NewChallengeScreen::Refresh();
    });
    return canvas.AddChild(std::move(tree));
}

// Unlike the purchase confirmation, this one has its texts written here and registers with no
// other screen in this function.
Node& BuildMoneyCautionScreen(Node& canvas) {
    auto tree = ui::ScreenRoot("MoneyCautionScreen");
    Node& root = *tree;
    Node& card = ui::PopupCard(root, {880, 620});
    auto& screen = root.AddComponent<CautionScreen>();
    screen.head = &ui::AddText(ui::Box(card, "Head", {{0.5f, 1}, {0, -100}, {820, 100}}), "NOT ENOUGH GOLD",
                               ui::FontSize::Heading, ui::Palette::TextDark);
    screen.body = &ui::AddText(ui::Box(card, "Body", {{0.5f, 1}, {0, -250}, {820, 160}}),
                               "Clear levels to earn more gold.", ui::FontSize::Body, ui::Palette::TextDark);
    ui::TextButton(card, "OkButton", "OK", {{0.5f, 0}, {0, 110}, {520, 140}}, ui::Palette::Primary,
                   [&screen] { screen.OnClickOkButton(); });
    return canvas.AddChild(std::move(tree));
}

}  // namespace tw
