/*
 * Sends the game's local notifications, with one claimed instance holding the free-gift title and
 * text. Awake looks at the notification behind the launch, fills the two strings, then sets up the
 * channel and the receive callback. The senders are static: the free-gift one reads the strings
 * through the instance, the general one takes them from its caller, and both end in
 * ScheduleNotification. Empty strings are the signal that loading failed, and they stop a reminder
 * there.
 */
#include "services/notification_manager.h"

#include <utility>
#include <vector>

#include "core/game_manager.h"
#include "core/text_split.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "platform/android_bridge.h"

namespace tw {
namespace {

using LN = LocalNotifications;

constexpr uint32_t kRed = 0xFF0000;
constexpr const char* kIntentData = "{\"titlee\": \"Notificationfff 1\", \"datass\": \"20022\"}";

LN::Time ToPlatform(const DateTime& d) { return {d.year, d.month, d.day, d.hour, d.minute, d.second}; }

// Built by appending: replacing in place makes GCC 12 at -O3 warn
// (-Wrestrict, a false positive in libstdc++).
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    // An empty pattern would be found at position 0 again and again without shortening the text,
    // so the loop would never end.
    if (from.empty()) return std::string(text);
    std::string out;
    // The text shrinks from the front, so each position counts from what is left: "a\r\nb" puts
    // "a\n" in out, leaves "b", and the append after the loop adds it.
    for (size_t at = text.find(from); at != std::string_view::npos; at = text.find(from)) {
        out.append(text.substr(0, at)).append(to);
        text.remove_prefix(at + from.size());
    }
    out.append(text);
    return out;
}

// Title and text of a line: columns 1 and 2 (column 0 names the language).
std::optional<std::pair<std::string, std::string>> Columns(const std::vector<std::string_view>& lines, int line) {
    if (line < 0 || line >= static_cast<int>(lines.size())) return std::nullopt;
    const std::vector<std::string_view> cells = SplitText(lines[line], '\t');
    if (cells.size() < 3 || cells[1].empty() || cells[2].empty()) return std::nullopt;
    // The cells are views into the caller's text; copying them lets the result outlive it.
    return std::pair{std::string(cells[1]), std::string(cells[2])};
}

}  // namespace

void NotificationManager::Awake() {
    if (!ClaimInstance("notification manager")) return;
    LogLastNotificationIntent();
    LoadNotificationTexts();
    EnsureChannel();
}

void NotificationManager::OnDestroy() {
    // An instance that does not hold the claim must not remove the callback the claimed one has
    // set.
    if (instance != this) return;
    LN::SetOnNotificationReceived(nullptr);
    ReleaseInstance();
}

int NotificationManager::LineForLanguage(std::string_view tag) {
    static constexpr std::pair<std::string_view, int> kLines[] = {
        {"ko", 1}, {"ja", 3}, {"zh-Hans", 4}, {"zh-Hant", 5}, {"ru", 6}, {"vi", 7}, {"es", 8},
        {"it", 9}, {"id", 10}, {"in", 10}, {"th", 11}, {"tr", 12}, {"pt", 13}, {"fr", 14},
    };
    if (tag == "zh") return 4;
    for (const auto& [language, line] : kLines)
        if (tag == language) return line;
    return kDefaultLine;
}

void NotificationManager::LoadNotificationTexts() {
    // Clearing first means that a failed reload leaves no texts of an earlier language behind.
    freeGiftTitle.clear();
    freeGiftText.clear();
    const std::optional<std::string> resource = Resources::LoadText("noti");
    if (!resource) {
        Log::Error("Notification texts: the resource \"noti\" is missing; no reminder can be scheduled");
        return;
    }
    // A "\r" left at a line's end would stick to its last cell, and would make an empty text look
    // filled to Columns.
    const std::string text = ReplaceAll(*resource, "\r\n", "\n");
    const std::vector<std::string_view> lines = SplitText(text, '\n');
    const std::string language = AndroidBridge::SystemLanguage();
    const int line = LineForLanguage(language);
    auto texts = Columns(lines, line);
    // When the language already uses the default line, a second try would read the same cells, so
    // it goes straight to the error below.
    if (!texts && line != kDefaultLine) {
        Log::Error("Notification texts: line ", line, " (", language, ") lacks a title and a text; line ",
                   kDefaultLine, " serves");
        texts = Columns(lines, kDefaultLine);
    }
    if (!texts) {
        Log::Error("Notification texts: line ", kDefaultLine, " lacks a title and a text; no reminder can be scheduled");
        return;
    }
    freeGiftTitle = std::move(texts->first);
    freeGiftText = std::move(texts->second);
}

