/*
 * Runs the daily bonus from the calendar cells to the gold popup. OpenCalendar shows the book,
 * which marks past days, claims today's cell if it is due and books the gold at once; what follows
 * is only presentation. The amount stays in takenGold as the sign of an unfinished collect until
 * either CollectRoutine or Close shows it and clears it. A flag reset at each opening keeps those
 * two paths from showing the gold twice.
 */
#include "screens/attendance_book_screen.h"

#include <charconv>

#include "bout/many_gold_effect.h"
#include "core/game_manager.h"
#include "core/routine_utils.h"
#include "engine/image.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/text.h"
#include "engine/time.h"
#include "screens/bonus_button.h"
#include "screens/main_scene.h"
#include "screens/rate_app_screen.h"

namespace tw {

// ---- Day --------------------------------------------------------------------------------

int Day::Gold() const {
    if (!goldText) return -1;
    const std::string& text = goldText->text;
    int gold = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), gold);
    // The whole label must be a number: "50 G" stops parsing early and gives -1, as do an empty
    // label and a negative number.
    if (error != std::errc() || end != text.data() + text.size() || gold < 0) return -1;
    return gold;
}

int Day::Init(bool marked, bool takeNow) {
    // Cells are reused at each opening, so a mark left from the last one is hidden first.
    if (checkImage) checkImage->GetNode().SetActive(false);
    if (!marked) return 0;
    if (checkImage) checkImage->GetNode().SetActive(true);
    if (!takeNow) {
        if (checkImage) checkImage->fillAmount = 1;
        return 0;
    }
    const int gold = Gold();
    if (gold < 0) {
        Log::Error("Attendance: the day label \"", goldText ? goldText->text : "", "\" is not a whole number");
        return 0;
    }
    RoutineUtils::RestartRoutine(*this, check_, CheckAnimation());
    return gold;
}

Routine Day::CheckAnimation() {
    if (!checkImage) co_return;
    float t = 0;
    checkImage->fillAmount = 0;
    // An animateTime of 0 skips the loop, and with it the division, and goes straight to the full
    // mark.
    while (t < animateTime) {
        checkImage->fillAmount = t / animateTime;
        co_await Wait::NextFrame();
        t += Time::deltaTime;
    }
    checkImage->fillAmount = 1;
}

// ---- Calendar ---------------------------------------------------------------------------

std::vector<Day*> AttendanceBook::Days() const {
    std::vector<Day*> days;
    if (!daysParent) return days;
    for (const auto& child : daysParent->Children()) {
        // Children without a Day are skipped, so an index counts day cells in child order, not
        // child nodes.
        if (Day* day = child->GetComponent<Day>()) days.push_back(day);
    }
    return days;
}

void AttendanceBook::Show() {
    GetNode().SetActive(true);
    takenGold = 0;
    const int d = GameManager::AttendanceDayNum();
    const int m = maxAttendanceNum;
    count_ = d;
    const std::vector<Day*> days = Days();
    if (static_cast<int>(days.size()) < m) {
        Log::Error("Attendance: the calendar has ", days.size(), " day cells for ", m, " days");
    }
    if (remainTimeText) remainTimeText->GetNode().SetActive(true);
    // With 2 days counted, a maximum of 7 and today's bonus untaken, cells 0 and 1 are marked,
    // cell 2 is claimed, the rest stay blank and the title reads 3 of 7. Once the bonus is taken,
    // no cell is claimed and takenGold stays 0. Too few cells shorten the loop instead of
    // overrunning the list.
    for (int i = 0; i < m && i < static_cast<int>(days.size()); ++i) {
        int gold = 0;
        if (i < d) {
            gold = days[static_cast<size_t>(i)]->Init(true, false);
        } else if (i == d && !GameManager::TakeTodayBonus()) {
            ++count_;
            // Claiming the final day leaves no next bonus to count down to.
            if (d + 1 == m && remainTimeText) remainTimeText->GetNode().SetActive(false);
            gold = days[static_cast<size_t>(i)]->Init(true, true);
            // The claim is booked with its gold, so a run that ends before the
            // player collects can neither lose the day nor claim it twice.
            GameManager::BookAttendanceDay(gold);
        } else {
            gold = days[static_cast<size_t>(i)]->Init(false, false);
        }
        // Only the cell claimed now can return gold, so this holds today's amount and not a sum.
        if (gold != 0) takenGold = gold;
    }
    if (dailyBonusText) dailyBonusText->text = Concat("DAILY BONUS (", count_, "  ", m, ")");
    RoutineUtils::RestartRoutine(*this, countdown_, CountDownToMidnight(remainTimeText, &remain_, nullptr));
}

