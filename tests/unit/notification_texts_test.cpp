// The reminder's texts: the line of the device's language, and the fall back
// to line 2 (or to nothing) when the resource or a line is broken.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/files.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "platform/android_bridge.h"
#include "platform/callback_queue.h"
#include "platform/local_notifications.h"
#include "services/notification_manager.h"
#include "support/temp_folder.h"

namespace tw {
namespace {

constexpr const char* kNoti =
    "language\ttitle\ttext\r\n"
    "Korean\tKO title\tKO text\r\n"
    "Default\tEN title\tEN text\r\n"
    "Japanese\tJA title\tJA text\r\n"
    "Chinese (simplified)\tZH-S title\tZH-S text\r\n"
    "Chinese (traditional)\tZH-T title\tZH-T text\r\n"
    "Russian\tonly a title\r\n"
    "Vietnamese\r\n";

struct Texts {
    std::string title, text;
    bool operator==(const Texts&) const = default;
};

// GoogleTest prints values through this operator, so a failed comparison shows both texts.
std::ostream& operator<<(std::ostream& os, const Texts& t) { return os << "{" << t.title << " | " << t.text << "}"; }

class NotificationTexts : public ::testing::Test {
protected:
    test::TempFolder assets, data;
    // Read while the fixture is built, before Load changes the root, so that TearDown can put it
    // back.
    std::string oldRoot = Resources::Root();

    // The data folder, notifications and callbacks are static state shared by the tests in this
    // process, so they are reset before each test as well as after it.
    void SetUp() override {
        Files::SetDataFolder(data.String());
        LocalNotifications::Reset();
        CallbackQueue::Clear();
    }
    void TearDown() override {
        Resources::SetRoot(oldRoot);
        AndroidBridge::Reset();
        LocalNotifications::Reset();
        CallbackQueue::Clear();
    }

    // The manager's texts when it starts on a device of that language.
    Texts Load(const std::string& language, std::optional<std::string> resource) {
        // Without a resource nothing is written, but a file from an earlier call stays in the
        // folder. A caller that wants it missing has to delete it first.
        if (resource) assets.Write("noti.bytes", *resource);
        Resources::SetRoot(assets.String());
        AndroidBridge::Config c;
        c.language = language;
        // The language and the resource root must be set before the component is added, because
        // the texts are read while it starts.
        AndroidBridge::Configure(c);
        Scene scene;
        auto& manager = scene.Root().CreateChild("NotificationManager").AddComponent<NotificationManager>();
        // The strings are copied into the result before the local scene destroys the manager.
        return {manager.freeGiftTitle, manager.freeGiftText};
    }
};

TEST_F(NotificationTexts, TheDevicesLanguagePicksItsLine) {
    const std::pair<const char*, Texts> cases[] = {
        {"ko", {"KO title", "KO text"}},     {"en", {"EN title", "EN text"}},
        {"de", {"EN title", "EN text"}},     {"ja", {"JA title", "JA text"}},
        {"zh-Hans", {"ZH-S title", "ZH-S text"}}, {"zh-Hant", {"ZH-T title", "ZH-T text"}},
    };
    for (const auto& [language, texts] : cases) {
        SCOPED_TRACE(language);
        EXPECT_EQ(Load(language, kNoti), texts);
    }
}

TEST_F(NotificationTexts, ABrokenLineFallsBackToLineTwoAndABrokenResourceGivesNothing) {
    Log::Capture log;
    struct Case {
        const char* name;
        const char* language;
        std::optional<std::string> resource;
        Texts texts;
    };
    const Case cases[] = {
        {"one column", "ru", kNoti, {"EN title", "EN text"}},
        {"no columns", "vi", kNoti, {"EN title", "EN text"}},
        {"past the last line", "fr", kNoti, {"EN title", "EN text"}},
        {"line 2 broken too", "ru", std::string("x\r\nKorean\ta\tb\r\nDefault\tonly\r\nJ\r\nS\r\nT\r\nRussian\r\n"), {}},
        {"only a header", "en", std::string("language\ttitle\ttext\r\n"), {}},
        {"missing resource", "en", std::nullopt, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The capture spans the whole loop, so it is emptied to keep one case's message from
        // satisfying the next.
        log.Clear();
        // The case before has left its file behind.
        if (!c.resource) std::filesystem::remove(assets / "noti.bytes");
        EXPECT_EQ(Load(c.language, c.resource), c.texts);
        EXPECT_TRUE(log.Contains("Notification texts")) << log.Text();
    }
}

TEST_F(NotificationTexts, WithoutTextsNothingIsScheduled) {
    Log::Capture log;
    // The folder is empty, so the manager starts without texts.
    Resources::SetRoot(assets.String());
    Scene scene;
    scene.Root().CreateChild("NotificationManager").AddComponent<NotificationManager>();
    NotificationManager::SendFreeGiftNotification({2024, 6, 1, 12, 0, 0});
    EXPECT_TRUE(LocalNotifications::Notifications().empty());
    EXPECT_TRUE(log.Contains("not scheduled"));
}

TEST(LanguageTags, DesktopLocalesBecomeLanguageTags) {
    // Encodings such as ".UTF-8" and modifiers such as "@latin" are dropped. The region matters
    // for Chinese here: TW and HK give zh-Hant, CN or no region gives zh-Hans. "C", "POSIX" and an
    // empty locale become "en".
    const std::pair<const char*, const char*> cases[] = {
        {"de_DE.UTF-8", "de"}, {"zh_TW.UTF-8", "zh-Hant"}, {"zh_HK", "zh-Hant"}, {"zh_CN.GB2312", "zh-Hans"},
        {"zh", "zh-Hans"},     {"pt_BR", "pt"},            {"C", "en"},          {"POSIX", "en"},
        {"", "en"},            {"sr_RS@latin", "sr"},
    };
    for (const auto& [locale, tag] : cases) EXPECT_EQ(AndroidBridge::LanguageFromLocale(locale), tag) << locale;
}

}  // namespace
}  // namespace tw
