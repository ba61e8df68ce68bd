/*
 * Lets a developer play the game's sounds one by one and adjust the stream they run on. The
 * builder makes one button per sound id and a block of stream controls, which call into a single
 * component on the canvas. That component keeps the chosen volume, rate and loop flag plus the
 * streams it started, passes them to the sound manager's pool, and rewrites the status text after
 * each change. The builder sets the status pointer before the tree joins the scene.
 */
#include "app/sound_pool_test_scene.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "core/game_manager.h"
#include "core/scene_names.h"
#include "core/sound_manager.h"
#include "engine/component.h"
#include "engine/image.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/text.h"
#include "ui/fit_reference_height.h"
#include "ui/ui_kit.h"

namespace tw {
namespace {

// Plays straight through the pool, whatever the stored sound setting says:
// the test is of the pool, not of the game's setting.
class SoundPoolTestScene : public CloneableComponent<SoundPoolTestScene> {
public:
    static constexpr float kVolumeStep = 0.25f;
    static constexpr float kRateStep = 0.25f;

    Text* status = nullptr;

    // Starts a new stream with the current loop flag and rate; -1 asks for endless repeats, 0 for
    // a single pass. Earlier streams are not stopped here, but volume and STOP now act on the new
    // one.
    void Play(SoundId id) {
        if (!SoundManager::instance) return;
        SoundManager& sound = *SoundManager::instance;
        const int file = sound.FileIdOf(id);
        // Played at full volume, then the stream set to the chosen one, as the game does.
        stream_ = sound.Pool().Play(file, 1.0f, -1.0f, 1, loop_ ? -1 : 0, rate_);
        // Stream 0 means nothing was started, so it gets no volume and is not remembered for
        // StopAll. The name, the log line and the status are still updated, which shows the failed
        // play as stream 0.
        if (stream_ != 0) {
            sound.Pool().SetVolume(stream_, volume_, -1.0f);
            streams_.push_back(stream_);
        }
        last_ = SoundManager::NameOf(id);
        Log::Info("Sound pool test: ", last_, " (file ", file, ") on stream ", stream_);
        Show();
    }
    // Alters the last stream at once and also sets the volume for later plays. Steps of 0.25 from
    // 1.0 reach 0 after four presses, and the clamp holds it there.
    void ChangeVolume(float delta) {
        volume_ = std::clamp(volume_ + delta, 0.0f, 1.0f);
        if (stream_ != 0 && SoundManager::instance) SoundManager::instance->Pool().SetVolume(stream_, volume_, -1.0f);
        Show();
    }
    // The rate is the pool's play argument: it applies to the next play.
    void ChangeRate(float delta) {
        rate_ = std::clamp(rate_ + delta, SoundPool::kMinRate, SoundPool::kMaxRate);
        Show();
    }
    // Like the rate, the flag is read only by Play; a stream already running is not told of the
    // change.
    void ToggleLoop() {
        loop_ = !loop_;
        Show();
    }
    void StopLast() {
        if (stream_ != 0 && SoundManager::instance) SoundManager::instance->Pool().Stop(stream_);
        stream_ = 0;
        Show();
    }
    // Goes through the streams started since the last StopAll, not just the latest, and forgets
    // them even when no sound manager exists.
    void StopAll() {
        if (SoundManager::instance)
            for (int s : streams_) SoundManager::instance->Pool().Stop(s);
        streams_.clear();
        stream_ = 0;
        Show();
    }

    void Start() override { Show(); }

