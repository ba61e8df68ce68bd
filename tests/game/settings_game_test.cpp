// The title's settings panel and the rating popup over the whole game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game_manager.h"
#include "core/sound_manager.h"
#include "engine/device.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/text.h"
#include "platform/android_bridge.h"
#include "screens/internet_caution_screen.h"
#include "screens/rate_app_screen.h"
#include "screens/settings_screen.h"
#include "support/game_harness.h"
#include "support/recorded_sounds.h"

namespace tw {
namespace {

using test::GameHarness;

// Undoes percent escapes so a test can compare a link with plain text. A percent sign with two
// characters after it becomes the byte those hex digits spell: "a%2Bb" copies a, turns 2B into a
// plus, skips both digits and copies b. With fewer than two characters left the sign is copied as
// it stands. Two characters that start with no hex digit make std::stoi throw, which fails the
// test.
std::string PercentDecode(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            out.push_back(static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16)));
            i += 2;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

class SettingsGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each address the game asks to open lands in the list instead of leaving the test, and
        // the true answer reports it as opened. The handler holds this fixture, so TearDown must
        // take it out before the fixture's members are destroyed.
        Device::SetOpenUrlHandler([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        game.Seconds(2);
    }
    void TearDown() override { Device::SetOpenUrlHandler(nullptr); }

    void OpenSettings() {
        ASSERT_TRUE(game.Click("SettingsButton"));
        ASSERT_TRUE(game.Shows("SettingsScreen"));
    }
    // By name: every run loads its own atlases.
    std::string SoundIcon() {
        // An icon without a sprite gives an empty name, so a comparison fails instead of reading
        // through a null pointer.
        const Sprite* icon =
            game.Find("SettingsScreen/Frame/Card/Buttons/SettingsButton0/Icon")->GetComponent<Image>()->sprite;
        return icon ? icon->name : "";
    }
    SettingsScreen& Panel() { return *game.Find("SettingsScreen")->GetComponent<SettingsScreen>(); }

    GameHarness game;
    std::vector<std::string> opened;
};

TEST_F(SettingsGameTest, EveryButtonIsLabelledAndTheBackKeyAndCloseHideThePanel) {
    OpenSettings();
    // The order matters beyond this test: the position in the list is the number in the button's
    // node name, and the other tests press by that number, such as 3 for FACEBOOK, 4 for INSTAGRAM
    // and 7 for RATE US.
    const char* names[] = {"SOUND", "ACHIEVEMENTS", "RANKING", "FACEBOOK", "INSTAGRAM", "TWITTER", "MORE GAMES", "RATE US"};
    for (int i = 0; i < 8; ++i) {
        const std::string path = "SettingsScreen/Frame/Card/Buttons/SettingsButton" + std::to_string(i);
        EXPECT_EQ(game.Find(path + "/Name")->GetComponent<Text>()->text, names[i]);
        EXPECT_NE(game.Find(path + "/Icon")->GetComponent<Image>()->sprite, nullptr) << i;
    }
    game.PressBack();
    EXPECT_FALSE(game.Shows("SettingsScreen"));
    EXPECT_TRUE(game.Shows("TitleScreen"));
    OpenSettings();
    ASSERT_TRUE(game.Click("SettingsScreen/Frame/Card/BackButton"));
    EXPECT_FALSE(game.Shows("SettingsScreen"));
}

TEST_F(SettingsGameTest, TheSoundSwitchTakesEffectAtOnceAndPersistsAcrossARestart) {
    OpenSettings();
    const std::string onIcon = SoundIcon();
    EXPECT_EQ(onIcon, "settings_sound_on");
    ASSERT_TRUE(game.Click("SettingsButton0"));
    EXPECT_FALSE(GameManager::SoundState());
    EXPECT_NE(SoundIcon(), onIcon);

    // The restart shows that the setting was stored and not just held in memory. The panel is then
    // opened afresh, so its icon has to come from the stored state.
    game.Restart();
    game.Seconds(2);
    EXPECT_FALSE(GameManager::SoundState());
    OpenSettings();
    EXPECT_NE(SoundIcon(), onIcon);
    ASSERT_TRUE(game.Click("SettingsButton0"));
    EXPECT_TRUE(GameManager::SoundState());
    EXPECT_EQ(SoundIcon(), onIcon);
}

TEST_F(SettingsGameTest, PagesOpenThroughTheDevicesOpenerAndOfflineShowsTheCaution) {
    OpenSettings();
    ASSERT_TRUE(game.Click("SettingsButton3"));
    // The rating button of the settings leads straight to the product page; the star popup is not
    // part of this path.
    ASSERT_TRUE(game.Click("SettingsButton7"));
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], GameManager::CurrentSettings().facebookPage);
    EXPECT_EQ(opened[1], GameManager::CurrentSettings().androidProductPage);

    AndroidBridge::SetOnline(false);
    // Emptied so that the next check sees only what the offline press opened, which must be
    // nothing.
    opened.clear();
    ASSERT_TRUE(game.Click("SettingsButton4"));
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(InternetCautionScreen::Active());
    // The caution lies over the panel: its button takes the press.
    ASSERT_TRUE(game.Click("InternetCautionScreen/Frame/Card/OkButton"));
    EXPECT_FALSE(InternetCautionScreen::Active());
    EXPECT_TRUE(game.Shows("SettingsScreen"));
}

