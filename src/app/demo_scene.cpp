#include "app/demo_scene.h"

#include "app/command_line.h"
#include "engine/scene.h"

namespace tw {
void BuildDemoScene(Scene&, const CommandLine&) {}
}  // namespace tw
