#pragma once
// A scene for the bout figures: the game state, the shipped content tables,
// small stand-in atlases with every sprite the tables and the props name, a
// silent recording sound manager, the built figures layer and a stand-in
// for the in-game screen and the bout controller.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bout/bout_figures_builder.h"
#include "bout/bout_hooks.h"
#include "bout/bucket.h"
#include "bout/enemy.h"
#include "bout/player.h"
#include "core/data_manager.h"
#include "core/game_manager.h"
#include "core/image_manager.h"
#include "core/sound_manager.h"
#include "engine/null_sound_pool.h"
#include "engine/player_prefs.h"
#include "engine/random.h"
#include "engine/time.h"
#include "support/silent_sound.h"
#include "support/temp_folder.h"
#include "support/ui_scene.h"

namespace tw::test {

// The in-game screen and the bout controller as the figures see them. The
// perfect window is a flag that the enemy opens and a scored strike uses.
class FakeBout : public BoutScreen, public BoutController {
public:
    bool play = true;
    bool pause = false;
    bool fever = false;
    Player* player = nullptr;
    Enemy* enemy = nullptr;
    bool perfectTiming = false;
    int scored = 0;
    int perfects = 0;
    int hits = 0;
    int perfectWindows = 0;

    bool IsPlaying() const override { return play; }
    bool IsPaused() const override { return pause; }
    Player* GetPlayer() const override { return player; }
    Enemy* GetEnemy() const override { return enemy; }
    bool IsFeverMode() const override { return fever; }
    void IncreaseActionNum(bool& perfect) override {
        ++scored;
        perfect = perfectTiming;
        perfectTiming = false;
        if (perfect) ++perfects;
    }
    void HitEnemy() override { ++hits; }
    void StartCountPerfectTiming() override {
        ++perfectWindows;
        perfectTiming = true;
    }
};

class FigureScene : public UiScene {
public:
    static constexpr double kStep = 1.0 / 60.0;
    static constexpr const char* kProps[] = {"bucket_01", "bucket_02", "bucket_fever", "hit_guard", "hit_strike",
                                             "speed_down"};

    // leaveOut: sprite names ("IngameEnemy/enemy00_03") not to draw.
    explicit FigureScene(const std::vector<std::string>& leaveOut = {}) : UiScene(1080, 1920) {
        PlayerPrefs::DeleteAll();
        Time::Reset();
        Random::Seed(7);
        WriteAtlases(leaveOut);
        Node& managers = scene.Root().CreateChild("Managers");
        managers.AddComponent<GameManager>();
        GameManager::SetSoundState(true);
        GameManager::RestoreSoundState();  // no logo here to lift the start-up mute
        managers.AddComponent<ImageManager>(ImageManager::DefaultSettings(art.String()));
        managers.AddComponent<SoundManager>(SilentSoundSettings(&pool));
        DataManager::Create();
        figures = BuildBoutFigures(*canvasNode);
        bout.player = figures.player;
        bout.enemy = figures.enemy;
        BoutHooks::screen = &bout;
        BoutHooks::controller = &bout;
        Frame();  // Start: the sound manager loads its sounds
    }
    ~FigureScene() {
        BoutHooks::screen = nullptr;
        BoutHooks::controller = nullptr;
        DataManager::Destroy();
        Time::timeScale = 1;
        PlayerPrefs::DeleteAll();
    }

    Player& player() { return *figures.player; }
    Enemy& enemy() { return *figures.enemy; }
    Bucket& bucket() { return *figures.bucket; }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // A tap at a height given as a share of the screen, in the middle across.
    void TapAt(float heightShare) {
        const Vector2 p{540, heightShare * ScreenHeight()};
        PointerTo(p, true);
        Frame();
        PointerTo(p, false);
    }
    void Tap() { TapAt(0.5f); }

    // How often an effect was played since the last ClearSounds.
    int Plays(SoundId id) const {
        static const SoundManager::Settings defaults = SoundManager::DefaultSettings();
        const std::string& path = defaults.audioClipsPaths[static_cast<size_t>(id)];
        int n = 0;
        for (const SoundPoolCall& c : pool->Calls())
            if (c.op == SoundPoolCall::Op::Play && pool->PathOf(c.fileId) == path) ++n;
        return n;
    }
    void ClearSounds() { pool->ClearCalls(); }

    const Sprite* CommonSprite(const std::string& name) const {
        return ImageManager::GetSprite(ImageManager::CommonSpriteAtlas(), name);
    }

    TempFolder art;
    NullSoundPool* pool = nullptr;
    FakeBout bout;
    BoutFigures figures;

private:
    void WriteAtlases(const std::vector<std::string>& leaveOut) {
        auto draw = [&](const std::string& atlas, const std::string& sprite) {
            const std::string name = atlas + "/" + sprite;
            for (const std::string& skip : leaveOut)
                if (skip == name) return;
            art.Write(name + ".svg",
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\">"
                      "<rect width=\"4\" height=\"4\" fill=\"#804020\"/></svg>");
        };
        for (int f = 1; f <= 3; ++f) draw("IngameCommon", "player_0" + std::to_string(f));
        for (const char* prop : kProps) draw("IngameCommon", prop);
        for (int look = 0; look < Enemy::kLookCount; ++look)
            for (int f = 1; f <= Enemy::kFrameCount; ++f)
                draw("IngameEnemy", Concat("enemy", look < 10 ? "0" : "", look, "_0", f));
        for (int id = 0; id < 2; ++id)
            for (int f = 1; f <= 3; ++f) {
                draw("Dress0", Concat("dress0", id, "_", f));
                draw("Weapon0", Concat("weapon0", id, "_", f));
            }
    }
};

}  // namespace tw::test
