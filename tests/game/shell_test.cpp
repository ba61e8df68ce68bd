// The shell over the whole game: the logo hand-over, the back key over the
// system popups, and the single-instance rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/game_manager.h"
#include "core/service_hooks.h"
#include "engine/device.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/player_prefs.h"
#include "engine/time.h"
#include "platform/analytics.h"
#include "platform/android_bridge.h"
#include "screens/ad_caution_screen.h"
#include "screens/blind.h"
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

// Looks for a recorded service call by its whole text; a line that merely contains the name does
// not match.
bool Called(const std::string& line) {
    const auto& calls = ServiceHooks::Calls();
    return std::find(calls.begin(), calls.end(), line) != calls.end();
}

// Changes the logo's time alone and leaves the other options at their defaults.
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
    // The default of -1 stands for a key that was never written, which tells "not stored" apart
    // from a stored 0 for sound off.
    EXPECT_EQ(PlayerPrefs::GetInt("SoundState", -1), -1) << "the mute is never stored";
    // The two waits close in on the 2 second limit from both sides: about 1.9 seconds in the logo
    // must still be up, and about 2.1 seconds in it must be gone with the sound back.
    game.Seconds(1.9f);
    EXPECT_TRUE(LogoScreen::Active());
    game.Seconds(0.2f);
    EXPECT_FALSE(LogoScreen::Active());
    EXPECT_TRUE(GameManager::SoundState());
}

TEST(ShellLogo, PlayersSoundOffStaysOffAfterTheLogoAndAfterARunThatEndedDuringIt) {
    GameHarness::Options o = WithLogo(2);
    // The player's choice has to be in place before the boot, because the logo's own mute would
    // otherwise hide whether sound was off already. At its end the logo must bring back that
    // choice, not simply switch sound on.
    o.beforeBoot = [] { GameManager::SetSoundState(false); };
    GameHarness game(o);
    game.Frame();
    game.Restart();  // quit while the logo showed
    // Longer than the 2 second logo, so the second run gets past the hand-over where the sound
    // state is restored.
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
    // A different mode is set between boot and first frame, so the check passes only if that frame
    // itself sets the mode.
    GameManager::SetCurGameMode(GameMode::Challenge3);
    game.Frame();
    EXPECT_EQ(GameManager::CurGameMode(), GameMode::Infinite);
}

TEST(ShellStartUp, AFreshInstallGetsItsFirstRunDataAndCountsAccessDays) {
    GameHarness game;
    // These values are read before any frame has run, so the boot alone must have written them.
    // The owned weapons are checked only after a frame.
    EXPECT_TRUE(GameManager::GetChallengeUnlocked(1));
    EXPECT_EQ(GameManager::GetStageClearData(1, 1), GameManager::Unlock);
    EXPECT_FALSE(GameManager::GetChallengeUnlocked(2));
    EXPECT_EQ(GameManager::GetWeaponState(0), 2);
    EXPECT_EQ(GameManager::GetDressState(0), 2);
    EXPECT_EQ(GameManager::AccessDayNum(), 1);
    game.Frame();
    EXPECT_EQ(GameManager::OwnWeapon(), (std::vector<int>{0}));
    EXPECT_TRUE(game.RunUntil([] { return Analytics::CollectionEnabled(); }, 1)) << "its answer comes between frames";

    // Overwrites a value that the first run wrote. Were that data written at every start, the
    // restart would put the stage back to Unlock and the 3 would be lost.
    GameManager::SetStageClearData(1, 1, 3);
    game.Restart();  // the same day
    EXPECT_EQ(GameManager::AccessDayNum(), 1);
    EXPECT_EQ(GameManager::GetStageClearData(1, 1), 3) << "first-run data is written once";
    // The access count follows the calendar day, not the number of starts: the restart on the same
    // day left it at 1, and this one on another day makes it 2.
    game.SetNow({2024, 6, 1, 9, 0, 0});
    game.Restart();
    EXPECT_EQ(GameManager::AccessDayNum(), 2);
}

TEST(ShellStartUp, AnalyticsThatCannotStartIsLoggedAndTheGameGoesOn) {
    GameHarness::Options o;
    o.beforeBoot = [] { Analytics::SetDependencyStatus(Analytics::DependencyStatus::UnavailableMissing); };
    // Capturing starts before the game is built, since the message may already be logged during
    // the boot.
    Log::Capture log;
    GameHarness game(o);
    game.Seconds(1);
    EXPECT_FALSE(Analytics::CollectionEnabled());
    EXPECT_TRUE(log.Contains("Analytics not started")) << log.Text();
}

