// Screen metrics and classes, unit conversions, links and the platform
// calls of the game state.
#include <gtest/gtest.h>

#include <cstdlib>

#include <string>
#include <vector>

#include "core/game_manager.h"
#include "core/system_popups.h"
#include "engine/device.h"
#include "platform/android_bridge.h"
#include "support/ui_scene.h"

namespace tw {
namespace {

using GM = GameManager;

// Reset comes first to drop values from earlier tests, and MeasureScreen last because it works out
// its results from the device values set just before.
void Measure(int width, int height, int nativeWidth, int nativeHeight, float dpi) {
    Device::Reset();
    Device::SetScreenSize(width, height);
    Device::SetNativeResolution(nativeWidth, nativeHeight);
    Device::SetDpi(dpi);
    GM::MeasureScreen();
}

TEST(DeviceMetrics, ScreenClassesByRatio) {
    struct Case {
        int width, height;
        const char* screenClass;
    };
    // The rows at exactly 1.45, 1.7 and 1.9 settle which class owns a bound: it is the one above,
    // so 1450 / 1000 is already galaxyTab and no longer ipad.
    const Case cases[] = {
        {1080, 1920, "standard"},  // 1.777
        {1440, 3040, "galaxy"},    // 2.11
        {1536, 2048, "ipad"},      // 1.333
        {1200, 1920, "galaxyTab"}, // 1.6
        {1000, 1450, "galaxyTab"}, // exactly 1.45
        {1000, 1700, "standard"},  // exactly 1.7
        {1000, 1900, "galaxy"},    // exactly 1.9
        {1920, 1080, "standard"},  // landscape: long side over short side
        {1000, 1000, "ipad"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        Measure(c.width, c.height, c.width, c.height, 400);
        const std::string cls = c.screenClass;
        // All four questions are asked for each size, which also shows that the classes do not
        // overlap.
        EXPECT_EQ(GM::IpadScreen(), cls == "ipad");
        EXPECT_EQ(GM::GalaxyTabScreen(), cls == "galaxyTab");
        EXPECT_EQ(GM::StandardScreen(), cls == "standard");
        EXPECT_EQ(GM::GalaxyScreen(), cls == "galaxy");
    }
}

TEST(DeviceMetrics, NothingMeasuredIsNoClass) {
    // A ratio measured by an earlier test would otherwise still be there.
    GM::ResetRunState();
    EXPECT_EQ(GM::ScreenRatio(), 0);
    EXPECT_FALSE(GM::IpadScreen() || GM::GalaxyTabScreen() || GM::StandardScreen() || GM::GalaxyScreen());
    // A zero size must not fall into the lowest class just because a ratio of 0 lies below 1.45.
    Measure(0, 0, 0, 0, 0);
    EXPECT_FALSE(GM::IpadScreen());
}

TEST(DeviceMetrics, NotchAndDiagonalAreFixedAtMeasuring) {
    Measure(1080, 1920, 1080, 1920, 441);
    EXPECT_EQ(GM::NotchHeight(), 0);
    // The diagonal is the pixel diagonal over the dpi: the root of 1080² + 1920² is about 2202.9,
    // and divided by 441 that gives 4.995.
    EXPECT_NEAR(GM::DiagonalInches(), 4.995f, 0.001f);
    Measure(1080, 2200, 1080, 2280, 400);  // a notch keeps 80 pixels
    EXPECT_EQ(GM::NotchHeight(), 80);
    // The ratio uses the usable height, 2200 / 1080 = 2.037, and not the native height, which
    // would give 2.111.
    EXPECT_NEAR(GM::ScreenRatio(), 2200.f / 1080.f, 1e-6f);
    // A rotation later changes the orientation but not the measured values.
    Device::SetScreenSize(2200, 1080);
    EXPECT_TRUE(GM::Landscape());
    EXPECT_NEAR(GM::ScreenRatio(), 2200.f / 1080.f, 1e-6f);
    EXPECT_TRUE(GM::GalaxyScreen());
    Device::Reset();
}

TEST(DeviceMetrics, ConversionsFollowTheRootCanvasAndTheDpi) {
    test::UiScene ui(540, 960);
    Device::SetDpi(320);
    // Density-independent pixels are based on 160 dpi: 640 * 160 / 320 = 320, and the other way 50
    // * 320 / 160 = 100.
    EXPECT_FLOAT_EQ(GM::ConvertPxToDp(640), 320);
    EXPECT_FLOAT_EQ(GM::ConvertDpToPx(50), 100);
    // The canvas is 1080 wide on a 540-pixel screen: a pixel is two units.
    EXPECT_FLOAT_EQ(GM::ConvertScreenToCanvas(100), 200);
    EXPECT_FLOAT_EQ(GM::ConvertCanvasToScreenX(200), 100);
    // The height follows the same factor of two as the width, so 1920 units are 960 pixels.
    EXPECT_FLOAT_EQ(GM::ConvertCanvasToScreenY(1920), 960);
    EXPECT_FLOAT_EQ(GM::ScaleCanvasLengthReferenceToDevice(10), 10);
}

TEST(DeviceBridge, ApiLevelFromTheSystemText) {
    struct Case {
        const char* text;
        bool parsed;
        int level;
    };
    // The parser reads two characters after the first dash, or the first two of the text when
    // there is no dash. "API-29" gives "29", while "a-b-30" gives "b-", which is not a number and
    // fails even though digits follow later.
    const Case cases[] = {
        {"Android OS 10 / API-29 (QKQ1.190910.002)", true, 29},
        {"Android OS 4.4.4 / API-19 (KTU84P)", true, 19},
        {"API-7", false, 0},       // fewer than two characters after the dash
        {"Linux 6.1", false, 0},   // no dash and letters first
        {"29 rest", true, 29},     // no dash: the first two characters
        {"a-b-30", false, 0},      // the first dash counts
        {"", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        AndroidBridge::SetOperatingSystem(c.text);
        // Starts at a value no row expects, so a successful parse has to write it. After a failed
        // parse the level is not checked.
        int level = -1;
        EXPECT_EQ(GM::GetAndroidVersionNum(level), c.parsed);
        if (c.parsed) {
            EXPECT_EQ(level, c.level);
        }
    }
    AndroidBridge::Reset();
}

TEST(DeviceBridge, PackagesWifiAndVibratorGoToTheBridge) {
    AndroidBridge::Reset();
    AndroidBridge::Config config;
    config.installedPackages = {"com.example.other"};
    AndroidBridge::Configure(config);
    EXPECT_TRUE(GM::IsPackageInstalled("com.example.other"));
    EXPECT_FALSE(GM::IsPackageInstalled("com.example.none"));
    GM::SetInternetEnabled(true);
    GM::Vibrate(40);
    // The bridge keeps a record of its calls as text, in which true appears as 1.
    EXPECT_TRUE(AndroidBridge::Calls().Contains("SetWifiEnabled 1"));
    EXPECT_TRUE(AndroidBridge::Calls().Contains("Vibrate 40"));
    AndroidBridge::Reset();
}

TEST(DeviceBridge, OnlyWellFormedPackageNamesAreLookedUp) {
    AndroidBridge::Reset();
    // Entries are separated by commas, and the spaces around org.x_y.z9 are trimmed. The two
    // malformed names are listed on purpose: their false result below then comes from the name
    // check and not from their absence.
    setenv("TW_INSTALLED_PACKAGES", "com.example.game, org.x_y.z9 ,bad name,;rm -rf", 1);
    // A name needs at least two parts joined by dots, none of them empty or starting with a digit.
    // The last row repeats an installed name with a newline added, so the check must cover the
    // text to its very end.
    const std::pair<const char*, bool> cases[] = {
        {"com.example.game", true}, {"org.x_y.z9", true},    {"com.example.none", false},
        {"bad name", false},        {";rm -rf", false},       {"com..example", false},
        {"com.1example", false},    {"single", false},        {"com.example.", false},
        {"", false},                {"com.example.game\n", false},
    };
    for (const auto& [name, installed] : cases) EXPECT_EQ(GM::IsPackageInstalled(name), installed) << name;
    EXPECT_FALSE(AndroidBridge::Calls().Contains("IsPackageInstalled bad name")) << "refused before any lookup";
    // The environment belongs to the whole process and would otherwise reach later tests.
    unsetenv("TW_INSTALLED_PACKAGES");
    AndroidBridge::Reset();
}

// Links: the opened addresses and the no-internet caution, through stand-ins.
class LinksTest : public ::testing::Test {
protected:
    void SetUp() override {
        AndroidBridge::Reset();
        // The handler captures the fixture, so TearDown has to reset the device before the fixture
        // is destroyed. It reports success without opening anything.
        Device::SetOpenUrlHandler([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        // The caution popup is reduced to one flag, read by the first callback and written by the
        // second. These capture the fixture too and are unregistered in TearDown.
        SystemPopups::Register(SystemPopup::InternetCaution,
                               {[this] { return caution; }, [this](bool v) { caution = v; }, nullptr});
    }
    void TearDown() override {
        SystemPopups::Unregister(SystemPopup::InternetCaution);
        Device::Reset();
        AndroidBridge::Reset();
    }
    std::vector<std::string> opened;
    bool caution = false;
};

TEST_F(LinksTest, SocialPagesOpenOnlyOnline) {
    AndroidBridge::SetOnline(false);
    GM::OpenFacebookPage();
    GM::OpenInstagramPage();
    GM::OpenTwitterPage();
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(caution);

    // Cleared by hand, so the check at the end shows that the online calls did not raise it again.
    caution = false;
    AndroidBridge::SetOnline(true);
    GM::OpenFacebookPage();
    GM::OpenTwitterPage();
    // Default settings supply the expected addresses, and comparing whole vectors also checks the
    // order and that nothing else was opened.
    const GM::Settings s;
    EXPECT_EQ(opened, (std::vector<std::string>{s.facebookPage, s.twitterPage}));
    EXPECT_FALSE(caution);
}

TEST_F(LinksTest, StorePagesOpenWithoutAConnectionTest) {
    // Offline on purpose: the store pages still reach the handler and raise no caution, unlike the
    // social pages.
    AndroidBridge::SetOnline(false);
    GM::OpenProductPage();
    GM::OpenDeveloperStore();
    const GM::Settings s;
    EXPECT_EQ(opened, (std::vector<std::string>{s.androidProductPage, s.androidDeveloperStore}));
    EXPECT_FALSE(caution);
    // Every page address is one the device agrees to open.
    for (const std::string& url : {s.androidProductPage, s.androidDeveloperStore, s.facebookPage, s.instagramPage,
                                   s.twitterPage})
        EXPECT_TRUE(Device::IsAllowedURL(url)) << url;
}

}  // namespace
}  // namespace tw
