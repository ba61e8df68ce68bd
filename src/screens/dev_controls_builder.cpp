#include "screens/dev_controls_builder.h"

#include <functional>
#include <iterator>
#include <string>

#include "core/game_manager.h"
#include "core/scene_names.h"
#include "engine/node.h"
#include "engine/text.h"
#include "screens/main_scene.h"
#include "services/http_test_builder.h"
#include "ui/ui_kit.h"

namespace tw {
namespace {

struct DevButton {
    const char* name;
    const char* label;
    Color color;
    std::function<void(MainScene&)> action;
};

// The remote fetch test's page, built the first time it is opened; the
// shell's back key knows it from then on.
void OpenFetchTest(MainScene& shell) {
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
    };
    // The panel grows with its buttons, hanging from below the DEV tab.
    constexpr float kStep = 120, kTop = 130;
    const float height = 40 + kStep * static_cast<float>(std::size(buttons));
    Node& panel = ui::Panel(*root, "DevPanel", {{0, 1}, {230, -kTop - height / 2}, {420, height}},
                            Color(0, 0, 0, 0.75f));
    panel.SetActive(false);
    Node* panelNode = &panel;
    Node& tab = ui::TextButton(*root, "DevButton", "DEV", {{0, 1}, {90, -60}, {160, 90}}, Color(0, 0, 0, 0.6f),
                               [panelNode] { panelNode->SetActive(!panelNode->ActiveSelf()); });
    tab.Find("Label")->GetComponent<Text>()->fontSize = ui::FontSize::Small;

    float y = -80;
    for (const DevButton& b : buttons) {
        auto action = b.action;
        Node& button = ui::TextButton(panel, b.name, b.label, {{0.5f, 1}, {0, y}, {380, 100}}, b.color, [action] {
            if (MainScene::instance) action(*MainScene::instance);
        });
        button.Find("Label")->GetComponent<Text>()->fontSize = ui::FontSize::Small;
        y -= kStep;
    }
    return canvas.AddChild(std::move(root));
}

}  // namespace tw
