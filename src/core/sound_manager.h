#pragma once
// Plays every sound of the game. Short effects go through a low-latency sound
// pool, one stream a play; the countdown tick and the score count go through
// the one looping-track player. Everything is static and acts on the single
// instance in the scene (nothing happens while there is none). Plays honour
// the stored sound setting; stops always act. Delayed operations wait in real
// time, so they run on while a bout is frozen at time scale 0.
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "core/game_types.h"
#include "engine/component.h"
#include "engine/music_player.h"
#include "engine/routine.h"
#include "engine/single_instance.h"
#include "engine/sound_pool.h"

namespace tw {

class SoundManager : public CloneableComponent<SoundManager>, public SingleInstance<SoundManager> {
public:
    static constexpr int kSoundCount = static_cast<int>(SoundId::Count);
    static constexpr int kMaxStreams = 25;

    struct Settings {
        // Packaged files of the effects, in SoundId order; all go into the pool.
        std::array<std::string, kSoundCount> audioClipsPaths;
        // Clips of the looping track, in SoundId order; empty where that id never loops.
        std::array<std::string, kSoundCount> audioClips;
        // The backends; tests put silent, recording ones here.
        std::function<std::unique_ptr<SoundPool>(int maxStreams)> makeSoundPool = MakeSoundPool;
        std::function<std::unique_ptr<MusicPlayer>()> makeLoopPlayer = MakeMusicPlayer;
    };
    // The generated sounds of the assets folder.
    static Settings DefaultSettings();

    explicit SoundManager(Settings settings = DefaultSettings());
    // A copy has the settings only; it loads its own sounds.
    SoundManager(const SoundManager& other);
    ~SoundManager() override;

    // Plays an effect once. The two shouts go to their own channels, where a
    // new shout cuts the last; other effects overlap.
    static void PlayOneShot(SoundId id, float volume);
    static void PlayPlayerAudio(SoundId id, float volume);
    static void PlayEnemyAudio(SoundId id, float volume);
    // Starts the looping track; a non-zero time stops it after that many real seconds.
    static void PlayLoop(float time, SoundId id);
    // The same after a delay of real seconds (the setting is read when it fires).
    static void PlayLoop(float delay, float time, SoundId id);
    // Stops the track and a pending delayed start. A pending delayed stop stays armed.
    static void StopLoop();
    static void DelayStopLoop(float time);
    // Disarms a pending delayed stop, so it cannot cut a loop started later.
    static void CancelDelayStopLoop();
    // Plays an effect once at volume 0.5 after a delay; a second call replaces a pending one.
    static void DelayPlayOneShot(float delay, SoundId id);
    // Stops the last plain one-shot and a pending delayed one.
    static void StopOneShot();
    // Stops the loop, the last one-shot and both shout channels.
    static void Stop();
    static bool Mute();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // The game paused under a full-screen ad or in the background: what
    // sounds holds where it stands and plays on after; nothing new starts
    // meanwhile.
    void OnApplicationPause(bool paused) override;

    // What the manager plays through (made on first use), for tests and tools.
    SoundPool& Pool();
    MusicPlayer& LoopPlayer();
    // The pool's file id of an effect (0 when it did not load) and its file's name.
    int FileIdOf(SoundId id);
    static const char* NameOf(SoundId id);
    int OneShotStreamId() const { return oneShotStreamId; }
    int PlayerStreamId() const { return playerStreamId; }
    int EnemyStreamId() const { return enemyStreamId; }

private:
    enum class Channel { Player, Enemy };

    void LoadSounds();
    int PlayStream(SoundId id, float volume);
    void PlayOnChannel(Channel channel, SoundId id, float volume);
    void StartLoop(float time, SoundId id);
    void StopLoopNow();
    void StopOneShotNow();
    void RestartInSlot(RoutineSlot& slot, float delay, std::function<void()> action);
    static bool CanPlay(SoundId id);

    Settings settings;
    std::unique_ptr<SoundPool> pool;
    std::unique_ptr<MusicPlayer> loopAudioSource;
    std::array<int, kSoundCount> soundIds{};
    std::array<int, kSoundCount> loopClipIds{};
    int oneShotStreamId = 0;
    int playerStreamId = 0;
    int enemyStreamId = 0;
    bool paused = false;
    // Held per manager, not per process, so no handle outlives the scene that made it.
    RoutineSlot delayedStopRoutine;
    RoutineSlot delayedOneShotRoutine;
    RoutineSlot delayedLoopRoutine;
};

}  // namespace tw
