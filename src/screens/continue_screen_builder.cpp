/*
 * Builds the continue offer and connects it to the bout. The buttons are made without handlers;
 * ContinueScreen::Awake attaches them through the pointers set at the end, and it skips null ones,
 * so the pointers must be in place before it runs.
 */
#include "screens/continue_screen_builder.h"

#include <memory>

#include "engine/button.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/text.h"
#include "screens/continue_screen.h"
#include "ui/ui_kit.h"

namespace tw {

Node& BuildContinueScreen(Node& parent) {
    auto tree = ui::ScreenRoot("ContinueScreen");
    Node& root = *tree;
    // Nothing of the bout shows through: its skip button would sit by the buttons.
    ui::Dimmer(root, "Dim", ui::Palette::Cover);

    Node& card = ui::Card(root, "Panel", {{0.5f, 0.5f}, {0, 80}, {900, 1100}});
    ui::Label(card, "Head", "CONTINUE?", {{0.5f, 1}, {0, -110}, {820, 130}}, ui::FontSize::Heading,
              ui::Palette::TextDark);
    // Only a first value: Show writes the whole seconds of waitTime over it.
    Node& count = ui::Label(card, "Count", "5", {{0.5f, 0.62f}, {0, 0}, {500, 280}}, ui::FontSize::Huge * 3 / 2,
                            ui::Palette::Danger);
    Node& gaugeBack = ui::Panel(card, "GaugeBack", {{0.5f, 0.41f}, {0, 0}, {760, 60}}, ui::Palette::PanelEdge);
    Node& gaugeFill = ui::Stretch(gaugeBack, "Gauge");
    gaugeFill.Transform().sizeDelta = {-12, -12};  // a rim of the back shows round the fill
    Image& gauge = ui::AddImage(gaugeFill, ui::Palette::Primary);
    gauge.type = Image::Type::Filled;
    gauge.fillMethod = Image::FillMethod::Horizontal;
    // Filled from the left, so the bar shrinks towards the left as ShowRemaining lowers the
    // amount.
    gauge.fillOrigin = Image::Left;
    Node& info = ui::Label(card, "Info", "", {{0.5f, 0.31f}, {0, 0}, {820, 90}}, ui::FontSize::Body,
                           ui::Palette::TextDark);
    Node& watch = ui::TextButton(card, "ContinueButton", "\u25B6 CONTINUE", {{0.5f, 0.14f}, {0, 0}, {720, 180}},
                                 ui::Palette::Reward, nullptr);
    // A child of the root and not of the card: the card ends 470 units below the centre and this
    // button begins at 555.
    Node& noThanks = ui::TextButton(root, "NoThanksButton", "NO THANKS", {{0.5f, 0.5f}, {0, -620}, {520, 130}},
                                    ui::Palette::Secondary, nullptr);
    noThanks.Find("Label")->GetComponent<Text>()->fontSize = ui::FontSize::Body;

    auto& screen = root.AddComponent<ContinueScreen>();
    screen.gauge = &gauge;
    screen.count = count.GetComponent<Text>();
    screen.info = info.GetComponent<Text>();
    screen.continueButton = watch.GetComponent<Button>();
    screen.noThanksButton = noThanks.GetComponent<Button>();
    // There is one slot, so a later build replaces this screen. The destructor clears the slot
    // only if it still points to the screen being destroyed.
    BoutPopups::continueScreen = &screen;
    return parent.AddChild(std::move(tree));
}

}  // namespace tw
