/*
 * Builds both caution popups from one template: BuildCaution lays out the head, body and OK button
 * on a card, and the public functions supply the screen type, node name and texts.
 */
#include "screens/caution_screen_builder.h"

#include <string>

#include "engine/node.h"
#include "engine/text.h"
#include "screens/ad_caution_screen.h"
#include "screens/internet_caution_screen.h"
#include "ui/ui_kit.h"

namespace tw {
namespace {

// Screen needs the head, body and OnClickOkButton members that CautionScreen declares.
template <class Screen>
Node& BuildCaution(Node& canvas, std::string name, std::string head, std::string body) {
    auto root = ui::ScreenRoot(std::move(name));
    Node& card = ui::PopupCard(*root, {880, 620});
    auto& screen = root->AddComponent<Screen>();
    screen.head = &ui::AddText(ui::Box(card, "Head", {{0.5f, 1}, {0, -100}, {820, 100}}), std::move(head),
                               ui::FontSize::Heading, ui::Palette::TextDark);
    screen.body = &ui::AddText(ui::Box(card, "Body", {{0.5f, 1}, {0, -250}, {820, 160}}), std::move(body),
                               ui::FontSize::Body, ui::Palette::TextDark);
    // The captured screen sits on the root above this button, and moving the root's owner below
    // leaves the component where it is, so the reference stays good.
    ui::TextButton(card, "OkButton", "OK", {{0.5f, 0}, {0, 110}, {520, 140}}, ui::Palette::Primary,
                   [&screen] { screen.OnClickOkButton(); });
    return canvas.AddChild(std::move(root));
}

}  // namespace

Node& BuildInternetCautionScreen(Node& canvas) {
    return BuildCaution<InternetCautionScreen>(canvas, "InternetCautionScreen", "NO INTERNET",
                                               "Connect to the internet\nand try again.");
}

Node& BuildAdCautionScreen(Node& canvas) {
    return BuildCaution<AdCautionScreen>(canvas, "AdCautionScreen", "NO VIDEO",
                                         "No video is ready right now.\nPlease try again later.");
}

}  // namespace tw
