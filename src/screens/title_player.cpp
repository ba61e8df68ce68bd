/*
 * Puts the equipped dress and weapon on the title figure and draws the weapon in step with the
 * dress frames.
 */
#include "screens/title_player.h"

#include "bout/costume_frames.h"
#include "engine/image.h"

namespace tw {

void TitlePlayer::SetImageData(int dressId, int weaponId) {
    SetDressImage(dressId);
    SetWeaponImage(weaponId);
    CostumeFrames::ApplyPlayerRecord(*this);
}

// The frame loop draws the next frame; nothing is drawn here.
void TitlePlayer::SetDressImage(int id) {
    if (CostumeFrames::PutDress(*this, id)) ForgetReportedFrames();
}

void TitlePlayer::SetWeaponImage(int id) {
    if (CostumeFrames::PutWeapon(id, imageNum, weaponSprites, weaponPositions, weaponSizes)) ForgetReportedFrames();
}

void TitlePlayer::ApplyFrame() {
    Unit::ApplyFrame();
    // The weapon uses the figure's own curImageNum, so both show the same step; without weapon
    // sprites its image is left unchanged.
    if (weapon && !weaponSprites.empty()) ShowFrame(*weapon, weaponSprites, weaponPositions, weaponSizes, curImageNum);
}

}  // namespace tw
