/*
 * Builds the pause panel as a detached tree, registers its PauseScreen with BoutPopups and then
 * gives the tree to the parent.
 */
#include "screens/pause_screen_builder.h"

#include <memory>

#include "bout/play_screen.h"
#include "engine/node.h"
#include "engine/text.h"
#include "screens/pause_screen.h"
#include "ui/ui_kit.h"

namespace tw {

Node& BuildPauseScreen(Node& parent) {
    auto tree = ui::ScreenRoot("PauseScreen");
    Node& root = *tree;
    ui::Dimmer(root, "Dim", ui::Palette::Cover);

    Node& card = ui::Card(root, "Panel", {{0.5f, 0.5f}, {0, 40}, {820, 860}});
    ui::Label(card, "Head", "PAUSED", {{0.5f, 1}, {0, -150}, {760, 160}}, ui::FontSize::Title,
              ui::Palette::TextDark);
    // Both buttons look PlayScreen::instance up when tapped, so the panel can be built before a
    // play screen exists, and a tap without one does nothing.
    ui::TextButton(card, "ResumeButton", "RESUME", {{0.5f, 0.48f}, {0, 0}, {600, 180}}, ui::Palette::Primary,
                   [] {
                       if (PlayScreen::instance) PlayScreen::instance->OnClickResumeButton();
                   });
    Node& home = ui::TextButton(card, "HomeButton", "HOME", {{0.5f, 0.2f}, {0, 0}, {600, 180}},
                                ui::Palette::Secondary, [] {
                                    if (PlayScreen::instance) PlayScreen::instance->OnClickHomeButton();
                                });

    auto& screen = root.AddComponent<PauseScreen>();
    screen.bottomText = home.Find("Label")->GetComponent<Text>();
    // This address stays good after the move below, which passes on ownership of the tree and
    // leaves the nodes where they are.
    BoutPopups::pauseScreen = &screen;
    return parent.AddChild(std::move(tree));
}

}  // namespace tw