class RatingGameTest : public SettingsGameTest {
protected:
    void Open() {
        RateAppScreen::Show();
        game.Frame();
        ASSERT_TRUE(RateAppScreen::Active());
    }
    RateAppBox& Box() { return *RateAppScreen::instance->rateAppBox; }
};

TEST_F(RatingGameTest, EachRatingTakesItsPath) {
    for (int stars = 1; stars <= 5; ++stars) {
        // Submitting stores the rated flag, so each round clears it, along with the opened list,
        // to prove that this round's own press set them.
        GameManager::SetRateApp(false);
        opened.clear();
        Open();
        ASSERT_TRUE(game.Click("Star" + std::to_string(stars)));
        for (int i = 1; i <= 5; ++i) {
            // Stars light up to and including the pressed one: after a press on star 3, stars 1 to
            // 3 are lit and 4 and 5 are not.
            EXPECT_EQ(game.Find("Star" + std::to_string(i))->GetComponent<RateStar>()->Lit(), i <= stars);
        }
        ASSERT_TRUE(game.Click("SubmitButton"));
        EXPECT_FALSE(RateAppScreen::Active()) << stars;
        EXPECT_TRUE(GameManager::RateApp()) << stars;
        ASSERT_EQ(opened.size(), 1u) << stars;
        // Four and five stars go to the store page, one to three to a mail for support. Only the
        // start of the mail link is compared here, since rfind with position 0 matches nowhere but
        // at the front; the rest is decoded in the next test.
        if (stars >= 4) {
            EXPECT_EQ(opened[0], GameManager::CurrentSettings().androidProductPage) << stars;
        } else {
            EXPECT_EQ(opened[0].rfind("mailto:" + Box().supportAddress + "?subject=", 0), 0u) << opened[0];
        }
    }
}

TEST_F(RatingGameTest, TheFeedbackMailDecodesBackToItsSubjectAndBody) {
    Open();
    const std::string link = Box().FeedbackLink();
    const size_t subject = link.find("?subject=");
    const size_t body = link.find("&body=");
    ASSERT_NE(subject, std::string::npos);
    ASSERT_NE(body, std::string::npos);
    EXPECT_EQ(link.find_first_of(" \n+"), std::string::npos) << "a link holds no blank, line break or plus";
    // The 9 and the 6 below are the lengths of "?subject=" and "&body=". The subject runs from
    // behind its own marker up to the body's, and the body runs to the end of the link.
    EXPECT_EQ(PercentDecode(link.substr(subject + 9, body - subject - 9)), "Thumpwell Issue");
    const std::string decoded = PercentDecode(link.substr(body + 6));
    EXPECT_EQ(decoded, RateAppBox::FeedbackBody());
    EXPECT_EQ(decoded.rfind("Device Model : " + Device::DeviceModel() + "\n\nDevice OS : ", 0), 0u);
    EXPECT_EQ(RateAppBox::EscapeForMail("a+b & c"), "a%2Bb%20%26%20c");
}

TEST_F(RatingGameTest, SubmitWaitsForAStarAndNotNowOrTheBackKeyStoreNothing) {
    Open();
    EXPECT_FALSE(Box().SubmitEnabled());
    // The press has no result to assert: without a chosen star the popup must simply stay open and
    // open no link.
    game.Click("SubmitButton");
    EXPECT_TRUE(RateAppScreen::Active());
    EXPECT_TRUE(opened.empty());
    ASSERT_TRUE(game.Click("NotNowButton"));
    EXPECT_FALSE(RateAppScreen::Active());
    EXPECT_FALSE(GameManager::RateApp());

    Open();
    game.PressBack();
    EXPECT_FALSE(RateAppScreen::Active());
    EXPECT_FALSE(GameManager::RateApp());
    EXPECT_TRUE(game.Shows("TitleScreen"));
}

TEST(SoundSwitch, TheClickIsHeardOnlyWhenSoundComesOn) {
    Scene scene;
    test::RecordedSounds sounds(scene.Root());
    scene.Step(1.0 / 60);
    // The scene's first step comes before the clearing, so that any sound from starting up is not
    // counted as a click of the switch.
    sounds.Clear();
    // The return value is the new state. Sound starts on, so the first call turns it off in
    // silence, and the second turns it on and plays the one click expected at volume 0.5.
    EXPECT_FALSE(ToggleSoundSetting());
    EXPECT_TRUE(sounds.Played().empty());
    EXPECT_TRUE(ToggleSoundSetting());
    EXPECT_EQ(sounds.Played(), (std::vector<test::PlayedSound>{{SoundId::ButtonClick, 0.5f}}));
}

}  // namespace
}  // namespace tw
