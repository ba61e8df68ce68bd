/*
 * Stops any running bounce, swaps the first two frames for the bout's kind, then applies frame 0.
 */
#include "bout/bucket.h"

namespace tw {

void Bucket::Init(bool fever) {
    StopAllRoutines();
    if (imageSprites.size() < 2) imageSprites.resize(2, nullptr);
    for (size_t i = 0; i < 2; ++i)
        imageSprites[i] = fever ? feverSprite : (i < normalSprites.size() ? normalSprites[i] : nullptr);
    ForgetReportedFrames();
    CharacterItem::Init();
}

}  // namespace tw
