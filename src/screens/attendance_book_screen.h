#pragma once
// The daily attendance bonus: a calendar of a fixed number of days; each new
// day the player claims the next day's gold, shown with the gold reward
// popup. The title's bonus button and the developer controls open the
// calendar (OpenCalendar); Show has no effect.
#include <vector>

#include "core/single_instance.h"
#include "engine/component.h"
#include "engine/routine.h"
#include "screens/midnight_countdown.h"

namespace tw {

class BonusButton;
class Image;
class Node;
class Text;

// One day of the calendar: its gold, written on its label, and the mark of a
// claimed day.
class Day : public CloneableComponent<Day> {
public:
    Day() = default;
    Day(const Day& other)
        : CloneableComponent(other), checkImage(other.checkImage), goldText(other.goldText),
          animateTime(other.animateTime) {}

    Image* checkImage = nullptr;
    Text* goldText = nullptr;
    float animateTime = 0.4f;

    // Marks the cell (and, taken now, fills the mark in); the gold the day
    // grants when taken now, 0 otherwise. The caller books it.
    int Init(bool marked, bool takeNow);
    // The number written on the label; -1 when it is not a whole number.
    int Gold() const;

private:
    Routine CheckAnimation();
    RoutineSlot check_;
};

class AttendanceBook : public CloneableComponent<AttendanceBook> {
public:
    AttendanceBook() = default;
    AttendanceBook(const AttendanceBook& other)
        : CloneableComponent(other), daysParent(other.daysParent), maxAttendanceNum(other.maxAttendanceNum),
          dailyBonusText(other.dailyBonusText), remainTimeText(other.remainTimeText) {}

    Node* daysParent = nullptr;
    int maxAttendanceNum = 7;
    Text* dailyBonusText = nullptr;
    Text* remainTimeText = nullptr;

    // Builds the calendar and claims today's day when it is due.
    void Show();
    void OnClickBackButton();

    int TakenGold() const { return takenGold; }
    void ClearTakenGold() { takenGold = 0; }
    // The day count after this opening (today's claim included).
    int DayCount() const { return count_; }
    const RemainTime& Remain() const { return remain_; }

private:
    std::vector<Day*> Days() const;

    int takenGold = 0;
    int count_ = 0;
    RemainTime remain_;
    RoutineSlot countdown_;
};

class AttendanceBookScreen : public CloneableComponent<AttendanceBookScreen>,
                             public SingleInstance<AttendanceBookScreen> {
public:
    AttendanceBookScreen() = default;
    AttendanceBookScreen(const AttendanceBookScreen& other)
        : CloneableComponent(other), attendanceBook(other.attendanceBook), bonusButton(other.bonusButton),
          effectWaitTime(other.effectWaitTime) {}
    ~AttendanceBookScreen() override;

    AttendanceBook* attendanceBook = nullptr;
    BonusButton* bonusButton = nullptr;  // the title's
    float effectWaitTime = 0.6f;

    void Awake() override;
    void OnDestroy() override;

    // Has no effect.
    static void Show();
    // Opens the popup, runs the calendar and starts the collect step.
    static void OpenCalendar();
    // Closes; a day's gold still being collected is shown collected first.
    static void Close();
    // A day's gold is still being collected.
    static bool CanNotCancel();
    static bool Active();

private:
    Routine CollectRoutine();
    // The gold popup, the bonus button's countdown and the rating prompt of
    // today's claim, once an opening.
    void ShowCollected();
    RoutineSlot collect_;
    bool shownCollected_ = false;
};

}  // namespace tw
