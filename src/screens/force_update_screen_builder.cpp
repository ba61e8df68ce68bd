/*
 * Builds the update popup as a card with a heading, a message and a single button, whose tap goes
 * to the ForceUpdateScreen component on the root.
 */
#include "screens/force_update_screen_builder.h"

#include "engine/node.h"
#include "screens/force_update_screen.h"
#include "ui/ui_kit.h"

namespace tw {

Node& BuildForceUpdateScreen(Node& canvas) {
    auto root = ui::ScreenRoot("ForceUpdateScreen");
    Node& card = ui::PopupCard(*root, {880, 640});
    auto& screen = root->AddComponent<ForceUpdateScreen>();
    ui::Label(card, "Head", "UPDATE REQUIRED", {{0.5f, 1}, {0, -100}, {820, 100}}, ui::FontSize::Heading,
              ui::Palette::TextDark);
    ui::Label(card, "Body", "A new version of Thumpwell is out.\nUpdate it to keep playing.",
              {{0.5f, 1}, {0, -260}, {820, 160}}, ui::FontSize::Body, ui::Palette::TextDark);
    // Placed from the card's bottom edge, unlike the labels: centred 120 up and 150 high, it
    // covers 45 to 195.
    ui::TextButton(card, "UpdateButton", "UPDATE", {{0.5f, 0}, {0, 120}, {640, 150}}, ui::Palette::Primary,
                   [&screen] { screen.OnClickUpdateButton(); });
    return canvas.AddChild(std::move(root));
}

}  // namespace tw
