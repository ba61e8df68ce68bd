#pragma once
// A full-screen element that swallows pointer presses (the bout shows it for
// a moment to eat stray taps). Handlers of OnClick get the blind's own node.
#include <functional>
#include <vector>

#include "engine/component.h"
#include "engine/event_system.h"

namespace tw {

class Blind : public CloneableComponent<Blind>, public IPointerDownHandler {
public:
    using Handler = std::function<void(Node& blind)>;

    // Returns an id for RemoveOnClick.
    int AddOnClick(Handler handler);
    void RemoveOnClick(int id);

    void OnPointerDown(const PointerEventData& event) override;

private:
    std::vector<std::pair<int, Handler>> handlers_;
    int nextId_ = 1;
};

}  // namespace tw
