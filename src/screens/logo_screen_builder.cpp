/*
 * Assembles the logo's nodes as a detached tree and attaches it to the canvas in the last step, so
 * the canvas receives it complete.
 */
#include "screens/logo_screen_builder.h"

#include "engine/node.h"
#include "engine/image.h"
#include "engine/text.h"
#include "screens/logo_screen.h"
#include "ui/ui_kit.h"

namespace tw {

Node& BuildLogoScreen(Node& canvas) {
    auto tree = ui::ScreenRoot("LogoScreen");
    Node& root = *tree;
    ui::AddImage(root, ui::Palette::Backdrop).raycastTarget = true;  // nothing under it takes a tap

    Node& badge = ui::Panel(root, "Badge", {{0.5f, 0.56f}, {0, 0}, {460, 460}}, ui::Palette::Primary);
    // The inner panel is a child of the badge and turns with it into a diamond, leaving a rim of
    // 40 units on each side; the name hangs on the root and stays level.
    badge.Transform().localRotationZ = 45;
    ui::Panel(badge, "BadgeInner", {{0.5f, 0.5f}, {0, 0}, {380, 380}}, ui::Palette::Danger);
    Node& name = ui::Label(root, "GameName", "THUMPWELL", {{0.5f, 0.56f}, {0, 0}, {1040, 180}}, 136,
                           ui::Palette::Gold);
    Text& nameText = *name.GetComponent<Text>();
    nameText.outline = {true, ui::Palette::Outline, {5, -5}};
    ui::Label(root, "Tagline", "ONE TAP. ONE HIT.", {{0.5f, 0.36f}, {0, 0}, {1000, 90}}, ui::FontSize::Heading);
    ui::Label(root, "Maker", "Thumpwell Games", {{0.5f, 0.06f}, {0, 0}, {1000, 60}}, ui::FontSize::Small);

    root.AddComponent<LogoScreen>();
    // tree must not be used after this move; the result is the reference AddChild gives back.
    return canvas.AddChild(std::move(tree));
}

}  // namespace tw
