#include "screens/shop_screen_builder.h"

#include <memory>
#include <string>
#include <vector>

#include "core/image_manager.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/text.h"
#include "screens/costume_grid_builder.h"
#include "screens/gold_info_builder.h"
#include "screens/gold_shop.h"
#include "screens/shop_screen.h"
#include "screens/theme_element.h"
#include "ui/ui_animation.h"

namespace tw {
namespace {

// Scene values of the shop, in canvas units of the 1080 x 1920 reference.
// The shop's card fills the screen between its top and the banner, so it
// fits a short 4:3 screen as well; the theme list takes the height left.
struct ShopLayout {
    float cardSide = 50;
    float cardTop = 110;
    float cardBottom = 150;  // clear of the banner
    // From here on, distances are from the face's edges.
    float margin = 10;
    int themeCount = 9;  // challenges 2 to 10
    float titleFromTop = 65;
    float goldRowFromTop = 185;
    float pageFromTop = 250;     // the theme list starts here
    float pageFromBottom = 290;  // and ends here, above the rewards
    float pageWidth = 860;
    Vector2 themeCell{820, 190};
    int infoFontSize = 30;  // "Clear Stages 1-n of ..." stays readable on this canvas
    Vector2 videoButton{440, 130};
    float videoFromBottom = 205;
    Vector2 socialButton{420, 110};
    float socialFromBottom = 70;
    float effectTime = 0.5f;
    Vector2 goldShopCard{760, 720};
    float cardEdge = 12;  // the popup card's edge around its face
};

// The shop's art (atlases/Shop), held by the shop so its sprites live as long.
struct ShopArt {
    const AtlasSetting& atlas;
    const Sprite* Get(std::string_view name) const {
        const SpriteAtlas* a = atlas.Get();
        return a ? a->Find(name) : nullptr;
    }
};

Text& LabelOf(Node& button) { return *button.Find("Label")->GetComponent<Text>(); }

// A popup's card in the shop's drawn rim, behind the card's content; the
// paper ends under the rim, clear of its rounded corners. The content goes
// on the face, the part the rim leaves open. Without the art the plain card
// is both.
struct Framed {
    Node& card;
    Node& face;
};

Framed FramedCard(Node& root, Vector2 size, const ShopArt& art, std::string_view rimSprite, float edge) {
    Node& card = ui::PopupCard(root, size);
    const Sprite* rim = art.Get(rimSprite);
    if (!rim) return {card, card};
    card.Parent()->GetComponent<Image>()->color = Color(0, 0, 0, 0);
    card.GetComponent<Image>()->color = Color(0, 0, 0, 0);
    Node& paper = ui::Stretch(card, "Paper");
    constexpr float kPaper = 20.0f / 512;  // past the rim's opening, inside its outer corners
    paper.Transform().anchorMin = {kPaper, kPaper};
    paper.Transform().anchorMax = {1 - kPaper, 1 - kPaper};
    paper.Transform().SetInsets(0, 0, 0, 0);
    ui::AddImage(paper, ui::Palette::Panel);
    Node& rimNode = ui::Stretch(card, "Rim");
    rimNode.Transform().SetInsets(-edge, -edge, -edge, -edge);  // over the card's edge as well
    ui::AddImage(rimNode, Color::White(), rim).raycastTarget = false;
    paper.SetAsFirstSibling();
    rimNode.SetSiblingIndex(1);
    return {card, InsideRim(rimNode, "Face")};
}

// A shop cell's face: the drawn card, or the plain panel without the art.
Node& CellPanel(Node& parent, std::string name, Vector2 size, const ShopArt& art) {
    const Sprite* face = art.Get("shop_cell");
    Node& cell = ui::Panel(parent, std::move(name), {{0.5f, 0.5f}, {0, 0}, size}, face ? Color::White() : Color::Hex(0xf6e6c4));
    cell.GetComponent<Image>()->sprite = face;
    return cell;
}

Node& Icon(Node& parent, std::string name, const ui::Place& place, const Sprite* sprite, Color fallback) {
    Node& icon = ui::Box(parent, std::move(name), place);
    Image& image = ui::AddImage(icon, sprite ? Color::White() : fallback, sprite);
    image.preserveAspect = true;
    image.raycastTarget = false;
    return icon;
}

// The light that sweeps across a cell after a purchase, and the cell's blink.
void PurchaseEffect(Node& cell, Vector2 size, Node*& line, Image*& blink) {
    Node& flash = ui::Stretch(cell, "BlinkEffect");
    blink = &ui::AddImage(flash, Color(1, 1, 1, 0));
    blink->raycastTarget = false;
    Node& sweep = ui::Box(cell, "EffectLine", {{0.5f, 0.5f}, {0, 0}, {60, size.y}});
    sweep.Transform().localRotationZ = -20;
    ui::AddImage(sweep, Color(1, 1, 1, 0.55f)).raycastTarget = false;
    sweep.SetActive(false);
    line = &sweep;
}

Node& PriceGroup(Node& parent, std::string name, const ui::Place& place, int price, Text*& text) {
    Node& group = ui::Box(parent, std::move(name), place);
    ui::AddCoin(ui::Box(group, "Coin", {{0, 0.5f}, {40, 0}, {64, 64}}));
    Node& label = ui::Label(group, "GoldText", Concat(price), {{0, 0.5f}, {80 + (place.size.x - 80) / 2, 0},
                                                              {place.size.x - 90, place.size.y}},
                            ui::FontSize::Body);
    text = label.GetComponent<Text>();
    text->raycastTarget = false;
    return group;
}

void ThemeCell(Node& parent, int index, const ShopLayout& layout, const ShopArt& art) {
    Node& cell = CellPanel(parent, Concat("Theme", index + 2), layout.themeCell, art);
    auto& theme = cell.AddComponent<ThemeElement>();
    auto& press = cell.AddComponent<UIAnimation>();
    press.settings.onlyButton = true;
    press.settings.animType = UIAnimationType::Button;
    cell.AddComponent<Button>().onClick = [&theme] { theme.OnClick(); };
    theme.animation = &press;
    theme.effectTime = layout.effectTime;
    theme.infoFontSize = layout.infoFontSize;
    // The texts end short of the price on the right.
    theme.chellengeText = ui::Label(cell, "ChellengeText", "CHALLENGE", {{0, 0.5f}, {380, 30}, {390, 80}},
                                    ui::FontSize::Button, ui::Palette::TextDark, Alignment::MiddleLeft)
                              .GetComponent<Text>();
    theme.chellengeText->resizeTextForBestFit = true;  // "CHALLENGE 10" too
    theme.chellengeText->resizeTextMinSize = ui::FontSize::Body;
    theme.chellengeText->resizeTextMaxSize = ui::FontSize::Button;
    theme.infoText = ui::Label(cell, "InfoText", "", {{0, 0.5f}, {380, -40}, {390, 60}}, layout.infoFontSize,
                               ui::Palette::PanelEdge, Alignment::MiddleLeft)
                         .GetComponent<Text>();
    Icon(cell, "Badge", {{0, 0.5f}, {95, 0}, {140, 140}}, art.Get("theme_flag"), ui::Palette::Secondary);
    theme.lockImage = &Icon(cell, "LockImage", {{0, 0.5f}, {140, -45}, {70, 70}}, art.Get("theme_lock"),
                            ui::Palette::PanelEdge);
    theme.checkImage = &Icon(cell, "CheckImage", {{1, 0.5f}, {-125, 0}, {120, 120}}, art.Get("theme_check"),
                             ui::Palette::Reward);
    theme.gold = &PriceGroup(cell, "Gold", {{1, 0.5f}, {-135, 0}, {220, 90}}, 0, theme.goldText);
    PurchaseEffect(cell, layout.themeCell, theme.effectLine, theme.blinkEffect);
}

Node& BuildGoldShop(Node& parent, const ShopLayout& layout, const ShopArt& art) {
    auto tree = ui::ScreenRoot("GoldShopScreen");
    Node& root = *tree;
    root.AddComponent<GoldShopScreen>();
    auto& shop = root.AddComponent<GoldShop>();
    Node& card = FramedCard(root, layout.goldShopCard, art, "gold_shop_frame", layout.cardEdge).face;
    ui::Label(card, "Title", "GOLD", {{0.5f, 1}, {0, -60}, {600, 100}}, ui::FontSize::Heading, ui::Palette::PanelEdge);
    Icon(card, "Chest", {{0.5f, 0.5f}, {0, 80}, {300, 300}}, art.Get("gold_chest"), ui::Palette::Gold);
    Node& ad = ui::TextButton(card, "AdButton", "\u25B6 +50 GOLD", {{0.5f, 0}, {0, 100}, layout.videoButton},
                              ui::Palette::Reward, [&shop] { shop.OnClickAdButton(); });
    LabelOf(ad).fontSize = ui::FontSize::Body;
    ui::TextButton(card, "GoldShopCloseButton", "\u2715", {{1, 1}, {-50, -50}, {100, 100}}, ui::Palette::Danger,
                   [&shop] { shop.OnClickCloseButton(); });
    return parent.AddChild(std::move(tree));
}

}  // namespace

Node& BuildShopScreen(Node& parent) {
    const ShopLayout layout;
    auto tree = ui::ScreenRoot("ShopScreen");
    Node& root = *tree;
    auto& screen = root.AddComponent<ShopScreen>();
    screen.settings.art = ImageManager::ScreenAtlas("Shop");
    const ShopArt art{screen.settings.art};
    const Framed framed = FramedCard(root, {100, 100}, art, "shop_frame", layout.cardEdge);
    Node& card = framed.face;
    RectTransform& frame = framed.card.Parent()->Transform();
    frame.anchorMin = {0, 0};
    frame.anchorMax = {1, 1};
    frame.SetInsets(layout.cardSide - layout.cardEdge, layout.cardSide - layout.cardEdge,
                    layout.cardTop - layout.cardEdge, layout.cardBottom - layout.cardEdge);
    framed.card.Transform().anchorMin = {0, 0};
    framed.card.Transform().anchorMax = {1, 1};
    framed.card.Transform().SetInsets(layout.cardEdge, layout.cardEdge, layout.cardEdge, layout.cardEdge);

    // Everything stands on the face, a margin in from the rim.
    const float inside = layout.margin;
    ui::Label(card, "Title", "SHOP", {{0.5f, 1}, {0, -layout.titleFromTop}, {500, 110}}, ui::FontSize::Title,
              ui::Palette::PanelEdge);
    ui::TextButton(card, "ShopCloseButton", "\u2715", {{1, 1}, {-inside - 50, -inside - 55}, {100, 100}},
                   ui::Palette::Danger, [&screen] { screen.OnClickCloseButton(); });
    // The player's gold and, beside it, the control that opens the gold shop.
    BuildGoldInfo(card, {{0, 1}, {inside + 150, -layout.goldRowFromTop}, {300, 90}});
    Node& goldShop = ui::TextButton(card, "GoldShopButton", "+ GOLD",
                                    {{1, 1}, {-inside - 120, -layout.goldRowFromTop}, {240, 90}}, ui::Palette::Gold,
                                    [&screen] { screen.OnClickGoldShopButton(); });
    LabelOf(goldShop).fontSize = ui::FontSize::Body;
    LabelOf(goldShop).color = ui::Palette::TextDark;
    LabelOf(goldShop).outline.enabled = false;  // dark on gold reads without it

    // The theme list takes the height between the gold row and the rewards.
    Node& themes = ui::Box(card, "Themes", {{0.5f, 0.5f}, {0, 0}, {layout.pageWidth, 0}});
    RectTransform& page = themes.Transform();
    page.anchorMin = {0.5f, 0};
    page.anchorMax = {0.5f, 1};
    page.sizeDelta = {layout.pageWidth, -(layout.pageFromTop + layout.pageFromBottom)};
    page.anchoredPosition = {0, (layout.pageFromBottom - layout.pageFromTop) / 2};
    ScrollGridLayout grid{layout.themeCell, {20, 20}, 1, 10};
    Node& themeList = ScrollGrid(themes, "ThemeList", {{0.5f, 0.5f}, {0, 0}, {layout.pageWidth, 100}}, grid);
    RectTransform& view = themeList.Parent()->Transform();
    view.anchorMin = {0, 0};
    view.anchorMax = {1, 1};
    view.SetInsets(0, 0, 0, 0);
    for (int i = 0; i < layout.themeCount; ++i) ThemeCell(themeList, i, layout, art);

    // The video for gold and the two social pages, at the card's foot.
    Node& video = ui::TextButton(card, "VideoButton", "+30 GOLD", {{0.5f, 0}, {0, layout.videoFromBottom}, layout.videoButton},
                                 ui::Palette::Reward, [&screen] { screen.OnClickVideoButton(); });
    LabelOf(video).fontSize = ui::FontSize::Body;
    LabelOf(video).GetNode().Transform().SetInsets(120, 10, 0, 0);
    Icon(video, "VideoIcon", {{0, 0.5f}, {70, 0}, {100, 100}}, art.Get("video_icon"), ui::Palette::PanelEdge);
    const auto social = [&](std::string name, std::string text, float x, const char* sprite,
                            std::function<void()> onClick) {
        Node& button = ui::TextButton(card, std::move(name), std::move(text),
                                      {{0.5f, 0}, {x, layout.socialFromBottom}, layout.socialButton},
                                      ui::Palette::Secondary, std::move(onClick));
        LabelOf(button).fontSize = ui::FontSize::Small;
        LabelOf(button).GetNode().Transform().SetInsets(100, 10, 0, 0);
        Icon(button, "Icon", {{0, 0.5f}, {60, 0}, {84, 84}}, art.Get(sprite), ui::Palette::Panel);
    };
    social("FacebookButton", "OUR PAGE +100", -layout.socialButton.x / 2 - 10, "social_page",
           [&screen] { screen.OnClickFacebookButton(); });
    social("InstagramButton", "OUR PHOTOS +100", layout.socialButton.x / 2 + 10, "photo_page",
           [&screen] { screen.OnClickInstagramButton(); });

    screen.themes = &themes;
    screen.themeParent = &themeList;
    screen.goldShopScreen = &BuildGoldShop(root, layout, art);
    return parent.AddChild(std::move(tree));
}

}  // namespace tw
