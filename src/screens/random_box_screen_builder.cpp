/*
 * Lays out the random box screen: a dimmer, the heading, an empty parent for the boxes, one hidden
 * box template and the two controls. It then hands their pointers to RandomBoxScreen, whose Awake
 * clones the template and sets the button handlers left null here. RandomBox::Awake finds the
 * template's parts by name, so a part renamed here must be renamed there too.
 */
#include "screens/random_box_screen_builder.h"

#include "core/image_manager.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/text.h"
#include "screens/random_box.h"
#include "screens/random_box_screen.h"
#include "ui/ui_kit.h"

namespace tw {
namespace {

// Scene values, in canvas units of the 1080 x 1920 reference. The boxes and
// their heading keep to the middle, the two controls to the foot, clear of
// the bottom banner, so both fit a short 4:3 screen as well.
struct RandomBoxLayout {
    float boxesY = 160;
    // The grid places boxes 300 apart across and 330 apart down, so a size of 260 leaves gaps of
    // 40 and 70.
    float boxSize = 260;
    float goldSize = 190;
    // Wider than the box, so the light reaches 35 units past it on every side.
    float lightSize = 330;
    float pickTextY = 670;
    Vector2 oneMore{720, 130};
    float oneMoreFromBottom = 350;
    Vector2 noThanks{520, 110};
    float noThanksFromBottom = 215;
};

// Adds a centred square picture. A found sprite is tinted white to keep its own colours; without
// the atlas or the sprite a plain square in the fallback colour stands in, so the screen still
// works without its art.
Image& Picture(Node& parent, std::string name, float size, const SpriteAtlas* atlas, std::string_view sprite,
               Color fallback) {
    Node& node = ui::Box(parent, std::move(name), {{0.5f, 0.5f}, {0, 0}, {size, size}});
    const Sprite* s = atlas ? ImageManager::GetSprite(atlas, sprite) : nullptr;
    Image& image = ui::AddImage(node, s ? Color::White() : fallback, s);
    // The pictures let taps through to the box's own transparent image, which carries the button.
    image.raycastTarget = false;
    return image;
}

// The node must carry a Text, as those made by ui::Label do here, since it is used without a test.
Text& Outlined(Node& node) {
    Text& text = *node.GetComponent<Text>();
    text.outline.enabled = true;
    text.outline.color = ui::Palette::Outline;
    text.outline.distance = {4, -4};
    return text;
}

// One box: the closed box with its amount, and the gold under a light
// that shows when it opens.
Node& BuildBoxTemplate(Node& parent, const RandomBoxLayout& l, const SpriteAtlas* atlas) {
    Node& box = ui::Box(parent, "RandomBoxTemplate", {{0.5f, 0.5f}, {0, 0}, {l.boxSize, l.boxSize}});
    ui::AddImage(box, Color(1, 1, 1, 0));  // the tap target
    // RandomBox::Awake looks for a Button on its own node, so the button is added first.
    box.AddComponent<Button>();
    box.AddComponent<RandomBox>();
    Picture(box, "BigGoldBacklight", l.lightSize, atlas, "gacha_backlight", ui::Palette::Gold.WithAlpha(0.4f));
    // The amount hangs under the coin and not under the box, so it grows and shrinks with the
    // coin's scale.
    Node& gold = Picture(box, "GoldImage", l.goldSize, atlas, "random_box_gold", ui::Palette::Gold).GetNode();
    Outlined(ui::Label(gold, "BigGoldText", "+10", {{0.5f, 0}, {0, -20}, {300, 90}}, ui::FontSize::Heading,
                       ui::Palette::Gold));
    Picture(box, "RandomBoxImage", l.boxSize, atlas, "random_box", Color::Hex(0xc86dd7));
    Outlined(ui::Label(box, "SmallGoldText", "10", {{0.5f, 0}, {0, 30}, {240, 80}}, ui::FontSize::Body,
                       ui::Palette::Gold));
    // The template itself stays hidden; RandomBoxScreen switches on only the clones.
    box.SetActive(false);
    return box;
}

}  // namespace

RandomBoxScreen& BuildRandomBoxScreen(Node& root) {
    const RandomBoxLayout l;
    RandomBoxScreen& screen = root.AddComponent<RandomBoxScreen>();
    const AtlasSetting art = ImageManager::ScreenAtlas("Capsule");
    screen.atlas = art;
    const SpriteAtlas* atlas = art.Get();

    ui::Dimmer(root, "Dim", ui::Palette::Cover);  // the result under it does not show between the boxes
    Node& pick = ui::Label(root, "PickText", "PICK A BOX!", {{0.5f, 0.5f}, {0, l.pickTextY}, {900, 100}},
                           ui::FontSize::Heading, ui::Palette::Gold);
    Outlined(pick);
    Node& boxes = ui::Box(root, "RandomBoxParent", {{0.5f, 0.5f}, {0, l.boxesY}, {1000, 1000}});
    Node& prefab = BuildBoxTemplate(root, l, atlas);
    Node& oneMore = ui::TextButton(root, "OneMoreButton", "\u25B6 ONE MORE", {{0.5f, 0}, {0, l.oneMoreFromBottom}, l.oneMore},
                                   ui::Palette::Reward, nullptr);
    Node& noThanks = ui::TextButton(root, "NoThanksButton", "NO THANKS", {{0.5f, 0}, {0, l.noThanksFromBottom}, l.noThanks},
                                    ui::Palette::Secondary, nullptr);
    noThanks.Find("Label")->GetComponent<Text>()->fontSize = ui::FontSize::Body;
    // The heading and both controls start hidden and are switched on by the screen's routines when
    // a pick or a choice is due.
    pick.SetActive(false);
    oneMore.SetActive(false);
    noThanks.SetActive(false);

    // RandomBoxScreen::Awake reads these pointers once, and without them it sets no handlers and
    // makes no boxes, so they have to be in place before the node first wakes.
    screen.oneMoreButton = oneMore.GetComponent<Button>();
    screen.noThanksButton = noThanks.GetComponent<Button>();
    screen.pickText = &pick;
    screen.randomBoxParent = &boxes;
    screen.randomBoxPrefab = &prefab;
    return screen;
}

}  // namespace tw