// ---- Sign-in and banner after the logo ----------------------------------------------

TEST(ShellSignIn, TriedAtTheFirstStartOnlyEvenWhenItFailed) {
    GameHarness game;
    game.Frame();
    EXPECT_TRUE(Called("InitGameServices"));
    EXPECT_TRUE(Called("SignIn"));
    EXPECT_TRUE(GameManager::TryLogin());
    // The services start again in the second run but the sign-in does not, because the attempt was
    // remembered. The second check also relies on the restart emptying the recorded calls, or the
    // first run's sign-in would still be found.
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
    // The level is read from the two characters after the dash, and the limit lies between 20,
    // which is refused, and 21, which signs in. A text that yields no number counts as new, so
    // "Linux" signs in, while "12 and more" reads as 12 and does not.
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
        // Set before the boot so the sign-in decision already sees this system text. The attempt
        // flag must follow the same rule: a system that is refused is not marked as tried.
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
        // Checks just before and just after the one second mark, at about 0.9 and 1.1 seconds. The
        // 5 seconds that follow prove that a shown banner stays and that one switched off does not
        // turn up late.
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
    // The three popups are open together, and a press must reach one of them only: first the
    // internet caution, then the ad caution. The exit popup is still open after two presses, and
    // no quit is requested, though a press that reached it would quit.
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
    // Shown a second time because the No button has closed it. The quit request is checked before
    // this, so it can come only from the Yes button.
    ExitScreen::Show();
    game.Frame();
    ASSERT_TRUE(game.Click("YesButton"));
    EXPECT_TRUE(game.QuitRequested());
}

TEST(ShellPopups, SocialButtonsOfflineRaiseTheCautionOverTheExitPopup) {
    GameHarness::Options o;
    // Offline from the boot on, so the social button finds no connection and raises the caution
    // instead of opening a page.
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
    // The box is built into the game's canvas, so the returned reference must not be used after
    // that game is gone.
    BannerBox& box = BuildMiddleBannerBox(game.Canvas(), {{0.5f, 0.5f}, {0, 0}, {1000, 160}});
    box.Show();
    // The back panel fills the place until a banner is loaded, so its switching off is the sign
    // that loading is done. This comes some frames after Show, hence the wait of up to 3 seconds.
    EXPECT_TRUE(game.RunUntil([&] { return !box.admobBanner->backPanel->Enabled(); }, 3));
    return box;
}

TEST(ShellPopups, BannerBoxesShowTheirBackPanelWhileACautionShows) {
    GameHarness game;
    game.Frame();
    BannerBox& box = LoadedBannerBox(game);
    AdCautionScreen::SetActive(true);
    // The panel must be back at once, with no frame in between, while its removal after the
    // caution closes may take a few frames and is waited for.
    EXPECT_TRUE(box.admobBanner->backPanel->Enabled());
    AdCautionScreen::SetActive(false);
    EXPECT_TRUE(game.RunUntil([&] { return !box.admobBanner->backPanel->Enabled(); }, 3));
}

// ---- Top screens -------------------------------------------------------------------------

// The real scene, with plain stand-ins for the top screens it does not hold
// yet, put in place before the shell's first frame.
class ShellTopScreens : public ::testing::Test {
protected:
    // The order is fixed: the game is built first so that the main scene exists, then the empty
    // screen slots are filled, and only then does the first frame run, in which the shell already
    // works with its screens. A slot the scene has filled itself is left alone.
    explicit ShellTopScreens(float logoTime = 0) : game(WithLogo(logoTime)) {
        MainScene::Settings& s = MainScene::instance->settings;
        if (!s.costumeScreen) s.costumeScreen = &StandIn("CostumeStandIn");
        if (!s.gachaScreen) s.gachaScreen = &StandIn("GachaStandIn");
        game.Frame();
    }
    // A bare node is enough here, as the tests only look at whether it shows. The canvas owns it,
    // and the settings just point to it.
    Node& StandIn(const char* name) {
        Node& n = game.Canvas().CreateChild(name);
        n.SetAsFirstSibling();
        return n;
    }
    MainScene& Shell() { return *MainScene::instance; }
    GameHarness game;
};

