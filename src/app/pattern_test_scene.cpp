/*
 * Builds a screen for previewing an enemy's attack patterns one level at a time. The builder
 * creates the figures with the test enemy and player, hangs a controls component on the canvas and
 * lays a row of buttons along the bottom. The controls keep the chosen level, and the buttons that
 * need it read it at the moment of the press to fetch that level's pattern and hand it to the
 * enemy. The finished tree joins the scene last, while raw pointers to its components stay in the
 * button callbacks.
 */
#include "app/pattern_test_scene.h"

#include <memory>
#include <string>
#include <vector>

#include "bout/bout_figures_builder.h"
#include "bout/enemy_test.h"
#include "bout/player_test.h"
#include "core/data_manager.h"
#include "core/game_manager.h"
#include "core/scene_names.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/text.h"
#include "ui/underline.h"
#include "ui/ui_kit.h"

namespace tw {
namespace {

// The scene's controls: which level's pattern string is chosen, and the
// read-out of the enemy's progress. Levels are those of the level table
// that carry a fixed pattern string.
class PatternTestControls : public CloneableComponent<PatternTestControls> {
public:
    // Not owned: enemy and status point into the tree that holds this component, and the builder
    // sets them before the tree joins the scene. Either may be null.
    EnemyTest* enemy = nullptr;
    Text* status = nullptr;
    std::vector<int> levels;
    size_t levelIndex = 0;

    // Rebuilds the level list from the table, so a missing table leaves it empty. Stop follows
    // Init so that playing is left to the buttons.
    void Start() override {
        levels.clear();
        if (auto list = DataManager::InfiniteLevelDataList())
            for (const auto& [level, data] : *list)
                if (!data.stagePattern.empty()) levels.push_back(level);
        if (enemy) {
            enemy->Init(0, 1);
            enemy->Stop();
            // A look without times of its own cycles evenly.
            if (!enemy->imageTimes) enemy->SetImageTimes({0.25f, 0.25f, 0.25f, 0.25f});
        }
    }

    void Update() override {
        if (!status || !enemy) return;
        status->text = Concat("Level ", Level(), "   pattern ", Percent(enemy->GetAnimsRatio()), "%   cycle ",
                              Percent(enemy->GetAnimRatio()), "%", enemy->isInterrupting ? "   ATTACK" : "");
    }

    // 0 stands for no level to choose; Pattern then looks up 0 like any other level and gives an
    // empty string if the table lacks it.
    int Level() const { return levels.empty() ? 0 : levels[levelIndex % levels.size()]; }
    std::string Pattern() const {
        auto list = DataManager::InfiniteLevelDataList();
        if (!list) return {};
        auto it = list->find(Level());
        return it == list->end() ? std::string() : it->second.stagePattern;
    }
    // Wraps after the last level: with three levels the index runs 0, 1, 2, 0. The empty check
    // keeps the modulo from dividing by zero.
    void NextLevel() {
        if (!levels.empty()) levelIndex = (levelIndex + 1) % levels.size();
    }

private:
    // Clamps before scaling, so a ratio of 1.2 reads 100, and rounds to the nearest: 0.256 reads
    // 26.
    static int Percent(float ratio) { return static_cast<int>(std::lround(Mathf::Clamp01(ratio) * 100)); }
};

struct ControlButton {
    const char* name;
    const char* label;
    Color color;
    std::function<void(PatternTestControls&, EnemyTest&)> action;
};

}  // namespace

void BuildPatternTestScene(Scene& scene, const DeveloperSceneOptions& options) {
    auto canvasTree = BuildDeveloperScene(scene, options.sound);
    Node& canvas = *canvasTree;
    ui::AddImage(ui::Stretch(canvas, "Backdrop"), ui::Palette::Backdrop).raycastTarget = false;

    FigureMakers makers;
    makers.enemy = [](Node& n) -> Enemy& { return n.AddComponent<EnemyTest>(); };
    makers.player = [](Node& n) -> Player& { return n.AddComponent<PlayerTest>(); };
    const BoutFigures figures = BuildBoutFigures(canvas, {}, makers);
    // The cast holds because makers.enemy above adds an EnemyTest.
    auto* enemy = static_cast<EnemyTest*>(figures.enemy);
    // The effects show only when a strike or a pattern calls for them.
    for (Node* effect : {figures.playerHitEffect, figures.enemyHitEffect, figures.speedDownEffectLeft,
                         figures.speedDownEffectRight})
        if (effect) effect->SetActive(false);

    // The controls keep to the top and bottom tenths of the screen, where a
    // press is no strike.
    Node& heading = ui::Label(canvas, "Heading", "PATTERN TEST", {{0.5f, 1}, {110, -66}, {640, 100}}, ui::FontSize::Heading);
    Underline& underline = heading.AddComponent<Underline>();
    underline.UnderlineColor = ui::Palette::Gold;
    underline.LineOffset = 6;
    underline.LineThickness = 6;
    Node& status = ui::Label(canvas, "Status", "", {{0.5f, 1}, {0, -150}, {1040, 50}}, ui::FontSize::Small);

    auto& controls = canvas.AddComponent<PatternTestControls>();
    controls.enemy = enemy;
    controls.status = status.GetComponent<Text>();
    PatternTestControls* c = &controls;
    ui::TextButton(canvas, "BackButton", "BACK", {{0, 1}, {115, -70}, {200, 110}}, ui::Palette::Danger,
                   [] { GameManager::LoadScene(SceneNames::Main); });

    const ControlButton buttons[] = {
        {"OnceButton", "ONCE", ui::Palette::Secondary, [](PatternTestControls&, EnemyTest& e) { e.PlayOnce(); }},
        {"LoopButton", "LOOP", ui::Palette::Secondary, [](PatternTestControls&, EnemyTest& e) { e.PlayContinuous(); }},
        {"PassButton", "PASS", ui::Palette::Reward,
         [](PatternTestControls& k, EnemyTest& e) { e.PlayPatternSequence(k.Pattern(), true); }},
        {"StageButton", "STAGE", ui::Palette::Reward,
         [](PatternTestControls& k, EnemyTest& e) { e.PlayStagePattern(k.Pattern(), k.Level(), DataManager::InfiniteData()); }},
        {"NextButton", "NEXT", ui::Palette::Primary, [](PatternTestControls& k, EnemyTest&) { k.NextLevel(); }},
        {"StopButton", "STOP", ui::Palette::Danger, [](PatternTestControls&, EnemyTest& e) { e.Stop(); }},
    };
    // Six buttons centred on the middle: x runs from -437.5 to 437.5 in steps of 175, leaving 10
    // units between neighbours. A seventh would need a new start value.
    constexpr float kWidth = 165, kStep = 175;
    float x = -kStep * 2.5f;
    for (const ControlButton& b : buttons) {
        // Copied, since the table is gone once this function returns, while the callback lives on
        // with its button.
        auto action = b.action;
        Node& button = ui::TextButton(canvas, b.name, b.label, {{0.5f, 0}, {x, 90}, {kWidth, 110}}, b.color,
                                      [c, enemy, action] { action(*c, *enemy); });
        button.Find("Label")->GetComponent<Text>()->fontSize = ui::FontSize::Small;
        x += kStep;
    }
    scene.Root().AddChild(std::move(canvasTree));
}

}  // namespace tw
