/*
 * Plays short effects through a sound pool and loops through a separate player, both owned by the
 * one claimed instance. The static functions do nothing without that instance, and new plays also
 * pass CanPlay, which checks pause, the sound setting and the id. Delayed plays and stops are
 * routines in named slots, so a new request of one kind replaces the pending one. Both players are
 * created together on first use, or at Start.
 */
#include "core/sound_manager.h"

#include <utility>

#include "core/game_manager.h"
#include "core/routine_utils.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/null_music_player.h"
#include "engine/null_sound_pool.h"
#include "engine/scene.h"

namespace tw {
namespace {

// The files the sound generator writes, in SoundId order.
constexpr std::array<const char*, SoundManager::kSoundCount> kSoundFiles = {
    "title_button", "bounce", "button_click", "slide", "item_get",
    "gold_get", "pancake", "ingame_new_score", "player_shout", "player_perfect_shout",
    "enemy_shout", "defence", "enemy_hit", "game_over", "countdown",
    "score", "strike", "result_new_score", "drop_gold", "new_costume_light_effect",
    "new_costume_body_effect", "fall_bounce", "coin_in", "ball_rise", "gold_get_prev",
};

// Fixed here because DelayPlayOneShot takes no volume.
constexpr float kDelayedOneShotVolume = 0.5f;

int Index(SoundId id) { return static_cast<int>(id); }


}  // namespace


SoundManager::Settings SoundManager::DefaultSettings() {
    Settings s;
    for (int i = 0; i < kSoundCount; ++i) s.audioClipsPaths[i] = Concat("sounds/", kSoundFiles[i], ".wav");
    // Just these two sounds get a looping clip; the other entries are left as they are, and an
    // empty one loads as id 0.
    s.audioClips[Index(SoundId::Countdown)] = "sounds/countdown_loop.wav";
    s.audioClips[Index(SoundId::Score)] = "sounds/score_loop.wav";
    return s;
}

SoundManager::SoundManager(Settings settings) : settings(std::move(settings)) {}

// Copies the settings alone: the clone has its own players, stream ids and slots, and loads its
// sounds on its own first use.
SoundManager::SoundManager(const SoundManager& other) : CloneableComponent(other), settings(other.settings) {}

SoundManager::~SoundManager() { ReleaseInstance(); }

void SoundManager::Awake() { ClaimInstance("sound manager"); }

void SoundManager::Start() {
    // An object that did not become the instance loads nothing here.
    if (instance == this) Pool();
}

void SoundManager::OnDestroy() { ReleaseInstance(); }

int SoundManager::FileIdOf(SoundId id) {
    // Called for its loading: before it runs, soundIds has not been filled.
    Pool();
    const int i = Index(id);
    return i >= 0 && i < kSoundCount ? soundIds[i] : 0;
}

const char* SoundManager::NameOf(SoundId id) {
    const int i = Index(id);
    return i >= 0 && i < kSoundCount ? kSoundFiles[i] : "";
}

void SoundManager::OnApplicationPause(bool pausing) {
    if (instance != this || pausing == paused) return;
    // Back from the background with an ad still over the game: it stays quiet.
    const Scene* scene = Scene::Current();
    // Returning with paused still true keeps CanPlay refusing, and lets a later call with false
    // get past the check above and resume.
    if (!pausing && scene && scene->GameCovered()) return;
    paused = pausing;
    if (paused) {
        Pool().AutoPause();
        LoopPlayer().Pause();
    } else {
        Pool().AutoResume();
        LoopPlayer().Resume();
    }
}

SoundPool& SoundManager::Pool() {
    if (!pool) LoadSounds();
    return *pool;
}

MusicPlayer& SoundManager::LoopPlayer() {
    if (!loopAudioSource) LoadSounds();
    return *loopAudioSource;
}

void SoundManager::LoadSounds() {
    // Made on first use as well as at Start, so a play that comes earlier still sounds.
    pool = settings.makeSoundPool ? settings.makeSoundPool(kMaxStreams) : nullptr;
    // The null players stand in when a factory is unset or returns nothing, so Pool and LoopPlayer
    // have an object to dereference. Both are made here whichever of the two was asked for, which
    // keeps the id tables in step with their players.
    if (!pool) pool = std::make_unique<NullSoundPool>(kMaxStreams);
    loopAudioSource = settings.makeLoopPlayer ? settings.makeLoopPlayer() : nullptr;
    if (!loopAudioSource) loopAudioSource = std::make_unique<NullMusicPlayer>();
    for (int i = 0; i < kSoundCount; ++i) {
        soundIds[i] = pool->Load(settings.audioClipsPaths[i]);
        loopClipIds[i] = settings.audioClips[i].empty() ? 0 : loopAudioSource->Load(settings.audioClips[i]);
    }
}

// The instance test must come first, as the next one reads through it. The range check covers the
// unchecked indexing in PlayStream and StartLoop. Sounds already playing are not touched when the
// setting goes off.
bool SoundManager::CanPlay(SoundId id) {
    if (!instance || instance->paused || !GameManager::SoundState()) return false;
    if (Index(id) < 0 || Index(id) >= kSoundCount) {
        Log::Warning("SoundManager: no sound ", Index(id));
        return false;
    }
    return true;
}

int SoundManager::PlayStream(SoundId id, float volume) {
    // Full volume at the start, then the stream's own volume.
    SoundPool& p = Pool();
    int stream = p.Play(soundIds[Index(id)], 1.0f, -1.0f, 1, 0, 1.0f);
    p.SetVolume(stream, volume, -1.0f);
    return stream;
}

void SoundManager::PlayOnChannel(Channel channel, SoundId id, float volume) {
    // A reference to the member, so the assignment below stores the new stream. Each channel holds
    // one stream, and a new shout cuts off the last one on its channel.
    int& stream = channel == Channel::Player ? playerStreamId : enemyStreamId;
    Pool().Stop(stream);
    stream = PlayStream(id, volume);
}

void SoundManager::PlayOneShot(SoundId id, float volume) {
    if (!CanPlay(id)) return;
    if (id == SoundId::EnemyShout) {
        instance->PlayOnChannel(Channel::Enemy, id, volume);
    } else if (id == SoundId::PlayerShout) {
        instance->PlayOnChannel(Channel::Player, id, volume);
    } else {
        // These sounds may overlap, but only the latest id is kept, so StopOneShot reaches just
        // that one.
        instance->oneShotStreamId = instance->PlayStream(id, volume);
    }
}

void SoundManager::PlayPlayerAudio(SoundId id, float volume) {
    if (CanPlay(id)) instance->PlayOnChannel(Channel::Player, id, volume);
}

void SoundManager::PlayEnemyAudio(SoundId id, float volume) {
    if (CanPlay(id)) instance->PlayOnChannel(Channel::Enemy, id, volume);
}

void SoundManager::PlayLoop(float time, SoundId id) {
    if (CanPlay(id)) instance->StartLoop(time, id);
}

void SoundManager::PlayLoop(float delay, float time, SoundId id) {
    if (!instance) return;
    // CanPlay is asked when the delay ends, not now, so a sound setting changed meanwhile decides.
    // PlayLoop(2, 5, id) waits 2 seconds and then loops for 5.
    instance->RestartInSlot(instance->delayedLoopRoutine, delay, [time, id] { PlayLoop(time, id); });
}

void SoundManager::StopLoop() {
    if (instance) instance->StopLoopNow();
}

void SoundManager::DelayStopLoop(float time) {
    if (!instance) return;
    instance->RestartInSlot(instance->delayedStopRoutine, time, [] { StopLoop(); });
}

void SoundManager::CancelDelayStopLoop() {
    // Cancels the pending stop only; the loop plays on.
    if (instance) RoutineUtils::StopRoutine(*instance, instance->delayedStopRoutine);
}

void SoundManager::DelayPlayOneShot(float delay, SoundId id) {
    if (!instance) return;
    instance->RestartInSlot(instance->delayedOneShotRoutine, delay,
                            [id] { PlayOneShot(id, kDelayedOneShotVolume); });
}

void SoundManager::StopOneShot() {
    if (instance) instance->StopOneShotNow();
}

// Cancels the pending loop and one-shot as well as stopping what plays; otherwise they would sound
// after the stop.
void SoundManager::Stop() {
    if (!instance) return;
    instance->StopLoopNow();
    instance->StopOneShotNow();
    instance->Pool().Stop(instance->playerStreamId);
    instance->Pool().Stop(instance->enemyStreamId);
}

// A query: it reports that the sound setting is off and changes nothing.
bool SoundManager::Mute() { return !GameManager::SoundState(); }

void SoundManager::StartLoop(float time, SoundId id) {
    int clip = loopClipIds[Index(id)];
    if (clip == 0) Log::Warning("SoundManager: sound ", Index(id), " has no looping clip");
    LoopPlayer().Play(clip, true);
    // With time 0 the loop plays until stopped, and a stop armed earlier stays armed.
    if (time != 0.0f) RestartInSlot(delayedStopRoutine, time, [] { StopLoop(); });
}

void SoundManager::StopLoopNow() {
    // A stop also cancels a loop still waiting to start. After DelayStopLoop(3) and PlayLoop(5, 0,
    // id), the stop at 3 seconds removes the loop due at 5.
    RoutineUtils::StopRoutine(*this, delayedLoopRoutine);
    LoopPlayer().Stop();
}

void SoundManager::StopOneShotNow() {
    RoutineUtils::StopRoutine(*this, delayedOneShotRoutine);
    Pool().Stop(oneShotStreamId);
}

void SoundManager::RestartInSlot(RoutineSlot& slot, float delay, std::function<void()> action) {
    // The final true selects real time, so these delays do not follow the game's scaled clock.
    RoutineUtils::RestartRoutine(*this, slot, RoutineUtils::DelayedAction(delay, std::move(action), true));
}

}  // namespace tw
