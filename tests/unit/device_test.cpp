/*
 * Checks which links OpenURL passes on, how screen and dpi values fall back, what the descriptive
 * texts say and how a quit request is kept. A handler records addresses in the fixture instead of
 * opening them. Device state is static and the handler captures the fixture, so both SetUp and
 * TearDown reset it.
 */
#include "engine/device.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log.h"

namespace tw {
namespace {

class DeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Device::Reset();
        Device::SetOpenUrlHandler([this](const std::string& url) {
            opened_.push_back(url);
            return true;
        });
    }
    void TearDown() override { Device::Reset(); }

    std::vector<std::string> opened_;
};

TEST_F(DeviceTest, OpenURLAllowsOnlyWebMailAndStoreLinks) {
    struct Case {
        std::string url;
        bool allowed;
    };
    // The scheme is matched without regard to case, and web links need a host after the slashes.
    // Spaces and control characters are refused at either end as well as inside, and the last row,
    // 3011 characters long, is refused for its length.
    const Case cases[] = {
        {"http://example.com", true},
        {"https://example.com/path?q=1#top", true},
        {"HTTPS://EXAMPLE.COM", true},
        {"mailto:maker@example.com?subject=Hello%20there&body=Model%3A%20x", true},
        {"market://details?id=com.example.game", true},
        {"https://play.google.com/store/apps/details?id=com.example.game", true},
        {"https://play.google.com/store/apps/developer?id=Example", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.com/file", false},
        {"data:text/html,hi", false},
        {"intent://scan#Intent;end", false},
        {"http://x y", false},
        {" http://example.com", false},
        {"http://example.com\n", false},
        {"http://exa\tmple.com", false},
        {"http://example.com\x7f", false},
        {"", false},
        {"http://", false},
        {"http:///path", false},
        {"https:example.com", false},
        {"market:details?id=x", false},
        {"mailto:", false},
        {"example.com", false},
        {"://example.com", false},
        {"1http://example.com", false},
        {"http://" + std::string(3000, 'a') + ".com", false},
    };
    for (const Case& c : cases) {
        opened_.clear();
        // A fresh capture for each address keeps the line count below to that address alone.
        Log::Capture log;
        EXPECT_EQ(Device::OpenURL(c.url), c.allowed) << c.url;
        if (c.allowed) {
            // The address arrives unchanged, so the upper-case one stays upper-case.
            EXPECT_EQ(opened_, std::vector<std::string>{c.url}) << c.url;
        } else {
            EXPECT_TRUE(opened_.empty()) << c.url;
            EXPECT_TRUE(log.Contains("refused")) << c.url;
            // The first newline must be the last character. This also shows that a newline inside
            // a refused address is not copied raw into the log.
            EXPECT_EQ(log.Text().find('\n'), log.Text().size() - 1) << "one log line for " << c.url;
        }
    }
}

TEST_F(DeviceTest, HandlerResultIsReturned) {
    // The address is an allowed one, so the false can only come from the handler.
    Device::SetOpenUrlHandler([](const std::string&) { return false; });
    EXPECT_FALSE(Device::OpenURL("https://example.com"));
}

TEST_F(DeviceTest, MetricsFallBackUntilKnown) {
    EXPECT_EQ(Device::Dpi(), Device::kUnknownDpi);
    Device::SetScreenSize(540, 960);
    // Until a native resolution is set, the screen size stands in for it; afterwards the two are
    // independent.
    EXPECT_EQ(Device::NativeWidth(), 540);
    EXPECT_EQ(Device::NativeHeight(), 960);
    Device::SetNativeResolution(1080, 2340);
    Device::SetDpi(420);
    EXPECT_EQ(Device::ScreenWidth(), 540);
    EXPECT_EQ(Device::ScreenHeight(), 960);
    EXPECT_EQ(Device::NativeWidth(), 1080);
    EXPECT_EQ(Device::NativeHeight(), 2340);
    EXPECT_EQ(Device::Dpi(), 420);
    // Zero replaces the earlier 420 with the fallback instead of leaving it in place.
    Device::SetDpi(0);  // a display that reports nothing useful
    EXPECT_EQ(Device::Dpi(), Device::kUnknownDpi);
    // Without video the measurement leaves the values alone.
    Device::SetDpi(300);
    Device::MeasureDisplay();
    EXPECT_EQ(Device::Dpi(), 300);
}

TEST_F(DeviceTest, DescriptiveTexts) {
    EXPECT_EQ(Device::AppVersion(), "0.1.0");
    EXPECT_EQ(Device::DeviceModel(), "Desktop");
    // Searching backwards from position 0 can only match at the start, so this is a prefix test
    // and more text may follow the platform name.
    EXPECT_EQ(Device::OperatingSystem().rfind(SDL_GetPlatform(), 0), 0u) << Device::OperatingSystem();
}

TEST_F(DeviceTest, QuitIsARequestTheLoopReads) {
    EXPECT_FALSE(Device::QuitRequested());
    // Quit just sets a flag and returns, which is why the test can go on and clear it with Reset.
    Device::Quit();
    EXPECT_TRUE(Device::QuitRequested());
    Device::Reset();
    EXPECT_FALSE(Device::QuitRequested());
}

}  // namespace
}  // namespace tw
