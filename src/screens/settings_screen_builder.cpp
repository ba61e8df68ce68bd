/*
 * Builds the settings panel and the rating popup as node trees. Each builder places its nodes,
 * fills the pointers its screen component holds, and only then moves the finished tree into
 * parent. The settings buttons get no label text, sprite or click handler here; the screen
 * component receives names and icons as lists in button order. The rating popup has its handlers
 * bound here, to one shared RateAppBox.
 */
#include "screens/settings_screen_builder.h"

#include <array>
#include <string>

#include "core/image_manager.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/text.h"
#include "screens/rate_app_screen.h"
#include "screens/settings_screen.h"
#include "ui/ui_kit.h"

namespace tw {
namespace {

constexpr const char* kAtlas = "Settings";

// Both builders look their sprites up through this, so the rating stars come from the same atlas
// as the settings icons.
const Sprite* Icon(const char* name) { return ImageManager::GetSprite(ImageManager::ScreenSpriteAtlas(kAtlas), name); }

// The panel's scene values.
struct SettingsLayout {
    Vector2 card{900, 1380};
    // With column centres 400 apart and rows 245 apart, this size leaves gaps of 20 and 25 between
    // buttons.
    Vector2 button{380, 220};
    float columnX = 200;
    float firstRowY = -300;  // from the card's top
    float rowStep = 245;
    // Names and icons pair up by index, and entry 0 must stay the sound button to match
    // kSoundButton. A list with too few entries still compiles but ends in null pointers, which
    // must not reach the std::string made from each name.
    std::array<const char*, SettingsScreen::kButtons> names = {
        "SOUND", "ACHIEVEMENTS", "RANKING", "FACEBOOK", "INSTAGRAM", "TWITTER", "MORE GAMES", "RATE US"};
    std::array<const char*, SettingsScreen::kButtons> icons = {
        "settings_sound_on", "settings_achievements", "settings_leaderboard", "settings_social_a",
        "settings_social_b", "settings_social_c",     "settings_more_games",  "settings_review"};
};

SettingsButton& BuildSettingsButton(Node& parent, int index, const ui::Place& place) {
    Node& node = ui::Panel(parent, "SettingsButton" + std::to_string(index), place, Color::Hex(0xf6e2b8));
    // The panel takes the pointer for the whole button, while the icon on top of it lets presses
    // through.
    node.GetComponent<Image>()->raycastTarget = true;
    auto& button = node.AddComponent<Button>();
    Node& icon = ui::Box(node, "Icon", {{0.5f, 1}, {0, -72}, {120, 120}});
    Image& iconImage = ui::AddImage(icon, Color::White());
    iconImage.preserveAspect = true;
    iconImage.raycastTarget = false;
    Node& name = ui::Label(node, "Name", "", {{0.5f, 0}, {0, 38}, {place.size.x - 20, 56}}, ui::FontSize::Small,
                           ui::Palette::TextDark);
    auto& settingsButton = node.AddComponent<SettingsButton>();
    settingsButton.iconImage = &iconImage;
    settingsButton.nameText = name.GetComponent<Text>();
    settingsButton.button = &button;
    return settingsButton;
}

}  // namespace

Node& BuildSettingsScreen(Node& parent) {
    const SettingsLayout layout;
    auto tree = ui::ScreenRoot("SettingsScreen");
    Node& root = *tree;
    Node& card = ui::PopupCard(root, layout.card);
    ui::Label(card, "Head", "SETTINGS", {{0.5f, 1}, {0, -100}, {800, 130}}, ui::FontSize::Heading,
              ui::Palette::TextDark);

    Node& buttons = ui::Stretch(card, "Buttons");
    for (int i = 0; i < SettingsScreen::kButtons; ++i) {
        // Even indices go left and odd ones right, two to a row. Index 5 is in row 2, so x is 200
        // and y is -300 - 2 * 245 = -790.
        const float x = (i % 2 == 0 ? -1.f : 1.f) * layout.columnX;
        const float y = layout.firstRowY - static_cast<float>(i / 2) * layout.rowStep;
        BuildSettingsButton(buttons, i, {{0.5f, 1}, {x, y}, layout.button});
    }
    Node& back = ui::TextButton(card, "BackButton", "CLOSE", {{0.5f, 0}, {0, 110}, {460, 140}}, ui::Palette::Secondary,
                                nullptr);

    auto& screen = root.AddComponent<SettingsScreen>();
    screen.buttonsParent = &buttons;
    for (size_t i = 0; i < layout.names.size(); ++i) {
        screen.buttonNames.emplace_back(layout.names[i]);
        screen.buttonIcons.push_back(Icon(layout.icons[i]));
    }
    screen.soundOffIcon = Icon("settings_sound_off");
    screen.backButton = back.GetComponent<Button>();
    return parent.AddChild(std::move(tree));
}

Node& BuildRateAppScreen(Node& parent) {
    auto tree = ui::ScreenRoot("RateAppScreen");
    Node& root = *tree;
    Node& blind = ui::Dimmer(root, "Blind");
    blind.SetActive(false);
    Node& frame = ui::Panel(root, "RateAppBox", {{0.5f, 0.5f}, {0, 0}, {904, 924}}, ui::Palette::PanelEdge);
    frame.SetActive(false);
    Node& card = ui::Panel(frame, "Card", {{0.5f, 0.5f}, {0, 0}, {880, 900}});
    ui::Label(card, "Head", "ENJOYING THUMPWELL?", {{0.5f, 1}, {0, -110}, {820, 110}}, ui::FontSize::Heading,
              ui::Palette::TextDark)
        .GetComponent<Text>()
        ->resizeTextForBestFit = true;
    ui::Label(card, "Body", "Tap a star to rate the game.", {{0.5f, 1}, {0, -220}, {820, 80}}, ui::FontSize::Body,
              ui::Palette::TextDark);

    // Added before the stars and buttons because their click handlers all refer to it.
    auto& box = frame.AddComponent<RateAppBox>();
    Node& stars = ui::Box(card, "Stars", {{0.5f, 0.5f}, {0, 40}, {820, 170}});
    const Sprite* starSprite = Icon("rate_star");
    const Sprite* borderSprite = Icon("rate_star_border");
    for (int i = 0; i < 5; ++i) {
        // Centres run from -320 to 320 in steps of 160. Node names count from 1, but the handler
        // passes the index from 0, so Star1 reports 0.
        Node& starNode = ui::Box(stars, "Star" + std::to_string(i + 1), {{0.5f, 0.5f}, {(i - 2) * 160.f, 0}, {150, 150}});
        Image& image = ui::AddImage(starNode, Color::White(), starSprite);
        image.preserveAspect = true;
        image.raycastTarget = true;
        RateAppBox* owner = &box;
        // The index is captured by value, since the loop variable is gone by the time a star is
        // clicked.
        starNode.AddComponent<Button>().onClick = [owner, i] { owner->OnClickRateStar(i); };
        Node& border = ui::Stretch(starNode, "Border");
        ui::AddImage(border, ui::Palette::PanelEdge, borderSprite).raycastTarget = false;
        starNode.AddComponent<RateStar>().border = &border;
    }
    Node& submit = ui::TextButton(card, "SubmitButton", "SUBMIT", {{0.5f, 0}, {0, 250}, {520, 150}},
                                  ui::Palette::Primary, [&box] { box.OnClickSubmitButton(); });
    ui::TextButton(card, "NotNowButton", "NOT NOW", {{0.5f, 0}, {0, 95}, {420, 110}}, ui::Palette::Secondary,
                   [&box] { box.OnClickNotNowButton(); });
    box.starsParent = &stars;
    box.submitButton = submit.GetComponent<Button>();
    // Relies on the text button having a child named "Label"; the result of Find is used without a
    // null check.
    box.submitText = submit.Find("Label")->GetComponent<Text>();

    auto& screen = root.AddComponent<RateAppScreen>();
    screen.blind = &blind;
    screen.rateAppBox = &box;
    return parent.AddChild(std::move(tree));
}

}  // namespace tw
