#pragma once
// A scene for the bout: the game state, the shipped content tables, a silent
// recording sound manager, the object pool and the built in-game screen, with
// stand-ins for everything above the bout: the score screen, the continue
// offer and the pause panel (registered as the real ones would be), the
// shell's screen switch, and the ad facade, whose requests wait for the test
// to answer them. The gold reward popup is the real one.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "bout/bout_popups.h"
#include "bout/combo_text.h"
#include "bout/enemy.h"
#include "bout/ingame_links.h"
#include "bout/ingame_screen.h"
#include "bout/ingame_screen_builder.h"
#include "bout/many_gold_effect.h"
#include "bout/many_gold_effect_builder.h"
#include "bout/play_screen.h"
#include "bout/player.h"
#include "core/data_manager.h"
#include "core/game_manager.h"
#include "core/image_manager.h"
#include "core/object_pool.h"
#include "engine/log.h"
#include "engine/null_music_player.h"
#include "engine/node.h"
#include "engine/player_prefs.h"
#include "engine/random.h"
#include "engine/text.h"
#include "engine/time.h"
#include "platform/android_bridge.h"
#include "support/recorded_sounds.h"
#include "support/ui_scene.h"

namespace tw::test {

struct ScoreCall {
    int gameMode, score, maxScore;
    bool continued, cleared;
};

class FakeResults : public CloneableComponent<FakeResults>, public BoutResults {
public:
    std::vector<ScoreCall> calls;
    int backs = 0;
    void Init(int gameMode, int score, int maxScore, bool continued, bool cleared) override {
        // The real panel puts the game back to speed when it opens.
        Time::timeScale = 1;
        GetNode().SetActive(true);
        calls.push_back({gameMode, score, maxScore, continued, cleared});
    }
    void OnClickBackButton() override { ++backs; }
    Node& PanelNode() override { return GetNode(); }
};

class FakeContinue : public CloneableComponent<FakeContinue>, public ContinueOffer {
public:
    std::vector<int> progress;
    std::vector<bool> fever;
    void Show(bool feverMode, int value) override {
        GetNode().SetActive(true);
        fever.push_back(feverMode);
        progress.push_back(value);
    }
    bool IsShown() const override { return HasNode() && GetNode().ActiveInHierarchy(); }
    // The popup hides itself, then reports, as the real one does.
    void Accept() {
        GetNode().SetActive(false);
        PlayScreen::instance->OnClickContinue();
    }
    void Decline() {
        GetNode().SetActive(false);
        PlayScreen::instance->OnClickNoThanks();
    }
};

class FakePause : public CloneableComponent<FakePause>, public PausePanel {
public:
    void Show() override { GetNode().SetActive(true); }
    void Hide() override { GetNode().SetActive(false); }
    bool IsShown() const override { return HasNode() && GetNode().ActiveInHierarchy(); }
};

// What the shell and the ad facade were asked for.
struct Outside {
    int exits = 0;
    int interstitials = 0;
    int forcedVideos = 0;
    std::function<void()> forcedClose;
    int rewardedVideos = 0;
    std::function<void()> rewardFinish, rewardClose;
    ScreenKind preScreen = ScreenKind::Ingame;
};

class BoutScene : public UiScene {
public:
    static constexpr int kFps = 60;

