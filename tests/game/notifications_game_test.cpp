// The free-gift reminders in the whole game: the two times scheduled when
// the gift is taken, their replacement, their life across runs, the
// channel registered once, and the app opened from a delivered reminder.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/game_manager.h"
#include "engine/files.h"
#include "engine/log.h"
#include "platform/local_notifications.h"
#include "services/notification_manager.h"
#include "support/game_harness.h"

namespace tw {
namespace {

using test::GameHarness;
using LN = LocalNotifications;

// Sets the clock before the harness is constructed, so the game boots at the given time; the other
// options keep their defaults.
GameHarness::Options At(DateTime now) {
    GameHarness::Options o;
    o.now = now;
    return o;
}

// Rebuilds each stored fire time as a DateTime, so a whole schedule can be compared with ==
// against a literal list. The store's order is kept, so a test using this also pins which reminder
// comes first.
std::vector<DateTime> FireTimes() {
    std::vector<DateTime> times;
    for (const LN::Entry& e : LN::Notifications()) {
        const LN::Time& t = e.notification.fireTime;
        times.push_back({t.year, t.month, t.day, t.hour, t.minute, t.second});
    }
    return times;
}

// The first reminder is the taken time plus six hours, seconds included: 23:59:30 on 2 June gives
// 05:59:30 on 3 June. The second ignores the time of day and falls two calendar days on, at 12:00
// if that day is a Saturday or Sunday and at 08:00 otherwise. So Friday 31 May gives Sunday at
// noon, and Monday 00:30 gives Wednesday at 08:00. The cases also cross a month end and a year
// end.
TEST(NotificationsGame, TheGiftsTwoRemindersComeWhenItIsReadyAndOnTheMorningTwoDaysOn) {
    struct Case {
        const char* name;
        DateTime taken;
        DateTime ready, morning;
    };
    const Case cases[] = {
        {"Thursday 21:00", {2024, 5, 30, 21, 0, 0}, {2024, 5, 31, 3, 0, 0}, {2024, 6, 1, 12, 0, 0}},
        {"Friday 10:00", {2024, 5, 31, 10, 0, 0}, {2024, 5, 31, 16, 0, 0}, {2024, 6, 2, 12, 0, 0}},
        {"Sunday 23:59", {2024, 6, 2, 23, 59, 30}, {2024, 6, 3, 5, 59, 30}, {2024, 6, 4, 8, 0, 0}},
        {"Monday 00:30", {2024, 6, 3, 0, 30, 0}, {2024, 6, 3, 6, 30, 0}, {2024, 6, 5, 8, 0, 0}},
        {"New Year's Eve", {2024, 12, 31, 20, 0, 0}, {2025, 1, 1, 2, 0, 0}, {2025, 1, 2, 8, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameHarness game(At(c.taken));
        game.Frame();
        NotificationManager::ScheduleFreeGiftReminders(GameManager::Now());
        EXPECT_EQ(FireTimes(), (std::vector<DateTime>{c.ready, c.morning}));
    }
}

TEST(NotificationsGame, EachReminderCarriesTheGamesLookOnItsChannel) {
    GameHarness game(At({2024, 5, 30, 21, 0, 0}));
    game.Frame();
    EXPECT_EQ(LN::GetChannel("velliport").name, "Velliport");
    NotificationManager::ScheduleFreeGiftReminders(GameManager::Now());
    const std::vector<LN::Entry> sent = LN::Notifications();
    // Must be an ASSERT: sent[0] below would be out of bounds on an empty list.
    ASSERT_EQ(sent.size(), 2u);
    const LN::Entry& e = sent[0];
    EXPECT_EQ(e.channel, "velliport");
    EXPECT_EQ(e.notification.title, "Free gift ready!");
    EXPECT_EQ(e.notification.smallIcon, "small_icon");
    EXPECT_EQ(e.notification.largeIcon, "large_gacha");
    EXPECT_EQ(e.notification.color, 0xFF0000u);
    // Compared character for character, so the odd spelling of the keys is part of what the test
    // holds fixed.
    EXPECT_EQ(e.notification.intentData, "{\"titlee\": \"Notificationfff 1\", \"datass\": \"20022\"}");
    EXPECT_TRUE(e.notification.autoCancel);
}

TEST(NotificationsGame, TakingTheGiftAgainReplacesTheRemindersWhichOutliveTheRun) {
    GameHarness game(At({2024, 5, 30, 21, 0, 0}));
    game.Frame();
    NotificationManager::ScheduleFreeGiftReminders(GameManager::Now());
    // An hour past the first reminder's 03:00, so the second call has to replace one reminder
    // already due and one still pending. 04:00 plus six hours gives 10:00, and two days on is
    // Sunday 2 June at noon.
    game.SetNow({2024, 5, 31, 4, 0, 0});
    NotificationManager::ScheduleFreeGiftReminders(GameManager::Now());
    const std::vector<DateTime> expected{{2024, 5, 31, 10, 0, 0}, {2024, 6, 2, 12, 0, 0}};
    EXPECT_EQ(FireTimes(), expected);
    // Opened after the first run has booted, so a registration line found here could only come
    // from the restart.
    Log::Capture log;
    game.Restart();
    game.Frame();
    EXPECT_EQ(FireTimes(), expected) << "kept by the service across runs";
    EXPECT_FALSE(log.Contains("Make and register channel")) << "the channel is registered once";
}

TEST(NotificationsGame, OpeningFromADeliveredReminderCancelsIt) {
    GameHarness game(At({2024, 5, 30, 21, 0, 0}));
    game.Frame();
    NotificationManager::ScheduleFreeGiftReminders(GameManager::Now());
    // Read before the restart, since the entry is expected to be gone afterwards; at() throws if
    // nothing was scheduled.
    const int first = LN::Notifications().at(0).id;
    // The first has fired by the next morning; the app opens from it.
    game.SetNow({2024, 5, 31, 7, 0, 0});
    // Has to come before Restart(), which begins the run that is opened from the reminder.
    game.OpenNextFromNotification(first);
    Log::Capture log;
    game.Restart();
    game.Frame();
    EXPECT_TRUE(log.Contains(Concat("Last notification IntentData : ", first, " velliport Your free capsule")))
        << log.Text();
    EXPECT_TRUE(log.Contains("noti status : delivered"));
    // Only the opened reminder goes; the one for Saturday noon is still scheduled.
    EXPECT_EQ(FireTimes(), (std::vector<DateTime>{{2024, 6, 1, 12, 0, 0}}));
}

TEST(NotificationsGame, AReminderArrivingWhileTheGameRunsIsLogged) {
    GameHarness game(At({2024, 5, 31, 9, 0, 0}));
    game.Frame();
    // Due 30 seconds after the game's clock, so the first 1.5 seconds of frames must log nothing;
    // the clock is then moved to 30 seconds past the due time.
    NotificationManager::SendFreeGiftNotification({2024, 5, 31, 9, 0, 30});
    Log::Capture log;
    game.Seconds(1.5f);
    EXPECT_FALSE(log.Contains("Notification received"));
    game.SetNow({2024, 5, 31, 9, 1, 0});
    game.Seconds(1.5f);
    EXPECT_TRUE(log.Contains("Notification received : ")) << log.Text();
    EXPECT_TRUE(log.Contains(".Title: Free gift ready!"));
}

TEST(NotificationsGame, ADamagedStoreIsSetAsideAndTheServiceStartsAfresh) {
    // Three kinds of damage: text that doesn't parse, an object with no notifications list, and
    // valid JSON that isn't an object. Parsing without an error is therefore not enough for a
    // store to be accepted.
    for (const char* damage : {"{not json", "{\"nextId\": 3}", "[1, 2, 3]"}) {
        SCOPED_TRACE(damage);
        GameHarness game(At({2024, 5, 30, 21, 0, 0}));
        game.Frame();
        NotificationManager::ScheduleFreeGiftReminders(GameManager::Now());
        const std::string store = game.DataFolder() + "/notifications.json";
        // The temporary stream closes at the end of this statement, so the damaged text is on disk
        // before the restart reads it.
        std::ofstream(store, std::ios::trunc) << damage;
        Log::Capture log;
        game.Restart();
        game.Frame();
        EXPECT_TRUE(log.Contains("is damaged")) << log.Text();
        EXPECT_TRUE(std::filesystem::exists(store + ".damaged")) << "kept, not lost";
        EXPECT_EQ(LN::GetChannel("velliport").name, "Velliport") << "registered again";
        NotificationManager::ScheduleFreeGiftReminders(GameManager::Now());
        EXPECT_EQ(LN::Notifications().size(), 2u);
    }
}

// In both cases numbering passes the largest int and must go on from 1, skipping ids in use. With
// nextId at the top, the first send takes it, then 1 and 2 belong to the two reminders, so 3
// follows. With a stored id at the top, nextId 3 is not simply used: the first send gets 1, 2 is
// still held by the second reminder, and 3 comes next.
TEST(NotificationsGame, IdsNearTheTopOfTheRangeStayPositiveAndUnique) {
    constexpr int kTop = std::numeric_limits<int>::max();
    struct Case {
        const char* name;
        int nextId;
        int firstId;  // stored over the first reminder's id
        std::vector<int> sent;  // ids of the next two notifications
    };
    const Case cases[] = {
        {"the next id at the top", kTop, 1, {kTop, 3}},
        {"a stored id at the top", 3, kTop, {1, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameHarness game(At({2024, 5, 30, 21, 0, 0}));
        game.Frame();
        NotificationManager::ScheduleFreeGiftReminders(GameManager::Now());
        const std::string store = game.DataFolder() + "/notifications.json";
        nlohmann::json j = nlohmann::json::parse(Files::ReadAll(store).value_or("{}"));
        // The edits are made on the store the game itself wrote, so everything but these two ids
        // stays as the service saved it.
        j["nextId"] = c.nextId;
        j["notifications"][0]["id"] = c.firstId;
        std::ofstream(store, std::ios::trunc) << j.dump();
        game.Restart();
        game.Frame();
        LN::Notification later;
        later.title = "later";
        std::vector<int> sent;
        for (int i = 0; i < 2; ++i) sent.push_back(LN::SendNotification(later, "velliport"));
        EXPECT_EQ(sent, c.sent);
        std::vector<int> ids;
        for (const LN::Entry& e : LN::Notifications()) ids.push_back(e.id);
        // adjacent_find compares only neighbours, so duplicates must be brought together by
        // sorting first.
        std::sort(ids.begin(), ids.end());
        EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end()) << "every id once";
    }
}

}  // namespace
}  // namespace tw
