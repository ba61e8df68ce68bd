#pragma once
// Calls from the title and the screens of progression into screens and
// services of a later stage of the game: the cross-promotion screen, the
// settings panel and the free-gift notifications. Each logs what it would do
// and is recorded, so the flows around it run and tests read the record; a
// call leaves this file once its screen exists.
#include <functional>
#include <string>
#include <vector>

#include "core/date_time.h"

namespace tw {

class Node;

class ScreenLinks {
public:
    // The free gift was taken at that time: every scheduled notification is
    // cancelled and the reminders of the next gift are scheduled.
    static void RescheduleFreeGiftNotices(const DateTime& taken);
    // Cross-promotion screen.
    static void ShowHouseAd();
    static void HideHouseAd();
    // The title's settings panel.
    static void SettingsBack(Node& settingsScreen);

    static const std::vector<std::string>& Calls();
    static void ClearCalls();

private:
    static void Record(std::string line);
};

}  // namespace tw