void AttendanceBook::OnClickBackButton() { AttendanceBookScreen::Close(); }

// ---- Popup ------------------------------------------------------------------------------

AttendanceBookScreen::~AttendanceBookScreen() { ReleaseInstance(); }

void AttendanceBookScreen::Awake() { ClaimInstance("attendance popup"); }

void AttendanceBookScreen::OnDestroy() { ReleaseInstance(); }

void AttendanceBookScreen::Show() {}

bool AttendanceBookScreen::Active() { return instance && instance->GetNode().ActiveInHierarchy(); }

void AttendanceBookScreen::OpenCalendar() {
    if (!instance) return;
    // A run open since before midnight counts the new day before it pays.
    GameManager::CountNewDayAccess();
    instance->GetNode().SetActive(true);
    if (!instance->attendanceBook) return;
    // Cleared before the collect step starts, or a second opening would never show its gold.
    instance->shownCollected_ = false;
    instance->attendanceBook->Show();
    // Started after the book's Show, because the routine reads the takenGold set there.
    RoutineUtils::RestartRoutine(*instance, instance->collect_, instance->CollectRoutine());
}

bool AttendanceBookScreen::CanNotCancel() {
    return instance && instance->attendanceBook && instance->attendanceBook->TakenGold() != 0;
}

// The day's gold was booked when the calendar opened; closing shows what is
// left of the collect at once instead of refusing.
void AttendanceBookScreen::Close() {
    if (!instance) return;
    if (CanNotCancel()) {
        // The routine is stopped so that it cannot resume after closing. ShowCollected has to come
        // before the clearing, as it reads the amount; if the routine has already shown the gold,
        // the call does nothing.
        RoutineUtils::StopRoutine(*instance, instance->collect_);
        instance->ShowCollected();
        instance->attendanceBook->ClearTakenGold();
    }
    GameManager::UpdateGoldInfo();
    instance->GetNode().SetActive(false);
}

Routine AttendanceBookScreen::CollectRoutine() {
    co_await Wait::Realtime(effectWaitTime);
    // Nothing was claimed at this opening, or the label gave no gold.
    if (attendanceBook->TakenGold() == 0) co_return;
    // No tap is waited for: the first press of the player may be CLOSE.
    ShowCollected();
    co_await Wait::Realtime(2);
    // The amount is held through the two seconds so that CanNotCancel stays true while the gold is
    // being shown.
    attendanceBook->ClearTakenGold();
    GameManager::UpdateGoldInfo();
}

void AttendanceBookScreen::ShowCollected() {
    if (shownCollected_ || !attendanceBook) return;
    shownCollected_ = true;
    AttendanceBook& book = *attendanceBook;
    MainScene::ShowManyGoldEffect(book.TakenGold(), false, false, nullptr);
    // The day and today's flag were booked with the gold when the calendar opened.
    const int days = book.DayCount();
    if (bonusButton) {
        // DayCount includes today's claim, so with a maximum of 7 the button goes away on the
        // seventh claim and shows the remaining time before that.
        if (days < book.maxAttendanceNum) {
            bonusButton->ShowRemainTimeText();
        } else {
            bonusButton->GetNode().SetActive(false);
        }
    }
    // On the shell, which outlives this popup's closing.
    if (days == 2 && ManyGoldEffect::instance && MainScene::instance) {
        RoutineUtils::InvokeDelayed(*MainScene::instance, ManyGoldEffect::instance->GetTotalAnimTime(),
                                    [] { RateAppScreen::Show(); }, true);
    }
}

}  // namespace tw