void NotificationManager::EnsureChannel() {
    // An empty id is read as "no such channel yet". The callback below is set either way, also
    // when the channel exists from an earlier run.
    if (LN::GetChannel(kChannelId).id.empty()) {
        LN::Channel channel{kChannelId, kChannelName, kChannelDescription, LN::Importance::Default, false};
        LN::RegisterChannel(channel);
        Log::Info("Make and register channel ", channel.name);
    }
    LN::SetOnNotificationReceived(&NotificationManager::OnNotificationReceived);
}

void NotificationManager::LogLastNotificationIntent() {
    const std::optional<LN::Entry> last = LN::GetLastNotificationIntent();
    if (!last) return;
    Log::Info("Last notification IntentData : ", last->id, " ", last->channel, " ", last->notification.text);
    CheckNotificationStatus(last->id);
}

// Only the delivered state changes anything, by cancelling the notification; the other two are
// just logged.
void NotificationManager::CheckNotificationStatus(int id) {
    Log::Info("CheckNotificationStatus ID : ", id);
    switch (LN::CheckScheduledNotificationStatus(id)) {
        case LN::Status::Scheduled: Log::Info("noti status : not yet"); break;
        case LN::Status::Delivered:
            LN::CancelNotification(id);
            Log::Info("noti status : delivered");
            break;
        case LN::Status::Unknown: Log::Info("noti status : unknown"); break;
    }
}

void NotificationManager::OnNotificationReceived(const LN::Entry& e) {
    Log::Info("Notification received : ", e.id, "\n", "\n Notification received: ", "\n .Title: ", e.notification.title,
              "\n .Body: ", e.notification.text, "\n .Channel: ", e.channel);
}

// The common end of both senders. The fire time is passed on as given, with no check against the
// present.
void NotificationManager::ScheduleNotification(const std::string& title, const std::string& text,
                                               const DateTime& fireTime) {
    // Texts that could not be loaded schedule nothing rather than an empty notice.
    if (title.empty() || text.empty()) {
        Log::Warning("Notification at ", fireTime.ToString(), " not scheduled: it has no title or text");
        return;
    }
    LN::Notification n;
    n.title = title;
    n.text = text;
    n.fireTime = ToPlatform(fireTime);
    n.smallIcon = "small_icon";
    n.largeIcon = "large_gacha";
    n.color = kRed;
    n.intentData = kIntentData;
    n.autoCancel = true;
    LN::SendNotification(n, kChannelId);
}

void NotificationManager::SendFreeGiftNotification(const DateTime& fireTime) {
    // Without an instance there are no strings to read. SendNotification needs no such check, as
    // its texts come from the caller.
    if (!instance) {
        Log::Warning("Free-gift reminder not scheduled: no notification manager");
        return;
    }
    ScheduleNotification(instance->freeGiftTitle, instance->freeGiftText, fireTime);
}

void NotificationManager::SendNotification(const std::string& title, const std::string& text,
                                           const DateTime& fireTime) {
    ScheduleNotification(title, text, fireTime);
}

void NotificationManager::CancelAllNotification() { LN::CancelAllNotifications(); }

int NotificationManager::DayOfWeek(const DateTime& date) {
    // 0001-01-01 was a Monday.
    return static_cast<int>((date.ToSeconds() / 86400) % 7);
}

DateTime NotificationManager::GetMorningNotiTime(int days) {
    const DateTime now = GameManager::Now();
    // Adding seconds to midnight lets the date carry over a month's end: 30 January plus 2 days is
    // 1 February. The product is widened to 64 bits before multiplying.
    const DateTime day = DateTime{now.year, now.month, now.day, 0, 0, 0} + TimeSpan{int64_t{days} * 86400};
    // The day judged is the target, not today: called on a Thursday with 2, it finds Saturday and
    // returns 12:00.
    const bool weekend = DayOfWeek(day) >= 5;
    return day + TimeSpan::FromHours(weekend ? 12 : 8);
}

void NotificationManager::ScheduleFreeGiftReminders(const DateTime& takenAt) {
    // Must come before the two sends, or it would cancel them as well. It clears every
    // notification, including those sent through SendNotification.
    CancelAllNotification();
    SendFreeGiftNotification(takenAt + TimeSpan::FromHours(GameManager::kFreeGiftWaitHours));
    // Counted from the present day, whereas the first reminder counts from takenAt.
    SendFreeGiftNotification(GetMorningNotiTime(2));
}

}  // namespace tw
