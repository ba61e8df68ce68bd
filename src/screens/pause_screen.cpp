/*
 * Switches the panel's node on and off, choosing the bottom button's word at each Show.
 */
#include "screens/pause_screen.h"

#include "engine/node.h"
#include "engine/text.h"
#include "screens/main_scene.h"

namespace tw {

PauseScreen::~PauseScreen() {
    // A newer panel may have registered since, so only its own pointer is cleared.
    if (BoutPopups::pauseScreen == this) BoutPopups::pauseScreen = nullptr;
}

void PauseScreen::Show() {
    GetNode().SetActive(true);
    if (bottomText) bottomText->text = MainScene::PreScreen() == ScreenKind::Title ? "HOME" : "MAIN";
}

void PauseScreen::Hide() { GetNode().SetActive(false); }

bool PauseScreen::IsShown() const { return HasNode() && GetNode().ActiveInHierarchy(); }

}  // namespace tw
