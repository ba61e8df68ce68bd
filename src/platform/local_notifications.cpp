/*
 * Keeps notification channels and notifications in one process-wide state and mirrors it as JSON
 * in the data folder. The calls that read or change them start with Load, which reads the file
 * once, and those that change them write the whole file again. Delivery is a comparison of fire
 * times with the clock, made after loading, on sending, on a status query and by a check that
 * reposts itself on the callback queue. The listener is told through the same queue, and a
 * generation number lets Reset void what is still queued.
 */
#include "platform/local_notifications.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/files.h"
#include "engine/log.h"
#include "platform/callback_queue.h"

namespace tw {
namespace {

using json = nlohmann::json;
using LN = LocalNotifications;

// How often a running app looks for notifications that came due.
constexpr double kDeliveryCheckSeconds = 1;

struct Service {
    LN::Config config;
    // Set before the file is read, so a missing or damaged store is not tried again until Reset.
    bool loaded = false;
    std::vector<LN::Channel> channels;
    std::vector<LN::Entry> entries;
    // The id TakeId tries first; it is stored too, so the id of a cancelled notification is not
    // handed out again at once in the next run.
    int nextId = 1;
    std::function<void(const LN::Entry&)> received;
    // True once the repeating check is posted, so one generation never runs two of them.
    bool checking = false;
    // Queued callbacks carry the value they were posted under and do nothing once it differs.
    uint64_t generation = 0;
};

Service& TheService() {
    static Service s;
    return s;
}

CallRecord& Record() {
    static CallRecord record("Notifications");
    return record;
}

std::string StorePath() { return (std::filesystem::path(Files::DataFolder()) / "notifications.json").string(); }

// A configured clock takes precedence over the computer's. The C library counts years from 1900
// and months from 0, so a tm_year of 124 and a tm_mon of 0 become 2024 and 1.
LN::Time Now() {
    const Service& s = TheService();
    if (s.config.clock) return s.config.clock();
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

json TimeJson(const LN::Time& t) { return {t.year, t.month, t.day, t.hour, t.minute, t.second}; }

// Expects the order TimeJson writes. Anything but an array of six throws a json exception, which
// Load treats as a damaged store.
LN::Time TimeFrom(const json& j) {
    LN::Time t;
    if (!j.is_array() || j.size() != 6) throw json::type_error::create(302, "a time is six numbers", &j);
    t = {j[0].get<int>(), j[1].get<int>(), j[2].get<int>(), j[3].get<int>(), j[4].get<int>(), j[5].get<int>()};
    return t;
}

// Writes the complete state each time. The keys must match those Load reads with at(): a missing
// one throws there, and the whole store is set aside.
void Save() {
    const Service& s = TheService();
    json channels = json::array();
    for (const LN::Channel& c : s.channels)
        channels.push_back({{"id", c.id}, {"name", c.name}, {"description", c.description},
                            {"importance", static_cast<int>(c.importance)}, {"vibration", c.enableVibration}});
    json entries = json::array();
    for (const LN::Entry& e : s.entries) {
        const LN::Notification& n = e.notification;
        entries.push_back({{"id", e.id}, {"channel", e.channel}, {"title", n.title}, {"text", n.text},
                           {"fireTime", TimeJson(n.fireTime)}, {"smallIcon", n.smallIcon}, {"largeIcon", n.largeIcon},
                           {"color", n.color}, {"intentData", n.intentData}, {"autoCancel", n.autoCancel},
                           {"delivered", e.delivered}});
    }
    const json store = {{"nextId", s.nextId}, {"channels", channels}, {"notifications", entries}};
    // A failed write is only logged. The state in memory stays as it is, and the next Save writes
    // all of it again.
    if (!Files::WriteAllAtomic(StorePath(), store.dump(1))) Log::Error("Notifications: the store could not be written");
}

// Notifications whose time has come are delivered; true when any was.
bool DeliverDue(bool running) {
    Service& s = TheService();
    const LN::Time now = Now();
    bool any = false;
    for (LN::Entry& e : s.entries) {
        // Times compare field by field from the year down, and an equal time counts as due: at
        // 10:00:00 an entry for 10:00:00 is delivered, one for 10:00:01 waits.
        if (e.delivered || e.notification.fireTime > now) continue;
        e.delivered = true;
        any = true;
        Record().Add(Concat("Delivered ", e.id));
        // Load passes false, so entries that came due while the app was closed are marked without
        // a callback.
        if (running && s.received) {
            // The callback gets its own copy, as the list may grow or lose this entry before the
            // queue runs it.
            const LN::Entry copy = e;
            CallbackQueue::Post([copy, generation = s.generation] {
                // The listener is looked up when the callback runs, so one set in the meantime is
                // the one called.
                if (TheService().generation == generation && TheService().received) TheService().received(copy);
            });
        }
    }
    return any;
}

void Load() {
    Service& s = TheService();
    if (s.loaded) return;
    s.loaded = true;
    const std::optional<std::string> text = Files::ReadAll(StorePath());
    if (!text) return;
    try {
        const json store = json::parse(*text);
        s.nextId = std::max(1, store.at("nextId").get<int>());
        // An importance outside the enum is brought to its nearest end, so a stored 7 is read as
        // High.
        for (const json& c : store.at("channels"))
            s.channels.push_back({c.at("id").get<std::string>(), c.at("name").get<std::string>(),
                                  c.at("description").get<std::string>(),
                                  static_cast<LN::Importance>(std::clamp(c.at("importance").get<int>(), 0, 2)),
                                  c.at("vibration").get<bool>()});
        for (const json& j : store.at("notifications")) {
            LN::Entry e;
            e.id = j.at("id").get<int>();
            e.channel = j.at("channel").get<std::string>();
            LN::Notification& n = e.notification;
            n.title = j.at("title").get<std::string>();
            n.text = j.at("text").get<std::string>();
            n.fireTime = TimeFrom(j.at("fireTime"));
            n.smallIcon = j.at("smallIcon").get<std::string>();
            n.largeIcon = j.at("largeIcon").get<std::string>();
            n.color = j.at("color").get<uint32_t>();
            n.intentData = j.at("intentData").get<std::string>();
            n.autoCancel = j.at("autoCancel").get<bool>();
            e.delivered = j.at("delivered").get<bool>();
            // Keeps the counter above every stored id: with nextId 3 and a stored id 7 it becomes
            // 8. At the top of the int range it stays put, since adding one would overflow.
            if (e.id >= s.nextId) s.nextId = e.id < std::numeric_limits<int>::max() ? e.id + 1 : e.id;
            s.entries.push_back(std::move(e));
        }
    } catch (const json::exception& e) {
        // A damaged store is set aside, not lost, and the service starts empty.
        Log::Error("Notifications: ", StorePath(), " is damaged (", e.what(), "); kept as .damaged, starting empty");
        std::error_code ec;
        std::filesystem::rename(StorePath(), StorePath() + ".damaged", ec);
        // The exception may come halfway through, so what was already read is dropped as well.
        s.channels.clear();
        s.entries.clear();
        s.nextId = 1;
        return;
    }
    // Those that came due while the app was closed were delivered then.
    if (DeliverDue(false)) Save();
}

// Ids stay positive and unique. Once the count has reached the top of the
// range, the lowest id no stored notification holds is taken.
int TakeId(Service& s) {
    const auto used = [&s](int id) {
        return std::any_of(s.entries.begin(), s.entries.end(), [id](const LN::Entry& e) { return e.id == id; });
    };
    // With ids 1, 2 and the highest int held and the counter at the top, the search from 1 returns
    // 3 and the counter goes on from 4.
    int id = s.nextId;
    if (id < 1 || used(id)) {
        id = 1;
        while (used(id)) ++id;  // fewer entries than ids: ends well before the top
    }
    s.nextId = id < std::numeric_limits<int>::max() ? id + 1 : id;
    return id;
}

// Posts itself again whether or not anything was due, and ends only when the generation has moved
// on. The file is written only after a delivery, so idle checks cost no write.
void CheckLoop(uint64_t generation) {
    Service& s = TheService();
    if (s.generation != generation) return;
    if (DeliverDue(true)) Save();
    CallbackQueue::Post([generation] { CheckLoop(generation); }, kDeliveryCheckSeconds);
}

void StartChecking() {
    Service& s = TheService();
    if (s.checking) return;
    s.checking = true;
    const uint64_t generation = s.generation;
    CallbackQueue::Post([generation] { CheckLoop(generation); }, kDeliveryCheckSeconds);
}

std::optional<int> OpenedFromEnvironment() {
    const char* v = std::getenv("TW_OPENED_FROM_NOTIFICATION");
    if (!v || !*v) return std::nullopt;
    int id = 0;
    const std::string_view text = v;
    // The whole text has to be a number: "12" gives 12, while "12a" stops early and is ignored
    // with a warning.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), id);
    if (ec != std::errc() || end != text.data() + text.size()) {
        Log::Warning("TW_OPENED_FROM_NOTIFICATION=\"", text, "\" is not a notification id; ignored");
        return std::nullopt;
    }
    return id;
}

}  // namespace

void LN::Configure(Config config) { TheService().config = std::move(config); }

LN::Channel LN::GetChannel(const std::string& id) {
    Load();
    for (const Channel& c : TheService().channels)
        if (c.id == id) return c;
    return {};
}

void LN::RegisterChannel(const Channel& channel) {
    Load();
    Record().Add(Concat("RegisterChannel ", channel.id));
    Service& s = TheService();
    // Registering a known id replaces the old channel instead of adding a second one.
    std::erase_if(s.channels, [&](const Channel& c) { return c.id == channel.id; });
    s.channels.push_back(channel);
    Save();
}

int LN::SendNotification(const Notification& n, const std::string& channelId) {
    Load();
    Service& s = TheService();
    if (GetChannel(channelId).id.empty()) {
        Log::Warning("Notifications: channel ", channelId, " is not registered; nothing sent");
        return 0;
    }
    const int id = TakeId(s);
    Entry e{id, channelId, n, false};
    const Time& t = n.fireTime;
    Record().Add(Concat("Send ", e.id, " ", t.year, "-", t.month, "-", t.day, " ", t.hour, ":", t.minute, " ", n.title));
    s.entries.push_back(std::move(e));
    // A time already past is delivered right here. Save follows, so a single write holds both the
    // new entry and its delivered mark.
    DeliverDue(true);
    Save();
    StartChecking();
    return id;
}

LN::Status LN::CheckScheduledNotificationStatus(int id) {
    Load();
    // Brings the marks up to date first, so the answer does not lag behind the clock until the
    // next periodic check.
    if (DeliverDue(true)) Save();
    for (const Entry& e : TheService().entries)
        if (e.id == id) return e.delivered ? Status::Delivered : Status::Scheduled;
    return Status::Unknown;
}

// Removes delivered entries as well, after which GetLastNotificationIntent no longer finds them.
void LN::CancelNotification(int id) {
    Load();
    Record().Add(Concat("Cancel ", id));
    std::erase_if(TheService().entries, [id](const Entry& e) { return e.id == id; });
    Save();
}

void LN::CancelAllNotifications() {
    Load();
    Record().Add("CancelAll");
    TheService().entries.clear();
    Save();
}

std::optional<LN::Entry> LN::GetLastNotificationIntent() {
    Load();
    // The configured id wins; the environment is read only when there is none. Either way the
    // entry must still be stored and marked delivered.
    std::optional<int> id = TheService().config.openedFrom;
    if (!id) id = OpenedFromEnvironment();
    if (!id) return std::nullopt;
    for (const Entry& e : TheService().entries)
        if (e.id == *id && e.delivered) return e;
    return std::nullopt;
}

void LN::SetOnNotificationReceived(std::function<void(const Entry&)> received) {
    Load();
    TheService().received = std::move(received);
    // Entries kept from an earlier run may come due now, so the check starts even if nothing is
    // sent in this one.
    StartChecking();
}

std::vector<LN::Entry> LN::Notifications() {
    Load();
    return TheService().entries;
}

const CallRecord& LN::Calls() { return Record(); }

void LN::Reset() {
    Service& s = TheService();
    const uint64_t generation = s.generation + 1;
    // A fresh Service would put the generation back to 0 and let old callbacks match again, so the
    // next number is carried over: 3 becomes 4.
    s = Service{};
    s.generation = generation;
    Record().Clear();
}

}  // namespace tw
