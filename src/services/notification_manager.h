#pragma once
// The local notification that tells the player the capsule machine's free
// gift is ready again. At start it logs the notification that opened the app
// (cancelling it once delivered), loads the title and text in the device's
// language from the "noti" resource, and registers the game's channel.
// Only the capsule screen schedules and cancels, through
// ScheduleFreeGiftReminders when the player leaves it after the free gift.
#include <string>
#include <string_view>

#include "core/date_time.h"
#include "engine/component.h"
#include "engine/single_instance.h"
#include "platform/local_notifications.h"

namespace tw {

class NotificationManager : public CloneableComponent<NotificationManager>,
                            public SingleInstance<NotificationManager> {
public:
    static constexpr const char* kChannelId = "velliport";
    static constexpr const char* kChannelName = "Velliport";
    static constexpr const char* kChannelDescription = "Velliport Notification";
    // Texts of a language not in the table, and the fallback for a broken line.
    static constexpr int kDefaultLine = 2;

    static NotificationManager* Instance() { return instance; }

    std::string freeGiftTitle;
    std::string freeGiftText;

    static void SendFreeGiftNotification(const DateTime& fireTime);
    static void SendNotification(const std::string& title, const std::string& text, const DateTime& fireTime);
    static void CancelAllNotification();
    // Today at 00:00 plus days, then 08:00 on a weekday or 12:00 on a weekend.
    static DateTime GetMorningNotiTime(int days);
    // The capsule screen's call when the player leaves it after taking the
    // free gift at takenAt: the earlier reminders go, and two come, when
    // the gift is ready again and on the morning two days on.
    static void ScheduleFreeGiftReminders(const DateTime& takenAt);

    // The line of the "noti" resource for a language tag ("de", "zh-Hant").
    static int LineForLanguage(std::string_view languageTag);
    // 0 Monday ... 6 Sunday.
    static int DayOfWeek(const DateTime& date);

    void Awake() override;
    void OnDestroy() override;

    void LoadNotificationTexts();
    void EnsureChannel();
    void LogLastNotificationIntent();
    static void CheckNotificationStatus(int id);
    static void OnNotificationReceived(const LocalNotifications::Entry& entry);

private:
    static void ScheduleNotification(const std::string& title, const std::string& text, const DateTime& fireTime);
};

}  // namespace tw
