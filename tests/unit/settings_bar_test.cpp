/*
 * Drives one settings bar built on a bare canvas through its click handlers, and checks its width,
 * child nodes and sound look as frames pass. The fixture wires the bar by hand over empty
 * preferences, and each test reads the expected lengths and timing from the bar's own settings.
 * Hiding and showing the node is the way both tests make the bar begin afresh.
 */
#include "screens/settings_bar.h"

#include <gtest/gtest.h>

#include "core/game_manager.h"
#include "engine/canvas_group.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/player_prefs.h"
#include "engine/sprite.h"
#include "engine/time.h"
#include "support/ui_scene.h"

namespace tw {
namespace {

class SettingsBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlayerPrefs::DeleteAll();
        Time::Reset();
        Node& node = test::UiScene::Box(*ui.canvasNode, "Bar", {0, 0}, {100, 150});
        // The node stays inactive until the bar's fields are set, so the activation at the end of
        // SetUp meets a fully wired bar.
        node.SetActive(false);
        node.AddComponent<Image>();
        node.AddComponent<CanvasGroup>();
        buttons = &node.CreateChild("Buttons");
        tests = &node.CreateChild("TestButtons");
        Image& sound = node.CreateChild("Sound").AddComponent<Image>();
        bar = &node.AddComponent<SettingsBar>();
        bar->buttonsParent = buttons;
        bar->testButtons = tests;
        bar->soundButtonImage = &sound;
        bar->soundOnImage = &onLook;
        bar->soundOffImage = &offLook;
        node.SetActive(true);
    }
    // The sound test stores a setting, which must not reach the next test.
    void TearDown() override { PlayerPrefs::DeleteAll(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) ui.Frame();
    }

    test::UiScene ui;
    SettingsBar* bar = nullptr;
    Node* buttons = nullptr;
    Node* tests = nullptr;
    Sprite onLook, offLook;
};

TEST_F(SettingsBarTest, TheGearGrowsTheBarShowsItsButtonsLaterAndShrinksItBack) {
    const auto& s = bar->settings;
    EXPECT_FLOAT_EQ(bar->Width(), s.minLength);
    EXPECT_FALSE(buttons->ActiveSelf());
    bar->OnClickSettingsButton();
    EXPECT_TRUE(bar->Expanded());
    EXPECT_TRUE(tests->ActiveSelf());
    // A second press while it grows is ignored.
    Frames(3);
    bar->OnClickSettingsButton();
    EXPECT_TRUE(bar->Expanded());
    EXPECT_GT(bar->Width(), s.minLength);
    EXPECT_LT(bar->Width(), s.maxLengthAndroid);
    EXPECT_FALSE(buttons->ActiveSelf());
    // The cast drops a fraction of a frame and the two extra frames make up for it: a switchTime
    // of 0.25 would give 15 + 2 = 17.
    Frames(static_cast<int>(s.switchTime * 60) + 2);
    EXPECT_FLOAT_EQ(bar->Width(), s.maxLengthAndroid);
    EXPECT_FALSE(bar->Resizing());
    EXPECT_TRUE(buttons->ActiveSelf());

    bar->OnClickSettingsButton();
    EXPECT_FALSE(bar->Expanded());
    EXPECT_FALSE(buttons->ActiveSelf());  // at once
    EXPECT_FALSE(tests->ActiveSelf());
    Frames(static_cast<int>(s.switchTime * 60) + 2);
    EXPECT_FLOAT_EQ(bar->Width(), s.minLength);

    // Shown again, it starts collapsed.
    bar->OnClickSettingsButton();
    // Two frames leave the growth unfinished, so hiding the node interrupts a running resize.
    Frames(2);
    bar->GetNode().SetActive(false);
    bar->GetNode().SetActive(true);
    EXPECT_FALSE(bar->Expanded());
    EXPECT_FLOAT_EQ(bar->Width(), s.minLength);
}

TEST_F(SettingsBarTest, TheSoundButtonSwitchesTheSettingAndItsLook) {
    GameManager::SetSoundState(true);
    // Showing the bar again makes it take its look from the setting just stored.
    bar->GetNode().SetActive(false);
    bar->GetNode().SetActive(true);
    EXPECT_EQ(bar->soundButtonImage->sprite, bar->soundOnImage);
    bar->OnClickSoundButton();
    EXPECT_FALSE(GameManager::SoundState());
    EXPECT_EQ(bar->soundButtonImage->sprite, bar->soundOffImage);
    bar->OnClickSoundButton();
    EXPECT_TRUE(GameManager::SoundState());
    EXPECT_EQ(bar->soundButtonImage->sprite, bar->soundOnImage);
}

}  // namespace
}  // namespace tw
