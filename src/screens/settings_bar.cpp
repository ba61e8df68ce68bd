/*
 * Grows and shrinks a bar by animating its width in a coroutine, with its buttons shown after the
 * time the growing takes. Reset is the closed state, entered from Awake, on each enable and in
 * Vanish. The expanded flag holds the goal of the last accepted tap, and resizing tells whether
 * the width is still on its way there.
 */
#include "screens/settings_bar.h"

#include "core/game_manager.h"
#include "core/routine_utils.h"
#include "core/sound_manager.h"
#include "engine/canvas_group.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/rect_transform.h"
#include "engine/time.h"
#include "screens/settings_screen.h"
#include "ui/ui_animation.h"

namespace tw {

void SettingsBar::Awake() {
    // These are looked up before Reset, which skips any part that is null.
    rect_ = &GetNode().Transform();
    group_ = GetComponent<CanvasGroup>();
    background_ = GetComponent<Image>();
    if (group_) group_->alpha = 1;
    Reset();
}

void SettingsBar::OnEnable() { Reset(); }

float SettingsBar::Width() const { return rect_ ? rect_->sizeDelta.x : 0; }

void SettingsBar::SetWidth(float width) {
    if (rect_) rect_->sizeDelta.x = width;
}

void SettingsBar::Reset() {
    RoutineUtils::StopRoutine(*this, resize_);
    RoutineUtils::StopRoutine(*this, showButtons_);
    SetWidth(settings.minLength);
    if (background_) background_->SetEnabled(true);
    if (group_) group_->alpha = 1;
    if (buttonsParent) buttonsParent->SetActive(false);
    if (testButtons) testButtons->SetActive(false);
    expanded = false;
    // A stopped Resize never reaches its own last line; left true, this flag would block further
    // taps.
    resizing = false;
    ShowSoundLook();
}

void SettingsBar::ShowSoundLook() {
    if (soundButtonImage) soundButtonImage->sprite = GameManager::SoundState() ? soundOnImage : soundOffImage;
}

void SettingsBar::OnClickSettingsButton() {
    if (resizing) return;
    SoundManager::PlayOneShot(SoundId::Slide, 0.5f);
    if (expanded) {
        expanded = false;
        // A delayed show still pending would put the buttons back on the shrinking bar.
        RoutineUtils::StopRoutine(*this, showButtons_);
        if (buttonsParent) buttonsParent->SetActive(false);
        RoutineUtils::RestartRoutine(*this, resize_, Resize(settings.maxLengthAndroid, settings.minLength));
    } else {
        expanded = true;
        RoutineUtils::RestartRoutine(*this, resize_, Resize(settings.minLength, settings.maxLengthAndroid));
        if (buttonsParent) {
            Node* buttons = buttonsParent;
            // The buttons wait for switchTime, as long as the bar takes to grow.
            RoutineUtils::RestartRoutine(*this, showButtons_,
                                         RoutineUtils::DelayedSetActive(*buttons, true, settings.switchTime, false));
        }
    }
    if (testButtons) testButtons->SetActive(expanded);
}

Routine SettingsBar::Resize(float from, float to) {
    resizing = true;
    float elapsed = 0;
    // From 170 to 980 in 0.25 s, the width at 0.1 s is 170 + 810 * 0.1 / 0.25 = 494. A switchTime
    // of zero skips the loop and its division.
    while (elapsed < settings.switchTime) {
        SetWidth(from + (to - from) * elapsed / settings.switchTime);
        co_await Wait::NextFrame();
        elapsed += Time::deltaTime;
    }
    // The loop stops short of the full width, so the exact end value is set here.
    SetWidth(to);
    resizing = false;
}

void SettingsBar::OnClickSoundButton() {
    ToggleSoundSetting();
    ShowSoundLook();
}

void SettingsBar::OnClickAchievementButton() { GameManager::OpenAchivementPage(); }
void SettingsBar::OnClickRankingButton() { GameManager::OpenRankingPage(); }
void SettingsBar::OnClickFacebookButton() { GameManager::OpenFacebookPage(); }
void SettingsBar::OnClickInstagramButton() { GameManager::OpenInstagramPage(); }
void SettingsBar::OnClickTwitterButton() { GameManager::OpenTwitterPage(); }
void SettingsBar::OnClickReviewButton() { GameManager::OpenProductPage(); }

void SettingsBar::Vanish(float) {
    Reset();
    // Must follow Reset, which turns the background on; the next enable brings it back.
    if (background_) background_->SetEnabled(false);
    if (settingsButton) settingsButton->Vanish(0, settings.vanishAnimTime);
}

}  // namespace tw