TEST_F(ShellTopScreens, AfterTheLogoOnlyTheTitleShows) {
    EXPECT_TRUE(game.Shows("TitleScreen"));
    for (Node* other : {Shell().settings.ingameScreen, Shell().settings.costumeScreen, Shell().settings.gachaScreen,
                        Shell().settings.manyGoldEffect, Shell().settings.blind})
        EXPECT_FALSE(other->ActiveInHierarchy()) << other->Name();
}

TEST_F(ShellTopScreens, SwitchSwapsWhicheverShowsAndRemembersIt) {
    Node& title = *Shell().settings.titleScreen;
    Node& ingame = *Shell().settings.ingameScreen;
    Node& costume = *Shell().settings.costumeScreen;
    // The two kinds are a pair, not a from and a to: whichever is showing gets hidden and the
    // other appears, and PreScreen keeps the hidden one.
    Shell().SwitchScreen(ScreenKind::Title, ScreenKind::Ingame);
    EXPECT_FALSE(title.ActiveInHierarchy());
    EXPECT_TRUE(ingame.ActiveInHierarchy());
    EXPECT_EQ(MainScene::PreScreen(), ScreenKind::Title);
    // The same pair again, with the in-game screen showing: back to the title.
    Shell().SwitchScreen(ScreenKind::Title, ScreenKind::Ingame);
    EXPECT_TRUE(title.ActiveInHierarchy());
    EXPECT_FALSE(ingame.ActiveInHierarchy());
    EXPECT_EQ(MainScene::PreScreen(), ScreenKind::Ingame);
    // Here the showing screen is named second, and the swap works the same: the costume screen
    // comes up and the title is remembered.
    Shell().SwitchScreen(ScreenKind::Costume, ScreenKind::Title);
    EXPECT_TRUE(costume.ActiveInHierarchy());
    EXPECT_FALSE(title.ActiveInHierarchy());
    EXPECT_EQ(MainScene::PreScreen(), ScreenKind::Title);
}

TEST_F(ShellTopScreens, BackOnTheTitleOpensTheExitPopupAndASecondQuits) {
    game.PressBack();
    EXPECT_TRUE(ExitScreen::Active());
    EXPECT_FALSE(game.QuitRequested());
    game.PressBack();
    EXPECT_TRUE(game.QuitRequested());
}

TEST_F(ShellTopScreens, BackOnTheTitleDoesNothingOnceAStartIsUnderWay) {
    // Without this wait the start button could still be in its entry animation when it is pressed.
    game.Seconds(1);  // the title's entry
    ASSERT_TRUE(game.Click("StartButton"));
    game.PressBack();
    EXPECT_FALSE(ExitScreen::Active());
}

TEST_F(ShellTopScreens, AScreenOverTheTitleKeepsTheKeyFromIt) {
    for (Node* over : {Shell().settings.gachaScreen, Shell().settings.manyGoldEffect}) {
        SCOPED_TRACE(over->Name());
        over->SetActive(true);
        game.PressBack();
        EXPECT_FALSE(ExitScreen::Active());
        over->SetActive(false);
    }
    // With both screens hidden again the key reaches the title. This proves that the screens held
    // it back above, and not some other state that made the key dead.
    game.PressBack();
    EXPECT_TRUE(ExitScreen::Active());
}

TEST_F(ShellTopScreens, TheGoldRewardPopupOpensThroughTheShell) {
    MainScene::ShowManyGoldEffect(10, false, false, nullptr);
    EXPECT_TRUE(game.Shows("ManyGoldEffect"));
    EXPECT_GT(Shell().GetManyGoldEffectAnimTime(), 0);
}

class ShellTopScreensWithLogo : public ShellTopScreens {
protected:
    // The base constructor already runs the first frame, so each test begins with the logo on
    // screen and a little of its 1.5 seconds used up.
    ShellTopScreensWithLogo() : ShellTopScreens(1.5f) {}
};

