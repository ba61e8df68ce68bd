/*
 * Lays out the quit popup as a card with a heading, two large answers and a row of four small
 * buttons. Each button forwards its tap to the ExitScreen component on the root.
 */
#include "screens/exit_screen_builder.h"

#include "engine/node.h"
#include "screens/exit_screen.h"
#include "engine/text.h"
#include "ui/ui_kit.h"

namespace tw {

Node& BuildExitScreen(Node& canvas) {
    auto root = ui::ScreenRoot("ExitScreen");
    Node& card = ui::PopupCard(*root, {880, 820});
    // The handlers below hold this component by reference. It belongs to root, and passing root to
    // the canvas at the end does not move it in memory.
    auto& screen = root->AddComponent<ExitScreen>();

    ui::Label(card, "Head", "LEAVING ALREADY?", {{0.5f, 1}, {0, -90}, {820, 100}}, ui::FontSize::Heading,
              ui::Palette::TextDark);
    ui::Label(card, "Body", "Your best level stays saved.", {{0.5f, 1}, {0, -190}, {820, 70}}, ui::FontSize::Body,
              ui::Palette::TextDark);
    ui::TextButton(card, "NoButton", "KEEP PLAYING", {{0.5f, 1}, {0, -340}, {700, 150}}, ui::Palette::Primary,
                   [&screen] { screen.OnClickNoButton(); });
    ui::TextButton(card, "YesButton", "QUIT", {{0.5f, 1}, {0, -520}, {700, 130}}, ui::Palette::Danger,
                   [&screen] { screen.OnClickYesButton(); });

    // Follow us: three small buttons and the more-games one.
    const float row = -700;
    // The three equal buttons stand 170 apart and are 150 wide, which leaves 20 between them.
    // Their bottom edge is at -760 on a card 820 high.
    ui::TextButton(card, "FacebookButton", "f", {{0.5f, 1}, {-250, row}, {150, 120}}, ui::Palette::Secondary,
                   [&screen] { screen.OnClickFacebookButton(); });
    ui::TextButton(card, "InstagramButton", "ig", {{0.5f, 1}, {-80, row}, {150, 120}}, ui::Palette::Secondary,
                   [&screen] { screen.OnClickInstagramButton(); });
    ui::TextButton(card, "TwitterButton", "tw", {{0.5f, 1}, {90, row}, {150, 120}}, ui::Palette::Secondary,
                   [&screen] { screen.OnClickTwitterButton(); });
    Node& more = ui::TextButton(card, "MoreGameButton", "MORE", {{0.5f, 1}, {260, row}, {160, 120}},
                                ui::Palette::Reward, [&screen] { screen.OnClickMoreGameButton(); });
    more.Find("Label")->GetComponent<Text>()->fontSize = ui::FontSize::Body;

    return canvas.AddChild(std::move(root));
}

}  // namespace tw
