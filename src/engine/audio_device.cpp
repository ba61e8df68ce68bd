/*
 * Opens SDL's audio subsystem and the mixer for the first user and counts the later ones, so each
 * successful Acquire needs one matching Release. The count and the channel number are plain
 * globals without a lock.
 */
#include "engine/audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/log.h"

namespace tw {
namespace {

constexpr int kFrequency = 44100;
// Small enough for taps to sound at once, large enough not to stutter.
constexpr int kChunkFrames = 1024;

int g_users = 0;
int g_channels = 0;

}  // namespace

bool AudioDevice::Acquire() {
    if (g_users > 0) {
        ++g_users;
        return true;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning("Audio: no audio subsystem (", SDL_GetError(), ")");
        return false;
    }
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, kChunkFrames) != 0) {
        Log::Warning("Audio: cannot open the audio device (", Mix_GetError(), ")");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    int frequency = 0;
    Uint16 format = 0;
    // The mixer may have opened with other settings than those asked for, so the channel count is
    // read back.
    Mix_QuerySpec(&frequency, &format, &g_channels);
    Log::Debug("Audio: device open at ", frequency, " Hz, ", g_channels, " channels");
    g_users = 1;
    return true;
}

void AudioDevice::Release() {
    if (g_users == 0) return;
    // With two users the first Release goes from 2 to 1 and leaves the device open.
    if (--g_users > 0) return;
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_channels = 0;
}

int AudioDevice::Channels() { return g_channels; }

}  // namespace tw
