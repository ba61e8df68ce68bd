#pragma once
// A portrait scene with a root canvas, the ad facade and its first network's
// adapter over the desktop ad stand-in, a clean save and an online device.
// The stand-in's script is the test's (never the environment's).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/game_manager.h"
#include "core/service_hooks.h"
#include "engine/node.h"
#include "engine/player_prefs.h"
#include "engine/time.h"
#include "platform/ad_simulator.h"
#include "platform/android_bridge.h"
#include "platform/callback_queue.h"
#include "platform/mediation_layer.h"
#include "services/ad_mob_manager.h"
#include "services/advertisement_manager.h"
#include "services/banner_builder.h"
#include "support/ui_scene.h"

namespace tw::test {

// Ads that load in half a second, play for two and close by themselves half a
// second after they could be skipped.
inline AdSimulator::Script QuickAds() {
    AdSimulator::Script s;
    s.loadLatency = 0.5;
    s.adLength = 2;
    s.autoCloseAfter = 2.5;
    return s;
}

// Clean outside services: call before any scene of a test is made.
inline void ResetOutsideServices(const AdSimulator::Script& script = {}) {
    CallbackQueue::Clear();
    MediationLayer::Reset();
    AdSimulator::Reset();
    AdSimulator::SetScript(script);
    AndroidBridge::Reset();
    AndroidBridge::SetOnline(true);
    PlayerPrefs::DeleteAll();
    ServiceHooks::ClearCalls();
}

class AdsScene : public UiScene {
public:
    // 1080 x 1920 pixels at 420 dpi: a common phone.
    explicit AdsScene(const AdSimulator::Script& script = {}, bool buildFacade = true, bool useAdMob = true)
        : UiScene(1080, 1920) {
        ResetOutsideServices(script);
        Device::SetDpi(420);
        Device::SetNativeResolution(1080, 1920);
        if (buildFacade) {
            facade = &BuildAdvertisementManager(scene.Root(), useAdMob);
            Frame();  // the facade starts and wakes its adapter
        }
    }
    ~AdsScene() {
        MediationLayer::Reset();
        AdSimulator::Reset();
    }

    // Frames of 1/60 s until `seconds` have passed.
    void RunFor(double seconds) {
        const double end = Time::realtimeSinceStartup + seconds;
        while (Time::realtimeSinceStartup + 1e-9 < end) Frame();
    }

    static int CountCalls(const std::string& prefix) {
        const auto& lines = AdSimulator::Calls().Lines();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
            return l.rfind(prefix, 0) == 0;
        }));
    }

    AdvertisementManager* facade = nullptr;
};

}  // namespace tw::test
