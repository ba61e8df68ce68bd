/*
 * Builds two node trees in code: the more-games screen with its box, grid and cell template, and
 * the strip-shaped button that holds a native ad card. Nodes are created and laid out first, and
 * their addresses are then written into HouseAdBox, HouseAdScreen and NativeAdButton. PromoLayout
 * supplies the measures of both trees, and node names matter where other code finds parts by them.
 * The screen's root is put together on its own and joins the canvas last.
 */
#include "screens/house_ad_screen_builder.h"

#include <memory>

#include "core/image_manager.h"
#include "engine/button.h"
#include "engine/canvas_group.h"
#include "engine/grid_layout_group.h"
#include "engine/image.h"
#include "engine/loaded_image.h"
#include "engine/node.h"
#include "engine/scroll_rect.h"
#include "engine/text.h"
#include "platform/video_player.h"
#include "screens/house_ad_box.h"
#include "screens/house_ad_content.h"
#include "screens/house_ad_screen.h"
#include "screens/native_ad_button.h"
#include "ui/ui_animation.h"
#include "ui/ui_kit.h"

namespace tw {
namespace {

// Scene values of the more-games screen and the card, in canvas units.
struct PromoLayout {
    // The box is 960 by 1560 in portrait and turned round in landscape; the fields not named here,
    // such as the column counts, keep the defaults of HouseAdBox::Settings.
    HouseAdBox::Settings box{.longSideLength = 1560, .shortSideLength = 960};
    float barHeight = 130;
    float gridPadding = 30;
    Vector2 cell{270, 330};
    float icon = 220;
    Vector2 close{110, 110};
    Vector2 bottomButton{560, 100};
    // The card: a strip across the top of the title, beside the exit button.
    float cardMedia = 220;
    float cardPlay = 150;
};

// The screen's own art; plain colours without it.
const Sprite* PromoSprite(std::string_view name) {
    const SpriteAtlas* atlas = ImageManager::ScreenSpriteAtlas("Promo");
    return atlas ? atlas->Find(name) : nullptr;
}

Node& SpriteBox(Node& parent, std::string name, const ui::Place& place, std::string_view sprite,
                Color color = Color::White()) {
    Node& n = ui::Box(parent, std::move(name), place);
    ui::AddImage(n, color, PromoSprite(sprite));
    return n;
}

Node& BarLabel(Node& parent, std::string name, std::string text, ui::Place place, Color color) {
    Node& bar = ui::Panel(parent, std::move(name), place, color);
    ui::AddText(ui::Stretch(bar, "Label"), std::move(text), ui::FontSize::Small);
    return bar;
}

// The template every grid cell is copied from.
std::unique_ptr<Node> CellTemplate(const PromoLayout& layout) {
    // The cell has no parent yet: the caller receives ownership and moves it into the box.
    auto cell = std::make_unique<Node>("HouseAdContent");
    cell->Transform().sizeDelta = layout.cell;
    cell->AddComponent<CanvasGroup>();
    cell->AddComponent<HouseAdContent>();
    // Hung from the top centre: for an icon of 220 the offset is 110 + 10 = 120 down, which leaves
    // a gap of 10 above it.
    Node& icon = ui::Box(*cell, "GameIcon", {{0.5f, 1}, {0, -layout.icon / 2 - 10}, {layout.icon, layout.icon}});
    Image& picture = ui::AddImage(icon, Color::White(), PromoSprite("promo_fallback"));
    picture.preserveAspect = true;
    icon.AddComponent<LoadedImage>();
    icon.AddComponent<Button>().tintOnPress = true;
    // The badge is a child of the icon because HouseAdContent::Cache looks for "GameIcon/NewIcon",
    // while the bars are children of the cell. Both bars take the same spot, and Init shows one of
    // them at most.
    BarLabel(icon, "NewIcon", "NEW", {{1, 1}, {-30, -20}, {100, 50}}, ui::Palette::Danger);
    BarLabel(*cell, "InstallBar", "INSTALL", {{0.5f, 0}, {0, 40}, {layout.icon, 56}}, ui::Palette::Reward);
    BarLabel(*cell, "CompleteBar", "INSTALLED", {{0.5f, 0}, {0, 40}, {layout.icon, 56}}, ui::Palette::Disabled);
    // HouseAdBox switches on the cells it pulls, so the template itself can stay off.
    cell->SetActive(false);
    return cell;
}

}  // namespace

Node& BuildHouseAdScreen(Node& canvas) {
    const PromoLayout layout;
    auto root = ui::ScreenRoot("HouseAdScreen");
    auto& screen = root->AddComponent<HouseAdScreen>();
    // Added before the box so that it lies beneath it and does not cover its buttons.
    Node& blind = ui::Dimmer(*root, "Blind");

    // This is the portrait size; HouseAdBox::LayOut sets the one for the actual orientation when
    // the box wakes.
    Node& boxNode = ui::Box(*root, "HouseAdBox", {{0.5f, 0.5f}, {0, 0}, {layout.box.shortSideLength,
                                                                          layout.box.longSideLength}});
    ui::AddImage(boxNode, Color::White(), PromoSprite("promo_frame")).raycastTarget = true;
    auto& box = boxNode.AddComponent<HouseAdBox>();
    box.settings = layout.box;

    Node& top = ui::Box(boxNode, "TopBar", {{0.5f, 1}, {0, -layout.barHeight / 2 - 20}, {0, layout.barHeight}});
    // Once the anchors span the parent's width, sizeDelta.x is a difference from that width: -40
    // on a box of 960 gives a bar 920 wide, 20 in from each side.
    top.Transform().anchorMin.x = 0;
    top.Transform().anchorMax.x = 1;
    top.Transform().sizeDelta.x = -40;
    Image& topImage = ui::AddImage(top, ui::Palette::Secondary);
    Text& topText = ui::AddText(ui::Stretch(top, "Label"), "MORE GAME", ui::FontSize::Heading);
    SpriteBox(top, "CloseButton", {{1, 0.5f}, {-layout.close.x / 2 - 10, 0}, layout.close}, "promo_close")
        .AddComponent<Button>()
        .onClick = [] { HouseAdScreen::OnClickCloseButton(); };

    // The grid between the bars.
    Node& contents = ui::Stretch(boxNode, "Contents");
    const float margin = 50;  // inside the frame's rim
    // Keeps 130 + 50 + 10 = 190 free at the top and the bottom. The bars reach 20 + 130 = 150
    // inwards, so 40 remains between them and the grid.
    contents.Transform().SetInsets(margin, margin, layout.barHeight + margin + 10, layout.barHeight + margin + 10);
    Node& viewport = ui::Stretch(contents, "Viewport");
    viewport.AddComponent<ScrollRect>();
    Node& grid = ui::Box(viewport, "Grid", {{0.5f, 1}, {0, 0}, {0, 0}});
    RectTransform& g = grid.Transform();
    // Spans the viewport's width and hangs from its top edge, so the grid extends downwards when
    // BuildGridRoutine sets its height.
    g.anchorMin = {0, 1};
    g.anchorMax = {1, 1};
    g.pivot = {0.5f, 1};
    // One row high until BuildGridRoutine knows the number of cells.
    g.sizeDelta = {0, layout.cell.y};
    auto& gridLayout = grid.AddComponent<GridLayoutGroup>();
    gridLayout.cellSize = layout.cell;
    // Three columns take 3 * 270 + 2 * 15 = 840 of the 860 between the margins in portrait; five
    // in landscape take 1410 of 1430. A wider cell or gap has to fit both.
    gridLayout.spacing = {layout.gridPadding / 2, layout.gridPadding};
    gridLayout.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    gridLayout.constraintCount = layout.box.contentColNumPortrait;
    auto* scroll = viewport.GetComponent<ScrollRect>();
    scroll->horizontal = false;
    scroll->SetViewport(&viewport);
    scroll->SetContent(&grid);

    // The check-box row of the daily popup; this build always opens without it.
    Node& check = ui::Box(boxNode, "PopupCheck", {{0, 0}, {200, layout.barHeight + 60}, {340, 70}});
    ui::AddText(check, "NOT TODAY", ui::FontSize::Small, ui::Palette::TextDark);
    // The captured box sits on an ancestor of this node, so it lasts as long as the button does.
    check.AddComponent<Button>().onClick = [&box] { box.OnClickCheckBox(); };
    Node& mark = ui::Panel(check, "CheckImage", {{0, 0.5f}, {-10, 0}, {50, 50}}, ui::Palette::Reward);
    // HouseAdBox::Show decides on the row at each opening and clears the mark.
    check.SetActive(false);

    Node& bottom = ui::Box(boxNode, "BottomBar", {{0.5f, 0}, {0, layout.barHeight / 2 + 20}, {0, layout.barHeight}});
    bottom.Transform().anchorMin.x = 0;
    bottom.Transform().anchorMax.x = 1;
    bottom.Transform().sizeDelta.x = -40;
    Image& bottomImage = ui::AddImage(bottom, ui::Palette::Secondary);
    Node& bottomButton = ui::TextButton(bottom, "BottomButton", "MORE GAME", {{0.5f, 0.5f}, {0, 0}, layout.bottomButton},
                                        ui::Palette::Primary, [&box] { box.OnClickBottomButton(); });
    // Relies on TextButton making a child named "Label" with a Text on it, since the result is
    // dereferenced directly.
    Text& bottomText = *bottomButton.Find("Label")->GetComponent<Text>();
    bottomText.fontSize = ui::FontSize::Body;

    // The popup video's place (started by nothing in this build).
    Node& videoNode = ui::Box(boxNode, "Video", {{0.5f, 0.5f}, {0, 0}, {880, 495}});
    ui::AddImage(videoNode, Color::White()).preserveAspect = true;
    auto& video = videoNode.AddComponent<VideoPlayer>();
    videoNode.AddComponent<Button>().onClick = [&box] { box.OnClickVideo(); };
    videoNode.SetActive(false);

    // The cells' template stays hidden inside the box.
    Node& cellTemplate = boxNode.AddChild(CellTemplate(layout));

    // HouseAdBox tests these for null before use, but without contentPrefab and contentParent
    // BuildGridRoutine returns at once and the box never counts as loaded.
    box.popupCheck = &check;
    box.checkImage = &mark;
    box.contents = &contents;
    box.contentPrefab = &cellTemplate;
    box.contentViewport = &viewport;
    box.contentParent = &grid;
    box.video = &video;
    box.topBar = &topImage;
    box.bottomBar = &bottomImage;
    box.topBarText = &topText;
    box.bottomButtonText = &bottomText;
    // HouseAdScreen::Awake hides both and starts building the grid through the box, so they have
    // to be set by the time it wakes.
    screen.houseAdBoxClicked = &box;
    screen.blind = &blind;
    // root is empty after the move, so the node is returned through AddChild's result.
    return canvas.AddChild(std::move(root));
}

UIAnimation& BuildNativeAdButton(Node& parent, const ui::Place& place) {
    const PromoLayout layout;
    Node& root = SpriteBox(parent, "NativeAdButton", place, "promo_card");
    root.AddComponent<Button>();
    auto& anim = root.AddComponent<UIAnimation>();
    anim.settings.animType = UIAnimationType::Scale | UIAnimationType::ScaleToInitScale;
    anim.settings.deltaScale = 1;
    anim.settings.scaleToInitScaleSoundMute = true;
    auto& card = root.AddComponent<NativeAdButton>();
    // Set only now because the handler needs the card, which is added after the button.
    root.GetComponent<Button>()->onClick = [&card] { card.OnClickButton(); };

    Node& ad = ui::Stretch(root, "Ad");
    const float inset = 40;  // inside the card picture's rim
    const float mediaHeight = place.size.y - 2 * inset;
    // The video and the still picture share this place; on a card 200 high it is 200 - 80 = 120
    // high.
    const ui::Place media{{0, 0.5f}, {inset + layout.cardMedia / 2, 0}, {layout.cardMedia, mediaHeight}};
    Node& videoNode = ui::Box(ad, "Video", media);
    ui::AddImage(videoNode, Color::White()).preserveAspect = true;
    auto& video = videoNode.AddComponent<VideoPlayer>();
    Node& imageNode = SpriteBox(ad, "Image", media, "promo_fallback");
    imageNode.GetComponent<Image>()->preserveAspect = true;
    auto& image = imageNode.AddComponent<LoadedImage>();
    const float textLeft = 2 * inset + layout.cardMedia;
    // On a card 1000 wide the picture covers 40 to 260 and the text starts at 300. Its width is
    // 1000 - 300 - 150 - 80 = 470, so it ends at 770, 40 short of the play button at 810.
    const float textWidth = place.size.x - textLeft - layout.cardPlay - 2 * inset;
    Node& name = ui::Label(ad, "GameName", "", {{0, 1}, {textLeft + textWidth / 2, -42}, {textWidth, 56}},
                           ui::FontSize::Body, ui::Palette::TextDark, Alignment::MiddleLeft);
    Node& info = ui::Label(ad, "Info", "", {{0, 0}, {textLeft + textWidth / 2, 38}, {textWidth, 60}},
                           ui::FontSize::Small, ui::Palette::TextDark, Alignment::MiddleLeft);
    Node& play = ui::Panel(ad, "PlayButton", {{1, 0.5f}, {-inset - layout.cardPlay / 2, 0}, {layout.cardPlay, 80}},
                           ui::Palette::Reward);
    ui::AddText(ui::Stretch(play, "Label"), "PLAY", ui::FontSize::Small);

    Node& noAd = ui::Label(root, "NoAd", "THANKS FOR PLAYING AD-FREE!", {{0.5f, 0.5f}, {0, 0}, place.size},
                           ui::FontSize::Small, ui::Palette::TextDark);
    Node& loading = SpriteBox(root, "LoadingImage", {{0.5f, 0.5f}, {0, 0}, {100, 100}}, "promo_loading");
    Node& soon = ui::Label(root, "CommingSoonText", "MORE GAMES COMING SOON", {{0.5f, 0.5f}, {0, 0}, place.size},
                           ui::FontSize::Small, ui::Palette::TextDark);
    // These four lie over one another in the card, so all start off and none shows before it is
    // chosen.
    for (Node* node : {&ad, &noAd, &loading, &soon}) node->SetActive(false);

    card.ad = &ad;
    card.noAd = &noAd;
    card.info = info.GetComponent<Text>();
    card.gameName = name.GetComponent<Text>();
    card.video = &video;
    card.image = &image;
    card.loadingImage = &loading;
    card.commingSoonText = &soon;
    card.playButton = &play;
    return anim;
}

}  // namespace tw