TEST_F(ShellTopScreensWithLogo, TheLogoHidesAndTheTitleShowsInTheSameFrame) {
    EXPECT_FALSE(game.Shows("TitleScreen"));
    // No frame runs between the logo's last check and the title's, so a gap of even one frame with
    // neither showing would fail.
    while (LogoScreen::Active()) {
        EXPECT_FALSE(game.Shows("TitleScreen"));
        game.Frame();
    }
    EXPECT_TRUE(game.Shows("TitleScreen"));
    // Allows two frames of a sixtieth of a second either way, that is about 1.467 to 1.533
    // seconds, because the logo can end only on a frame.
    EXPECT_NEAR(Time::realtimeSinceStartup, 1.5, 2.0 / 60);
}

// ---- Developer controls ----------------------------------------------------------------

TEST(ShellDevControls, OnlyWithTheDevFlag) {
    GameHarness plain;
    plain.Frame();
    EXPECT_EQ(plain.Find("DevControls"), nullptr);
}

TEST(ShellDevControls, EachButtonDoesItsJob) {
    GameHarness::Options o;
    o.devControls = true;
    GameHarness game(o);
    game.Frame();
    EXPECT_FALSE(game.Shows("DevPanel"));
    ASSERT_TRUE(game.Click("DevButton"));
    ASSERT_TRUE(game.Shows("DevPanel"));

    // The gold is compared with the amount before the press, so the test does not depend on what a
    // new game starts with.
    const int gold = GameManager::Gold();
    ASSERT_TRUE(game.Click("DevGoldButton"));
    EXPECT_EQ(GameManager::Gold(), gold + 1000);

    // VIPState is the switch for no ads: the first button sets it, the second takes it back.
    ASSERT_TRUE(game.Click("DevNoAdsButton"));
    EXPECT_TRUE(GameManager::VIPState());
    ASSERT_TRUE(game.Click("DevAdsButton"));
    EXPECT_FALSE(GameManager::VIPState());

    ASSERT_TRUE(game.Click("DevOpenAllButton"));
    // Looks at stage 10 of each of the ten challenges, not just at the challenges themselves.
    for (int n = 1; n <= 10; ++n) {
        EXPECT_TRUE(GameManager::GetChallengeUnlocked(n)) << n;
        EXPECT_EQ(GameManager::GetStageClearData(n, 10), GameManager::Unlock) << n;
    }

    // Comes last on purpose: by now there is gold to lose and challenge 2 is open, so the checks
    // below show that the reset really clears both and then opens challenge 1 again.
    ASSERT_TRUE(game.Click("DevResetButton"));
    EXPECT_EQ(GameManager::Gold(), 0);
    EXPECT_TRUE(GameManager::GetChallengeUnlocked(1));
    EXPECT_FALSE(GameManager::GetChallengeUnlocked(2));
}

TEST(ShellPopups, TheUpdateButtonOpensTheStorePage) {
    GameHarness game;
    std::vector<std::string> opened;
    Device::SetOpenUrlHandler([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    game.Frame();
    ForceUpdateScreen::Show();
    ASSERT_TRUE(game.Click("UpdateButton"));
    EXPECT_EQ(opened, (std::vector<std::string>{GameManager::CurrentSettings().androidProductPage}));
    EXPECT_TRUE(ForceUpdateScreen::Active()) << "it has no way to close";
}

TEST(ShellBlind, SwallowsPressesAndTellsItsHandlers) {
    GameHarness game;
    game.Frame();
    Node* blindNode = MainScene::Blind();
    ASSERT_NE(blindNode, nullptr);
    Blind& blind = *blindNode->GetComponent<Blind>();
    int pressed = 0;
    // The id is the only way this test has to take the handler out again, so it is kept until the
    // removal below.
    const int id = blind.AddOnClick([&](Node& node) {
        EXPECT_EQ(&node, blindNode);
        ++pressed;
    });
    blindNode->SetActive(true);
    game.TapCanvas({540, 960});
    EXPECT_EQ(pressed, 1);
    blind.RemoveOnClick(id);
    // The blind is still active for this second tap; the count stays at 1 because the handler is
    // gone, not because the tap missed.
    game.TapCanvas({540, 960});
    EXPECT_EQ(pressed, 1);
}

// ---- Single instances -------------------------------------------------------------------

template <class T>
void ExpectSecondHidesItself(GameHarness& game, T*& instance) {
    // The instance pointer comes in by reference, so the last check reads the class's current
    // value after the second object was added, and not a copy from before. The extra object must
    // hide itself within AddComponent, as no frame runs in between.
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
    // The first object of each class is the one the game built, so this needs a booted game; the
    // helper stops early if a class has no instance yet.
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
