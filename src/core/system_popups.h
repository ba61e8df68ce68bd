#pragma once
// The system popups as the game state sees them. The popups themselves are
// screens, above this layer; each registers here when it is created, so the
// game state can ask whether one shows, raise one (the no-internet caution of
// an offline link, the update-required popup) and hand it the back key.
#include <functional>

namespace tw {

enum class SystemPopup { InternetCaution, AdCaution, RateApp, HouseAd, Exit, ForceUpdate };

class SystemPopups {
public:
    struct Hooks {
        std::function<bool()> active;
        std::function<void(bool)> setActive;
        // What the back key does while the popup shows.
        std::function<void()> onBack;
    };

    // The popup's one object registers at creation and leaves when destroyed.
    static void Register(SystemPopup popup, Hooks hooks);
    static void Unregister(SystemPopup popup);
    static bool Exists(SystemPopup popup);
    // No while none is registered.
    static bool Active(SystemPopup popup);
    // Does nothing while none is registered.
    static void SetActive(SystemPopup popup, bool value);
    // Runs the popup's back action; false when none is registered.
    static bool Back(SystemPopup popup);
};

}  // namespace tw
