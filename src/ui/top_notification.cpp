/*
 * Works through a queue of notices with one coroutine that fills in the content, slides the banner
 * in, starts a show routine and waits until that routine lowers its flag. ShowUnlock and
 * ShowProgress wrap their record and hand it to Enqueue, which starts the runner if none is
 * active. Slides count real time and shows count game time, so at time scale 0 a notice stays in
 * place.
 */
#include "ui/top_notification.h"

#include <algorithm>
#include <cmath>

#include "engine/image.h"
#include "engine/layout_rebuilder.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/rect_transform.h"
#include "engine/text.h"
#include "engine/time.h"

namespace tw {
namespace {

// The share is measured from MinValue, not from 0: with a row from 20 to 60, a value of 30 gives
// 0.25. The negated test also catches a negative or NaN span before the division.
float Fraction(float value, const AchievementProgress& record) {
    const float span = record.MaxValue() - record.MinValue();
    if (!(span > 0)) return 1;  // a row without a span is reached as soon as it shows
    return (value - record.MinValue()) / span;
}

std::string Whole(float value) { return std::to_string(static_cast<long long>(std::lround(value))); }

}  // namespace

// The copy constructor leaves out the rectangle and the queue, so a clone looks up its own
// transform here and starts with no notices.
void TopNotification::Awake() {
    rect = &GetNode().Transform();
    queue.clear();
}

float TopNotification::PosY() const { return rect ? rect->anchoredPosition.y : 0; }

void TopNotification::SetPosY(float y) {
    if (rect) rect->anchoredPosition.y = y;
}

void TopNotification::ShowUnlock(const UnlockNotice& notice) {
    TopNotificationItem item;
    item.Kind = TopNotificationKind::Unlock;
    item.UnlockInfo = notice;
    Enqueue(std::move(item));
}

void TopNotification::ShowProgress(const AchievementProgress& record) {
    TopNotificationItem item;
    item.Kind = TopNotificationKind::Progress;
    item.ProgressInfo = record;
    Enqueue(std::move(item));
}

void TopNotification::Enqueue(TopNotificationItem item) {
    GetNode().SetActive(true);
    queue.push_back(std::move(item));
    // A running runner picks the new item up from the queue; a second one would move the same
    // banner at the same time.
    if (!running) StartRoutine(NotificationRunner());
}

Routine TopNotification::NotificationRunner() {
    running = true;
    SetPosY(settings.startPosY);
    while (!queue.empty()) {
        // The copy lives across the waits below while more notices may be queued. Once it is
        // popped, front() is the next notice, which the sameList test relies on.
        const TopNotificationItem item = queue.front();
        queue.pop_front();
        const bool isProgress = item.Kind == TopNotificationKind::Progress && item.ProgressInfo;
        if (isProgress) {
            ShowProgressContent(*item.ProgressInfo);
        } else if (item.UnlockInfo) {
            ShowUnlockContent(*item.UnlockInfo);
        }
        // The banner is still exactly at endPosY when the previous notice belonged to the same
        // list, so no slide is needed. The exact comparison works because Slide finishes by
        // setting its target value.
        if (PosY() != settings.endPosY) co_await Slide(settings.startPosY, settings.endPosY);
        if (isProgress) {
            StartRoutine(ProgressGaugeRoutine(*item.ProgressInfo));
            // The show routine must raise its flag before its first wait, since a flag still down
            // would end this wait at once and slide the banner out.
            co_await Wait::While([this] { return progressShowing; });
        } else {
            StartRoutine(UnlockShowRoutine());
            co_await Wait::While([this] { return unlockShowing; });
        }
        // Progress of one achievement follows on in place.
        const bool sameList = isProgress && !queue.empty() && queue.front().Kind == TopNotificationKind::Progress &&
                              queue.front().ProgressInfo &&
                              queue.front().ProgressInfo->Infos() == item.ProgressInfo->Infos();
        if (!sameList) {
            // A notice queued during this slide is still shown, because the loop tests the queue
            // again afterwards.
            co_await Slide(settings.endPosY, settings.startPosY);
            SetPosY(settings.startPosY);
        }
    }
    // No wait lies between the empty-queue test and this line, so no notice can be queued to a
    // runner that is about to end.
    running = false;
    unlockShowing = false;
    SetPosY(settings.startPosY);
}

Routine TopNotification::Slide(float from, float to) {
    const double start = Time::realtimeSinceStartup;
    for (;;) {
        // With the default settings, 0.15 s into a slide in gives t = 0.5 and y = 220 - 330 * 0.5
        // = 55. A moveTime of 0 or less jumps straight to the end.
        const float t = settings.moveTime > 0
                            ? static_cast<float>((Time::realtimeSinceStartup - start) / settings.moveTime)
                            : 1.f;
        if (t >= 1) break;
        SetPosY(from + (to - from) * t);
        co_await Wait::NextFrame();
    }
    SetPosY(to);
}

Routine TopNotification::UnlockShowRoutine() {
    unlockShowing = true;
    // An unlock stays for at least one second, even if showTime is 0.
    co_await Wait::Seconds(std::max(1.f, settings.showTime));
    unlockShowing = false;
}

// The record is taken by value so that the coroutine keeps its own copy across its waits.
Routine TopNotification::ProgressGaugeRoutine(AchievementProgress record) {
    progressShowing = true;
    const float startFill = Fraction(record.FromValue(), record);
    // Only the gauge is capped: a ToValue of 12 with a MaxValue of 10 fills it completely while
    // the text reads 12/10.
    const float endFill = std::min(Fraction(record.ToValue(), record), 1.f);
    // The filling is centred in the show time: with 2.5 s and 1.2 s it runs from 0.65 s to 1.85 s,
    // and the gauge rests before and after.
    const float fillFrom = (settings.showTime - settings.showProgressTime) / 2;
    const float fillTo = fillFrom + settings.showProgressTime;
    float elapsed = 0;
    SetGauge(record, startFill, record.FromValue());
    while (elapsed < settings.showTime) {
        co_await Wait::NextFrame();
        elapsed += Time::deltaTime;
        const float t = settings.showProgressTime > 0
                            ? std::clamp((elapsed - fillFrom) / settings.showProgressTime, 0.f, 1.f)
                            : (elapsed >= fillTo ? 1.f : 0.f);
        SetGauge(record, startFill + (endFill - startFill) * t,
                 record.FromValue() + (record.ToValue() - record.FromValue()) * t);
    }
    // Sets the exact end values, which the loop may not have reached when showTime is shorter than
    // showProgressTime.
    SetGauge(record, endFill, record.ToValue());
    progressShowing = false;
}

void TopNotification::SetGauge(const AchievementProgress& record, float fill, float value) {
    if (gauge) gauge->fillAmount = fill;
    if (progressText) progressText->text = Whole(value) + "/" + Whole(record.MaxValue());
}

const Sprite* TopNotification::Icon(CostumeType kind, int id) const {
    return settings.iconOf ? settings.iconOf(kind, id) : nullptr;
}

// An icon that cannot be found is left out rather than drawn as a blank box.
void TopNotification::SetIcon(Image* image, const Sprite* sprite) {
    if (!image) return;
    image->sprite = sprite;
    image->SetEnabled(sprite != nullptr);
}

void TopNotification::ShowUnlockContent(const UnlockNotice& notice) {
    if (unlock) unlock->SetActive(true);
    if (progress) progress->SetActive(false);
    SetIcon(unlockIcon, Icon(notice.Kind(), notice.Number()));
    if (unlockText) {
        const bool challenge = notice.Kind() == CostumeType::Challenge;
        unlockText->text = challenge ? ChallengeOpenString : CostumeUnlockString;
        unlockText->fontSize = challenge ? settings.challengeOpenFontSize : settings.costumeUnlockFontSize;
    }
    // Runs after the text and font size are set, since both can change the size the layout has to
    // fit.
    if (unlock) LayoutRebuilder::ForceRebuild(*unlock);
}

void TopNotification::ShowProgressContent(const AchievementProgress& record) {
    if (progress) progress->SetActive(true);
    if (unlock) unlock->SetActive(false);
    const auto& infos = record.Infos();
    // Index names the row being worked towards and the row before it is the reward already passed.
    // At index 0 there is no such row, so the prev node is hidden; an index outside the list hides
    // the next icon but still shows the gauge.
    const int index = record.Index();
    const auto rowAt = [&infos](int i) -> const AchieveInfo* {
        if (!infos || i < 0 || i >= static_cast<int>(infos->size())) return nullptr;
        return &(*infos)[static_cast<size_t>(i)];
    };
    const AchieveInfo* before = rowAt(index - 1);
    if (prev) prev->SetActive(before != nullptr);
    if (before) SetIcon(prevIcon, Icon(before->costumeType, before->costumeId));
    const AchieveInfo* next = rowAt(index);
    if (!next) Log::Warning("TopNotification: progress row ", index, " is not in its list");
    SetIcon(nextIcon, next ? Icon(next->costumeType, next->costumeId) : nullptr);
    // Sets the starting fill before the banner slides in, so it does not arrive with the previous
    // notice's gauge.
    SetGauge(record, Fraction(record.FromValue(), record), record.FromValue());
}

}  // namespace tw
