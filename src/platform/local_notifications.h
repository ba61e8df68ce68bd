#pragma once
// The platform's local-notification service with channels: register a
// channel, send a notification on it for a local date and time, ask the
// status of one, cancel one or all, read the notification that opened the
// app, and hear of one that arrives while the app runs.
//
// On the desktop the scheduled notifications are kept in a file in the data
// folder ("notifications.json"), so they live across runs as on a phone; a
// notification is delivered once the service's clock passes its time (the
// app may be closed then). Which one opened the app comes from the
// configuration or the environment: TW_OPENED_FROM_NOTIFICATION=<id>.
#include <compare>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/call_record.h"

namespace tw {

class LocalNotifications {
public:
    // A local calendar time to the second.
    struct Time {
        int year = 2000, month = 1, day = 1, hour = 0, minute = 0, second = 0;
        constexpr auto operator<=>(const Time&) const = default;
    };
    enum class Importance { Low, Default, High };
    struct Channel {
        std::string id;  // empty: not registered
        std::string name;
        std::string description;
        Importance importance = Importance::Default;
        bool enableVibration = false;
    };
    struct Notification {
        std::string title;
        std::string text;
        Time fireTime;
        std::string smallIcon;
        std::string largeIcon;
        uint32_t color = 0;  // 0xRRGGBB
        std::string intentData;
        bool autoCancel = true;
    };
    enum class Status { Unknown, Scheduled, Delivered };
    struct Entry {
        int id = 0;
        std::string channel;
        Notification notification;
        bool delivered = false;
    };
    struct Config {
        // The service's clock; empty: the computer's local time.
        std::function<Time()> clock;
        // The id of the notification the app was opened from, if any.
        std::optional<int> openedFrom;
    };

    static void Configure(Config config);

    static Channel GetChannel(const std::string& id);
    static void RegisterChannel(const Channel& channel);
    // The new notification's id; 0 when the channel is not registered.
    static int SendNotification(const Notification& notification, const std::string& channelId);
    static Status CheckScheduledNotificationStatus(int id);
    static void CancelNotification(int id);
    static void CancelAllNotifications();
    // The notification the app was opened from (delivered, still known).
    static std::optional<Entry> GetLastNotificationIntent();
    // Runs, between frames, for a notification that arrives while the app runs.
    static void SetOnNotificationReceived(std::function<void(const Entry&)> received);

    // What the service holds now, delivered ones included, by id.
    static std::vector<Entry> Notifications();
    static const CallRecord& Calls();
    // Forgets the loaded state and the configuration (the file stays: the
    // next call reads it again, as a new run would).
    static void Reset();
};

}  // namespace tw
