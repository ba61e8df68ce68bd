#pragma once
// The gold counter: shows the player's gold. It takes the current gold when
// it is enabled, and counts to the new amount whenever
// GameManager::UpdateGoldInfo refreshes every counter under the main canvas.
#include "core/gold_info_receiver.h"
#include "engine/component.h"
#include "engine/math.h"

namespace tw {

class SlidingNumber;

class GoldInfo : public CloneableComponent<GoldInfo>, public GoldInfoReceiver {
public:
    // From this amount on the number no longer follows its text's width.
    static constexpr int kFixedBoxFrom = 100000;
    static constexpr Vector2 kFixedBox{140, 80};

    struct Settings {
        // Its node carries the number's text and a content-size fitter.
        SlidingNumber* slidingNumber = nullptr;
        bool clickable = true;  // carried for the screens; the tap does nothing
    };
    Settings settings;

    // Shows the current gold at once, without counting.
    void UpdateNum();
    // Counts the shown amount to value, over a time derived from the distance.
    void SetGoldInfoNumber(int value) override;
    void OnClick() {}
    // The number's box follows its text below kFixedBoxFrom, else stays kFixedBox.
    void FitSize(int value);

    void OnEnable() override;

private:
    bool HasNumber() const;
};

}  // namespace tw
