#pragma once
// A small scene that shows the engine at work: an image, a text and a button
// that starts a routine.
namespace tw {
class Scene;
struct CommandLine;
void BuildDemoScene(Scene& scene, const CommandLine& commandLine);
}  // namespace tw
