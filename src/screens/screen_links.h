#pragma once
// Calls from the title and the screens of progression into screens and
// services of a later stage of the game: the cross-promotion screen. Each logs what it would do and is recorded, so the
// flows around it run and tests read the record; a call leaves this file once
// its screen exists.
#include <functional>
#include <string>
#include <vector>

namespace tw {

class ScreenLinks {
public:
    // Cross-promotion screen.
    static void ShowHouseAd();
    static void HideHouseAd();

    static const std::vector<std::string>& Calls();
    static void ClearCalls();

private:
    static void Record(std::string line);
};

}  // namespace tw
