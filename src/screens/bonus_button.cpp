#include "screens/bonus_button.h"

#include "core/game_manager.h"
#include "core/routine_utils.h"
#include "engine/node.h"
#include "engine/text.h"
#include "ui/ui_animation.h"

namespace tw {

void BonusButton::Awake() { anim_ = GetComponent<UIAnimation>(); }

void BonusButton::OnEnable() {
    if (GameManager::AttendanceDayNum() >= settings.maxAttendanceNum) {
        GetNode().SetActive(false);  // the calendar is complete
        return;
    }
    if (GameManager::TakeTodayBonus()) {
        ShowRemainTimeText();
    } else {
        ShowBonusText();
    }
}

void BonusButton::ShowBonusText() {
    showsCountdown_ = false;
    RoutineUtils::StopRoutine(*this, countdown_);
    if (bonusText) bonusText->SetActive(true);
    if (remainTimeText) remainTimeText->GetNode().SetActive(false);
    if (effectLine) {
        effectLine->SetActive(true);
        RoutineUtils::RestartRoutine(
            *this, sweep_, GameManager::MoveEffectLine(*effectLine, -50, 50, settings.moveTime, settings.intervalTime));
    }
    if (anim_) anim_->ActivateScaleUpAndDown();
}

void BonusButton::ShowRemainTimeText() {
    showsCountdown_ = true;
    RoutineUtils::StopRoutine(*this, sweep_);
    if (effectLine) effectLine->SetActive(false);
    if (bonusText) bonusText->SetActive(false);
    if (remainTimeText) remainTimeText->GetNode().SetActive(true);
    if (anim_) anim_->StopScaleUpAndDown();
    RoutineUtils::RestartRoutine(*this, countdown_,
                                 CountDownToMidnight(remainTimeText, &remain_, [this] { OnMidnight(); }));
}

// The new day is counted before the button says READY, so a press pays; a
// countdown that ran ahead of the clock counts on to the real midnight.
void BonusButton::OnMidnight() {
    GameManager::CountNewDayAccess();
    if (GameManager::TakeTodayBonus())
        ShowRemainTimeText();
    else
        ShowBonusText();
}

}  // namespace tw
