#pragma once
// What a gold counter implements to be refreshed by GameManager::UpdateGoldInfo.
// A counter component derives from it as well as from Component.

namespace tw {

class GoldInfoReceiver {
public:
    virtual ~GoldInfoReceiver() = default;
    virtual void SetGoldInfoNumber(int value) = 0;
};

}  // namespace tw
