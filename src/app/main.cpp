/*
 * Hands the arguments after the program name to the app, with a callback that registers the
 * loadable scenes before building the demo or game scene.
 */
#include <string>
#include <vector>

#include "app/app.h"
#include "app/command_line.h"
#include "app/demo_scene.h"
#include "app/game_scene.h"
#include "app/scenes.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return tw::App::Run(args, [](tw::Scene& scene, const tw::CommandLine& cl) {
        tw::RegisterScenes([cl](tw::Scene& s) { tw::BuildGameScene(s, cl); });
        if (cl.demo) tw::BuildDemoScene(scene, cl);
        else tw::BuildGameScene(scene, cl);
    });
}
