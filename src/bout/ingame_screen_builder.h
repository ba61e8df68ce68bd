#pragma once
// Builds the in-game screen for a portrait phone on the 1080 x 1920 canvas:
// background and floor, the figures layer, the score caption with the step
// row and the time bar above the fighters, the floating-text layers, the
// pause and skip buttons and the pooled text templates. The root comes back
// inactive (the shell shows it); the result popups and the gold counter are
// placed by the game scene (the "GoldInfoSlot" node is kept for the counter).
#include <functional>

#include "bout/bout_figures_builder.h"

namespace tw {

class Node;
class IngameScreen;
class PlayScreen;

// The classes of the screen's controllers and figures: the bout's own
// unless a maker is given (the developers' versus test).
struct IngameMakers {
    FigureMakers figures;
    std::function<PlayScreen&(Node&)> playScreen;
    std::function<IngameScreen&(Node&)> ingameScreen;
};

Node& BuildIngameScreen(Node& canvas, const IngameMakers& makers = {});

}  // namespace tw
