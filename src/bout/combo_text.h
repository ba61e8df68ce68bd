#pragma once
// ComboText: the pooled text that pops up at each scored strike: "+1",
// "COMBO+" and the combo, or "PERFECT+10". Its own UI tween moves or scales
// it and hands it back to the object pool when its delete time is up.
#include "engine/component.h"
#include "engine/math.h"

namespace tw {

class Node;
class Text;
class UIAnimation;

class ComboText : public CloneableComponent<ComboText> {
public:
    struct Settings {
        int normalFontSize = 84;
        int comboFontSize = 64;  // before the random factor of 1 to 1.5
        int perfectFontSize = 116;
        Color initColor = Color::White();
        Color outlineInitColor = Color(0.1f, 0.06f, 0.03f, 0.9f);
        Color perfectColor = Color::Hex(0xffd23f);
        Color shadowInitColor = Color(0.75f, 0.2f, 0.05f, 1);
        float comboAnimTime = 0.5f;
        float comboDeleteTime = 0.7f;
        float comboMoveLength = 130;
        float perfectAnimTime = 0.3f;
        float perfectDeleteTime = 0.8f;
        float perfectMoveLength = 0;
    };
    Settings settings;

    static constexpr const char* kPerfectText = "PERFECT+10";
    // Above this combo the text no longer fits at its size.
    static constexpr int kBestFitCombo = 99999999;

    void Awake() override;
    // Places the text under parent, at its next text slot (FloatingTextSlots)
    // or (0, 0), and starts its tween from the beginning.
    void Init(Node& parent, int combo, bool perfect, bool realTime);

private:
    void Cache();

    RectTransform* rect = nullptr;
    Text* text = nullptr;
    UIAnimation* anim = nullptr;
};

}  // namespace tw
