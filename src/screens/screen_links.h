#pragma once
// Calls from the title and the score screen into screens of a later stage of
// the game: the capsule machine, the random box,
// the attendance popup and the settings panel. Each logs what it would do
// and is recorded, so the flows around it run and tests read the record; a
// call leaves this file once its screen exists.
#include <functional>
#include <string>
#include <vector>

namespace tw {

class Node;

class ScreenLinks {
public:
    // Capsule machine: mode 0 for gold, 1 for the free gift.
    static void ShowGacha(int mode, std::function<void()> onClose);
    static void ShowRandomBox(std::function<void()> onClose);
    // The close callback handed to the last of the two, for tests that close it.
    static std::function<void()>& LastCloseCallback();
    static void RandomBoxBack();
    // The title's attendance popup and settings panel.
    static void ShowAttendanceBook();
    static bool AttendanceCanNotCancel();
    static void SettingsBack(Node& settingsScreen);

    static const std::vector<std::string>& Calls();
    static void ClearCalls();

private:
    static void Record(std::string line);
};

}  // namespace tw
