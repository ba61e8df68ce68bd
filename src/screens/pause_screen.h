#pragma once
// The pause panel over a bout. Its bottom button leads home; it reads "HOME"
// when the player came from the title and "MAIN" from any other top screen.
#include "bout/bout_popups.h"
#include "engine/component.h"

namespace tw {

class Text;

class PauseScreen : public CloneableComponent<PauseScreen>, public PausePanel {
public:
    PauseScreen() = default;
    PauseScreen(const PauseScreen&) = default;
    ~PauseScreen() override;

    Text* bottomText = nullptr;

    void Show() override;
    void Hide() override;
    bool IsShown() const override;
};

}  // namespace tw
