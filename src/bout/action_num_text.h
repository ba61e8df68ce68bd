#pragma once
// ActionNumText: the caption above the fighters. In level mode it shows the
// score still needed in the current step (with a "CLEAR!" slide when a step
// is cleared), in challenge mode a counter against the total and, on entry,
// the stage caption, in a fever bout a seconds-and-hundredths countdown. On
// the very first play it shows only the touch hint. The bout controller
// passes every number; the caption reads nothing of the bout but the step
// animation times.
#include <string>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/routine.h"
#include "ui/ui_animation.h"

namespace tw {

class Node;
class Text;

class ActionNumText : public CloneableComponent<ActionNumText> {
public:
    struct Settings {
        Node* touchText = nullptr;
        // Stage caption.
        Node* stageInfo = nullptr;
        Text* challengeText = nullptr;  // with a UI tween
        Text* stageText = nullptr;      // with a UI tween
        Color normalStageColor = Color::White();
        int normalStageFontSize = 96;
        Node* bossStageIcon = nullptr;
        // Level mode.
        Node* infiniteMode = nullptr;
        Text* remainScore = nullptr;  // with a group transparency and a UI tween
        Node* levelText = nullptr;
        Node* singleText = nullptr;
        Node* bestScoreText = nullptr;
        Node* newScoreText = nullptr;
        // Challenge counter.
        Node* challengeMode = nullptr;
        Node* multiText = nullptr;  // the row holding the counter
        Text* curActionNumText = nullptr;
        Text* slashText = nullptr;  // its shadow is coloured too
        Text* maxActionNumText = nullptr;
        float textWidth = 520;
        float initMultiTextScale = 1;
        Color normalColor = Color::White();
        Color feverColor = Color::Hex(0xffd23f);
        Color bossColor = Color::Hex(0xff5a4a);
        // Fever countdown.
        Node* feverTime = nullptr;
        Text* feverSecond = nullptr;
        Text* feverMilliSecond = nullptr;
        Text* feverSeperator = nullptr;
    };
    Settings settings;

    static constexpr const char* kClearText = "CLEAR!";

    void Awake() override;

    void Init(int total, bool animateText, int firstStepScore);
    void UpdateText(int value, bool stepCleared, bool levelCleared);
    void InitFeverTime(float time);
    void SetFeverCounter(int seconds, int hundredths);
    void ShowStepClearAnim();
    void ComputeMultiTextSize();

    int MaxActionNum() const { return maxActionNum; }
    int RemainScoreNum() const { return remainScoreNum; }

private:
    void HideAllTexts();
    void InitChallengeMode();
    void ShowStageCaption(bool muteSound);
    void UpdateChallengeCount(int value);
    void UpdateRemainScore(int value, bool stepCleared, bool levelCleared);
    void ColourCounter(Color color);
    void ResetRemainScore(const std::string& text);
    static void StartMoveAnim(UIAnimation& tween, UIAnimationType direction, bool toInitPos);
    Routine StepClearRoutine(float delay);

    Vector2 remainScoreInitPos{0, 0};
    // The score's tween as built: a step clear leaves its last move in the
    // flags, and the next show would play that move again.
    UIAnimationType remainScoreInitAnimType = UIAnimationType::None;
    int maxActionNum = 0;
    int remainScoreNum = 0;
    RoutineSlot stepClearSlot;
};

}  // namespace tw
