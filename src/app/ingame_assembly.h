#pragma once
// The in-game screen as the game scene holds it: the screen itself, the
// popups over the bout (score screen, continue offer, pause panel), the gold
// counter in its slot, and the bout's hooks pointed at the shell and the ad
// facade.
namespace tw {

class Node;

// Returns the in-game screen's root (hidden until the shell shows it).
Node& AssembleIngameScreen(Node& canvas);

// The hooks alone, for scenes that build the in-game screen themselves.
void LinkBoutToShell();

}  // namespace tw
