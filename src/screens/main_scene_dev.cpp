// The shell's developer handlers for the parts nothing else in the game feeds.
#include "core/game_manager.h"
#include "core/saturating_int.h"
#include "engine/log.h"
#include "screens/achievement_manager.h"
#include "screens/attendance_book_screen.h"
#include "screens/main_scene.h"
#include "ui/top_notification.h"

namespace tw {
namespace {

constexpr int kTestAchieveScore = 5000;

UnlockNotice Notice(CostumeType kind, int number) {
    UnlockNotice notice;
    notice.SetKind(kind);
    notice.SetNumber(number);
    return notice;
}

}  // namespace

// Feeds the banner fixed samples: two unlock notices, then two progress entries built from the
// first two level-complete steps. With fewer than two steps the notices still go out and both
// progress entries are dropped.
void MainScene::OnClickTestNoticeButton() {
    TopNotification* banner = settings.topNotification;
    if (!banner) return;
    banner->ShowUnlock(Notice(CostumeType::Challenge, 2));
    banner->ShowUnlock(Notice(CostumeType::Weapon, 1));
    const AchieveInfoList& levels = AchievementManager::Infos(CostumeUnlockCondition::LevelComplete);
    if (levels->size() < 2) return;
    const float first = static_cast<float>((*levels)[0].value);
    const float second = static_cast<float>((*levels)[1].value);
    AchievementProgress progress;
    progress.SetInfos(levels);
    progress.SetIndex(0);
    // With steps at 12 and 30, the first entry runs from 4 to 12 in the range 0 to 12 and ends
    // full; the second runs from 12 to 21 in the range 12 to 30 and ends halfway.
    progress.SetFromValue(first / 3);
    progress.SetToValue(first);
    progress.SetMinValue(0);
    progress.SetMaxValue(first);
    banner->ShowProgress(progress);
    progress.SetIndex(1);
    progress.SetFromValue(first);
    progress.SetToValue((first + second) / 2);
    progress.SetMinValue(first);
    progress.SetMaxValue(second);
    banner->ShowProgress(progress);
}

void MainScene::OnClickTestAchieveButton() {
    const int before = GameManager::AchieveScore();
    // Repeated presses stop at the int limit, where a plain sum would overflow.
    const int after = SaturatingAdd(before, kTestAchieveScore);
    GameManager::SetAchieveScore(after);
    TopNotification* banner = settings.topNotification;
    Log::Info("Developer: score achievement ", before, " -> ", after);
    // The callback holds its own copy of the banner pointer and tests it there, so without a
    // banner the achievement still advances and only the notice is lost.
    AchievementManager::UpdateAchieveProgress(
        CostumeUnlockCondition::Score, static_cast<float>(before), static_cast<float>(after), 0,
        [banner](const AchievementProgress& progress) {
            if (banner) banner->ShowProgress(progress);
        });
}

void MainScene::OnClickTestAttendanceButton() { AttendanceBookScreen::OpenCalendar(); }

}  // namespace tw
