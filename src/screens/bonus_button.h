#pragma once
// The title's daily bonus button: while today's bonus is not taken it
// announces it (a sweeping highlight and a scale pulse), afterwards it counts
// down to midnight and turns back to the announcement then. After the last
// day of the calendar it stays hidden.
#include "engine/component.h"
#include "engine/routine.h"
#include "screens/midnight_countdown.h"

namespace tw {

class Node;
class Text;
class UIAnimation;

class BonusButton : public CloneableComponent<BonusButton> {
public:
    struct Settings {
        float moveTime = 0.6f;      // one sweep of the highlight
        float intervalTime = 2.0f;  // from one sweep's start to the next
        int maxAttendanceNum = 7;   // the calendar's days
    };

    BonusButton() = default;
    explicit BonusButton(Settings s) : settings(s) {}
    BonusButton(const BonusButton& other)
        : CloneableComponent(other), settings(other.settings), bonusText(other.bonusText),
          remainTimeText(other.remainTimeText), effectLine(other.effectLine) {}

    Settings settings;
    Node* bonusText = nullptr;
    Text* remainTimeText = nullptr;
    Node* effectLine = nullptr;

    void Awake() override;
    void OnEnable() override;

    void ShowRemainTimeText();
    void ShowBonusText();
    bool ShowsCountdown() const { return showsCountdown_; }
    const RemainTime& Remain() const { return remain_; }

private:
    void OnMidnight();
    UIAnimation* anim_ = nullptr;
    RemainTime remain_;
    RoutineSlot sweep_;
    RoutineSlot countdown_;
    bool showsCountdown_ = false;
};

}  // namespace tw
