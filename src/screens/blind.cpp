/*
 * Keeps press handlers under increasing ids and calls them in the order they were added.
 */
#include "screens/blind.h"

#include <algorithm>

namespace tw {

int Blind::AddOnClick(Handler handler) {
    handlers_.emplace_back(nextId_, std::move(handler));
    return nextId_++;
}

void Blind::RemoveOnClick(int id) {
    std::erase_if(handlers_, [id](const auto& entry) { return entry.first == id; });
}

void Blind::OnPointerDown(const PointerEventData&) {
    // A copy: a handler may remove itself.
    const auto handlers = handlers_;
    // Because of the copy, a handler removed by an earlier one still runs for this press.
    for (const auto& [id, handler] : handlers)
        if (handler) handler(GetNode());
}

}  // namespace tw
