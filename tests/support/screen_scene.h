#pragma once
// A portrait phone scene for one screen under test: a root canvas with an
// event system, the ad facade over the desktop ad stand-in (quick videos
// that reward once they have run), a clean save, a sound manager on silent
// recording backends and an empty record of the calls the screens make to
// screens not yet there. Flows through the bout and the shell are whole-game
// tests (tests/game).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "bout/play_screen.h"
#include "core/game_manager.h"
#include "core/service_hooks.h"
#include "core/sound_manager.h"
#include "engine/button.h"
#include "engine/null_music_player.h"
#include "engine/null_sound_pool.h"
#include "engine/player_prefs.h"
#include "engine/random.h"
#include "engine/time.h"
#include "support/ads_scene.h"
#include "support/silent_sound.h"

namespace tw::test {

class ScreenTest : public ::testing::Test {
protected:
    static constexpr double kStep = 1.0 / 60.0;

    DateTime now{2024, 5, 31, 10, 0, 0};
    std::unique_ptr<AdsScene> ui;
    NullSoundPool* pool = nullptr;
    NullMusicPlayer* loop = nullptr;

    // Loads in 0.2 s, rewards after 2 s of video, closes itself at 2.2 s.
    static AdSimulator::Script QuickVideos() {
        AdSimulator::Script script;
        script.loadLatency = 0.2;
        script.adLength = 2;
        script.autoCloseAfter = 2.2;
        return script;
    }

    // What the ad stand-in serves from the start (ads load as the scene starts).
    virtual AdSimulator::Script AdScript() const { return QuickVideos(); }

    void SetUp() override {
        Time::Reset();
        ui = std::make_unique<AdsScene>(AdScript());
        PlayerPrefs::DeleteAll();
        GameManager::ResetRunState();
        GameManager::SetCostumeIdSource(nullptr);
        GameManager::SetSoundState(true);
        ServiceHooks::ClearCalls();
        PlayScreen::TouchTimes = 0;
        Random::Seed(12345);
        Time::timeScale = 1;
        GameManager::SetClock([this] { return now; });
        ui->scene.Root().CreateChild("GameManager").AddComponent<GameManager>();
        GameManager::RestoreSoundState();  // no logo here to lift the start-up mute
        ui->scene.Root().CreateChild("SoundManager").AddComponent<SoundManager>(SilentSoundSettings(&pool, &loop));
        Frame();
    }
    void TearDown() override {
        ui.reset();
        Time::timeScale = 1;
        GameManager::SetClock(nullptr);
        GameManager::SetCostumeIdSource(nullptr);
        PlayerPrefs::DeleteAll();
    }

    Node& CanvasNode() { return *ui->canvasNode; }
    void Frame() {
        ui->Layout();
        ui->Frame();
    }
    // Real seconds pass, whatever the time scale.
    void Pass(double seconds) {
        for (int i = 0, n = static_cast<int>(seconds / kStep + 0.5); i < n; ++i) Frame();
    }
    static bool VideoShowing() { return AdSimulator::FullScreenShowing(); }
    // Taps the centre of the named node, as a player would.
    void Click(Node& screen, const std::string& name) {
        Node* target = screen.FindDeep(name);
        ASSERT_NE(target, nullptr) << name;
        ASSERT_TRUE(target->ActiveInHierarchy()) << name << " is hidden";
        ui->Layout();
        ui->Tap(ui->CentreOf(*target));
    }
    static bool Shown(Node& screen, const std::string& name) {
        Node* n = screen.FindDeep(name);
        return n && n->ActiveInHierarchy();
    }
    // The looping track plays the countdown tick.
    bool CountdownLooping() const {
        return loop && loop->IsPlaying() && loop->PathOf(loop->PlayingClip()) == "sounds/countdown_loop.wav";
    }
};

}  // namespace tw::test
