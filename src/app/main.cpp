#include <string>
#include <vector>

#include "app/app.h"
#include "app/game_scene.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return tw::App::Run(args, tw::BuildGameScene);
}
