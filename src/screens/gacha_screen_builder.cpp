#include "screens/gacha_screen_builder.h"

#include <memory>
#include <string>

#include "core/image_manager.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/text.h"
#include "screens/costume_book_builder.h"
#include "screens/gacha_machine.h"
#include "screens/gacha_screen.h"
#include "screens/gold_info_builder.h"
#include "ui/ui_animation.h"
#include "ui/ui_kit.h"

namespace tw {
namespace {

// Scene values of the screen, in canvas units of the 1080 x 1920 reference.
// The machine's layer sits a little below the middle; everything of the
// machine is placed in that layer or in its body.
struct GachaLayout {
    float machineY = -100;
    float bodySize = 620;
    Vector2 domePos{0, 500};
    float domeSize = 560;
    // The capsules resting in the lower half of the dome, about its middle.
    std::vector<Vector2> innerBalls{{-170, -60}, {-60, -120}, {60, -110}, {170, -50}, {-110, 30},
                                    {10, -10},   {120, 40},   {-40, 100}, {60, 130}};
    float innerBallSize = 130;
    Vector2 leverPos{0, 60};
    float leverSize = 250;
    float touchAreaSize = 560;  // generous: a finger circles well outside the knob
    float turnSignSize = 380;
    float coinSize = 80;
    Vector2 holePos{0, -180};
    Vector2 holeSize{260, 240};
    float ballSize = 110;
    float backlightSize = 100;  // hidden behind the capsule until it grows
    float glowSize = 150;
    float costumeCircleSize = 500;
    Vector2 topButton{260, 120};
    float topY = -110;  // from the top edge
    Vector2 goldInfo{320, 100};
    Vector2 resultCard{960, 360};
    float resultY = 335;  // its centre, from the bottom edge: clear of the banner and the machine
    Vector2 book{1000, 1540};  // over the result card, down to the banner
    float bookY = -80;
};

// The sprite of the screen's atlas; none (logged by the atlas) draws the colour.
const Sprite* SpriteOf(const SpriteAtlas* atlas, std::string_view name) {
    return atlas ? ImageManager::GetSprite(atlas, name) : nullptr;
}

Image& Picture(Node& parent, std::string name, const ui::Place& place, const SpriteAtlas* atlas,
               std::string_view sprite, Color fallback) {
    Node& node = ui::Box(parent, std::move(name), place);
    const Sprite* s = SpriteOf(atlas, sprite);
    Image& image = ui::AddImage(node, s ? Color::White() : fallback, s);
    image.raycastTarget = false;
    return image;
}

ui::Place Square(Vector2 position, float size) { return {{0.5f, 0.5f}, position, {size, size}}; }

GachaMachine& BuildMachine(Node& parent, const GachaLayout& l, const SpriteAtlas* atlas) {
    Node& layer = ui::Box(parent, "GachaMachine", {{0.5f, 0.5f}, {0, l.machineY}, {l.bodySize, l.bodySize}});
    GachaMachine& machine = layer.AddComponent<GachaMachine>();

    Node& body = Picture(layer, "Body", Square({0, 0}, l.bodySize), atlas, "gacha_body", ui::Palette::Danger).GetNode();
    // The dome and its capsules belong to the body, so they drop with it.
    Picture(body, "Dome", Square(l.domePos, l.domeSize), atlas, "gacha_dome", Color::Hex(0xd8efff));
    Node& balls = ui::Box(body, "BallsParent", Square(l.domePos, l.domeSize));
    for (size_t i = 0; i < l.innerBalls.size(); ++i) {
        Image& capsule = Picture(balls, Concat("Capsule", i), Square(l.innerBalls[i], l.innerBallSize), atlas,
                                 Concat("gacha_capsule_", i % 4 + 1), ui::Palette::Primary);
        capsule.GetNode().Transform().localRotationZ = static_cast<float>(i * 47 % 360);
    }
    Picture(body, "DomeShine", Square(l.domePos, l.domeSize), atlas, "gacha_dome_shine", Color(1, 1, 1, 0));

    Node& hole = Picture(body, "Hole", {{0.5f, 0.5f}, l.holePos, l.holeSize}, atlas, "gacha_outlet",
                         ui::Palette::PanelEdge)
                     .GetNode();
    Node& ball = ui::Box(hole, "Ball", Square({0, 0}, l.ballSize));
    Image& backlight = Picture(ball, "BallBacklight", Square({0, 0}, l.backlightSize), atlas, "gacha_backlight",
                               ui::Palette::Gold.WithAlpha(0.5f));
    Image& ballImage = Picture(ball, "BallImage", Square({0, 0}, l.ballSize), atlas, "gacha_capsule_1",
                               ui::Palette::Primary);
    UIAnimation& pulse = ballImage.GetNode().AddComponent<UIAnimation>();
    pulse.settings.onlyButton = true;  // only the machine starts it
    pulse.settings.changeScaleTime = 0.25f;
    Image& blink = Picture(ball, "BallBlink", Square({0, 0}, l.glowSize), atlas, "gacha_glow", Color::White());
    blink.color = blink.color.WithAlpha(0);

    Image& lever = Picture(body, "Lever", Square(l.leverPos, l.leverSize), atlas, "gacha_lever", Color::Hex(0xf2f2f2));
    Node& coinHolder = ui::Box(body, "GoldParent", Square(l.leverPos, l.leverSize));
    Image& coin = ui::AddCoin(ui::Box(coinHolder, "Gold", Square({0, 0}, l.coinSize)));
    Node& touchArea = ui::Box(body, "TouchArea", Square(l.leverPos, l.touchAreaSize));
    Image& sign = Picture(body, "RotationSign", Square(l.leverPos, l.turnSignSize), atlas, "gacha_turn_sign",
                          Color(1, 1, 1, 0.6f));

    // The prize, over the machine where the capsule opens.
    const GachaMachine::Settings& s = machine.settings;
    Image& circle = Picture(layer, "CostumeCircle", Square({0, s.lastRiseBallHeight}, l.costumeCircleSize), atlas,
                            "gacha_backlight", ui::Palette::Gold.WithAlpha(0.5f));
    Image& icon = Picture(layer, "CostumeIcon", Square(s.weaponIconPos, s.weaponIconSize), nullptr, "", Color::White());
    icon.preserveAspect = true;

    machine.body = &body;
    machine.ballsParent = &balls;
    machine.gold = &coin.GetNode();
    machine.goldParent = &coinHolder;
    machine.lever = &lever.GetNode();
    machine.touchArea = &touchArea;
    machine.hole = &hole;
    machine.ball = &ball;
    machine.ballImage = &ballImage.GetNode();
    machine.ballBlinkImage = &blink;
    machine.ballBacklightImage = &backlight.GetNode();
    for (int i = 1; i <= 4; ++i)
        if (const Sprite* picture = SpriteOf(atlas, Concat("gacha_capsule_", i))) machine.ballImages.push_back(picture);
    machine.costumeCircle = &circle.GetNode();
    machine.costumeIcon = &icon;
    machine.rotationSign = &sign.GetNode();
    return machine;
}

}  // namespace

GachaScreen& BuildGachaScreen(Node& parent) {
    const GachaLayout l;
    auto tree = ui::ScreenRoot("GachaScreen");
    Node& root = *tree;
    GachaScreen& screen = root.AddComponent<GachaScreen>();
    screen.atlas = ImageManager::ScreenAtlas("Capsule");
    const SpriteAtlas* atlas = screen.atlas.Get();

    // A full backdrop: the screen covers the bout and its results.
    ui::AddImage(root, ui::Palette::Backdrop);
    Node& freeGift = ui::Label(root, "FreeGiftText", "FREE GIFT!", {{0.5f, 1}, {0, -220}, {900, 110}},
                               ui::FontSize::Heading, ui::Palette::Gold);
    Text& freeGiftLabel = *freeGift.GetComponent<Text>();
    freeGiftLabel.outline.enabled = true;
    freeGiftLabel.outline.color = ui::Palette::Outline;

    screen.gachaMachine = &BuildMachine(root, l, atlas);

    Node& back = ui::TextButton(root, "BackButton", "\u25C0 BACK", {{0, 1}, {l.topButton.x / 2 + 30, l.topY}, l.topButton},
                                ui::Palette::Secondary, nullptr);
    BuildGoldInfo(root, {{0.5f, 1}, {0, l.topY}, l.goldInfo});
    Node& book = ui::TextButton(root, "BookButton", "BOOK", {{1, 1}, {-l.topButton.x / 2 - 30, l.topY}, l.topButton},
                                ui::Palette::Secondary, nullptr);

    // The result popup: the prize, an exchange for a video, and keeping it.
    Node& result = ui::Box(root, "ResultScreen", {{0.5f, 0}, {0, l.resultY}, l.resultCard});
    Node& card = ui::Card(result, "Card", {{0.5f, 0.5f}, {0, 0}, l.resultCard});
    Node& resultIcon = ui::Box(card, "ResultIcon", {{0, 0.5f}, {170, 0}, {260, 260}});
    Image& resultImage = ui::AddImage(resultIcon, Color::White());
    resultImage.preserveAspect = true;
    resultImage.raycastTarget = false;
    ui::Label(card, "NewCostumeText", "NEW COSTUME!", {{0, 0.5f}, {640, 125}, {600, 80}}, ui::FontSize::Body,
              ui::Palette::TextDark);
    Node& exchange = ui::TextButton(card, "ExchangeButton", "\u25B6 TRY ANOTHER", {{0, 0.5f}, {640, 15}, {560, 110}},
                                    ui::Palette::Reward, nullptr);
    Node& noThanks = ui::TextButton(card, "NoThanksButton", "KEEP IT", {{0, 0.5f}, {640, -110}, {400, 90}},
                                    ui::Palette::Primary, nullptr);
    noThanks.Find("Label")->GetComponent<Text>()->fontSize = ui::FontSize::Body;
    result.SetActive(false);

    screen.backButton = back.GetComponent<Button>();
    screen.bookButton = book.GetComponent<Button>();
    screen.exchangeButton = exchange.GetComponent<Button>();
    screen.noThanksButton = noThanks.GetComponent<Button>();
    screen.freeGiftText = &freeGift;
    screen.resultScreen = &result;
    screen.resultScreenIcon = &resultImage;
    // The book opens over the machine, under the top controls; the screen's
    // back control closes it.
    CostumeBookLayout bookLayout;
    bookLayout.place = {{0.5f, 0.5f}, {0, l.bookY}, l.book};
    bookLayout.backButton = false;
    screen.costumeBook = &BuildCostumeBook(root, bookLayout);
    parent.AddChild(std::move(tree));
    return screen;
}

}  // namespace tw
