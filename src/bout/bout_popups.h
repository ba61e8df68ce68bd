#pragma once
// The result panel and the two popups over a bout are screens above the bout.
// Each registers here while it lives, so the in-game screen and the bout
// controller reach them without including them (and tests stand in for them).
namespace tw {

class Node;

// The score screen.
class BoutResults {
public:
    virtual ~BoutResults() = default;
    // Shows the result of the bout that just ended.
    virtual void Init(int gameMode, int score, int maxScore, bool continued, bool cleared) = 0;
    // The back key while the panel shows.
    virtual void OnClickBackButton() = 0;
    // The panel's own node: the in-game screen wakes it at start and hides it
    // when the next bout is set up.
    virtual Node& PanelNode() = 0;
};

// The continue offer. It hides itself once the player has chosen (or its
// countdown ran out) and reports the choice to the play screen.
class ContinueOffer {
public:
    virtual ~ContinueOffer() = default;
    // progress: whole seconds of fever time left in a fever bout, else the
    // index of the current step.
    virtual void Show(bool feverMode, int progress) = 0;
    virtual bool IsShown() const = 0;
};

// The pause panel.
class PausePanel {
public:
    virtual ~PausePanel() = default;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual bool IsShown() const = 0;
};

struct BoutPopups {
    static inline BoutResults* scoreScreen = nullptr;
    static inline ContinueOffer* continueScreen = nullptr;
    static inline PausePanel* pauseScreen = nullptr;

    // False while the popup is not in the scene.
    static bool ContinueShown() { return continueScreen && continueScreen->IsShown(); }
    static bool PauseShown() { return pauseScreen && pauseScreen->IsShown(); }
};

}  // namespace tw
