/*
 * Builds a tab that opens and closes a panel of developer shortcuts. One table gives each button
 * its name, label, colour and action, and the loop at the end lays the table out row by row, so
 * the order of the entries is the order on the panel. The actions receive the shell when they are
 * tapped instead of holding on to one.
 */
#include "screens/dev_controls_builder.h"

#include <functional>
#include <iterator>
#include <string>

#include "core/game_manager.h"
#include "core/scene_names.h"
#include "engine/node.h"
#include "engine/text.h"
#include "screens/main_scene.h"
#include "screens/title_screen.h"
#include "services/http_test_builder.h"
#include "ui/ui_kit.h"

namespace tw {
namespace {

// One entry of the button table. The action takes the shell as an argument, so the table can be
// written without having a MainScene at hand.
struct DevButton {
    const char* name;
    const char* label;
    Color color;
    std::function<void(MainScene&)> action;
};

// The remote fetch test's page, built the first time it is opened; the
// shell's back key knows it from then on.
void OpenFetchTest(MainScene& shell) {
    // A reference to the pointer in the shell's settings: assigning to page stores the new page
    // there, and the next opening finds it and skips the build.
    Node*& page = shell.settings.fetchTestPage;
    if (!page) page = &BuildHttpTest(shell.GetNode()).GetNode();
    page->SetActive(true);
}

}  // namespace

Node& BuildDevControls(Node& canvas) {
    auto root = ui::ScreenRoot("DevControls");
    root->SetActive(true);
    const DevButton buttons[] = {
        {"DevOpenAllButton", "UNLOCK ALL", ui::Palette::Secondary, [](MainScene& s) { s.OnClickOpenAllButton(); }},
        {"DevResetButton", "RESET SAVE", ui::Palette::Danger, [](MainScene& s) { s.OnClickResetAcceptButton(); }},
        {"DevGoldButton", "+1000 GOLD", ui::Palette::Gold, [](MainScene& s) { s.OnClickTestButton(1000); }},
        {"DevNoAdsButton", "ADS OFF", ui::Palette::Secondary, [](MainScene& s) { s.OnClickTestNoAdsButton(); }},
        {"DevAdsButton", "ADS ON", ui::Palette::Secondary, [](MainScene& s) { s.OnClickTestAdsButton(); }},
        {"DevRateButton", "RATING", ui::Palette::Reward, [](MainScene& s) { s.OnClickTestRateButton(); }},
        {"DevNoticeButton", "NOTICES", ui::Palette::Reward, [](MainScene& s) { s.OnClickTestNoticeButton(); }},
        {"DevAchieveButton", "+5000 SCORE", ui::Palette::Reward, [](MainScene& s) { s.OnClickTestAchieveButton(); }},
        {"DevAttendanceButton", "CALENDAR", ui::Palette::Reward, [](MainScene& s) { s.OnClickTestAttendanceButton(); }},
        {"DevFetchTestButton", "FETCH TEST", ui::Palette::Secondary, [](MainScene& s) { OpenFetchTest(s); }},
        {"DevStageTestButton", "STAGE TEST", ui::Palette::Secondary, [](MainScene&) { GameManager::LoadScene(SceneNames::StageTest); }},
        {"DevPatternTestButton", "PATTERN TEST", ui::Palette::Secondary, [](MainScene&) { GameManager::LoadScene(SceneNames::PatternTest); }},
        {"DevVersusTestButton", "VERSUS TEST", ui::Palette::Secondary, [](MainScene&) { GameManager::LoadScene(SceneNames::VersusTest); }},
        {"DevSoundPoolButton", "SOUND POOL", ui::Palette::Secondary, [](MainScene&) {
             if (TitleScreen::instance) TitleScreen::instance->OnClickNativeSoundButton();
         }},
    };
    // The panel stands in the middle of the screen in two columns, so it fits
    // a short 4:3 screen as well; the tab keeps to the left corner of the
    // foot, above the banner, where no screen has a control.
    constexpr int kColumns = 2;
    constexpr float kStep = 120, kColumnWidth = 400, kEdge = 30;
    const int rows = (static_cast<int>(std::size(buttons)) + kColumns - 1) / kColumns;
    // The 14 buttons round up to 7 rows, which gives a panel of 860 by 880. The 20 taken off is
    // the gap between rows (step 120, button height 100), which the last row does not need below
    // it.
    const Vector2 size{kColumns * kColumnWidth + 2 * kEdge, kStep * static_cast<float>(rows) + 2 * kEdge - 20};
    Node& panel = ui::Panel(*root, "DevPanel", {{0.5f, 0.5f}, {0, 0}, size}, Color(0, 0, 0, 0.75f));
    panel.SetActive(false);
    // The tab's handler keeps this pointer by value. Panel and tab both hang under root, and
    // handing root to the canvas moves only its ownership, so the address stays good.
    Node* panelNode = &panel;
    Node& tab = ui::TextButton(*root, "DevButton", "DEV", {{0, 0}, {70, 140}, {130, 70}}, Color(0, 0, 0, 0.6f),
                               [panelNode] { panelNode->SetActive(!panelNode->ActiveSelf()); });
    tab.Find("Label")->GetComponent<Text>()->fontSize = ui::FontSize::Small;

    int i = 0;
    for (const DevButton& b : buttons) {
        // The handler needs its own copy, because the buttons array is gone once this function
        // returns.
        auto action = b.action;
        // Measured from the panel's middle: column 0 gives 30 + 200 - 430 = -200 and column 1
        // gives 200. With buttons 380 wide, 20 is left between them.
        const float x = kEdge + kColumnWidth * static_cast<float>(i % kColumns + 0.5f) - size.x / 2;
        const float y = -kEdge - 50 - kStep * static_cast<float>(i / kColumns);
        Node& button = ui::TextButton(panel, b.name, b.label, {{0.5f, 1}, {x, y}, {380, 100}}, b.color, [action] {
            if (MainScene::instance) action(*MainScene::instance);
        });
        button.Find("Label")->GetComponent<Text>()->fontSize = ui::FontSize::Small;
        ++i;
    }
    return canvas.AddChild(std::move(root));
}

}  // namespace tw
