/*
 * Keeps one slot of callbacks per system popup in a table indexed by the enum value and answers
 * each call through that slot. A slot with empty callbacks stands for "not registered", so queries
 * give false and SetActive does nothing.
 */
#include "core/system_popups.h"

#include <array>

namespace tw {
namespace {

// Relies on ForceUpdate staying the last enumerator: one added after it would index past the
// table.
constexpr int kCount = static_cast<int>(SystemPopup::ForceUpdate) + 1;

std::array<SystemPopups::Hooks, kCount>& Table() {
    static std::array<SystemPopups::Hooks, kCount> table;
    return table;
}

SystemPopups::Hooks& Of(SystemPopup popup) { return Table()[static_cast<size_t>(popup)]; }

}  // namespace

void SystemPopups::Register(SystemPopup popup, Hooks hooks) { Of(popup) = std::move(hooks); }
void SystemPopups::Unregister(SystemPopup popup) { Of(popup) = Hooks{}; }
bool SystemPopups::Exists(SystemPopup popup) { return static_cast<bool>(Of(popup).active); }

bool SystemPopups::Active(SystemPopup popup) {
    const Hooks& h = Of(popup);
    return h.active && h.active();
}

void SystemPopups::SetActive(SystemPopup popup, bool value) {
    if (const Hooks& h = Of(popup); h.setActive) h.setActive(value);
}

bool SystemPopups::Back(SystemPopup popup) {
    const Hooks& h = Of(popup);
    if (!h.onBack) return false;
    // A copy: the action may hide the popup, which may re-register it.
    auto action = h.onBack;
    action();
    return true;
}

}  // namespace tw