    void Show() {
        if (!status) return;
        char line[160];
        std::snprintf(line, sizeof line, "%s  stream %d\nvolume %.2f  rate %.2f  %s", last_.c_str(), stream_, volume_,
                      rate_, loop_ ? "looping" : "once");
        status->text = line;
    }

private:
    // 0 while no stream is current: before the first play, after a stop or after a failed play.
    int stream_ = 0;
    std::vector<int> streams_;
    float volume_ = 1.0f;
    float rate_ = 1.0f;
    bool loop_ = false;
    std::string last_ = "-";
};

// "player_perfect_shout" reads "PLAYER PERFECT SHOUT".
std::string Caption(SoundId id) {
    std::string s = SoundManager::NameOf(id);
    // toupper is undefined for negative char values, hence the cast to unsigned char first.
    for (char& c : s) c = c == '_' ? ' ' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

void BuildSoundPoolTestScene(Scene& scene, const DeveloperSceneOptions& options) {
    auto canvasTree = BuildDeveloperScene(scene, options.sound);
    Node& canvas = *canvasTree;
    ui::AddImage(ui::Stretch(canvas, "Backdrop"), ui::Palette::Backdrop).raycastTarget = false;
    // A 4:3 screen shows the whole scene scaled down.
    Node& stage = ui::Box(canvas, "Stage", {{0.5f, 0.5f}, {0, 0}, {1080, 1920}});
    stage.AddComponent<FitReferenceHeight>();
    auto& controller = canvas.AddComponent<SoundPoolTestScene>();
    SoundPoolTestScene* c = &controller;

    ui::Label(stage, "Heading", "SOUND POOL", {{0.5f, 1}, {110, -70}, {640, 100}}, ui::FontSize::Heading);
    ui::TextButton(stage, "BackButton", "BACK", {{0, 1}, {115, -70}, {200, 110}}, ui::Palette::Secondary,
                   [] { GameManager::LoadScene(SceneNames::Main); });
    controller.status = ui::Label(stage, "Status", "", {{0.5f, 1}, {0, -210}, {1000, 130}}, ui::FontSize::Small,
                                  ui::Palette::Gold)
                            .GetComponent<Text>();

    // One button an effect, three to a row, below the status.
    constexpr int kColumns = 3;
    constexpr float kCellW = 330, kCellH = 88, kGap = 12, kTop = 300;
    // The box has no height: the rows are placed downwards from its line, 300 below the top of the
    // stage.
    Node& effects = ui::Box(stage, "Effects", {{0.5f, 1}, {0, -kTop}, {kColumns * (kCellW + kGap), 0}});
    for (int i = 0; i < SoundManager::kSoundCount; ++i) {
        const auto id = static_cast<SoundId>(i);
        // Centres the three columns at -342, 0 and 342. Effect 4 falls in column 1 of row 1, at x
        // 0 and y -144.
        const float x = (static_cast<float>(i % kColumns) - (kColumns - 1) / 2.0f) * (kCellW + kGap);
        const float y = -kCellH / 2 - static_cast<float>(i / kColumns) * (kCellH + kGap);
        Node& button = ui::TextButton(effects, std::string("Effect_") + SoundManager::NameOf(id), Caption(id),
                                      {{0.5f, 1}, {x, y}, {kCellW, kCellH}}, ui::Palette::Primary,
                                      [c, id] { c->Play(id); });
        Text& label = *button.Find("Label")->GetComponent<Text>();
        label.resizeTextForBestFit = true;
        label.resizeTextMinSize = 18;
        label.resizeTextMaxSize = 30;
    }

    // The stream controls, two rows at the foot.
    struct Control {
        const char* name;
        const char* label;
        Color color;
        std::function<void()> action;
    };
    const Control controls[] = {
        {"VolumeDownButton", "VOL -", ui::Palette::Secondary, [c] { c->ChangeVolume(-SoundPoolTestScene::kVolumeStep); }},
        {"VolumeUpButton", "VOL +", ui::Palette::Secondary, [c] { c->ChangeVolume(SoundPoolTestScene::kVolumeStep); }},
        {"RateDownButton", "RATE -", ui::Palette::Secondary, [c] { c->ChangeRate(-SoundPoolTestScene::kRateStep); }},
        {"RateUpButton", "RATE +", ui::Palette::Secondary, [c] { c->ChangeRate(SoundPoolTestScene::kRateStep); }},
        {"LoopButton", "LOOP", ui::Palette::Reward, [c] { c->ToggleLoop(); }},
        {"StopButton", "STOP", ui::Palette::Danger, [c] { c->StopLast(); }},
        {"StopAllButton", "STOP ALL", ui::Palette::Danger, [c] { c->StopAll(); }},
    };
    constexpr int kPerRow = 4;
    constexpr float kControlW = 240, kControlH = 100;
    int n = 0;
    for (const Control& control : controls) {
        const int row = n / kPerRow, col = n % kPerRow;
        // Columns sit at -378, -126, 126 and 378. Rows go down from 270, so the fifth control, n =
        // 4, starts the second row at 158.
        const float x = (static_cast<float>(col) - (kPerRow - 1) / 2.0f) * (kControlW + kGap);
        Node& button = ui::TextButton(stage, control.name, control.label,
                                      {{0.5f, 0}, {x, 270 - row * (kControlH + kGap)}, {kControlW, kControlH}},
                                      control.color, control.action);
        button.Find("Label")->GetComponent<Text>()->fontSize = ui::FontSize::Small;
        ++n;
    }

    scene.Root().AddChild(std::move(canvasTree));
}

}  // namespace tw
