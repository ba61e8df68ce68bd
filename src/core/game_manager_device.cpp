// Game state: what the game asks of the device through the platform bridge.
#include <cmath>

#include "core/game_manager.h"
#include "engine/device.h"
#include "platform/android_bridge.h"

namespace tw {

bool GameManager::InternetEnabled() { return AndroidBridge::InternetReachable(); }

void GameManager::SetInternetEnabled(bool v) { AndroidBridge::SetWifiEnabled(v); }

float GameManager::DiagonalInches() {
    const float dpi = Device::Dpi();
    if (!(dpi > 0)) return 0;
    const double w = Device::NativeWidth();
    const double h = Device::NativeHeight();
    return static_cast<float>(std::sqrt(w * w + h * h) / dpi);
}

}  // namespace tw
