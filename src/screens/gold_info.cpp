/*
 * Feeds the gold count to a sliding number, choosing the size of its box before each new value:
 * fitted to the text below kFixedBoxFrom, fixed from that value on. Enabling reads the count from
 * GameManager, while SetGoldInfoNumber animates to the value it is given.
 */
#include "screens/gold_info.h"

#include "core/game_manager.h"
#include "engine/content_size_fitter.h"
#include "engine/log.h"
#include "engine/node.h"
#include "ui/sliding_number.h"

namespace tw {

bool GoldInfo::HasNumber() const {
    if (settings.slidingNumber) return true;
    Log::Warning("GoldInfo on '", GetNode().Path(), "' has no number to show the gold in");
    return false;
}

void GoldInfo::OnEnable() { UpdateNum(); }

void GoldInfo::FitSize(int value) {
    if (!HasNumber()) return;
    Node& box = settings.slidingNumber->GetNode();
    ContentSizeFitter* fitter = box.GetComponent<ContentSizeFitter>();
    if (value < kFixedBoxFrom) {
        if (fitter) fitter->SetEnabled(true);
        return;
    }
    // Switched off before the size is set, because an active fitter could overwrite it.
    if (fitter) fitter->SetEnabled(false);
    box.Transform().sizeDelta = kFixedBox;
}

void GoldInfo::UpdateNum() {
    if (!HasNumber()) return;
    const int gold = GameManager::Gold();
    FitSize(gold);
    settings.slidingNumber->Init(gold);
}

void GoldInfo::SetGoldInfoNumber(int value) {
    if (!HasNumber()) return;
    FitSize(value);
    settings.slidingNumber->animateTime = 0;
    settings.slidingNumber->StartAnimate(value, nullptr);
}

}  // namespace tw
