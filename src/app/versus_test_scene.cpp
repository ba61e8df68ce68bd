#include "app/versus_test_scene.h"

#include <memory>
#include <string>

#include "bout/ingame_links.h"
#include "bout/ingame_screen_builder.h"
#include "bout/level_progress_indicator.h"
#include "bout/player.h"
#include "bout/test_play_screen.h"
#include "core/game_manager.h"
#include "core/scene_names.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/text.h"
#include "engine/time.h"
#include "ui/ui_kit.h"

namespace tw {
namespace {

// The versus player strikes only when the test says so (its button or key):
// a tap elsewhere on the screen is no action of the test.
class VersusPlayer : public Player {
public:
    VersusPlayer() = default;
    VersusPlayer(const VersusPlayer&) = default;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<VersusPlayer>(*this); }
    void Update() override {}
};

Text& ClockText(Node& parent, std::string name, float x) {
    Node& node = ui::Label(parent, std::move(name), "00", {{0.5f, 1}, {x, -340}, {260, 200}}, ui::FontSize::Huge);
    return *node.GetComponent<Text>();
}

// A side's name and the actions it has left, above its figure.
Text& SideCount(Node& parent, const std::string& side, float x) {
    ui::Label(parent, side + "Label", side == "Player" ? "PLAYER" : "ENEMY", {{0.5f, 1}, {x, -500}, {400, 70}},
              ui::FontSize::Body);
    Node& count = ui::Label(parent, side + "RemainAction", "10", {{0.5f, 1}, {x, -600}, {400, 130}},
                            ui::FontSize::Title, ui::Palette::Gold);
    return *count.GetComponent<Text>();
}

// Leaves the scene at normal speed: the versus ends with the game stopped.
void Load(const char* scene) {
    Time::timeScale = 1;
    GameManager::LoadScene(scene);
}

}  // namespace

void BuildVersusTestScene(Scene& scene, const DeveloperSceneOptions& options) {
    auto canvasTree = BuildDeveloperScene(scene, options.sound);
    Node& canvas = *canvasTree;
    // Nothing of the game's shell is here to answer the bout.
    IngameLinks::Reset();

    IngameMakers makers;
    makers.figures.player = [](Node& n) -> Player& { return n.AddComponent<VersusPlayer>(); };
    makers.playScreen = [](Node& n) -> PlayScreen& { return n.AddComponent<TestPlayScreen>(); };
    makers.ingameScreen = [](Node& n) -> IngameScreen& { return n.AddComponent<TestIngameScreen>(); };
    Node& ingame = BuildIngameScreen(canvas, makers);
    Node& play = *ingame.Find("PlayScreen");
    auto& versus = *play.GetComponent<TestPlayScreen>();
    // The bout's own controls and step row have no part in the versus.
    for (const char* name : {"PauseButton", "GoldInfoSlot"})
        if (Node* n = play.FindDeep(name)) n->SetActive(false);
    if (versus.settings.levelProgressIndicator) {
        versus.settings.levelProgressIndicator->GetNode().SetActive(false);
        versus.settings.levelProgressIndicator = nullptr;
    }

    // Controls keep to the top and bottom tenths of the screen.
    Node& overlay = ui::Stretch(play, "Versus");
    ui::Label(overlay, "Heading", "VERSUS TEST", {{0.5f, 1}, {0, -160}, {700, 90}}, ui::FontSize::Heading);
    versus.remainSec = &ClockText(overlay, "RemainSec", -150);
    ui::Label(overlay, "ClockColon", ":", {{0.5f, 1}, {0, -330}, {60, 200}}, ui::FontSize::Huge);
    versus.remainCentiSec = &ClockText(overlay, "RemainCentiSec", 150);
    versus.playerRemainAction = &SideCount(overlay, "Player", -300);
    versus.enemyRemainAction = &SideCount(overlay, "Enemy", 300);

    TestPlayScreen* v = &versus;
    ui::TextButton(overlay, "VersusPlayerButton", "PLAYER  (A)", {{0, 0}, {280, 96}, {480, 140}},
                   ui::Palette::Primary, [v] { v->OnClickPlayerButton(); });
    ui::TextButton(overlay, "VersusEnemyButton", "ENEMY  (')", {{1, 0}, {-280, 96}, {480, 140}},
                   ui::Palette::Danger, [v] { v->OnClickEnemyButton(); });
    ui::TextButton(overlay, "BackButton", "BACK", {{0, 1}, {115, -70}, {200, 110}}, ui::Palette::Secondary,
                   [] { Load(SceneNames::Main); });
    ui::TextButton(overlay, "AgainButton", "AGAIN", {{1, 1}, {-125, -70}, {220, 110}}, ui::Palette::Reward,
                   [] { Load(SceneNames::VersusTest); });

    ingame.SetActive(true);
    scene.Root().AddChild(std::move(canvasTree));
}

}  // namespace tw