    // Before the in-game screen is shown, a test may change the tuning
    // (tune) or the save (BestLevel, FirstPlay...).
    explicit BoutScene(std::function<void()> tune = {}) : UiScene(1080, 1920) {
        PlayerPrefs::DeleteAll();
        Time::Reset();
        Time::timeScale = 1;
        Random::Seed(11);
        AndroidBridge::Reset();
        AndroidBridge::SetOnline(true);
        Node& managers = scene.Root().CreateChild("Managers");
        gameState = &managers.AddComponent<GameManager>();
        sounds = std::make_unique<RecordedSounds>(managers);
        GameManager::RestoreSoundState();  // no logo here to lift the start-up mute
        managers.CreateChild("ObjectPool").AddComponent<ObjectPool>();
        // The generated art of the build, loaded once a run: copies of the
        // settings share their loaded atlases. Kept to the very end of the
        // process, past the atlas registry it would report to.
        static const ImageManager::Settings* art = new ImageManager::Settings(ImageManager::DefaultSettings());
        managers.AddComponent<ImageManager>(*art);
        DataManager::Create();
        GameManager::SetFirstPlay(false);
        WireOutside();
        if (tune) tune();

        Node& popups = canvasNode->CreateChild("Popups");
        results = &popups.CreateChild("ScoreScreen").AddComponent<FakeResults>();
        continueOffer = &popups.CreateChild("ContinueScreen").AddComponent<FakeContinue>();
        pause = &popups.CreateChild("PauseScreen").AddComponent<FakePause>();
        for (Node* n : {&results->GetNode(), &continueOffer->GetNode(), &pause->GetNode()}) n->SetActive(false);
        BoutPopups::scoreScreen = results;
        BoutPopups::continueScreen = continueOffer;
        BoutPopups::pauseScreen = pause;

        // Woken once so it registers, as the shell does at start.
        Node& goldPopup = BuildManyGoldEffect(*canvasNode).GetNode();
        goldPopup.SetActive(true);
        goldPopup.SetActive(false);
        root = &BuildIngameScreen(*canvasNode);
        Frame();  // the sound manager loads its sounds
        root->SetActive(true);
        ingame = IngameScreen::instance;
        play = PlayScreen::instance;
    }
    ~BoutScene() {
        BoutPopups::scoreScreen = nullptr;
        BoutPopups::continueScreen = nullptr;
        BoutPopups::pauseScreen = nullptr;
        IngameLinks::Reset();
        DataManager::Destroy();
        AndroidBridge::Reset();
        Time::timeScale = 1;
        PlayerPrefs::DeleteAll();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Frames covering that many seconds (of real time: one frame is 1/60 s).
    void Seconds(float s) { Frames(static_cast<int>(std::ceil(s * kFps)) + 1); }
    // Advances until the condition holds, at most `limit` seconds; false if it never did.
    bool RunUntil(const std::function<bool()>& done, float limit = 10) {
        for (int i = 0; i < static_cast<int>(limit * kFps); ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }

    Player& player() { return *play->settings.player; }
    // The looping-track player (countdown tick).
    static NullMusicPlayer& Loop() { return dynamic_cast<NullMusicPlayer&>(SoundManager::instance->LoopPlayer()); }
    static int LoopPlays() {
        int n = 0;
        for (const MusicPlayerCall& c : Loop().Calls()) n += c.op == MusicPlayerCall::Op::Play && c.loop ? 1 : 0;
        return n;
    }
    Enemy& enemy() { return *play->settings.enemy; }

    // A tap in the middle of the screen: down for one frame, then up.
    void Tap() {
        const Vector2 p{540, 900};
        PointerTo(p, true);
        Frame();
        PointerTo(p, false);
    }
    // Waits out the entry, taps once and plays until the strike has ended.
    void StartBout() {
        Seconds(ingame->settings.screenChangeAnimationTime);
        Strike();
    }
    // One tap, played until its strike ended (about a sixth of a second).
    void Strike() {
        Tap();
        RunUntil([this] { return !player().actionAnimation; }, 2);
    }
    // Keeps the enemy on its rest frame, so taps score.
    void CalmEnemy() {
        enemy().StopAllRoutines();
        enemy().SetCurImageNum(0);
        enemy().isInterrupting = false;
    }
    // One scored strike straight into the bout controller.
    bool Score() {
        bool perfect = false;
        play->IncreaseActionNum(perfect);
        return perfect;
    }

    // The newest floating text under a parent, or "" when there is none.
    static std::string LastText(Node* parent) {
        if (!parent || parent->ChildCount() == 0) return "";
        Text* text = parent->GetChild(parent->ChildCount() - 1)->GetComponent<Text>();
        return text ? text->text : "";
    }
    static ManyGoldEffect& GoldPopup() { return *ManyGoldEffect::instance; }
    // Declines the popup's offer, if it shows one; without one it closes by itself.
    static void DeclineGoldOffer() {
        if (ManyGoldEffect::Active() && GoldPopup().OfferOpen()) GoldPopup().OnClickNoThanks();
    }
    int interstitialsAndVideos() const { return outside.interstitials + outside.forcedVideos; }
    static int Shown(Node* parent) {
        int n = 0;
        if (parent)
            for (const auto& c : parent->Children()) n += c->ActiveSelf() ? 1 : 0;
        return n;
    }

    GameManager* gameState = nullptr;
    std::unique_ptr<RecordedSounds> sounds;
    Outside outside;
    FakeResults* results = nullptr;
    FakeContinue* continueOffer = nullptr;
    FakePause* pause = nullptr;
    Node* root = nullptr;
    IngameScreen* ingame = nullptr;
    PlayScreen* play = nullptr;

private:
    void WireOutside() {
        IngameLinks::Reset();
        IngameLinks::Hooks& h = IngameLinks::Get();
        h.preScreen = [this] { return outside.preScreen; };
        h.exitToTitle = [this] { ++outside.exits; };
        h.showInterstitial = [this](float) { ++outside.interstitials; };
        h.showForcedRewardedVideo = [this](std::function<void()> onClose, float) {
            ++outside.forcedVideos;
            outside.forcedClose = std::move(onClose);
        };
        h.showRewardedVideo = [this](std::function<void()> onFinish, std::function<void()> onClose, bool& busy) {
            if (busy) return;
            busy = true;
            ++outside.rewardedVideos;
            outside.rewardFinish = std::move(onFinish);
            outside.rewardClose = std::move(onClose);
        };
    }
};

}  // namespace tw::test
