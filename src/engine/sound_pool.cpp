/*
 * Clamps a stereo volume and picks the pool, trying the SDL one before the silent one.
 */
#include "engine/sound_pool.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/null_sound_pool.h"
#include "engine/sdl_sound_pool.h"

namespace tw {

StereoVolume StereoVolume::Of(float left, float right) {
    float l = std::clamp(left, 0.0f, 1.0f);
    // The sign test comes before the clamp: Of(1.5, -1) gives 1 and 1, not 1 and 0.
    return {l, right < 0.0f ? l : std::clamp(right, 0.0f, 1.0f)};
}

std::unique_ptr<SoundPool> MakeSoundPool(int maxStreams) {
    if (auto pool = SdlSoundPool::Open(maxStreams)) return pool;
    Log::Warning("Sound pool: no audio device, sound effects are silent");
    return std::make_unique<NullSoundPool>(maxStreams);
}

}  // namespace tw
