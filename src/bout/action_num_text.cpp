/*
 * Runs the bout's counter, which shows actions against a total in challenge mode, the remaining
 * score in infinite mode, and a clock in fever time. Init or InitFeverTime hides the captions and
 * shows those of its mode; UpdateText then feeds the numbers in and takes away the opening caption
 * if it is still showing. Clearing a step starts a routine that slides the clear text in and out
 * and then puts the score label back, using the position and animation flags saved in Awake.
 */
#include "bout/action_num_text.h"

#include <cstdio>

#include "bout/ingame_links.h"
#include "bout/play_screen.h"
#include "core/game_manager.h"
#include "core/routine_utils.h"
#include "core/sound_manager.h"
#include "engine/canvas_group.h"
#include "engine/layout_rebuilder.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/text.h"

namespace tw {
namespace {

bool Visible(const Node* node) { return node && node->ActiveInHierarchy(); }

// Two is a minimum width: 7 gives 07, while 123 stays 123.
std::string TwoDigits(int value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d", value);
    return buffer;
}

UIAnimation* TweenOf(Text* text) { return text ? text->GetNode().GetComponent<UIAnimation>() : nullptr; }

}  // namespace

// ResetRemainScore restores both values, since the step slide moves the label and rewrites its
// flags.
void ActionNumText::Awake() {
    if (!settings.remainScore) return;
    remainScoreInitPos = settings.remainScore->GetNode().Transform().anchoredPosition;
    if (UIAnimation* tween = TweenOf(settings.remainScore)) remainScoreInitAnimType = tween->settings.animType;
}

// The mode holders and stageText are not in this list; Init and the methods it calls switch them.
void ActionNumText::HideAllTexts() {
    SetActiveIf(settings.touchText, false);
    SetActiveIf(settings.singleText, false);
    SetActiveIf(settings.multiText, false);
    SetActiveIf(settings.stageInfo, false);
    SetActiveIf(settings.levelText, false);
    SetActiveIf(settings.bestScoreText, false);
    SetActiveIf(settings.newScoreText, false);
    SetActiveIf(settings.feverTime, false);
    SetActiveIf(settings.remainScore, false);
}

void ActionNumText::ColourCounter(Color color) {
    if (settings.curActionNumText) settings.curActionNumText->color = color;
    if (settings.slashText) {
        settings.slashText->color = color;
        settings.slashText->shadow.color = color;
    }
    if (settings.maxActionNumText) settings.maxActionNumText->color = color;
}

// Order matters: the texts are hidden first, then the mode shows its own, and the first-play
// branch overrides both. firstStepScore is used only in infinite mode, animateText only outside
// it.
void ActionNumText::Init(int total, bool animateText, int firstStepScore) {
    GetNode().SetActive(true);
    // A step slide of the last bout must not write its number over this one.
    RoutineUtils::StopRoutine(*this, stepClearSlot);
    maxActionNum = total;
    settings.initMultiTextScale = 1;
    HideAllTexts();
    ColourCounter(settings.normalColor);
    if (GameManager::CurGameMode() != GameMode::Infinite) {
        InitChallengeMode();
        if (animateText) ShowStageCaption(false);
    } else {
        // A best level divisible by ten, such as 20, turns the counter to the boss colour,
        // replacing the normal colour set above.
        if (GameManager::BestLevel() % 10 == 0) ColourCounter(settings.bossColor);
        SetActiveIf(settings.infiniteMode, true);
        SetActiveIf(settings.challengeMode, false);
        ResetRemainScore(Concat(firstStepScore));
        SetActiveIf(settings.remainScore, true);
    }
    // On a first play the touch prompt takes the place of the mode's texts; the first UpdateText
    // swaps it for the counter.
    if (GameManager::FirstPlay()) {
        SetActiveIf(settings.touchText, true);
        SetActiveIf(settings.singleText, false);
        SetActiveIf(settings.multiText, false);
        SetActiveIf(settings.stageInfo, false);
        SetActiveIf(settings.levelText, false);
        SetActiveIf(settings.remainScore, false);
    }
}

// Undoes the whole step slide: the fade lowered alpha, the move shifted the label and
// StartMoveAnim changed its flags. It also gives Init a known starting point.
void ActionNumText::ResetRemainScore(const std::string& text) {
    if (!settings.remainScore) return;
    settings.remainScore->text = text;
    Node& node = settings.remainScore->GetNode();
    if (CanvasGroup* group = node.GetComponent<CanvasGroup>()) group->alpha = 1;
    node.Transform().anchoredPosition = remainScoreInitPos;
    if (UIAnimation* tween = TweenOf(settings.remainScore)) tween->settings.animType = remainScoreInitAnimType;
}

void ActionNumText::InitChallengeMode() {
    SetActiveIf(settings.infiniteMode, false);
    SetActiveIf(settings.challengeMode, true);
    if (settings.multiText) {
        const float s = settings.initMultiTextScale;
        settings.multiText->Transform().localScale = {s, s, s};
    }
    SetActiveIf(settings.multiText, true);
    if (settings.curActionNumText) settings.curActionNumText->text = Concat(0);
    if (settings.maxActionNumText) settings.maxActionNumText->text = Concat(maxActionNum);
    ComputeMultiTextSize();
}

void ActionNumText::ShowStageCaption(bool muteSound) {
    // Off now and on again below, so the caption is filled in while hidden and its return counts
    // as a fresh enabling.
    SetActiveIf(settings.stageText, false);
    if (UIAnimation* tween = TweenOf(settings.challengeText)) tween->settings.scaleToInitScaleSoundMute = muteSound;
    UIAnimation* stageTween = TweenOf(settings.stageText);
    if (stageTween) stageTween->settings.scaleToInitScaleSoundMute = muteSound;
    if (settings.challengeText) settings.challengeText->text = IngameLinks::ChallengeText(GameManager::ChallengeNum());
    if (settings.stageText) {
        RectTransform& t = settings.stageText->GetNode().Transform();
        t.anchoredPosition.x = 0;
        if (stageTween) stageTween->SetInitPos(t.anchoredPosition);
        settings.stageText->text = Concat("STAGE ", GameManager::StageNum());
        settings.stageText->color = settings.normalStageColor;
        settings.stageText->fontSize = settings.normalStageFontSize;
    }
    SetActiveIf(settings.bossStageIcon, false);
    SetActiveIf(settings.stageText, true);
    SetActiveIf(settings.stageInfo, true);
    // The counter gives way to the caption until UpdateChallengeCount finds stageInfo visible and
    // swaps them back.
    SetActiveIf(settings.singleText, false);
    SetActiveIf(settings.multiText, false);
}

void ActionNumText::UpdateText(int value, bool stepCleared, bool levelCleared) {
    if (GameManager::CurGameMode() != GameMode::Infinite)
        UpdateChallengeCount(value);
    else
        UpdateRemainScore(value, stepCleared, levelCleared);
}

void ActionNumText::UpdateChallengeCount(int value) {
    if (Visible(settings.touchText)) {
        SetActiveIf(settings.touchText, false);
        SetActiveIf(settings.multiText, true);
    }
    if (Visible(settings.stageInfo)) {
        SetActiveIf(settings.stageInfo, false);
        SetActiveIf(settings.multiText, true);
    }
    if (settings.curActionNumText) settings.curActionNumText->text = Concat(value);
    ComputeMultiTextSize();
}

// Shrinks the counter to fit textWidth and never enlarges it: at scale 1 and a textWidth of 600, a
// width of 800 gives 0.75.
void ActionNumText::ComputeMultiTextSize() {
    if (!settings.multiText) return;
    RectTransform& t = settings.multiText->Transform();
    // Without the rebuild, sizeDelta could still hold the width of the previous text.
    LayoutRebuilder::ForceRebuild(*settings.multiText);
    const float w = t.sizeDelta.x;
    float s = settings.initMultiTextScale;
    if (w > settings.textWidth) s *= settings.textWidth / w;
    t.localScale = {s, s, s};
}

void ActionNumText::UpdateRemainScore(int value, bool stepCleared, bool levelCleared) {
    if (Visible(settings.touchText)) {
        SetActiveIf(settings.touchText, false);
        SetActiveIf(settings.remainScore, true);
    }
    // Kept in a field because StepClearRoutine reads it when the slide ends, so a value arriving
    // meanwhile is the one shown.
    remainScoreNum = value;
    if (settings.remainScore) settings.remainScore->text = Concat(value);
    if (stepCleared) ShowStepClearAnim();
    // Comes last so that the clear text wins over the number just written.
    if (levelCleared && settings.remainScore) settings.remainScore->text = kClearText;
}

void ActionNumText::ShowStepClearAnim() {
    const float delay = PlayScreen::instance ? PlayScreen::instance->settings.stepAnimDelayTime
                                             : PlayScreen::Settings{}.stepAnimDelayTime;
    RoutineUtils::RestartRoutine(*this, stepClearSlot, StepClearRoutine(delay));
}

void ActionNumText::StartMoveAnim(UIAnimation& tween, UIAnimationType direction, bool toInitPos) {
    UIAnimationType& flags = tween.settings.animType;
    const UIAnimationType other =
        direction == UIAnimationType::MoveRight ? UIAnimationType::MoveLeft : UIAnimationType::MoveRight;
    // The opposite direction is cleared so the two are never set together; other flags stay.
    // toInitPos then tells a slide towards the starting position from one away from it.
    flags = (flags | direction) & ~other;
    if (toInitPos)
        flags |= UIAnimationType::MoveToInitPos;
    else
        flags &= ~UIAnimationType::MoveToInitPos;
    tween.StartAnimate();
}

// Slides the clear text in, holds it for delay, slides it out while fading, waits stepAnimTime,
// then shows the latest score.
Routine ActionNumText::StepClearRoutine(float delay) {
    Text* label = settings.remainScore;
    if (!label) co_return;
    UIAnimation* tween = TweenOf(label);
    label->text = kClearText;
    if (tween) StartMoveAnim(*tween, UIAnimationType::MoveRight, true);
    SoundManager::PlayOneShot(SoundId::IngameNewScore, 0.5f);
    co_await Wait::Realtime(delay);
    if (tween) StartMoveAnim(*tween, UIAnimationType::MoveRight, false);
    // The fade is started but not awaited, so it overlaps the second slide.
    if (CanvasGroup* group = label->GetNode().GetComponent<CanvasGroup>())
        StartRoutine(UIAnimation::FadeOutRoutine(*group, 0.1f, true));
    const float stepAnimTime =
        PlayScreen::instance ? PlayScreen::instance->settings.stepAnimTime : PlayScreen::Settings{}.stepAnimTime;
    co_await Wait::Realtime(stepAnimTime);
    ResetRemainScore(Concat(remainScoreNum));
}

void ActionNumText::InitFeverTime(float time) {
    GetNode().SetActive(true);
    HideAllTexts();
    SetActiveIf(settings.feverTime, true);
    for (Text* t : {settings.feverSecond, settings.feverMilliSecond, settings.feverSeperator})
        if (t) t->color = settings.feverColor;
    // Rounds to whole seconds without padding, so 5 shows as 5 here but as 05 once SetFeverCounter
    // runs.
    if (settings.feverSecond) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.0f", static_cast<double>(time));
        settings.feverSecond->text = buffer;
    }
    if (settings.feverMilliSecond) settings.feverMilliSecond->text = "00";
    if (settings.feverTime) LayoutRebuilder::ForceRebuild(*settings.feverTime);
}

void ActionNumText::SetFeverCounter(int seconds, int hundredths) {
    if (settings.feverSecond) settings.feverSecond->text = TwoDigits(seconds);
    if (settings.feverMilliSecond) settings.feverMilliSecond->text = TwoDigits(hundredths);
}

}  // namespace tw
