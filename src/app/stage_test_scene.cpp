/*
 * Builds a screen with the figures, the labels for the current challenge and stage, and buttons to
 * the pattern test and back to the game. The controller component gets its two text pointers here
 * and answers the pattern button. Order matters at the end: the tree joins the scene first, and
 * the figures are initialised after it.
 */
#include "app/stage_test_scene.h"

#include <memory>

#include "bout/bout_figures_builder.h"
#include "bout/bucket.h"
#include "bout/enemy.h"
#include "bout/player.h"
#include "bout/test_scene_parts.h"
#include "core/game_manager.h"
#include "core/scene_names.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/text.h"
#include "engine/time.h"
#include "ui/ui_kit.h"

namespace tw {

void BuildStageTestScene(Scene& scene, const DeveloperSceneOptions& options) {
    auto canvasTree = BuildDeveloperScene(scene, options.sound);
    Node& canvas = *canvasTree;
    canvas.AddComponent<TestScene>();
    ui::AddImage(ui::Stretch(canvas, "Backdrop"), ui::Palette::Backdrop).raycastTarget = false;

    const BoutFigures figures = BuildBoutFigures(canvas);
    // A figure set may lack an effect, so null entries are skipped.
    for (Node* effect : {figures.playerHitEffect, figures.enemyHitEffect, figures.speedDownEffectLeft,
                         figures.speedDownEffectRight})
        if (effect) effect->SetActive(false);

    // The labels sit under a holder of their rectangles.
    Node& labels = ui::Stretch(canvas, "Labels");
    labels.AddComponent<ScreenPositionTest>();
    ui::Label(labels, "Heading", "STAGE TEST", {{0.5f, 1}, {110, -66}, {640, 100}}, ui::FontSize::Heading);
    Node& challenge = ui::Label(labels, "Challenge", "", {{0.5f, 1}, {0, -230}, {800, 100}}, ui::FontSize::Title,
                                ui::Palette::Gold);
    Node& stage = ui::Label(labels, "Stage", "", {{0.5f, 1}, {0, -340}, {800, 80}}, ui::FontSize::Heading);

    auto& controller = canvas.AddComponent<StageTestScene>();
    controller.challenge = challenge.GetComponent<Text>();
    controller.stage = stage.GetComponent<Text>();
    StageTestScene* c = &controller;
    ui::TextButton(canvas, "PatternTestButton", "PATTERN TEST", {{0.5f, 0}, {0, 110}, {600, 150}},
                   ui::Palette::Primary, [c] { c->OnClickButton(); });
    ui::TextButton(canvas, "BackButton", "BACK", {{0, 1}, {115, -70}, {200, 110}}, ui::Palette::Secondary, [] {
        // timeScale is static and would outlive this scene, so it goes back to 1 before the game
        // loads.
        Time::timeScale = 1;
        GameManager::LoadScene(SceneNames::Main);
    });

    // Only the owning pointer moves, not the nodes, so the figure pointers used below and the
    // captured controller pointer still hold.
    scene.Root().AddChild(std::move(canvasTree));
    // Dressed in what the controller drew when it woke.
    if (figures.player) figures.player->Init();
    if (figures.enemy) figures.enemy->Init(GameManager::ChallengeNum(), 1);
    if (figures.bucket) figures.bucket->Init(false);
}

}  // namespace tw
