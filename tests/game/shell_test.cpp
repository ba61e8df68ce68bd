// The shell over the whole game: the logo hand-over, the back key over the
// system popups, and the single-instance rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/game_manager.h"
#include "core/service_hooks.h"
#include "engine/node.h"
#include "engine/player_prefs.h"
#include "platform/android_bridge.h"
#include "screens/ad_caution_screen.h"
#include "screens/exit_screen.h"
#include "screens/force_update_screen.h"
#include "screens/internet_caution_screen.h"
#include "screens/logo_screen.h"
#include "screens/main_scene.h"
#include "services/admob_banner.h"
#include "services/banner_box.h"
#include "services/banner_builder.h"
#include "engine/image.h"
#include "support/game_harness.h"

namespace tw {
namespace {

using test::GameHarness;

bool Called(const std::string& line) {
    const auto& calls = ServiceHooks::Calls();
    return std::find(calls.begin(), calls.end(), line) != calls.end();
}

GameHarness::Options WithLogo(float seconds) {
    GameHarness::Options o;
    o.logoTime = seconds;
    return o;
}

TEST(ShellLogo, ShowsForItsTimeWithSoundMutedOnlyInMemory) {
    GameHarness game(WithLogo(2));
    game.Frame();
    EXPECT_TRUE(LogoScreen::Active());
    EXPECT_FALSE(GameManager::SoundState());
    EXPECT_EQ(PlayerPrefs::GetInt("SoundState", -1), -1) << "the mute is never stored";
    game.Seconds(1.9f);
    EXPECT_TRUE(LogoScreen::Active());
    game.Seconds(0.2f);
    EXPECT_FALSE(LogoScreen::Active());
    EXPECT_TRUE(GameManager::SoundState());
}

TEST(ShellLogo, PlayersSoundOffStaysOffAfterTheLogoAndAfterARunThatEndedDuringIt) {
    GameHarness::Options o = WithLogo(2);
    o.beforeBoot = [] { GameManager::SetSoundState(false); };
    GameHarness game(o);
    game.Frame();
    game.Restart();  // quit while the logo showed
    game.Seconds(2.5f);
    EXPECT_FALSE(GameManager::SoundState());
    EXPECT_EQ(PlayerPrefs::GetInt("SoundState", -1), 0);
}

TEST(ShellLogo, BackKeyWhileTheLogoShowsDoesNothing) {
    GameHarness game(WithLogo(2));
    game.Frame();
    game.PressBack();
    game.PressBack();
    EXPECT_TRUE(LogoScreen::Active());
    EXPECT_FALSE(ExitScreen::Active());
    EXPECT_FALSE(game.QuitRequested());
}

TEST(ShellLogo, LevelModeIsSetOnTheFirstFrame) {
    GameHarness game;
    GameManager::SetCurGameMode(GameMode::Challenge3);
    game.Frame();
    EXPECT_EQ(GameManager::CurGameMode(), GameMode::Infinite);
}

// ---- Sign-in and banner after the logo ----------------------------------------------

TEST(ShellSignIn, TriedAtTheFirstStartOnlyEvenWhenItFailed) {
    GameHarness game;
    game.Frame();
    EXPECT_TRUE(Called("InitGameServices"));
    EXPECT_TRUE(Called("SignIn"));
    EXPECT_TRUE(GameManager::TryLogin());
    game.Restart();
    game.Frame();
    EXPECT_TRUE(Called("InitGameServices"));
    EXPECT_FALSE(Called("SignIn"));
}

TEST(ShellSignIn, DependsOnTheApiLevelOfTheSystemText) {
    struct Case {
        const char* system;
        bool signIn;
    };
    const Case cases[] = {
        {"Android OS 4.4.4 / API-20 (KTU84P)", false},
        {"Android OS 5.0 / API-21 (LRX21T)", true},
        {"Android OS 10 / API-29 (QKQ1)", true},
        {"Linux", true},      // no level to read: taken for a new system
        {"API-", true},       // too short after the dash
        {"12 and more", false},  // no dash: the first two characters
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.system);
        GameHarness::Options o;
        o.beforeBoot = [&] { AndroidBridge::SetOperatingSystem(c.system); };
        GameHarness game(o);
        game.Frame();
        EXPECT_EQ(Called("SignIn"), c.signIn);
        EXPECT_EQ(GameManager::TryLogin(), c.signIn);
    }
}

TEST(ShellBanner, ShowsOneSecondAfterTheLogoUnlessAdsAreOff) {
    for (bool adsOff : {false, true}) {
        SCOPED_TRACE(adsOff ? "ads off" : "ads on");
        GameHarness::Options o;
        o.beforeBoot = [adsOff] { GameManager::SetVIPState(adsOff); };
        GameHarness game(o);
        game.Frame();
        EXPECT_FALSE(game.Shows("BottomBanner"));
        game.Seconds(0.9f);
        EXPECT_FALSE(game.Shows("BottomBanner"));
        game.Seconds(0.2f);
        EXPECT_EQ(game.Shows("BottomBanner"), !adsOff);
        game.Seconds(5);
        EXPECT_EQ(game.Shows("BottomBanner"), !adsOff);
    }
}

// ---- Back key over the system popups ---------------------------------------------------

TEST(ShellBackKey, WithTheExitPopupOpenItQuits) {
    GameHarness game;
    game.Frame();
    ExitScreen::Show();
    game.Frame();
    EXPECT_FALSE(game.QuitRequested());
    game.PressBack();
    EXPECT_TRUE(game.QuitRequested());
}

TEST(ShellBackKey, ClosesOnlyTheTopmostPopupOfTheChain) {
    GameHarness game;
    game.Frame();
    ExitScreen::Show();
    AdCautionScreen::SetActive(true);
    InternetCautionScreen::SetActive(true);
    game.PressBack();
    EXPECT_FALSE(InternetCautionScreen::Active());
    EXPECT_TRUE(AdCautionScreen::Active());
    EXPECT_TRUE(ExitScreen::Active());
    game.PressBack();
    EXPECT_FALSE(AdCautionScreen::Active());
    EXPECT_TRUE(ExitScreen::Active());
    EXPECT_FALSE(game.QuitRequested());
}

TEST(ShellBackKey, TheUpdateRequiredPopupDoesNotTakeIt) {
    GameHarness game;
    game.Frame();
    ForceUpdateScreen::Show();
    game.PressBack();
    EXPECT_TRUE(ForceUpdateScreen::Active());
}

// ---- Popups' buttons -------------------------------------------------------------------

TEST(ShellPopups, ExitButtonsStayOrQuit) {
    GameHarness game;
    game.Frame();
    ExitScreen::Show();
    game.Frame();
    ASSERT_TRUE(game.Click("NoButton"));
    EXPECT_FALSE(ExitScreen::Active());
    EXPECT_FALSE(game.QuitRequested());
    ExitScreen::Show();
    game.Frame();
    ASSERT_TRUE(game.Click("YesButton"));
    EXPECT_TRUE(game.QuitRequested());
}

TEST(ShellPopups, SocialButtonsOfflineRaiseTheCautionOverTheExitPopup) {
    GameHarness::Options o;
    o.online = false;
    GameHarness game(o);
    game.Frame();
    ExitScreen::Show();
    game.Frame();
    ASSERT_TRUE(game.Click("FacebookButton"));
    EXPECT_TRUE(InternetCautionScreen::Active());
    ASSERT_TRUE(game.Click("InternetCautionScreen/Frame/Card/OkButton"));
    EXPECT_FALSE(InternetCautionScreen::Active());
    EXPECT_TRUE(ExitScreen::Active());
}

// A banner place inside a screen, shown and loaded.
BannerBox& LoadedBannerBox(GameHarness& game) {
    BannerBox& box = BuildMiddleBannerBox(game.Canvas(), {{0.5f, 0.5f}, {0, 0}, {1000, 160}});
    box.Show();
    EXPECT_TRUE(game.RunUntil([&] { return !box.admobBanner->backPanel->Enabled(); }, 3));
    return box;
}

TEST(ShellPopups, BannerBoxesShowTheirBackPanelWhileACautionShows) {
    GameHarness game;
    game.Frame();
    BannerBox& box = LoadedBannerBox(game);
    AdCautionScreen::SetActive(true);
    EXPECT_TRUE(box.admobBanner->backPanel->Enabled());
    AdCautionScreen::SetActive(false);
    EXPECT_TRUE(game.RunUntil([&] { return !box.admobBanner->backPanel->Enabled(); }, 3));
}

// ---- Single instances -------------------------------------------------------------------

template <class T>
void ExpectSecondHidesItself(GameHarness& game, T*& instance) {
    T* first = instance;
    ASSERT_NE(first, nullptr);
    Node& extra = game.Canvas().CreateChild("Second");
    extra.AddComponent<T>();
    EXPECT_FALSE(extra.ActiveSelf());
    EXPECT_EQ(instance, first);
}

TEST(ShellSingleInstances, ASecondObjectOfEachClassHidesItself) {
    GameHarness game;
    game.Frame();
    ExpectSecondHidesItself(game, MainScene::instance);
    ExpectSecondHidesItself(game, LogoScreen::instance);
    ExpectSecondHidesItself(game, ExitScreen::instance);
    ExpectSecondHidesItself(game, ForceUpdateScreen::instance);
    ExpectSecondHidesItself(game, InternetCautionScreen::instance);
    ExpectSecondHidesItself(game, AdCautionScreen::instance);
    // The first ones still answer the back key.
    ExitScreen::Show();
    InternetCautionScreen::SetActive(true);
    game.PressBack();
    EXPECT_FALSE(InternetCautionScreen::Active());
    EXPECT_TRUE(ExitScreen::Active());
}

}  // namespace
}  // namespace tw
