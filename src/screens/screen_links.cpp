/*
 * Stands in for other screens: calls that open or leave one are written to a single shared list,
 * and the latest close callback is kept. ShowGacha and ShowRandomBox share that one slot, so a
 * later call replaces an earlier callback even if it never ran.
 */
#include "screens/screen_links.h"

#include "engine/log.h"
#include "engine/node.h"

namespace tw {
namespace {

std::vector<std::string>& CallList() {
    static std::vector<std::string> calls;
    return calls;
}

}  // namespace

void ScreenLinks::Record(std::string line) {
    Log::Debug("Screen link: ", line);
    constexpr size_t kKeep = 256;
    std::vector<std::string>& calls = CallList();
    // At 256 lines the oldest 128 go, so the next call leaves 129 and the list cannot grow without
    // end.
    if (calls.size() >= kKeep) calls.erase(calls.begin(), calls.begin() + kKeep / 2);
    calls.push_back(std::move(line));
}

const std::vector<std::string>& ScreenLinks::Calls() { return CallList(); }

void ScreenLinks::ClearCalls() {
    CallList().clear();
    // Dropped too, so a callback from an earlier run cannot be called, nor keep its captures
    // alive.
    LastCloseCallback() = nullptr;
}

void ScreenLinks::ShowGacha(int mode, std::function<void()> onClose) {
    Record(Concat("ShowGacha ", mode));
    LastCloseCallback() = std::move(onClose);
}

void ScreenLinks::ShowRandomBox(std::function<void()> onClose) {
    Record("ShowRandomBox");
    LastCloseCallback() = std::move(onClose);
}

std::function<void()>& ScreenLinks::LastCloseCallback() {
    static std::function<void()> last;
    return last;
}

void ScreenLinks::RandomBoxBack() { Record("RandomBoxBack"); }

void ScreenLinks::ShowAttendanceBook() { Record("ShowAttendanceBook"); }
bool ScreenLinks::AttendanceCanNotCancel() { return false; }

void ScreenLinks::SettingsBack(Node& settingsScreen) {
    Record("SettingsBack");
    settingsScreen.SetActive(false);
}

}  // namespace tw
